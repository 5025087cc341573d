#include <cstdlib>

#include "ui/boxes.h"
#include "ui_fixture.h"

namespace c = pc::conio;

using BoxesTest = UiTest;

TEST_F(BoxesTest, EachStyleDrawsItsLineCharacters) {
    struct Style {
        int style;
        uint8_t tl, tr, bl, br, top, bottom, side;
    };
    const Style styles[] = {
        {1, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA}, {2, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3},
        {3, 0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3}, {4, 0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xC4, 0xBA},
        {5, 0xD6, 0xB7, 0xC8, 0xBC, 0xC4, 0xCD, 0xBA}, {6, 0xC9, 0xBB, 0xD3, 0xBD, 0xCD, 0xC4, 0xBA},
        {7, 0xD5, 0xB8, 0xC0, 0xD9, 0xCD, 0xC4, 0xB3}, {8, 0xDA, 0xBF, 0xD4, 0xBE, 0xC4, 0xCD, 0xB3},
    };
    for (const Style& s : styles) {
        SCOPED_TRACE(s.style);
        FillPattern();
        c::window(10, 5, 19, 8);
        c::textattr(0x1E);
        DrawFrame(s.style, "");
        EXPECT_EQ(Ch(10, 5), s.tl);
        EXPECT_EQ(Ch(19, 5), s.tr);
        EXPECT_EQ(Ch(10, 8), s.bl);
        EXPECT_EQ(Ch(19, 8), s.br);
        EXPECT_EQ(Chars(11, 5, 8), std::string(8, char(s.top)));
        EXPECT_EQ(Chars(11, 8, 8), std::string(8, char(s.bottom)));
        for (int row = 6; row <= 7; ++row) {
            EXPECT_EQ(Ch(10, row), s.side);
            EXPECT_EQ(Ch(19, row), s.side);
            EXPECT_EQ(Chars(11, row, 8), std::string(8, ' '));  // cleared
        }
        for (int row = 5; row <= 8; ++row)
            for (int col = 10; col <= 19; ++col) EXPECT_EQ(Attr(col, row), 0x1E);
        EXPECT_EQ(Ch(9, 5), 'A' + (4 * 7 + 8) % 26);  // outside untouched
        EXPECT_EQ(Ch(20, 8), 'A' + (7 * 7 + 19) % 26);
    }
}

TEST_F(BoxesTest, TitlesAreCentredAndCutBeforeTheCorner) {
    struct Case {
        int width;
        const char* title;
        int start;
        const char* shown;
    };
    const Case cases[] = {
        {20, "ABCD", 8, "ABCD"},  // W/2 - len/2
        {21, "ABC", 9, "ABC"},
        {10, "ABCDEFGHIJKLMN", 1, "ABCDEFGH"},  // cut to W - 2
        {11, "ABCDEFGHIJKLMN", 1, "ABCDEFGHI"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        c::window(1, 1, k.width, 3);
        DrawFrame(1, k.title);
        std::string top = Chars(1, 1, k.width);
        std::string expected(size_t(k.width), char(0xCD));
        expected[0] = char(0xC9);
        expected[size_t(k.width) - 1] = char(0xBB);
        expected.replace(size_t(k.start), std::strlen(k.shown), k.shown);
        EXPECT_EQ(top, expected);
    }
}

TEST_F(BoxesTest, StyleAbove100PutsTheTitleAtTheBottom) {
    c::window(1, 1, 20, 4);
    DrawFrame(105, "AB");
    EXPECT_EQ(Chars(2, 1, 18), std::string(18, char(0xC4)));
    EXPECT_EQ(Ch(1, 4), 0xC8);
    EXPECT_EQ(Chars(10, 4, 2), "AB");
    EXPECT_EQ(Ch(9, 4), 0xCD);
}

TEST_F(BoxesTest, StylesOutsideTheTablesDrawNothingAndDoNotClear) {
    for (int style : {0, 9, 100, 109, -1}) {
        SCOPED_TRACE(style);
        FillPattern();
        Snapshot before;
        c::window(5, 5, 30, 10);
        DrawFrame(style, "Title");
        EXPECT_TRUE(Snapshot() == before);
    }
}

TEST_F(BoxesTest, NoclearKeepsTheInsideAndTheCellAttributes) {
    FillPattern();
    Snapshot before;
    c::window(5, 5, 14, 8);
    c::textattr(0x4F);
    DrawFrame(2, "<noclear>");
    EXPECT_EQ(Chars(6, 5, 8), std::string(8, char(0xC4)));  // no title
    for (int row = 6; row <= 7; ++row)
        for (int col = 6; col <= 13; ++col) EXPECT_EQ(Ch(col, row), before.at(col, row).ch);
    for (int row = 5; row <= 8; ++row)
        for (int col = 5; col <= 14; ++col) EXPECT_EQ(Attr(col, row), before.at(col, row).attr);
}

TEST_F(BoxesTest, OneCellWideOrHighWindowsGetNoFrame) {
    FillPattern();
    Snapshot before;
    c::window(5, 5, 5, 10);
    DrawFrame(1, "");
    DrawTitledBox("x");
    c::window(5, 5, 20, 5);
    DrawFrame(1, "");
    DrawTitledBox("x");
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(BoxesTest, TitledBoxPlacesTheTitleByItsUncutLength) {
    FillPattern();
    c::window(11, 3, 30, 6);  // 20 wide
    c::textattr(0x71);
    DrawTitledBox("ABCD");  // 10 - (2 - 1) = 9
    EXPECT_EQ(Chars(11, 3, 20),
              "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
              "ABCD"
              "\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(Chars(12, 4, 18), std::string(18, ' '));
    EXPECT_EQ(Attr(12, 4), 0x71);
    // A title longer than the box stays between the corners.
    c::window(11, 3, 20, 6);
    DrawTitledBox("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Ch(11, 3), 0xC9);
    EXPECT_EQ(Ch(20, 3), 0xBB);
    EXPECT_EQ(Chars(12, 3, 8), "ABCDEFGH");
}

TEST_F(BoxesTest, ShadowGreysTheRowBelowAndTheColumnRight) {
    FillPattern();
    Snapshot before;
    c::window(10, 5, 29, 9);
    c::textattr(0x1F);
    c::gotoxy(3, 2);
    DrawShadow("Hi");
    EXPECT_EQ(Chars(11, 9, 4), " Hi ");
    EXPECT_EQ(Attr(11, 9), 0x1F);
    for (int col = 11; col <= 30; ++col) {
        EXPECT_EQ(Attr(col, 10), 0x07) << col;
        EXPECT_EQ(Ch(col, 10), before.at(col, 10).ch);
    }
    for (int row = 6; row <= 10; ++row) {
        EXPECT_EQ(Attr(30, row), 0x07) << row;
        EXPECT_EQ(Ch(30, row), before.at(30, row).ch);
    }
    EXPECT_EQ(Attr(10, 10), before.at(10, 10).attr);
    EXPECT_EQ(Attr(31, 10), before.at(31, 10).attr);
    EXPECT_EQ(Attr(30, 5), before.at(30, 5).attr);
    c::text_info ti;
    c::gettextinfo(&ti);
    EXPECT_EQ(ti.curx, 3);
    EXPECT_EQ(ti.cury, 2);
    EXPECT_EQ(ti.attribute, 0x1F);
}

TEST_F(BoxesTest, NoShadowOrCaptionAtTheScreenEdges) {
    struct Case {
        int left, top, right, bottom;
        bool shadow;
    };
    const Case cases[] = {
        {10, 5, 80, 9, false},  {10, 20, 29, 24, false}, {10, 20, 29, 25, false},
        {10, 19, 29, 23, true}, {1, 1, 79, 9, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.right * 100 + k.bottom);
        FillPattern();
        Snapshot before;
        c::window(k.left, k.top, k.right, k.bottom);
        DrawShadow("Caption");
        EXPECT_EQ(Snapshot() == before, !k.shadow);
    }
}

TEST_F(BoxesTest, LongCaptionStaysInsideTheWindowWithoutScrolling) {
    FillPattern();
    Snapshot before;
    c::window(10, 5, 19, 8);
    DrawShadow("A caption far longer than the box");
    EXPECT_EQ(Chars(11, 8, 8), " A capti");
    EXPECT_EQ(Ch(19, 8), before.at(19, 8).ch);
    EXPECT_EQ(Ch(10, 5), before.at(10, 5).ch);  // nothing scrolled
}

TEST_F(BoxesTest, SaveTextBoxCopiesCellsInsideTheWindow) {
    FillPattern();
    c::window(5, 5, 30, 10);
    uint8_t* saved = SaveTextBox(6, 6, 8, 7);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved[0], Ch(6, 6));
    EXPECT_EQ(saved[1], Attr(6, 6));
    EXPECT_EQ(saved[2 * 5], Ch(8, 7));
    EXPECT_EQ(saved[2 * 5 + 1], Attr(8, 7));
    std::free(saved);
}

TEST_F(BoxesTest, SaveTextBoxRefusesABoxOutsideTheWindow) {
    const int boxes[][4] = {{4, 6, 8, 7}, {6, 4, 8, 7}, {6, 6, 31, 7}, {6, 6, 8, 11}, {8, 6, 6, 7}};
    for (const auto& b : boxes) {
        FillPattern();
        Snapshot before;
        c::window(5, 5, 30, 10);
        Keys({KEY_ENTER});  // closes the error box
        EXPECT_EQ(SaveTextBox(b[0], b[1], b[2], b[3]), nullptr);
        EXPECT_TRUE(pc::bios::KeyBufferEmpty());  // the error box took the key
        EXPECT_TRUE(Snapshot() == before);
    }
}

TEST_F(BoxesTest, GraphicsFrameIsADoubleRectangleOnTheViewportEdges) {
    struct Case {
        int adapter, driver, mode, inY;
    };
    // 4 pixels in across; down 4 on square pixels, 3 on EGA, 2 on CGA.
    const Case cases[] = {{pc::display::VGA, pc::bgi::VGA, pc::bgi::VGAHI, 4},
                          {pc::display::EGA, pc::bgi::EGA, pc::bgi::EGAHI, 3},
                          {pc::display::CGA, pc::bgi::CGA, pc::bgi::CGAHI, 2}};
    const int aspects[] = {100, 137, 240};
    for (int i = 0; i < 3; ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.driver);
        pc::display::InstalledAdapter = k.adapter;
        int d = k.driver, m = k.mode;
        pc::bgi::initgraph(&d, &m, "");
        ASSERT_EQ(pc::bgi::graphresult(), pc::bgi::grOk);
        pc::bgi::setaspectratio(RoundToInt(1000000.0 / aspects[i]), 10000);
        MaxColour = pc::bgi::getmaxcolor();
        pc::bgi::setcolor(0);
        pc::bgi::setlinestyle(pc::bgi::DASHED_LINE, 0, pc::bgi::THICK_WIDTH);
        pc::bgi::setviewport(100, 50, 150, 90, 1);
        DrawGraphicsFrame();
        auto px = [](int x, int y) { return pc::display::Pixels[size_t(y) * pc::display::GfxWidth + x]; };
        EXPECT_EQ(px(100, 50), MaxColour);
        EXPECT_EQ(px(150, 90), MaxColour);
        EXPECT_EQ(px(125, 50), MaxColour);
        EXPECT_EQ(px(104, 50 + k.inY), MaxColour);
        EXPECT_EQ(px(125, 50 + k.inY), MaxColour);
        EXPECT_EQ(px(146, 90 - k.inY), MaxColour);
        EXPECT_EQ(px(125, 50 + k.inY + 1), 0);
        EXPECT_EQ(px(125, 50 + k.inY - 1), 0);
        EXPECT_EQ(px(101, 70), 0);
        pc::bgi::linesettingstype ls;
        pc::bgi::getlinesettings(&ls);
        EXPECT_EQ(ls.linestyle, pc::bgi::DASHED_LINE);
        EXPECT_EQ(ls.thickness, pc::bgi::THICK_WIDTH);
        EXPECT_EQ(pc::bgi::getcolor(), 0);
        pc::bgi::closegraph();
    }
}
