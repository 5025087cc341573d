// Walking, erasing, finding and moving track on the design screen.
#include "design/command_fixture.h"
#include "design/message_line.h"
#include "pieces/piece_area.h"
#include "pieces/piece_ends.h"
#include "platform/bios.h"
#include "state/layout_changed.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace design_test {
namespace {

// A straight joined at its end 1 to the points end of a switch, whose
// straight route goes on to end 2 and its turnout to end 1.
struct Siding {
    TrackPiece* straight;
    TrackPiece* sw;
};

class TrackCommand : public CommandTest {
protected:
    static Siding MakeSiding() {
        TrackPiece* straight = Straight(100, 100, 184, 100, 0);
        TrackPiece* sw =
            PieceTest::Put(S_SWITCH, {{184, 100, 1800}, {320, 130, 3450}, {324, 100, 0}, {250, 100, 0}});
        Join(straight, 1, sw, 0);
        return {straight, sw};
    }
};

TEST_F(TrackCommand, TabAtAnOpenEndBeeps) {
    TrackPiece* p = Straight(100, 100, 184, 100, 0);
    OnTrackAt(p, 1);
    WalkForward(loop, KEY_TAB);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CurrentPiece, p);
}

// Tab into a switch by its points goes on to its straight route's end;
// Shift-Tab goes back to its points end; Up visits 2, 1, 0 in turn.
TEST_F(TrackCommand, ThroughASwitchAndRoundItsEnds) {
    Siding s = MakeSiding();
    OnTrackAt(s.straight, 1);
    WalkForward(loop, KEY_TAB);
    EXPECT_EQ(CurrentPiece, s.sw);
    EXPECT_EQ(CurrentEnd, 2);
    EXPECT_EQ(PreviousPiece, s.straight);
    EXPECT_EQ(View.cursorX, 324);
    WalkAcross(loop, KEY_SHIFT_TAB);
    EXPECT_EQ(CurrentPiece, s.sw);
    EXPECT_EQ(CurrentEnd, 0);
    for (int expected : {2, 1, 0, 2}) {
        UpOrDown(loop, KEY_UP);
        EXPECT_EQ(CurrentEnd, expected);
    }
    EXPECT_EQ(Beeps(), 0);
}

// On a straight Up and Down do nothing; off the track they move the cursor.
TEST_F(TrackCommand, UpAndDownOnlyRoundSwitchesAndCrossovers) {
    TrackPiece* p = Straight(100, 100, 184, 100, 0);
    OnTrackAt(p, 1);
    UpOrDown(loop, KEY_DOWN);
    EXPECT_EQ(CurrentEnd, 1);
    OffTrackAt(100, 50);
    UpOrDown(loop, KEY_DOWN);
    EXPECT_EQ(View.cursorY, 51);
}

// Del after a Tab rests on the open end of the piece the user came from.
TEST_F(TrackCommand, DelAfterTabRestsOnThePieceBefore) {
    std::vector<TrackPiece*> chain = Chain(100, 3);
    OnTrackAt(chain[0], 1);
    WalkForward(loop, KEY_TAB);
    ASSERT_EQ(CurrentPiece, chain[1]);
    EraseCurrentPiece(loop, KEY_DELETE);
    EXPECT_EQ(CountPieces(), 2);
    EXPECT_EQ(CurrentPiece, chain[0]);
    EXPECT_EQ(CurrentEnd, 1);
    EXPECT_EQ(chain[0]->link[1], nullptr);
    EXPECT_EQ(OnTrack, 1);
    EXPECT_EQ(View.cursorX, 184);
}

// A lone piece: the cursor stays off the track at its far end.
TEST_F(TrackCommand, DelOnALonePieceLeavesTheCursorAtItsFarEnd) {
    TrackPiece* p = Straight(100, 100, 184, 100, 0);
    OnTrackAt(p, 0);
    EraseCurrentPiece(loop, KEY_ALT_E);
    EXPECT_EQ(FirstPiece, nullptr);
    EXPECT_EQ(CurrentPiece, nullptr);
    EXPECT_EQ(OnTrack, 0);
    EXPECT_EQ(View.cursorX, 184);
    EraseCurrentPiece(loop, KEY_DELETE);
    EXPECT_EQ(Beeps(), 1);  // nothing current any more
}

// The piece behind the cursor may be the one erased (a scroll moved the
// cursor onto it): nothing may keep pointing at it.
TEST_F(TrackCommand, ErasingThePieceBehindTheCursorForgetsIt) {
    std::vector<TrackPiece*> chain = Chain(100, 2);
    OnTrackAt(chain[1], 1);
    PreviousPiece = chain[1];
    EraseCurrentPiece(loop, KEY_DELETE);
    EXPECT_EQ(CurrentPiece, chain[0]);
    EXPECT_NE(PreviousPiece, chain[1]);
}

TEST_F(TrackCommand, AltXEmptiesALargeLayoutWithoutAQuestion) {
    Chain(0, 2000, 300);
    OnTrackAt(FirstPiece, 1);
    int x = View.cursorX, y = View.cursorY;
    EraseLayout(loop, KEY_ALT_X);
    EXPECT_EQ(FirstPiece, nullptr);
    EXPECT_EQ(CurrentPiece, nullptr);
    EXPECT_EQ(OnTrack, 0);
    EXPECT_EQ(View.cursorX, x);
    EXPECT_EQ(View.cursorY, y);
    EXPECT_EQ(Beeps(), 0);
}

// Two ends at the same distance: the piece met later in the walk (the
// older one) wins, and the cursor goes to ThroughEnd of its end 0.
TEST_F(TrackCommand, AltFTakesTheLaterOfEqualEnds) {
    TrackPiece* older = Straight(190, 100, 106, 100, 1800);
    Straight(210, 100, 294, 100, 0);
    OffTrackAt(200, 100);
    FindNearestTrack(loop, KEY_ALT_F);
    EXPECT_EQ(CurrentPiece, older);
    EXPECT_EQ(CurrentEnd, 1);
    EXPECT_EQ(OnTrack, 1);
    EXPECT_EQ(View.cursorX, 106);
    EXPECT_EQ(Beeps(), 2);
    FindNearestTrack(loop, KEY_ALT_F);  // on the track now
    EXPECT_EQ(Beeps(), 3);
}

// Alt-M then Esc: nothing moves; the cursor is back on the end.
TEST_F(TrackCommand, AMoveCancelledMovesNothing) {
    std::vector<TrackPiece*> chain = Chain(100, 2);
    OnTrackAt(chain[1], 1);
    MoveCommand(loop, KEY_ALT_M);
    EXPECT_TRUE(loop.moveMode);
    EXPECT_EQ(OnTrack, 0);
    EXPECT_EQ(CurrentPiece, chain[1]);
    MoveCursor(View.cursorX + 84, View.cursorY);
    HandOver(loop, KEY_ESC);
    EXPECT_FALSE(loop.moveMode);
    EXPECT_TRUE(loop.running);
    EXPECT_EQ(OnTrack, 1);
    EXPECT_EQ(chain[0]->x[0], 100);
    EXPECT_EQ(chain[1]->x[1], 268);
    EXPECT_EQ(View.cursorX, 268);
    EXPECT_EQ(View.shadowX, -1);
}

// Alt-M, the cursor 84 units right of where the move began, Alt-M: the
// whole group moves 1 ft, and the end that now meets another is joined.
TEST_F(TrackCommand, AMoveShiftsTheGroupAndJoinsWhatMeets) {
    std::vector<TrackPiece*> chain = Chain(100, 2);
    TrackPiece* lone = Straight(352, 100, 436, 100, 0);
    OnTrackAt(chain[1], 1);
    int startX = View.cursorX, startY = View.cursorY;
    MoveCommand(loop, KEY_ALT_M);
    MoveCursor(startX + 84, startY);
    MoveCommand(loop, KEY_ALT_M);
    EXPECT_FALSE(loop.moveMode);
    EXPECT_EQ(OnTrack, 1);
    EXPECT_EQ(chain[0]->x[0], 184);
    EXPECT_EQ(chain[0]->centreX, 84);  // the fixture's pieces have their centre at 0
    EXPECT_EQ(chain[1]->x[1], 352);
    EXPECT_EQ(chain[1]->y[1], 100);
    EXPECT_EQ(lone->x[0], 352);
    EXPECT_EQ(chain[1]->link[1], lone);
    EXPECT_EQ(lone->link[0], chain[1]);
    EXPECT_TRUE(loop.altListShown);
}

// During a move the cursor stays in the box that keeps the group on the
// work area; the left side stops it with the message.
TEST_F(TrackCommand, TheMoveBoxStopsTheCursor) {
    std::vector<TrackPiece*> chain = Chain(100, 2);
    OnTrackAt(chain[1], 1);
    MoveCommand(loop, KEY_ALT_M);
    // Half the rail separation (1.38 in) is 5 units: the box's left side
    // is 268 - (100 - 5) = 173.
    EXPECT_EQ(loop.moveMinX, 173);
    MoveCursorByKey(loop, KEY_HOME);
    EXPECT_EQ(View.cursorX, 173);
    log.clear();
    MoveCursorByKey(loop, KEY_LEFT);
    EXPECT_EQ(View.cursorX, 173);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(loop.messageShown);
}

// Every key that moves the cursor during a move keeps it in the move box,
// in world units and on every adapter's rows, so that no completed move
// takes the group off the work area: a wide group at the upper left (its
// box starts right of the view's middle), one at the lower right of a
// small work area, and one in a scrolled view.
TEST_F(TrackCommand, NoKeyTakesTheCursorOutOfTheMoveBox) {
    struct Case {
        const char* what;
        int widthFt, depthFt, scrollX, scrollY;
        int x0, count, y, end;  // the chain, and the end of the piece the move starts at
    } cases[] = {
        {"wide at the upper left", 7, 4, 0, 0, 5, 5, 10, -1},
        {"at the lower right", 7, 4, 0, 0, 250, 3, 300, 0},
        {"scrolled", 12, 6, 336, 168, 700, 3, 440, 0},
    };
    const std::vector<int> keys = {KEY_ALT_C,    KEY_HOME,     KEY_END,  KEY_PGUP,  KEY_PGDN,  KEY_CTRL_HOME,
                                   KEY_CTRL_END, KEY_ALT_C,    KEY_LEFT, KEY_RIGHT, KEY_UP,    KEY_DOWN,
                                   KEY_F7,       KEY_F8,       KEY_F9,   KEY_F10,   KEY_ALT_C, KEY_F9,
                                   KEY_F7,       KEY_CTRL_END, KEY_F8,   KEY_F10,   KEY_ALT_C};
    for (const Adapter& a : ALL_ADAPTERS) {
        Start(a);
        CreateCursors();
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << a.name << ", " << c.what);
            ClearLayout();
            Settings.workWidthFt = int16_t(c.widthFt);
            Settings.workDepthFt = int16_t(c.depthFt);
            View.scrollX = int16_t(c.scrollX);
            View.scrollY = int16_t(c.scrollY);
            std::vector<TrackPiece*> chain = Chain(c.x0, c.count, c.y);
            if (c.end < 0) OnTrackAt(chain.back(), 1);
            else OnTrackAt(chain.front(), c.end);
            loop = DesignLoop{};
            loop.running = true;
            auto inBox = [this] {
                int wx = 0, wy = 0;
                ViewToWorld(View.cursorX, View.cursorY, &wx, &wy);
                return loop.moveMinX <= wx && wx <= loop.moveMaxX && loop.moveMinY <= wy
                       && wy <= loop.moveMaxY;
            };
            MoveCommand(loop, KEY_ALT_M);
            EXPECT_TRUE(inBox()) << "after Alt-M";
            for (int shift : {0, 1}) {
                KeyboardFlags = shift ? pc::bios::KF_LSHIFT : 0;
                for (int key : keys) {
                    for (int i = 0; i < (key == KEY_LEFT || key == KEY_UP ? 70 : 1); ++i)
                        RunDesignCommand(loop, key);
                    EXPECT_TRUE(inBox()) << std::hex << key << " shift " << shift;
                }
            }
            KeyboardFlags = 0;
            MoveCommand(loop, KEY_ALT_M);
            ASSERT_FALSE(loop.moveMode);
            for (TrackPiece* p : chain) {
                for (int i = 0; i < 2; ++i) {
                    EXPECT_GE(p->x[i], 0);
                    EXPECT_GE(p->y[i], 0);
                    EXPECT_LE(p->x[i], 84 * c.widthFt);
                    EXPECT_LE(p->y[i], 84 * c.depthFt);
                }
            }
        }
    }
}

// The move's prompt replaces the first help line on every adapter, in
// light green where the screen has it and in white on two-colour screens.
TEST_F(TrackCommand, TheMovePromptShowsOnEveryAdapter) {
    for (const Adapter& a : ALL_ADAPTERS) {
        SCOPED_TRACE(a.name);
        Start(a);
        CreateCursors();
        ClearLayout();
        std::vector<TrackPiece*> chain = Chain(100, 2);
        OnTrackAt(chain[1], 1);
        loop = DesignLoop{};
        MoveCommand(loop, KEY_ALT_M);
        ASSERT_TRUE(loop.moveMode);
        const DesignScreenLayout& d = DesignLayout;
        SetDesignTextStyle();
        const int green = g::getmaxcolor() >= g::LIGHTGREEN ? g::LIGHTGREEN : g::getmaxcolor();
        EXPECT_TRUE(ShowsText(
            0, d.help1Y, "Position cursor where you want track moved. ALT/M-completes move, ESC-to cancel.",
            green));
        EXPECT_GT(Lit(0, d.help1Y, g::getmaxx(), d.help1Y + d.textH - 1), 100);
        HandOver(loop, KEY_ESC);
    }
}

// A completed move stays in the box even when the cursor was put outside
// it by other means: the move is refused with the message and stays.
TEST_F(TrackCommand, AMoveIsNeverCompletedOutsideTheBox) {
    std::vector<TrackPiece*> chain = Chain(100, 2);
    OnTrackAt(chain[1], 1);
    MoveCommand(loop, KEY_ALT_M);
    MoveCursor(loop.moveMinX - 1, View.cursorY);
    log.clear();
    MoveCommand(loop, KEY_ALT_M);
    EXPECT_TRUE(loop.moveMode);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(loop.messageShown);
    EXPECT_EQ(chain[0]->x[0], 100);
}

// The move box and laying a piece keep one margin: a group moved as far as
// the box lets it lies where pieces may be laid, and the piece erased at
// its far end is laid again there.
TEST_F(TrackCommand, AMoveToTheBoxsCornerLeavesPiecesThatCanBeLaidAgain) {
    Settings.workWidthFt = 7;  // the whole work area in view: 588 x 336
    Settings.workDepthFt = 4;
    TrackPiece* a = Straight(100, 100, 163, 100, 0);  // key A: 63 units
    TrackPiece* b = Straight(163, 100, 226, 100, 0);
    Join(a, 1, b, 0);
    OnTrackAt(b, 1);
    MoveCommand(loop, KEY_ALT_M);
    MoveCursorByKey(loop, KEY_CTRL_END);
    MoveCommand(loop, KEY_ALT_M);
    // Half the rail separation (1.38 in), rounded up: 5 units from each edge.
    EXPECT_EQ(b->x[1], 588 - 5);
    EXPECT_EQ(b->y[1], 336 - 5);
    for (TrackPiece* p : {a, b}) EXPECT_NE(PieceInWorkArea(p), 0);

    const int farX = b->x[1], farY = b->y[1];
    EraseCurrentPiece(loop, KEY_DELETE);
    ASSERT_EQ(CurrentPiece, a);
    log.clear();
    AddPiece(loop, 'A');
    EXPECT_EQ(Beeps(), 0);
    ASSERT_EQ(CountPieces(), 2);
    EXPECT_EQ(CurrentPiece->x[CurrentEnd], farX);
    EXPECT_EQ(CurrentPiece->y[CurrentEnd], farY);
}

// Keys that would change the layout or leave the screen during a move
// beep and change nothing.
TEST_F(TrackCommand, KeysRefusedDuringAMove) {
    std::vector<TrackPiece*> chain = Chain(100, 2);
    OnTrackAt(chain[1], 1);
    MoveCommand(loop, KEY_ALT_M);
    // Alt-F would put another group under the move: a lone piece nearer
    // the cursor than the group's own ends.
    Straight(View.cursorX + 2, View.cursorY + 2, View.cursorX + 40, View.cursorY + 2, 0);
    const int16_t x = View.cursorX, y = View.cursorY;
    for (int key : {KEY_F3, KEY_DELETE, KEY_ALT_E, KEY_ALT_X, KEY_ALT_D, KEY_F2, KEY_ALT_S, KEY_F4, KEY_F5,
                    KEY_ALT_R, KEY_ALT_F, int('A')}) {
        SCOPED_TRACE(key);
        log.clear();
        RunDesignCommand(loop, key);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_TRUE(loop.running);
        EXPECT_TRUE(loop.moveMode);
        EXPECT_EQ(CountPieces(), 3);
        EXPECT_EQ(CurrentPiece, chain[1]);
        EXPECT_EQ(OnTrack, 0);
        EXPECT_EQ(View.cursorX, x);
        EXPECT_EQ(View.cursorY, y);
    }
    // F6 is passed over without a beep; Esc ends the move, not the screen.
    log.clear();
    const auto shadow = View.shadowEnabled;
    RunDesignCommand(loop, KEY_F6);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(View.shadowEnabled, shadow);
    EXPECT_TRUE(loop.moveMode);
    RunDesignCommand(loop, KEY_ESC);
    EXPECT_FALSE(loop.moveMode);
    EXPECT_TRUE(loop.running);
}

// Erasing a piece, Alt-X and a completed move change the layout; walking,
// a cancelled move, a move to where the group stood and Alt-X on an empty
// layout do not.
TEST_F(TrackCommand, EditsOfThePiecesMarkTheLayoutChanged) {
    struct Case {
        const char* what;
        void (*run)(DesignLoop& loop);
        bool changed;
    };
    const Case cases[] = {
        {"Del", [](DesignLoop& loop) { EraseCurrentPiece(loop, KEY_DELETE); }, true},
        {"Alt-X", [](DesignLoop& loop) { EraseLayout(loop, KEY_ALT_X); }, true},
        {"Alt-X on nothing",
         [](DesignLoop& loop) {
             ClearLayout();
             EraseLayout(loop, KEY_ALT_X);
         },
         false},
        {"move",
         [](DesignLoop& loop) {
             MoveCommand(loop, KEY_ALT_M);
             MoveCursor(View.cursorX + 84, View.cursorY);
             MoveCommand(loop, KEY_ALT_M);
         },
         true},
        {"move back to where it began",
         [](DesignLoop& loop) {
             int x = View.cursorX, y = View.cursorY;
             MoveCommand(loop, KEY_ALT_M);  // the cursor steps off the end
             MoveCursor(x, y);
             MoveCommand(loop, KEY_ALT_M);
         },
         false},
        {"move cancelled",
         [](DesignLoop& loop) {
             MoveCommand(loop, KEY_ALT_M);
             MoveCursor(View.cursorX + 84, View.cursorY);
             HandOver(loop, KEY_ESC);
         },
         false},
        {"Tab and Shift-Tab",
         [](DesignLoop& loop) {
             WalkAcross(loop, KEY_SHIFT_TAB);
             WalkForward(loop, KEY_TAB);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLayout();
        std::vector<TrackPiece*> chain = Chain(100, 2);
        OnTrackAt(chain[1], 1);
        LayoutStored(LayoutFileOfRecord);
        const uint64_t before = LayoutChangeCount;
        c.run(loop);
        EXPECT_EQ(IsLayoutChanged(), c.changed);
        // One command, one step, however many pieces and joins it changed.
        EXPECT_EQ(LayoutChangeCount - before, c.changed ? 1u : 0u);
    }
}

}  // namespace
}  // namespace design_test
