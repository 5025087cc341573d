#include "design/status_line.h"

#include <string>

#include "design/design_fixture.h"
#include "design/design_screen.h"
#include "design/message_line.h"

namespace design_test {
namespace {

using StatusLine = DesignTest;

std::string Format(unsigned tenths) {
    char text[24];
    FormatFeetInches(tenths, text, sizeof text);
    return text;
}

TEST_F(StatusLine, ReadoutsAreFeetInchesAndTenthsWithTheAdaptersInchMark) {
    EXPECT_EQ(Format(143), " 1' 2.3''");
    EXPECT_EQ(Format(0), " 0' 0.0''");
    EXPECT_EQ(Format(16 * 120 - 1), "15'11.9''");
    Settings.graphDriver = g::EGA;
    EXPECT_EQ(Format(143), " 1' 2.3\"");
    // A position left of the work area reads as the 16-bit machine read it.
    EXPECT_EQ(Format(uint16_t(-1)), "546' 1.5\"");
    char small[5];
    FormatFeetInches(143, small, sizeof small);
    EXPECT_STREQ(small, " 1' ");
}

TEST_F(StatusLine, TheCursorsWorldPositionIsWrittenInItsBoxes) {
    SetUpDesignScreen();
    View.scrollX = 0, View.cursorX = 100;  // 100 units: 14.3 in.
    View.scrollY = 168, View.cursorY = 0;  // 24 in.
    ShowCursorPosition();
    SetDesignTextStyle();
    const DesignScreenLayout& d = DesignLayout;
    EXPECT_TRUE(ShowsText(d.xValueX, d.statusY, " 1' 2.3''", g::WHITE));
    EXPECT_TRUE(ShowsText(d.yValueX, d.statusY, " 2' 0.0''", g::WHITE));
    // The design area's viewport and the style come back.
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.top, d.viewTop);
    EXPECT_EQ(vp.right, d.viewRight);
}

TEST_F(StatusLine, TheRowsAreTurnedBackIntoWorldUnitsOnEga) {
    Start(EGA_ADAPTER);
    SetUpDesignScreen();
    View.cursorX = 0, View.cursorY = 100;  // 137 units down
    ShowCursorPosition();
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(DesignLayout.yValueX, DesignLayout.statusY, " 1' 7.6\"", g::WHITE));
}

TEST_F(StatusLine, ANewFigureReplacesTheOldOneWhole) {
    SetUpDesignScreen();
    ShowFreeMemory(45);
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(DesignLayout.freeMemoryX, DesignLayout.statusY, "     45", g::WHITE));
}

TEST_F(StatusLine, TheFigureCountsTheRoomLeftInTheLayoutFile) {
    EXPECT_EQ(FreeMemoryFigure(), 1474470u);
    Straight(0, 0, 10, 0, 0);
    Straight(10, 0, 20, 0, 0);
    EXPECT_EQ(FreeMemoryFigure(), 1474470u - 2 * 45);
}

TEST_F(StatusLine, TheMessageLineIsWrittenOverAndClearedWithoutTouchingItsNeighbours) {
    SetUpDesignScreen();
    const DesignScreenLayout& d = DesignLayout;
    ShowMessage(SCROLL_LIMIT_MESSAGE, g::LIGHTRED);
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(d.messageX, d.messageY, SCROLL_LIMIT_MESSAGE, g::LIGHTRED));
    EXPECT_EQ(g::getcolor(), g::WHITE);
    Patch keys = Take(0, d.keysY, g::getmaxx(), d.messageY - 1);
    Patch help = Take(0, d.help1Y, g::getmaxx(), g::getmaxy());
    ClearMessageLine();
    EXPECT_EQ(Lit(0, d.messageY, g::getmaxx(), d.help1Y - 1), 0);
    EXPECT_TRUE(keys == Take(0, d.keysY, g::getmaxx(), d.messageY - 1));
    EXPECT_TRUE(help == Take(0, d.help1Y, g::getmaxx(), g::getmaxy()));
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.left, d.viewLeft);
    EXPECT_EQ(vp.top, d.viewTop);
}

// Two-colour screens have no yellow, light red or light green (they
// would be black): the texts come out in the screen's white there, and
// in their own colours on EGA and VGA.
TEST_F(StatusLine, EveryMessageColourShowsOnEveryAdapter) {
    for (const Adapter& a : ALL_ADAPTERS) {
        Start(a);
        SetUpDesignScreen();
        const DesignScreenLayout& d = DesignLayout;
        for (int colour : {g::LIGHTGREEN, g::LIGHTCYAN, g::LIGHTRED, g::YELLOW}) {
            SCOPED_TRACE(::testing::Message() << a.name << " colour " << colour);
            ClearMessageLine();
            ShowMessage(SCROLL_LIMIT_MESSAGE, colour);
            SetDesignTextStyle();
            const int shown = g::getmaxcolor() >= colour ? colour : g::getmaxcolor();
            EXPECT_TRUE(ShowsText(d.messageX, d.messageY, SCROLL_LIMIT_MESSAGE, shown));
            EXPECT_GT(Lit(0, d.messageY, g::getmaxx(), d.messageY + d.textH - 1), 100);
        }
        if (a.driver == g::VGA || a.driver == g::EGA) {
            EXPECT_EQ(g::getmaxcolor(), 15) << "the colour adapters keep their colours";
        }
    }
}

TEST_F(StatusLine, RedrawLayoutSaysSoAndTellsWhetherAPieceWasDrawn) {
    SetUpDesignScreen();
    ShowMessage(SCROLL_LIMIT_MESSAGE, g::LIGHTRED);
    EXPECT_EQ(RedrawLayout(), 0);
    SetDesignTextStyle();
    EXPECT_TRUE(ShowsText(0, DesignLayout.messageY, REDRAWING_MESSAGE, g::LIGHTCYAN))
        << "the old message was cleared first";
    Straight(100, 100, 300, 100, 0);
    EXPECT_NE(RedrawLayout(), 0);
}

}  // namespace
}  // namespace design_test
