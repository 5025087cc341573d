#include "design/design_layout.h"

#include "design/design_fixture.h"
#include "design/design_screen.h"
#include "design/message_line.h"
#include "design/status_line.h"
#include "state/rounding.h"

namespace design_test {
namespace {

using DesignLayoutTest = DesignTest;

// The arrangement with the 8 x 8 font (every adapter but VGA).
struct DefaultFontCase {
    const Adapter* adapter;
    int frameTop, viewTop, viewRight, viewBottom, frameBottom;
    int rulerTopY, linePitch, statusY, keysY, messageY, help1Y, help2Y;
};

TEST_F(DesignLayoutTest, TheDefaultFontAdaptersStackTheirLinesByTheirOwnGaps) {
    const DefaultFontCase cases[] = {
        {&CGA_ADAPTER, 9, 13, 595, 152, 156, 0, 8, 158, 166, 174, 182, 190},
        {&EGA_ADAPTER, 9, 13, 595, 257, 261, 0, 11, 263, 274, 285, 296, 307},
        {&HERCULES_ADAPTER, 54, 58, 679, 273, 277, 45, 11, 287, 298, 309, 320, 331},
        {&PC3270_ADAPTER, 9, 13, 595, 228, 232, 0, 11, 234, 245, 256, 267, 278},
    };
    for (const DefaultFontCase& c : cases) {
        Start(*c.adapter);
        const DesignScreenLayout& d = DesignLayout;
        SCOPED_TRACE(c.adapter->name);
        EXPECT_EQ(d.charW, 8);
        EXPECT_EQ(d.textH, 8);
        EXPECT_EQ(d.frameTop, c.frameTop);
        EXPECT_EQ(d.viewLeft, 8);
        EXPECT_EQ(d.viewTop, c.viewTop);
        EXPECT_EQ(d.viewRight, c.viewRight);
        EXPECT_EQ(d.viewBottom, c.viewBottom);
        EXPECT_EQ(d.frameBottom, c.frameBottom);
        EXPECT_EQ(d.rulerTopX, 8);
        EXPECT_EQ(d.rulerTopY, c.rulerTopY);
        EXPECT_EQ(d.rulerSideX, c.viewRight + 11);
        EXPECT_EQ(d.rulerSideY, c.viewTop);
        EXPECT_EQ(d.linePitch, c.linePitch);
        EXPECT_EQ(d.statusY, c.statusY);
        EXPECT_EQ(d.keysY, c.keysY);
        EXPECT_EQ(d.messageY, c.messageY);
        EXPECT_EQ(d.help1Y, c.help1Y);
        EXPECT_EQ(d.help2Y, c.help2Y);
        EXPECT_EQ(d.xValueX, 16);
        EXPECT_EQ(d.yValueX, 14 * 8);
        EXPECT_EQ(d.freeMemoryX, 38 * 8);
        EXPECT_EQ(d.keysX, 48);
    }
}

TEST_F(DesignLayoutTest, VgaMeasuresTheLabelFontAndSpacesItsLinesTwoFurther) {
    const DesignScreenLayout& d = DesignLayout;
    SetDesignTextStyle();
    const int w = g::textwidth("H"), h = g::textheight("j");
    EXPECT_EQ(d.charW, w);
    EXPECT_EQ(d.textH, h);
    EXPECT_EQ(d.frameTop, h + 4);
    EXPECT_EQ(d.viewTop, h / 2 + h + 4);
    EXPECT_EQ(d.viewRight, w + 587);
    EXPECT_EQ(d.viewBottom, d.viewTop + 335);
    EXPECT_EQ(d.frameBottom, d.viewBottom + h / 2);
    EXPECT_EQ(d.linePitch, h + 3);
    EXPECT_EQ(d.statusY, d.frameBottom + 1);
    EXPECT_EQ(d.keysY, d.statusY + h + 5);
    EXPECT_EQ(d.messageY, d.keysY + h + 5);
    EXPECT_EQ(d.help2Y, d.messageY + 2 * (h + 5));
    // The readouts are placed by their own measuring strings.
    EXPECT_EQ(d.yValueX, g::textwidth("x:00'00.0'  y:"));
    EXPECT_LT(d.yValueX, g::textwidth("x:00'00.0''  y:"));
    EXPECT_EQ(d.freeMemoryX, g::textwidth("x:00'00.0''  y:00'00.0   Free Memory: "));
    EXPECT_EQ(d.keysX, g::textwidth("Keys: ") - 5);
}

TEST_F(DesignLayoutTest, EveryLineFitsOnEveryAdaptersScreen) {
    for (const Adapter& a : ALL_ADAPTERS) {
        Start(a);
        SCOPED_TRACE(a.name);
        const DesignScreenLayout& d = DesignLayout;
        EXPECT_LE(d.help2Y + d.textH, g::getmaxy() + 1);
        EXPECT_LE(d.viewRight + d.charW, g::getmaxx());
        EXPECT_LE(d.rulerSideX + g::textwidth("16'"), g::getmaxx() + 1);
        EXPECT_GT(d.viewTop, d.rulerTopY + d.textH) << "the top ruler stands above the area";
        // The program's name begins right of the free-memory figure.
        int title = (a.driver == g::HERCMONO ? 57 : 47) * d.charW;
        EXPECT_LT(d.freeMemoryX + 7 * g::textwidth("3") + 1, title);
        EXPECT_LE(title + g::textwidth(PROGRAM_TITLE), g::getmaxx() + 1);
    }
}

TEST_F(DesignLayoutTest, OnlyTheFiveAdaptersHaveADesignScreen) {
    for (int driver = g::CGA; driver <= g::PC3270; ++driver) {
        bool wanted = driver == g::CGA || driver == g::EGA || driver == g::HERCMONO || driver == g::VGA
                      || driver == g::PC3270;
        EXPECT_EQ(HasDesignScreen(driver), wanted) << driver;
    }
}

TEST_F(DesignLayoutTest, CursorLimitsFollowTheWorkAreaAndTheScroll) {
    Start(EGA_ADAPTER);
    Settings.workWidthFt = 8, Settings.workDepthFt = 3;
    EXPECT_EQ(CursorMaxX(), 84 * 8 - 3);
    EXPECT_EQ(CursorMaxY(), RoundToInt((84 * 3 - 3) / 1.37));
    View.scrollX = 336, View.scrollY = 168;
    EXPECT_EQ(CursorMaxX(), 84 * 8 - 336 - 3);
    EXPECT_EQ(CursorMaxY(), RoundToInt((84 * 3 - 168 - 3) / 1.37));
}

TEST_F(DesignLayoutTest, TheScreenShowsItsLinesTheDefinedKeysAndTheFreeMemory) {
    for (const Adapter& a : ALL_ADAPTERS) {
        Start(a);
        SCOPED_TRACE(a.name);
        g::cleardevice();
        SetUpDesignScreen();
        const DesignScreenLayout& d = DesignLayout;
        const int white = g::getmaxcolor();
        SetDesignTextStyle();
        const bool vga = a.driver == g::VGA;
        // On VGA the figure's box starts a little inside the label's end.
        EXPECT_TRUE(ShowsText(
            0, d.statusY,
            vga ? "x:00'00.0''  y:00'00.0''   Free Memory" : "x:00'00.0\"  y:00'00.0\"   Free Memory: ",
            white));
        int title = (a.driver == g::HERCMONO ? 57 : 47) * d.charW;
        EXPECT_TRUE(ShowsText(title, d.statusY, PROGRAM_TITLE, white));
        EXPECT_TRUE(ShowsText(d.freeMemoryX, d.statusY, "1474470", white));
        // The fixture's keys: A to F.
        EXPECT_TRUE(ShowsText(0, d.keysY, "Keys: ", white));
        EXPECT_TRUE(
            ShowsText(d.keysX, d.keysY, "                          ABCDEF                    ", white));
        EXPECT_TRUE(ShowsText(
            0, d.help1Y, "F1-Track Keys  F2-Save/Restore  F3-Repeat  F4-Print  F5-Zoom  F6-Shadow", white));
        EXPECT_TRUE(
            ShowsText(0, d.help2Y, " Scroll: F7-Up, F8-Down, F9-Left, F10-Right  Esc-Main Menu", white));
        // The frame: its outer rectangle's corners, the area inside clear.
        EXPECT_EQ(Px(0, d.frameTop), white);
        EXPECT_EQ(Px(d.viewRight + d.charW, d.frameBottom), white);
        EXPECT_EQ(At(10, 10), 0);
        // Empty layout: no redrawing message.
        EXPECT_EQ(Lit(0, d.messageY, g::getmaxx(), d.messageY + d.linePitch - 1), 0);
        // The view's aspect comes from the settings.
        EXPECT_DOUBLE_EQ(View.aspect, a.pixelAspect / 100.0);
    }
}

TEST_F(DesignLayoutTest, SmallLettersComeFirstOnTheKeysLine) {
    Define(26, 'a', TRACK_STRAIGHT, 500, 0, -1);
    Define(51, 'z', TRACK_STRAIGHT, 500, 0, -1);
    SetUpDesignScreen();
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(DesignLayout.keysX, DesignLayout.keysY,
                          "a                        zABCDEF                    ", g::WHITE));
}

TEST_F(DesignLayoutTest, ALayoutIsDrawnUnderTheRedrawingMessage) {
    Straight(100, 100, 300, 100, 0);
    SetUpDesignScreen();
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(0, DesignLayout.messageY, REDRAWING_MESSAGE, g::LIGHTCYAN));
    int rail = 0;  // dotted: no piece is current
    for (int x = 100; x <= 300; ++x) rail += At(x, 100) == g::LIGHTGRAY;
    EXPECT_GT(rail, 50) << "the centre rail";
    EXPECT_EQ(g::getcolor(), g::WHITE);
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.left, DesignLayout.viewLeft);
    EXPECT_EQ(vp.bottom, DesignLayout.viewBottom);
}

}  // namespace
}  // namespace design_test
