// F7-F10 on the design screen: which end of the current track the cursor
// keeps when the view moves, the refusal that puts the view back, and the
// cursor pulled into the view off the track.
#include "design/command_fixture.h"
#include "design/message_line.h"
#include "ui/keys.h"

namespace design_test {
namespace {

using ScrollCommand = CommandTest;

// After F10 the view shows x 336 to 924: the walk from the current end
// finds the first end of the track inside it, forward or backward.
TEST_F(ScrollCommand, OnTheTrackTheCursorGoesToTheNearestEndInView) {
    struct Case {
        int startEnd;    // of the first piece, at x 100 or 184
        int piece, end;  // where the cursor comes to rest
    } cases[] = {
        {1, 2, 1},  // forward along the track: 184, 268, then 352
        {0, 2, 1},  // end 0 is open: backward from end 1, the same way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startEnd);
        ClearLayout();
        View.scrollX = 0;
        std::vector<TrackPiece*> chain = Chain(100, 4);
        OnTrackAt(chain[0], c.startEnd);
        ScrollView(loop, KEY_F10);
        EXPECT_EQ(View.scrollX, 336);
        EXPECT_EQ(CurrentPiece, chain[size_t(c.piece)]);
        EXPECT_EQ(CurrentEnd, c.end);
        EXPECT_EQ(View.cursorX, 352 - 336);
        EXPECT_EQ(Beeps(), 0);
        EXPECT_FALSE(loop.messageShown);
    }
}

// The end at the cursor still in view: it stays the cursor's place.
TEST_F(ScrollCommand, AnEndStillInViewIsKept) {
    std::vector<TrackPiece*> chain = Chain(300, 3);
    OnTrackAt(chain[1], 1);  // x 468
    ScrollView(loop, KEY_F10);
    EXPECT_EQ(CurrentPiece, chain[1]);
    EXPECT_EQ(CurrentEnd, 1);
    EXPECT_EQ(View.cursorX, 468 - 336);
}

// Going forward, the walk does not enter a switch by its end 1: the end
// found is the one the search of the whole group meets first (the switch
// is the newest piece, its ends from the highest down).
TEST_F(ScrollCommand, TheForwardWalkStopsAtASwitchEnteredByItsEnd1) {
    TrackPiece* straight = Straight(100, 100, 184, 100, 0);
    TrackPiece* sw = PieceTest::Put(S_SWITCH, {{400, 100, 0}, {184, 100, 1800}, {390, 130, 3450}});
    Join(straight, 1, sw, 1);
    OnTrackAt(straight, 1);
    ScrollView(loop, KEY_F10);
    EXPECT_EQ(CurrentPiece, sw);
    EXPECT_EQ(CurrentEnd, 2);
}

// No end of the current track would stay in view: refused with the beep
// and the message, the view put back, the cursor on the same end.
TEST_F(ScrollCommand, ScrollingAwayFromTheWholeTrackIsUndone) {
    TrackPiece* p = Straight(100, 100, 184, 100, 0);
    Chain(700, 2);  // another track, in the new view but not joined
    OnTrackAt(p, 1);
    ScrollView(loop, KEY_F10);
    EXPECT_EQ(View.scrollX, 0);
    EXPECT_EQ(CurrentPiece, p);
    EXPECT_EQ(CurrentEnd, 1);
    EXPECT_EQ(View.cursorX, 184);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(loop.messageShown);
}

// At the limit the view does not move; the message says so after the
// grid's own beep.
TEST_F(ScrollCommand, AtTheLimitOnlyTheMessage) {
    TrackPiece* p = Straight(100, 100, 184, 100, 0);
    OnTrackAt(p, 1);
    ScrollView(loop, KEY_F7);
    EXPECT_EQ(View.scrollY, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(loop.messageShown);
    EXPECT_TRUE(Cursors.cursorShown);
}

// Off the track the cursor keeps its place over the layout, pulled into
// the visible work area when that place has left it.
TEST_F(ScrollCommand, OffTheTrackTheCursorIsPulledIntoTheView) {
    struct Case {
        int x, expected;
    } cases[] = {{500, 500 - 336}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        View.scrollX = 0;
        MoveCursor(c.x, 50);
        ScrollView(loop, KEY_F10);
        EXPECT_EQ(View.scrollX, 336);
        EXPECT_EQ(View.cursorX, c.expected);
        EXPECT_EQ(View.cursorY, 50);
    }
}

// With a structure as the current piece the scroll keys do nothing.
TEST_F(ScrollCommand, NothingWithAStructureCurrent) {
    TrackPiece* s = PieceTest::Put(S_STRUCTURE, {{100, 100, 0}, {200, 100, 0}, {200, 150, 0}, {100, 150, 0}});
    OnTrackAt(s, 0);
    ScrollView(loop, KEY_F10);
    EXPECT_EQ(View.scrollX, 0);
    EXPECT_EQ(Beeps(), 0);
}

}  // namespace
}  // namespace design_test
