#include "design/view_grid.h"

#include <cstdio>
#include <vector>

#include "design/design_fixture.h"
#include "design/design_screen.h"
#include "design/status_line.h"
#include "state/rounding.h"
#include "ui/keys.h"

namespace design_test {
namespace {

class ViewGrid : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        View.cursorX = 100, View.cursorY = 100;
    }

    // The scroll positions that repeated presses of key reach, up to the
    // first beep (at most 20 presses).
    std::vector<int> Reached(int key) {
        std::vector<int> out;
        for (int i = 0; i < 20 && Beeps() == 0; ++i) {
            DrawViewGrid(key);
            if (Beeps() == 0) out.push_back(key == KEY_F7 || key == KEY_F8 ? View.scrollY : View.scrollX);
        }
        return out;
    }

    static bool PatternBit(unsigned pattern, int step) { return pattern & (0x8000u >> (step & 15)); }

    // Whether the design area's column x, down to row `last`, is lit exactly
    // where a line drawn down from row 0 to row `bottom` with `pattern` would be.
    static ::testing::AssertionResult ColumnFollows(int x, int bottom, unsigned pattern, int last = 9999) {
        for (int y = 0; y < DesignLayout.viewRows && y <= last; ++y) {
            bool wanted = y <= bottom && PatternBit(pattern, y);
            if ((At(x, y) != 0) != wanted)
                return ::testing::AssertionFailure() << "column " << x << " row " << y;
        }
        return ::testing::AssertionSuccess();
    }
    static ::testing::AssertionResult RowFollows(int y, int right, unsigned pattern, int from = 0,
                                                 int to = 9999) {
        for (int x = from; x < AreaWidth() && x <= to; ++x) {
            bool wanted = x <= right && PatternBit(pattern, x);
            if ((At(x, y) != 0) != wanted)
                return ::testing::AssertionFailure() << "row " << y << " column " << x;
        }
        return ::testing::AssertionSuccess();
    }
    // A thick solid vertical line: three columns lit from row 0 to bottom.
    static bool ThickColumn(int x, int bottom) {
        for (int y = 0; y <= bottom && y < DesignLayout.viewRows; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y) == 0) return false;
        return true;
    }
    // The lit pixels of the design area right of column x.
    static int LitRightOf(int x) {
        const DesignScreenLayout& d = DesignLayout;
        return Lit(d.viewLeft + x + 1, d.viewTop, d.viewRight, d.viewBottom);
    }

    // A stretch of the top ruler as the screen should show it.
    static ::testing::AssertionResult TopStretch(int from, int to, int leftFt, int rightFt, int section) {
        const DesignScreenLayout& d = DesignLayout;
        const bool vga = Settings.graphDriver == g::VGA;
        const int a = d.rulerTopX + from, b = d.rulerTopX + to, y = d.rulerTopY;
        g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
        const int aw = g::textwidth("\x1b");
        SetDesignTextStyle();
        const int h = vga ? g::textheight("j") / 2 : 0;
        char text[16];
        std::snprintf(text, sizeof text, "%d'", leftFt);
        auto r = ShowsText(a + aw + 2, y, text, g::WHITE);
        if (!r) return r;
        std::snprintf(text, sizeof text, "%d'", rightFt);
        r = ShowsText(b - aw - g::textwidth(text), y, text, g::WHITE);
        if (!r) return r;
        std::snprintf(text, sizeof text, "-%d-", section);
        r = ShowsText(a + (to - from) / 2 - g::textwidth(text) / 2, y, text, g::WHITE);
        if (!r) return r;
        g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
        r = ShowsText(a, y + h, "\x1b", g::WHITE);
        if (r) r = ShowsText(b - aw, y + h, "\x1a", g::WHITE);
        SetDesignTextStyle();
        return r;
    }
    static ::testing::AssertionResult SideStretch(int from, int to, int topFt, int bottomFt, int section) {
        const DesignScreenLayout& d = DesignLayout;
        const int x = d.rulerSideX, a = d.rulerSideY + from, b = d.rulerSideY + to;
        g::settextstyle(g::DEFAULT_FONT, g::HORIZ_DIR, 1);
        const int ah = g::textheight("\x18");
        auto r = ShowsText(x, a, "\x18", g::WHITE);
        if (r) r = ShowsText(x, b - ah, "\x19", g::WHITE);
        SetDesignTextStyle();
        if (!r) return r;
        const int th = g::textheight("j");
        char text[16];
        std::snprintf(text, sizeof text, "%d'", topFt);
        r = ShowsText(x, a + ah, text, g::WHITE);
        if (!r) return r;
        std::snprintf(text, sizeof text, "%d'", bottomFt);
        r = ShowsText(x, b - 2 * th, text, g::WHITE);
        if (!r) return r;
        std::snprintf(text, sizeof text, " -%d-", section);
        return ShowsText(x, a + (to - from) / 2 - th, text, g::WHITE);
    }
};

TEST_F(ViewGrid, ScrollingStopsWithABeepAtEachLimitOfTheWorkArea) {
    struct Case {
        int widthFt, depthFt, key;
        std::vector<int> reached;
    };
    const Case cases[] = {
        {8, 8, KEY_F10, {336}},
        {8, 8, KEY_F8, {168, 336, 504}},
        {16, 16, KEY_F10, {336, 672, 1008}},
        {16, 16, KEY_F8, {168, 336, 504, 672, 840, 1008, 1176}},
        {4, 8, KEY_F10, {}},
        {3, 8, KEY_F10, {}},
        {8, 2, KEY_F8, {}},
        {8, 3, KEY_F8, {}},
        {8, 8, KEY_F7, {}},
        {8, 8, KEY_F9, {}},
    };
    for (const Case& c : cases) {
        Settings.workWidthFt = int16_t(c.widthFt), Settings.workDepthFt = int16_t(c.depthFt);
        View.scrollX = 0, View.scrollY = 0;
        log.clear();
        EXPECT_EQ(Reached(c.key), c.reached) << c.widthFt << " x " << c.depthFt << " key " << c.key;
        EXPECT_EQ(Beeps(), 1);
    }
    // And back: up and left return to the origin.
    Settings.workWidthFt = 16, Settings.workDepthFt = 16;
    View.scrollX = 1008, View.scrollY = 1176;
    log.clear();
    EXPECT_EQ(Reached(KEY_F9), (std::vector<int>{672, 336, 0}));
    log.clear();
    EXPECT_EQ(Reached(KEY_F7), (std::vector<int>{1008, 840, 672, 504, 336, 168, 0}));
}

TEST_F(ViewGrid, TheCursorsKeepTheirPlaceOverTheLayout) {
    Start(EGA_ADAPTER);
    const int rows = RoundToInt(168 / 1.37);
    ASSERT_EQ(rows, 123);
    View.cursorX = 100, View.cursorY = 150;
    View.shadowX = 40, View.shadowY = 130;
    DrawViewGrid(KEY_F8);
    EXPECT_EQ(View.cursorY, 150 - rows);
    EXPECT_EQ(View.shadowY, 130 - rows);
    DrawViewGrid(KEY_F10);
    EXPECT_EQ(View.cursorX, 100 - 336);
    EXPECT_EQ(View.shadowX, 40 - 336);
    View.shadowX = -1, View.shadowY = -1;
    DrawViewGrid(KEY_F7);
    DrawViewGrid(KEY_F9);
    EXPECT_EQ(View.cursorX, 100);
    EXPECT_EQ(View.cursorY, 150);
    EXPECT_EQ(View.shadowX, -1) << "a shadow cursor not shown stays so";
    EXPECT_EQ(View.shadowY, -1);
}

TEST_F(ViewGrid, AtTheLimitOrForAnUnknownKeyNothingIsDrawnOrChanged) {
    SetUpDesignScreen();
    g::setcolor(g::LIGHTRED);
    g::bar(0, 0, 50, 50);
    g::setcolor(g::WHITE);
    const Patch before = Take(0, 0, g::getmaxx(), g::getmaxy());
    const DesignView view = View;
    for (int key : {KEY_F1, KEY_F6, 0x4500, KEY_ESC, int('a')}) DrawViewGrid(key);
    EXPECT_EQ(Beeps(), 0);
    DrawViewGrid(KEY_F7);
    DrawViewGrid(KEY_F9);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_TRUE(before == Take(0, 0, g::getmaxx(), g::getmaxy()));
    EXPECT_EQ(View.scrollX, view.scrollX);
    EXPECT_EQ(View.cursorX, view.cursorX);
    EXPECT_EQ(View.cursorY, view.cursorY);
}

TEST_F(ViewGrid, SectionLinesStandWhereTheWorkAreaAndItsSectionsEnd) {
    struct Case {
        int widthFt, scrollX;
        int lineA;
        bool lineAIsEdge;
        int lineB;  // -1: none
    };
    const Case cases[] = {
        {8, 0, 336, false, -1},  {8, 336, 336, true, -1},   {4, 0, 336, true, -1},     {3, 0, 252, true, -1},
        {6, 0, 336, false, 504}, {9, 336, 336, false, 420}, {16, 1008, 336, true, -1},
    };
    Settings.workDepthFt = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widthFt << " ft wide at " << c.scrollX);
        Settings.workWidthFt = int16_t(c.widthFt);
        View.scrollX = int16_t(c.scrollX);
        DrawViewGrid(GRID_FIRST_DRAWING);
        const int bottom = DesignLayout.viewRows - 1;
        if (c.lineAIsEdge) {
            EXPECT_TRUE(ThickColumn(c.lineA, bottom));
            EXPECT_EQ(LitRightOf(c.lineA + 1), 0) << "beyond the work area";
        } else {
            EXPECT_TRUE(ColumnFollows(c.lineA, bottom, 0x4E4E));
        }
        if (c.lineB >= 0) {
            EXPECT_TRUE(ThickColumn(c.lineB, bottom));
            EXPECT_EQ(LitRightOf(c.lineB + 1), 0);
        } else if (!c.lineAIsEdge) {
            EXPECT_EQ(LitRightOf(c.lineA), 0) << "no line but A";
        }
    }
}

TEST_F(ViewGrid, TheTopRulerNamesTheFeetAndSectionsInView) {
    struct Case {
        const Adapter* adapter;
        int viewFt;  // how far the view reaches
    };
    for (const Case& c : {Case{&VGA_ADAPTER, 7}, Case{&HERCULES_ADAPTER, 8}}) {
        SCOPED_TRACE(c.adapter->name);
        Start(*c.adapter);
        Settings.workWidthFt = 8;
        View.scrollX = 0;
        SetUpDesignScreen();
        const DesignScreenLayout& d = DesignLayout;
        const int vw = AreaWidth();
        // 8 ft wide at the origin: sections 1 and 2.
        EXPECT_TRUE(TopStretch(0, 336, 0, 4, 1));
        EXPECT_TRUE(TopStretch(337, vw, 4, c.viewFt, 2));
        // Scrolled by 4 ft: section 2 and nothing after it.
        DrawViewGrid(KEY_F10);
        EXPECT_TRUE(TopStretch(0, 336, 4, 8, 2));
        SetDesignTextStyle();
        EXPECT_EQ(Lit(d.rulerTopX + 337, d.rulerTopY, g::getmaxx(), d.rulerTopY + d.textH - 1), 0);
        // 9 ft wide, scrolled by 4 ft: the second stretch ends at the edge.
        Settings.workWidthFt = 9;
        DrawViewGrid(GRID_FIRST_DRAWING);
        EXPECT_TRUE(TopStretch(337, vw - 84 * (c.viewFt + 4 - 9), 8, 9, 3));
    }
}

TEST_F(ViewGrid, TheSideRulerSplitsAtTheSectionBoundaryWhenTheViewStartsMidSection) {
    Settings.workWidthFt = 16, Settings.workDepthFt = 16;
    SetUpDesignScreen();
    const int vh = DesignLayout.viewRows;
    EXPECT_TRUE(SideStretch(0, vh, 0, 4, 1));
    DrawViewGrid(KEY_F8);
    EXPECT_EQ(View.scrollY, 168);
    EXPECT_TRUE(SideStretch(0, vh / 2 + 1, 2, 4, 1));
    EXPECT_TRUE(SideStretch(vh / 2 + 2, vh, 4, 6, 2));
    // The 4-ft boundary is the dotted middle line, across the whole view.
    EXPECT_TRUE(RowFollows(vh / 2, AreaWidth(), 0x4E4E));
}

// A view 2 ft into a section: the dotted line marks the 4-ft boundary on
// the row where the pieces 4 ft down are drawn, on every adapter, and the
// lower edge of a 5-ft area the row of 5 ft.
TEST_F(ViewGrid, TheSectionLineAndTheLowerEdgeStandOnTheRowsOfTheirFeet) {
    for (const Adapter& a : ALL_ADAPTERS) {
        SCOPED_TRACE(a.name);
        Start(a);
        Settings.workWidthFt = 16, Settings.workDepthFt = 5;
        View.scrollY = 168;
        DrawViewGrid(GRID_FIRST_DRAWING);
        int section = 0, edge = 0;
        WorldToView(0, 336, &section, &section);
        WorldToView(0, 420, &edge, &edge);
        const unsigned pattern = a.driver == g::CGA ? 0x21F8 : 0x4E4E;
        EXPECT_TRUE(RowFollows(section, AreaWidth(), pattern, 0, 334)) << "row " << section;
        for (int x = 0; x < AreaWidth(); ++x) ASSERT_NE(At(x, edge), 0) << "edge row " << edge << " x " << x;
        EXPECT_EQ(Lit(DesignLayout.viewLeft, DesignLayout.viewTop + edge + 2, DesignLayout.viewRight,
                      DesignLayout.viewBottom),
                  0);
    }
}

TEST_F(ViewGrid, TheMiddleLineStopsAtTheRightEdgeAndUsesItsOwnPatternOnCga) {
    Start(CGA_ADAPTER);
    Settings.workWidthFt = 6, Settings.workDepthFt = 16;
    View.scrollY = 168;
    DrawViewGrid(GRID_FIRST_DRAWING);
    const int right = 588 - 7 * 12;  // line B of a 6-ft area
    // CGA's middle row is 140 / 2; line A crosses it at 336.
    EXPECT_TRUE(RowFollows(70, right, 0x21F8, 0, 334));
    EXPECT_TRUE(RowFollows(70, right, 0x21F8, 338, right - 2));
    EXPECT_TRUE(RowFollows(70, right, 0x21F8, right + 2));
    EXPECT_TRUE(ThickColumn(right, 139));
}

TEST_F(ViewGrid, AThreeFootDeepAreaEndsAtTheSameDepthOnEveryAdapter) {
    struct Case {
        const Adapter* adapter;
        int edgeRow;
    };
    // The row where pieces 3 ft down are drawn: PC 3270's 216 rows show
    // less than 4 ft, so the row is not counted up from the view's bottom.
    const Case cases[] = {{&VGA_ADAPTER, 252},
                          {&EGA_ADAPTER, 184},
                          {&CGA_ADAPTER, 105},
                          {&HERCULES_ADAPTER, 163},
                          {&PC3270_ADAPTER, 176}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter->name);
        Start(*c.adapter);
        Settings.workWidthFt = 8, Settings.workDepthFt = 3;
        EXPECT_EQ(RoundToInt(3 * 84 / View.aspect), c.edgeRow);
        DrawViewGrid(GRID_FIRST_DRAWING);
        const int e = c.edgeRow, last = AreaWidth() - 1;
        const bool cga = c.adapter->driver == g::CGA;
        // Solid across the whole view (its right edge is beyond it), thick but on CGA.
        for (int x = 0; x <= last; ++x) ASSERT_NE(At(x, e), 0) << x;
        EXPECT_EQ(At(10, e - 1) != 0, !cga);
        EXPECT_EQ(At(10, e + 1) != 0, !cga);
        EXPECT_EQ(At(10, e + 2), 0);
        // The section line stops there.
        EXPECT_TRUE(ColumnFollows(336, e, 0x4E4E, e - 2));
        int below = Lit(DesignLayout.viewLeft, DesignLayout.viewTop + e + 2, DesignLayout.viewRight,
                        DesignLayout.viewBottom);
        EXPECT_EQ(below, 0);
        // Its side ruler stretch ends at the edge too.
        EXPECT_TRUE(SideStretch(0, e, 0, 3, 1));
    }
}

TEST_F(ViewGrid, AScrollRedrawsOnlyTheRulerItMoves) {
    Settings.workWidthFt = 16, Settings.workDepthFt = 16;
    SetUpDesignScreen();
    const DesignScreenLayout& d = DesignLayout;
    auto top = [&] { return Take(0, d.rulerTopY, g::getmaxx(), d.frameTop - 1); };
    auto side = [&] { return Take(d.rulerSideX, d.viewTop, g::getmaxx(), d.viewBottom); };
    Patch topBefore = top(), sideBefore = side();
    DrawViewGrid(KEY_F8);
    EXPECT_TRUE(topBefore == top());
    EXPECT_FALSE(sideBefore == side());
    sideBefore = side();
    DrawViewGrid(KEY_F10);
    EXPECT_FALSE(topBefore == top());
    EXPECT_TRUE(sideBefore == side());
    // A plain redraw leaves both, even what lies on them.
    g::setviewport(0, 0, g::getmaxx(), g::getmaxy(), 1);
    g::putpixel(d.rulerSideX + 20, d.viewTop + 100, g::LIGHTRED);
    g::putpixel(d.rulerTopX + 200, d.rulerTopY + 1, g::LIGHTRED);
    topBefore = top(), sideBefore = side();
    DrawViewGrid(GRID_REDRAW);
    EXPECT_TRUE(topBefore == top());
    EXPECT_TRUE(sideBefore == side());
}

TEST_F(ViewGrid, EveryDrawingButTheFirstUpdatesTheCursorReadout) {
    SetUpDesignScreen();
    const DesignScreenLayout& d = DesignLayout;
    SetDesignTextStyle();
    const Patch placeholder = Take(0, d.statusY, g::getmaxx(), d.keysY - 1);
    View.cursorX = 100;
    DrawViewGrid(GRID_FIRST_DRAWING);
    EXPECT_TRUE(placeholder == Take(0, d.statusY, g::getmaxx(), d.keysY - 1))
        << "the first drawing leaves the placeholders";
    DrawViewGrid(GRID_REDRAW);
    EXPECT_TRUE(ShowsText(d.xValueX, d.statusY, " 1' 2.3''", g::WHITE));
    DrawViewGrid(KEY_F10);  // the cursor keeps its world place
    EXPECT_EQ(View.cursorX, 100 - 336);
    EXPECT_TRUE(ShowsText(d.xValueX, d.statusY, " 1' 2.3''", g::WHITE));
}

TEST_F(ViewGrid, TheCallersViewportAndLineStyleComeBack) {
    g::setviewport(10, 20, 300, 200, 0);
    g::setlinestyle(g::DASHED_LINE, 0, g::THICK_WIDTH);
    DrawViewGrid(GRID_FIRST_DRAWING);
    DrawViewGrid(KEY_F8);
    g::viewporttype vp;
    g::getviewsettings(&vp);
    EXPECT_EQ(vp.left, 10);
    EXPECT_EQ(vp.bottom, 200);
    EXPECT_EQ(vp.clip, 0);
    g::linesettingstype ls;
    g::getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, g::DASHED_LINE);
    EXPECT_EQ(ls.thickness, g::THICK_WIDTH);
}

}  // namespace
}  // namespace design_test
