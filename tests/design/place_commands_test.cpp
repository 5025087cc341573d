// Adding pieces on the design screen: on the track at the current end with
// the type's questions, off the track through its form at the cursor, and
// the checks that take a piece away again.
#include "design/command_fixture.h"
#include "pieces/piece_ends.h"
#include "platform/script.h"
#include "state/layout_changed.h"
#include "ui/keys.h"
#include "ui/mouse_ops.h"

namespace design_test {
namespace {

using PlaceCommand = CommandTest;

// The fixture's keys: A straight 9.00 in (63 units), B curve 18.00 in 30
// degrees, C switch, D crossover of 90.0, E structure, F uncouple.
struct OnTrackCase {
    char key;
    const char* answers;  // the key script for its questions
    bool added;
    int end;   // the new current end
    int hand;  // as stored
};

TEST_F(PlaceCommand, OnTheTrackEachTypeJoinsAtTheCurrentEnd) {
    const OnTrackCase cases[] = {
        {'A', "", true, 1, 0},
        {'F', "", true, 1, 0},
        {'B', "type r\n", true, 1, -1},
        {'B', "type L\n", true, 1, 1},
        {'B', "key Esc\n", false, 0, 0},
        {'D', "", true, 1, 0},                                        // 90.0: no question
        {'C', "type l\nkey Enter\ntype t\nkey Enter\n", true, 0, 0},  // Top: its points end
        {'C', "type r\nkey Enter\ntype b\nkey Enter\n", true, 2, 0},  // Bottom: its straight route
        {'C', "type r\nkey Enter\ntype o\nkey Enter\n", true, 0, 0},  // turnOut
        {'C', "type x\nkey Enter\ntype b\nkey Enter\ntype r\nkey Enter\n", true, 2,
         0},  // the direction asked again
        {'C', "key Esc\n", false, 0, 0},
    };
    for (const OnTrackCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.answers);
        ClearLayout();
        TrackPiece* start = Straight(100, 200, 163, 200, 0);
        OnTrackAt(start, 1);
        pc::script::LoadText(c.answers);
        LayoutStored(LayoutFileOfRecord);
        const uint64_t before = LayoutChangeCount;
        AddPiece(loop, c.key);
        EXPECT_EQ(CountPieces(), c.added ? 2 : 1);
        EXPECT_EQ(IsLayoutChanged(), c.added);
        EXPECT_EQ(LayoutChangeCount - before, c.added ? 1u : 0u) << "a piece laid with its join is one step";
        EXPECT_EQ(Beeps(), 0);
        EXPECT_EQ(OnTrack, 1);
        if (!c.added) {
            EXPECT_EQ(CurrentPiece, start);
            EXPECT_TRUE(Cursors.cursorShown);
            continue;
        }
        TrackPiece* p = FirstPiece;
        EXPECT_EQ(CurrentPiece, p);
        EXPECT_EQ(PreviousPiece, start);
        EXPECT_EQ(CurrentEnd, c.end);
        EXPECT_EQ(start->link[1], p);
        if (c.key == 'B') {
            EXPECT_EQ(p->hand, c.hand);
        }
        int x = 0, y = 0;
        WorldToView(p->x[c.end], p->y[c.end], &x, &y);
        EXPECT_EQ(View.cursorX, x);
        EXPECT_EQ(View.cursorY, y);
    }
}

// Refusals on the track: a joined end, a structure key, an undefined key,
// a piece reaching off the work area.
TEST_F(PlaceCommand, OnTheTrackRefusals) {
    std::vector<TrackPiece*> chain = Chain(100, 2, 200);
    OnTrackAt(chain[0], 1);
    LayoutStored(LayoutFileOfRecord);
    AddPiece(loop, 'A');
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(loop.messageShown);
    OnTrackAt(chain[1], 1);
    for (char key : {'E', 'Q'}) AddPiece(loop, key);
    EXPECT_EQ(Beeps(), 2);
    // Heading up from row 20: the new straight's far end would be at -43.
    TrackPiece* top = Straight(300, 83, 300, 20, 900);
    OnTrackAt(top, 1);
    AddPiece(loop, 'A');
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CountPieces(), 3);
    EXPECT_EQ(CurrentPiece, top);
    EXPECT_TRUE(Cursors.cursorShown);
    EXPECT_FALSE(IsLayoutChanged()) << "a refused piece is no edit";
}

// A switch or crossover key without its extension record beeps before any
// question.
TEST_F(PlaceCommand, AKeyWithoutItsExtensionBeepsAtOnce) {
    Define(S_SWITCH, 'C', TRACK_SWITCH, 2000, 150, -1);
    OffTrackAt(100, 100);
    AddPiece(loop, 'C');
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(FirstPiece, nullptr);
}

// Off the track the form puts the piece at the cursor; joining nothing it
// becomes current with the cursor on its far end.
TEST_F(PlaceCommand, OffTheTrackAtTheCursor) {
    OffTrackAt(100, 200);
    pc::script::LoadText("type 90\nkey Enter\n");
    AddPiece(loop, 'A');
    ASSERT_EQ(CountPieces(), 1);
    TrackPiece* p = FirstPiece;
    EXPECT_EQ(p->x[0], 100);
    EXPECT_EQ(p->y[0], 200);
    EXPECT_EQ(p->y[1], 137);
    EXPECT_EQ(CurrentPiece, p);
    EXPECT_EQ(CurrentEnd, 1);
    EXPECT_EQ(OnTrack, 1);
    EXPECT_EQ(View.cursorY, 137);
}

// A piece put down within 2 units of an open end snaps to it: the existing
// piece becomes current, the cursor on the joint.
TEST_F(PlaceCommand, OffTheTrackAPieceSnapsToAnOpenEnd) {
    TrackPiece* old = Straight(100, 200, 163, 200, 0);
    OffTrackAt(164, 201);
    pc::script::LoadText("type 0\nkey Enter\n");
    AddPiece(loop, 'A');
    ASSERT_EQ(CountPieces(), 2);
    EXPECT_EQ(old->link[1], FirstPiece);
    EXPECT_EQ(CurrentPiece, old);
    EXPECT_EQ(CurrentEnd, 1);
    EXPECT_EQ(View.cursorX, 163);
}

// F3 repeats a straight or a curve of the same sense at an open end.
TEST_F(PlaceCommand, F3RepeatsTheCurrentPiece) {
    TrackPiece* curve = PieceTest::Put(S_CURVE, {{100, 200, 1800}, {163, 190, 300}});
    curve->hand = -1;
    OnTrackAt(curve, 1);
    RepeatPiece(loop, KEY_F3);
    ASSERT_EQ(CountPieces(), 2);
    EXPECT_EQ(FirstPiece->hand, -1);
    EXPECT_EQ(CurrentPiece, FirstPiece);
    RepeatPiece(loop, KEY_F3);
    EXPECT_EQ(CountPieces(), 3);
    OnTrackAt(curve, 1);  // now joined: nothing
    RepeatPiece(loop, KEY_F3);
    EXPECT_EQ(CountPieces(), 3);
}

// The key panel's pick adds a piece as if typed; a pick beyond the keys
// beeps as an unknown key.
TEST_F(PlaceCommand, TheMousePickAddsAPiece) {
    MouseReset();
    OffTrackAt(100, 200);
    View.keyListLower = 0;
    // A click opens the panel; row 0 of its left column, upper half: A.
    pc::script::LoadText("click left 200 200\nclick left 140 70\n");
    int key = WaitForDesignKey(loop);
    EXPECT_EQ(key, 'A');
    pc::script::LoadText("type 0\nkey Enter\n");
    RunDesignCommand(loop, key);
    EXPECT_EQ(CountPieces(), 1);
}

}  // namespace
}  // namespace design_test
