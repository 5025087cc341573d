// Walking, erasing, finding and moving track on the design screen.
#include "design/command_fixture.h"
#include "design/message_line.h"
#include "pieces/piece_area.h"
#include "pieces/piece_ends.h"
#include "state/layout_changed.h"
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
        TrackPiece* sw = PieceTest::Put(S_SWITCH, {{184, 100, 1800}, {320, 130, 3450}, {324, 100, 0}, {250, 100, 0}});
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
    EXPECT_EQ(Beeps(), 1);   // nothing current any more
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
    FindNearestTrack(loop, KEY_ALT_F);   // on the track now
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
    EXPECT_EQ(chain[0]->centreX, 84);   // the fixture's pieces have their centre at 0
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

// The move box and laying a piece keep one margin: a group moved as far as
// the box lets it lies where pieces may be laid, and the piece erased at
// its far end is laid again there.
TEST_F(TrackCommand, AMoveToTheBoxsCornerLeavesPiecesThatCanBeLaidAgain) {
    Settings.workWidthFt = 7;   // the whole work area in view: 588 x 336
    Settings.workDepthFt = 4;
    TrackPiece* a = Straight(100, 100, 163, 100, 0);   // key A: 63 units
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

// Starting a move steps the cursor toward the middle of the area; from a
// group that touches the margin on that side the step stays in the move
// box, so that Alt-M at once moves nothing across the margin.
TEST_F(TrackCommand, TheStepOffTheTrackStaysInTheMoveBox) {
    Settings.workWidthFt = 7;
    Settings.workDepthFt = 4;
    struct Case {
        const char* what;
        bool across;   // a row of straights to the right, else a column downward
    } const cases[] = {{"its left end on the margin, the cursor right of the middle", true},
                       {"its upper end on the margin, the cursor below the middle", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLayout();
        std::vector<TrackPiece*> run;
        for (int i = 0; i < 5; ++i) {
            const int from = 5 + 63 * i, to = from + 63;
            run.push_back(c.across ? Straight(from, 100, to, 100, 0) : Straight(100, from, 100, to, 2700));
            if (i) Join(run[i - 1], 1, run[i], 0);
        }
        OnTrackAt(run.back(), 1);
        MoveCommand(loop, KEY_ALT_M);
        MoveCommand(loop, KEY_ALT_M);
        for (TrackPiece* p : run) EXPECT_NE(PieceInWorkArea(p), 0);
        EXPECT_EQ(c.across ? run[0]->x[0] : run[0]->y[0], 5);
    }
}

// On EGA a row is 1.37 units: the row PgUp takes for the box's upper side
// lies a unit above it (row 74 is world 101 for a side at 102). The group
// still lands inside the box, its upper end on the margin.
TEST_F(TrackCommand, AMoveLandsInsideTheBoxWhateverTheRowsRound) {
    Start(EGA_ADAPTER);
    CreateCursors();
    TrackPiece* p = Straight(100, 10, 100, 107, 2700);
    OnTrackAt(p, 1);
    MoveCommand(loop, KEY_ALT_M);
    ASSERT_EQ(loop.moveMinY, 102);
    MoveCursorByKey(loop, KEY_PGUP);
    MoveCommand(loop, KEY_ALT_M);
    EXPECT_EQ(p->y[0], 5);
    EXPECT_EQ(p->y[1], 102);
    EXPECT_NE(PieceInWorkArea(p), 0);
}

// Keys that would change the layout or leave the screen during a move
// beep and change nothing.
TEST_F(TrackCommand, KeysRefusedDuringAMove) {
    std::vector<TrackPiece*> chain = Chain(100, 2);
    OnTrackAt(chain[1], 1);
    MoveCommand(loop, KEY_ALT_M);
    for (int key : {KEY_F3, KEY_DELETE, KEY_ALT_E, KEY_ALT_X, KEY_ALT_D, KEY_F2, KEY_ALT_S, KEY_F4, KEY_F5,
                    KEY_ALT_R, int('A')}) {
        SCOPED_TRACE(key);
        log.clear();
        RunDesignCommand(loop, key);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_TRUE(loop.running);
        EXPECT_TRUE(loop.moveMode);
        EXPECT_EQ(CountPieces(), 2);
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
             MoveCommand(loop, KEY_ALT_M);   // the cursor steps off the end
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
        LayoutChanged = false;
        c.run(loop);
        EXPECT_EQ(LayoutChanged, c.changed);
    }
}

}  // namespace
}  // namespace design_test
