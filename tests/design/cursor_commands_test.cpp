// The design cursor's keys off the track, Alt-C and Alt-O, and what the
// wait for a key makes of the mouse and the keyboard flags.
#include "design/cursors.h"
#include "design/design_commands.h"
#include "design/design_fixture.h"
#include "platform/bios.h"
#include "ui/keyboard.h"
#include "ui/mouse_ops.h"

namespace design_test {
namespace {

using pc::bios::KF_CAPS;
using pc::bios::KF_LSHIFT;

class CursorCommand : public DesignTest {
protected:
    DesignLoop loop{};

    void SetUp() override {
        DesignTest::SetUp();
        Settings.workWidthFt = 8;  // the cursor's largest x is 84 x 8 - 3 = 669: the area's 587 rules
        Settings.workDepthFt = 3;  // its largest row: 84 x 3 - 3 = 249
        CreateCursors();
        loop.running = true;
    }
    void TearDown() override {
        ResetCursorImages();
        DesignTest::TearDown();
    }
    void At(int x, int y) {
        MoveCursor(x, y);
        log.clear();
    }
};

TEST_F(CursorCommand, KeysMoveByTheirStepToTheirLimits) {
    struct Case {
        int key;
        uint8_t flags;
        int x, y;      // from here
        int toX, toY;  // to here
        int beeps;
    } cases[] = {
        {KEY_LEFT, 0, 100, 50, 99, 50, 0},
        {KEY_RIGHT, KF_LSHIFT, 100, 50, 110, 50, 0},
        {KEY_UP, KF_CAPS, 100, 50, 100, 40, 0},
        {KEY_DOWN, 0, 100, 50, 100, 51, 0},
        {KEY_LEFT, KF_LSHIFT, 5, 50, 5, 50, 1},  // would pass x 0
        {KEY_UP, 0, 100, 0, 100, 0, 1},
        {KEY_DOWN, 0, 100, 249, 100, 249, 1},  // the work area's lower edge
        {KEY_RIGHT, 0, 587, 50, 587, 50, 1},   // the design area's right edge
        {KEY_HOME, 0, 100, 50, 0, 50, 0},
        {KEY_END, 0, 100, 50, 587, 50, 0},
        {KEY_PGUP, 0, 100, 50, 100, 0, 0},
        {KEY_PGDN, 0, 100, 50, 100, 249, 0},
        {KEY_CTRL_HOME, 0, 100, 50, 0, 0, 0},
        {KEY_CTRL_END, 0, 100, 50, 587, 249, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.key << " flags " << int(c.flags));
        At(c.x, c.y);
        KeyboardFlags = c.flags;
        MoveCursorByKey(loop, c.key);
        EXPECT_EQ(View.cursorX, c.toX);
        EXPECT_EQ(View.cursorY, c.toY);
        EXPECT_EQ(Beeps(), c.beeps);
    }
    KeyboardFlags = 0;
}

TEST_F(CursorCommand, OnTheTrackTheKeysDoNothing) {
    TrackPiece* p = Straight(100, 50, 184, 50, 0);
    CurrentPiece = p;
    OnTrack = 1;
    At(100, 50);
    for (int key : {KEY_LEFT, KEY_HOME, KEY_CTRL_END}) MoveCursorByKey(loop, key);
    CentreCursor(loop, KEY_ALT_C);
    EXPECT_EQ(View.cursorX, 100);
    EXPECT_EQ(View.cursorY, 50);
}

TEST_F(CursorCommand, AltCGoesToTheMiddleOfTheVisibleWorkArea) {
    At(10, 10);
    CentreCursor(loop, KEY_ALT_C);
    EXPECT_EQ(View.cursorX, 587 / 2);
    EXPECT_EQ(View.cursorY, 249 / 2);
}

// Alt-O steps 5 pixels across and 10 rows toward the middle, drops the
// piece and beeps twice; off the track it only beeps.
TEST_F(CursorCommand, AltOLeavesTheTrackTowardTheMiddle) {
    struct Case {
        int x, y, toX, toY;
    } cases[] = {{100, 50, 105, 60}, {500, 200, 495, 190}};
    for (const Case& c : cases) {
        TrackPiece* p = Straight(c.x, c.y, c.x + 84, c.y, 0);
        CurrentPiece = p;
        PreviousPiece = p;
        CurrentEnd = 1;
        OnTrack = 1;
        At(c.x, c.y);
        LeaveTrack(loop, KEY_ALT_O);
        EXPECT_EQ(View.cursorX, c.toX);
        EXPECT_EQ(View.cursorY, c.toY);
        EXPECT_EQ(OnTrack, 0);
        EXPECT_EQ(CurrentPiece, nullptr);
        EXPECT_EQ(PreviousPiece, nullptr);
        EXPECT_EQ(CurrentEnd, 0);
        EXPECT_EQ(Beeps(), 2);
    }
    log.clear();
    LeaveTrack(loop, KEY_ALT_O);
    EXPECT_EQ(Beeps(), 1);
}

// Off the track there is no current piece to mark: Alt-O takes the F6
// shadow away, and F6 stays on for the next piece the cursor comes to.
TEST_F(CursorCommand, AltOTakesTheShadowOffThePieceLeft) {
    TrackPiece* p = Straight(100, 50, 300, 50, 0);
    CurrentPiece = p;
    CurrentEnd = 1;
    OnTrack = 1;
    At(300, 50);
    const Patch before = Take(0, 0, g::getmaxx(), g::getmaxy());
    View.shadowEnabled = 1;
    ShowShadowCursor(p);
    ASSERT_FALSE(before == Take(0, 0, g::getmaxx(), g::getmaxy()));
    LeaveTrack(loop, KEY_ALT_O);
    EXPECT_EQ(View.shadowX, -1);
    EXPECT_EQ(View.shadowY, -1);
    EXPECT_EQ(View.shadowEnabled, 1);
    MoveCursor(300, 50);  // back where it was: the screen is as before the shadow
    EXPECT_TRUE(before == Take(0, 0, g::getmaxx(), g::getmaxy()));
    View.shadowEnabled = 0;
}

// The mouse's buttons in the wait: right is Esc and middle F1 in every
// state; off the track the cursor follows the pointer.
TEST_F(CursorCommand, TheWaitReadsTheMouse) {
    MouseReset();
    At(100, 50);
    pc::script::LoadText("click right\n");
    EXPECT_EQ(WaitForDesignKey(loop), KEY_ESC);
    pc::script::LoadText("click middle\n");
    EXPECT_EQ(WaitForDesignKey(loop), KEY_F1);
    int x = DesignLayout.viewLeft + 200, y = DesignLayout.viewTop + 80;
    pc::script::LoadText(
        ("mouse " + std::to_string(x) + " " + std::to_string(y) + "\nidle 2\nkey Esc\n").c_str());
    EXPECT_EQ(WaitForDesignKey(loop), KEY_ESC);
    EXPECT_EQ(View.cursorX, 200);
    EXPECT_EQ(View.cursorY, 80);
}

// On the track a left click at a joined end walks: Tab, with Shift held
// Shift-Tab, with Alt held Up; the cursor does not follow the pointer. (A
// flag held in a script is seen from the next poll on: hence the idle.)
TEST_F(CursorCommand, ALeftClickOnTheTrackWalks) {
    MouseReset();
    TrackPiece* a = Straight(100, 50, 184, 50, 0);
    TrackPiece* b = Straight(184, 50, 268, 50, 0);
    a->link[1] = b;
    b->link[0] = a;
    CurrentPiece = a;
    CurrentEnd = 1;
    OnTrack = 1;
    At(184, 50);
    struct Case {
        const char* script;
        int key;
    } cases[] = {
        {"click left 300 200\n", KEY_TAB},
        {"hold shift\nidle\nclick left 300 200\n", KEY_SHIFT_TAB},
        {"hold alt\nidle\nclick left 300 200\n", KEY_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        pc::script::ResetPlatform();
        MouseReset();
        pc::script::LoadText(c.script);
        EXPECT_EQ(WaitForDesignKey(loop), c.key);
        EXPECT_EQ(View.cursorX, 184);
    }
}

// Esc in the key panel that a click opened closes it: no key, no beep;
// the wait goes on.
TEST_F(CursorCommand, EscInTheMousePickerClosesItQuietly) {
    MouseReset();
    At(100, 50);
    pc::script::LoadText("click left 200 200\nkey Esc\nkey F7\n");
    const int key = WaitForDesignKey(loop);
    EXPECT_EQ(key, KEY_F7);
    EXPECT_EQ(Beeps(), 0);
}

// While no key comes, the key panel's half follows Shift and Caps Lock.
TEST_F(CursorCommand, TheWaitFollowsShiftAndCapsLock) {
    struct Case {
        const char* script;
        int lower;
    } cases[] = {
        {"hold shift\nidle 2\nkey Esc\n", 0},
        {"toggle caps\nidle 2\nkey Esc\n", 0},
        {"idle 2\nkey Esc\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        pc::script::ResetPlatform();
        View.keyListLower = int16_t(1 - c.lower);
        pc::script::LoadText(c.script);
        EXPECT_EQ(WaitForDesignKey(loop), KEY_ESC);
        EXPECT_EQ(View.keyListLower, c.lower);
    }
}

}  // namespace
}  // namespace design_test
