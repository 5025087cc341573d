#include <gtest/gtest.h>

#include <string>

#include "platform/bios.h"
#include "platform/conio.h"
#include "platform/display.h"
#include "platform/script.h"

using namespace pc;

namespace {

class Console : public ::testing::Test {
protected:
    void SetUp() override { script::ResetPlatform(); }
    void TearDown() override { script::ResetPlatform(); }
};

// The characters of a row (1-based), columns from..to.
std::string Row(int row, int from = 1, int to = 80) {
    std::string s;
    for (int c = from; c <= to; ++c) s += char(display::Text[row - 1][c - 1].ch);
    return s;
}

uint8_t AttrAt(int col, int row) { return display::Text[row - 1][col - 1].attr; }

}  // namespace

TEST_F(Console, WritesWrapAtTheWindowEdgeAndStayInside) {
    conio::window(10, 5, 14, 7);
    conio::textattr(0x1E);
    conio::cputs("abcdefgh");
    EXPECT_EQ(Row(5, 9, 15), " abcde ");
    EXPECT_EQ(Row(6, 9, 15), " fgh   ");
    EXPECT_EQ(AttrAt(10, 5), 0x1E);
    EXPECT_EQ(AttrAt(9, 5), 0x07);
    EXPECT_EQ(conio::wherex(), 4);
    EXPECT_EQ(conio::wherey(), 2);
    EXPECT_EQ(display::CursorCol, 12);
    EXPECT_EQ(display::CursorRow, 5);
}

TEST_F(Console, ScrollsInsideTheWindowOnly) {
    for (int r = 1; r <= 25; ++r) display::Text[r - 1][19] = {'#', 0x07};  // column 20
    conio::window(10, 1, 19, 3);
    conio::cputs("line1\r\nline2\r\nline3");
    conio::textattr(0x4F);
    conio::cputs("\r\nline4");
    EXPECT_EQ(Row(1, 10, 20), "line2     #");
    EXPECT_EQ(Row(2, 10, 20), "line3     #");
    EXPECT_EQ(Row(3, 10, 20), "line4     #");
    EXPECT_EQ(Row(4, 10, 20), "          #");
    // The line scrolled in is blank in the attribute current at the time.
    EXPECT_EQ(AttrAt(19, 3), 0x4F);
    EXPECT_EQ(AttrAt(19, 2), 0x07);
}

TEST_F(Console, ControlCharacters) {
    conio::window(5, 2, 20, 10);
    conio::cputs("ab\ncd");  // a line feed keeps the column
    EXPECT_EQ(Row(2, 5, 8), "ab  ");
    EXPECT_EQ(Row(3, 5, 8), "  cd");
    conio::cputs("\rX");  // carriage return: the window's first column
    EXPECT_EQ(Row(3, 5, 8), "X cd");
    conio::cputs("\b\b\bY");  // backspace moves without erasing, stops at the edge
    EXPECT_EQ(Row(3, 5, 8), "Y cd");
    conio::cputs("\a");
    EXPECT_EQ(Row(3, 5, 8), "Y cd");
    EXPECT_EQ(conio::wherex(), 2);
    EXPECT_EQ(conio::cprintf("%d-%s\n", 42, "z"), 5);
    EXPECT_EQ(Row(3, 5, 10), "Y42-z ");
    EXPECT_EQ(conio::wherey(), 3);
}

TEST_F(Console, LastCellOfTheWindowScrollsUnlessScrollingIsOff) {
    conio::gotoxy(80, 25);
    conio::putch('A');
    EXPECT_EQ(display::Text[23][79].ch, 'A');
    EXPECT_EQ(display::Text[24][79].ch, ' ');

    conio::clrscr();
    conio::_wscroll = 0;
    conio::gotoxy(79, 25);
    conio::cputs("BC");
    EXPECT_EQ(Row(25, 79, 80), "BC");
    EXPECT_EQ(conio::wherey(), 25);
    EXPECT_EQ(conio::wherex(), 1);
}

TEST_F(Console, ClearingKeepsToTheWindow) {
    for (auto& row : display::Text)
        for (auto& cell : row) cell = {'x', 0x07};
    conio::window(3, 3, 8, 4);
    conio::textattr(0x70);
    conio::gotoxy(3, 2);
    conio::clreol();
    EXPECT_EQ(Row(4, 1, 10), "xxxx    xx");
    EXPECT_EQ(AttrAt(5, 4), 0x70);
    EXPECT_EQ(AttrAt(9, 4), 0x07);
    EXPECT_EQ(conio::wherex(), 3);  // clreol leaves the cursor
    conio::clrscr();
    EXPECT_EQ(Row(2, 1, 10), "xxxxxxxxxx");
    EXPECT_EQ(Row(3, 1, 10), "xx      xx");
    EXPECT_EQ(Row(5, 1, 10), "xxxxxxxxxx");
    EXPECT_EQ(conio::wherex(), 1);
    EXPECT_EQ(conio::wherey(), 1);
}

TEST_F(Console, InvalidWindowsAndPositionsAreIgnored) {
    conio::window(10, 10, 20, 12);
    const int bad[][4] = {{0, 1, 5, 5}, {5, 5, 4, 6}, {1, 1, 81, 25}, {1, 1, 80, 26}, {3, 7, 9, 6}};
    for (const auto& r : bad) {
        conio::window(r[0], r[1], r[2], r[3]);
        conio::text_info ti;
        conio::gettextinfo(&ti);
        EXPECT_EQ(ti.winleft, 10);
        EXPECT_EQ(ti.wintop, 10);
        EXPECT_EQ(ti.winright, 20);
        EXPECT_EQ(ti.winbottom, 12);
    }
    conio::gotoxy(2, 2);
    conio::gotoxy(12, 1);  // beyond the window's width
    conio::gotoxy(1, 4);
    conio::gotoxy(0, 1);
    EXPECT_EQ(conio::wherex(), 2);
    EXPECT_EQ(conio::wherey(), 2);
}

TEST_F(Console, GettextPuttextRoundTrip) {
    conio::gotoxy(2, 3);
    conio::textattr(0x1F);
    conio::cputs("hi");
    uint8_t box[3 * 2 * 2];
    ASSERT_EQ(conio::gettext(1, 3, 3, 4, box), 1);
    // Character, then attribute, row after row.
    EXPECT_EQ(box[0], ' ');
    EXPECT_EQ(box[1], 0x07);
    EXPECT_EQ(box[2], 'h');
    EXPECT_EQ(box[3], 0x1F);
    EXPECT_EQ(box[4], 'i');
    EXPECT_EQ(box[6], ' ');
    ASSERT_EQ(conio::puttext(70, 20, 72, 21, box), 1);
    EXPECT_EQ(Row(20, 70, 72), " hi");
    EXPECT_EQ(AttrAt(71, 20), 0x1F);
    // Puttext is absolute and ignores the window.
    conio::window(1, 1, 5, 5);
    ASSERT_EQ(conio::puttext(78, 25, 80, 25, box), 1);
    EXPECT_EQ(Row(25, 78, 80), " hi");

    EXPECT_EQ(conio::gettext(0, 1, 2, 2, box), 0);
    EXPECT_EQ(conio::gettext(79, 1, 81, 1, box), 0);
    EXPECT_EQ(conio::puttext(2, 25, 4, 26, box), 0);
    EXPECT_EQ(conio::puttext(3, 1, 2, 1, box), 0);
}

TEST_F(Console, AttributesAndTextInfo) {
    conio::textattr(0x00);
    conio::textcolor(14 + 128);
    conio::textbackground(1);
    conio::text_info ti;
    conio::gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 0x9E);
    conio::textcolor(2);
    conio::gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 0x12);
    EXPECT_EQ(ti.normattr, 0x07);
    EXPECT_EQ(ti.screenwidth, 80);
    EXPECT_EQ(ti.screenheight, 25);
    EXPECT_EQ(ti.currmode, 3);
    conio::normvideo();
    conio::gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, 0x07);
}

TEST_F(Console, CursorShape) {
    conio::_setcursortype(conio::_NOCURSOR);
    EXPECT_FALSE(display::CursorVisible);
    conio::_setcursortype(conio::_SOLIDCURSOR);
    EXPECT_TRUE(display::CursorVisible);
    EXPECT_EQ(display::CursorStartLine, 0);
    EXPECT_EQ(display::CursorEndLine, 7);
    conio::_setcursortype(conio::_NORMALCURSOR);
    EXPECT_EQ(display::CursorStartLine, 6);
    EXPECT_EQ(display::CursorEndLine, 7);
}

TEST_F(Console, GetchGivesExtendedKeysInTwoParts) {
    bios::PushKey(0x3B00);  // F1
    bios::PushKey(0x1E61);  // a
    EXPECT_EQ(conio::kbhit(), 1);
    EXPECT_EQ(conio::getch(), 0);
    EXPECT_EQ(conio::kbhit(), 1);  // the scan code still waits
    EXPECT_EQ(conio::getch(), 0x3B);
    EXPECT_EQ(conio::getch(), 'a');
    EXPECT_TRUE(bios::KeyBufferEmpty());
}
