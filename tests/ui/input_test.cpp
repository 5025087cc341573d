#include <vector>

#include "platform/host.h"
#include "ui/keyboard.h"
#include "ui_fixture.h"

namespace c = pc::conio;
namespace g = pc::bgi;

using InputTest = UiTest;

TEST_F(InputTest, WaitKeyMapsClicksThroughTheCurrentArea) {
    MouseReset();
    ASSERT_EQ(MousePresent, 3);
    static char map[] =
        "ab;\x1B"
        "   c";  // columns 10-13 of rows 4-5
    static MouseArea area{13, 5, 10, 4, map};
    struct Case {
        MouseArea* area;
        int button, x, y, key;
    };
    const Case cases[] = {
        {&area, pc::mouse::LEFT, 80, 32, 'a'},     {&area, pc::mouse::LEFT, 95, 39, 'b'},
        {&area, pc::mouse::LEFT, 96, 32, 0x3B00},  {&area, pc::mouse::LEFT, 104, 32, 0x011B},
        {&area, pc::mouse::LEFT, 80, 40, ' '},     {&area, pc::mouse::LEFT, 111, 47, 'c'},
        {&area, pc::mouse::LEFT, 79, 32, 0},       {&area, pc::mouse::LEFT, 112, 32, 0},
        {&area, pc::mouse::LEFT, 80, 48, 0},       {nullptr, pc::mouse::LEFT, 80, 32, 0},
        {&area, pc::mouse::RIGHT, 80, 32, 0x011B}, {nullptr, pc::mouse::MIDDLE, 0, 0, 0x3B00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x * 1000 + k.y);
        CurrentMouseArea = k.area;
        pc::mouse::HostMotion(k.x, k.y);
        pc::mouse::ScriptClick(k.button);
        EXPECT_EQ(WaitKey(), k.key);
        EXPECT_FALSE(pc::mouse::ClickPending());  // the release was read
    }
}

TEST_F(InputTest, WaitKeyWithAMouseStillTakesKeys) {
    MouseReset();
    Keys({0x1E61});
    EXPECT_EQ(WaitKey(), 0x1E61);
}

TEST_F(InputTest, WithoutAMouseNoDriverCallIsMade) {
    int calls = pc::mouse::CallCount();
    int x = 123, y = 456;
    MouseShow();
    MouseHide();
    EXPECT_EQ(MouseStatus(&x, &y), 0);
    MouseMoveTo(10, 10);
    MouseLimits(8, 624, 8, 176);
    Keys({'q'});
    EXPECT_EQ(WaitKey(), 'q');
    EXPECT_EQ(pc::mouse::CallCount(), calls);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
}

TEST_F(InputTest, LimitsKeepThePointerInsideTheMenuFrame) {
    MouseReset();
    MouseLimits(8, 624, 8, 176);
    int x = 0, y = 0;
    pc::mouse::HostMotion(0, 0);
    MouseStatus(&x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 8);
    pc::mouse::HostMotion(700, 300);
    MouseStatus(&x, &y);
    EXPECT_EQ(x, 624);
    EXPECT_EQ(y, 176);
    MouseMoveTo(104, 56);
    MouseStatus(&x, &y);
    EXPECT_EQ(x, 104);
    EXPECT_EQ(y, 56);
}

TEST_F(InputTest, PollKeySwallowsInsertAndTheIndicatorFollows) {
    pc::script::LoadText("idle\n");
    EXPECT_EQ(PollKey(), 0);  // nothing waiting
    pc::bios::PressKey(KEY_INSERT);
    EXPECT_EQ(PollKey(), 0);
    EXPECT_TRUE(pc::bios::KeyBufferEmpty());
    EXPECT_EQ(KeyboardFlags & 0x80, 0x80);
    EXPECT_EQ(Chars(74, 25, 3), "INS");
    EXPECT_EQ(Attr(74, 25), 0x0F);
    pc::bios::PressKey(KEY_INSERT);
    Keys({'k'});
    EXPECT_EQ(PollKey(), 0);
    EXPECT_EQ(PollKey(), 'k');
    EXPECT_EQ(Chars(74, 25, 3), "   ");
}

TEST_F(InputTest, PollKeyRenumbersTheEnhancedCtrlArrows) {
    Keys({0x7FE0, 0x7BE0, 0x4800});
    EXPECT_EQ(PollKey(), 0x9100);
    EXPECT_EQ(PollKey(), 0x8D00);
    EXPECT_EQ(PollKey(), 0x4800);
}

TEST_F(InputTest, IndicatorsFollowTheFlagsAtTheNextPoll) {
    FillScreen(' ', 0x1F);
    struct Case {
        uint8_t flags;
        const char* shift;
        const char* caps;
        const char* num;
    };
    const Case cases[] = {
        {pc::bios::KF_LSHIFT, "\x18", "   ", "   "},
        {pc::bios::KF_RSHIFT | pc::bios::KF_CAPS, "\x18", "CAP", "   "},
        {pc::bios::KF_NUM, " ", "   ", "NUM"},
        {0, " ", "   ", "   "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.flags));
        pc::bios::SetKeyboardFlags(k.flags);
        Keys({'x'});
        EXPECT_EQ(PollKey(), 'x');
        EXPECT_EQ(Chars(68, 25, 1), k.shift);
        EXPECT_EQ(Chars(70, 25, 3), k.caps);
        EXPECT_EQ(Chars(78, 25, 3), k.num);
        EXPECT_EQ(Attr(68, 25), 0x0F);
        EXPECT_EQ(Attr(69, 25), 0x1F);  // the cells between stay
        EXPECT_EQ(Attr(73, 25), 0x1F);
    }
}

TEST_F(InputTest, StatusTextInTextModeIgnoresTheWindowAndCursor) {
    FillScreen(' ', 0x1F);
    c::window(10, 10, 20, 12);
    c::gotoxy(2, 2);
    ShowStatusText(78, 25, "NUMBERS");  // cut at the screen edge
    EXPECT_EQ(Chars(78, 25, 3), "NUM");
    EXPECT_EQ(Attr(80, 25), 0x0F);
    c::text_info ti;
    c::gettextinfo(&ti);
    EXPECT_EQ(ti.curx, 2);
    EXPECT_EQ(ti.cury, 2);
}

TEST_F(InputTest, StatusTextOnTheGraphicsScreenUsesTheTextRowHeight) {
    struct Case {
        int adapter, driver, mode, top, bottom;
    };
    // Row 25 sits one pixel higher: 19-pixel rows on 480 lines, 14 on 350,
    // 8 on 200.
    const Case cases[] = {
        {pc::display::VGA, g::VGA, g::VGAHI, 455, 473},
        {pc::display::EGA, g::EGA, g::EGAHI, 335, 348},
        {pc::display::CGA, g::CGA, g::CGAHI, 191, 198},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.driver);
        pc::display::InstalledAdapter = k.adapter;
        int d = k.driver, m = k.mode;
        g::initgraph(&d, &m, "");
        ASSERT_EQ(g::graphresult(), g::grOk);
        ScreenMode = 1;
        ASSERT_EQ(IsTextMode(), 0);
        const uint8_t fill = uint8_t(g::getmaxcolor() == 1 ? 1 : 4);
        std::fill(pc::display::Pixels.begin(), pc::display::Pixels.end(), fill);
        g::setviewport(5, 5, 100, 100, 1);
        g::setcolor(2 & g::getmaxcolor());
        ShowStatusText(70, 25, "CAP");
        auto px = [](int x, int y) { return pc::display::Pixels[size_t(y) * pc::display::GfxWidth + x]; };
        EXPECT_EQ(px(560, k.top - 1), fill);
        EXPECT_EQ(px(560, k.bottom + 1), fill);
        EXPECT_EQ(px(551, k.top + 3), fill);
        EXPECT_EQ(px(576, k.top + 3), fill);
        int cleared = 0, lit = 0;
        for (int y = k.top; y <= k.bottom; ++y)
            for (int x = 552; x <= 575; ++x) {
                cleared += px(x, y) == 0;
                lit += px(x, y) == (g::getmaxcolor() == 1 ? 1 : 15);
            }
        EXPECT_GT(cleared, 0);
        EXPECT_GT(lit, 10);
        EXPECT_EQ(cleared + lit, 24 * (k.bottom - k.top + 1));
        g::viewporttype vp;
        g::getviewsettings(&vp);
        EXPECT_EQ(vp.left, 5);
        EXPECT_EQ(vp.right, 100);
        EXPECT_EQ(g::getcolor(), 2 & g::getmaxcolor());
        g::closegraph();
        ScreenMode = -1;
    }
}

TEST_F(InputTest, IsTextModeAsksTheVideoBiosWhenTheModeIsUnknown) {
    ScreenMode = 0;
    EXPECT_EQ(IsTextMode(), 1);
    int d = g::VGA, m = g::VGAHI;
    g::initgraph(&d, &m, "");
    ASSERT_EQ(g::graphresult(), g::grOk);
    EXPECT_EQ(IsTextMode(), 0);
    ScreenMode = -1;
    EXPECT_EQ(IsTextMode(), 1);  // the program's word wins
    g::closegraph();
}

TEST_F(InputTest, EveryBeepIsLogged) {
    std::vector<std::string> log;
    pc::host::CaptureLog(&log);
    Beep();
    Beep();
    pc::host::CaptureLog(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"beep", "beep"}));
}
