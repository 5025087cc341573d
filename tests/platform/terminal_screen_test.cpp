#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/script.h"
#include "platform/terminal_screen.h"

using namespace pc;

namespace {

std::string Typed;
void Capture(const char* bytes, size_t size) { Typed.append(bytes, size); }

class TerminalScreen : public ::testing::Test {
protected:
    void SetUp() override {
        script::ResetPlatform();
        Typed.clear();
        ASSERT_TRUE(terminal::Open(Capture));
    }
    void TearDown() override {
        terminal::Close();
        script::ResetPlatform();
    }
    static std::string Row(int r, int from, int n) {
        std::string s;
        for (int c = from; c < from + n; ++c) s += char(display::Text[r][c].ch);
        return s;
    }
};

}  // namespace

TEST(TerminalColours, AnsiColoursByNameAndTheNearestPcColour) {
    // black red green yellow blue magenta cyan white, then the bright ones.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int ansi = 0; ansi < 16; ++ansi) EXPECT_EQ(terminal::PcColourOfAnsi(ansi), expected[ansi]) << ansi;
    EXPECT_EQ(terminal::NearestPcColour(0x0000B0, 16), 1);
    EXPECT_EQ(terminal::NearestPcColour(0xFFFF60, 16), 14);
    EXPECT_EQ(terminal::NearestPcColour(0x505050, 16), 8);
    EXPECT_EQ(terminal::NearestPcColour(0xFFFFFF, 8), 7);  // of the eight backgrounds
}

TEST_F(TerminalScreen, CellsTakeThePcAttributesOfTheirColours) {
    terminal::Write(
        "a\x1b[31mb\x1b[1mc\x1b[0;44;1;37md\x1b[0;7me\x1b[0;91mf\x1b[0;101mg"
        "\x1b[0;38;5;21mh\x1b[0;48;2;0;170;0mi\x1b[0;5mj\x1b[0;1;7mk\x1b[0mz");
    terminal::Show();
    EXPECT_EQ(Row(0, 0, 12), "abcdefghijkz");
    const struct {
        char ch;
        uint8_t attr;
    } cells[] = {
        {'a', 0x07},  // the default: attribute 7
        {'b', 0x04},  // ANSI red is PC red
        {'c', 0x0C},  // bold is intensity
        {'d', 0x1F},  // intense white on blue
        {'e', 0x70},  // reverse
        {'f', 0x0C},  // bright red
        {'g', 0x47},  // a bright background has no intensity
        {'h', 0x01},  // 256 colours: the nearest, pure blue
        {'i', 0x27},  // 24-bit green background
        {'j', 0x87},  // blink
        {'k', 0x70},  // bold and reverse: the intense grey is the background's
        {'z', 0x07},
    };
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(display::Text[0][c].ch, uint8_t(cells[c].ch)) << c;
        EXPECT_EQ(display::Text[0][c].attr, cells[c].attr) << cells[c].ch;
    }
    EXPECT_EQ(display::Text[0][12].attr, 0x07);
    EXPECT_EQ(display::Text[24][79].ch, ' ');
}

TEST_F(TerminalScreen, CharactersGoThroughCodePage437) {
    terminal::Write("\xc3\xa9\xe2\x94\x80\xe2\x82\xac\xe4\xb8\xad|\xcf\x80");  // é ─ € 中 | π
    terminal::Show();
    EXPECT_EQ(display::Text[0][0].ch, 0x82);
    EXPECT_EQ(display::Text[0][1].ch, 0xC4);
    EXPECT_EQ(display::Text[0][2].ch, '?');  // no euro sign in code page 437
    EXPECT_EQ(display::Text[0][3].ch, '?');  // a wide character in two cells
    EXPECT_EQ(display::Text[0][4].ch, ' ');
    EXPECT_EQ(display::Text[0][5].ch, '|');
    EXPECT_EQ(display::Text[0][6].ch, 0xE3);
}

TEST_F(TerminalScreen, TheTerminalsCursorIsTheTextCursor) {
    terminal::Write("line\r\nab");
    terminal::Show();
    EXPECT_EQ(display::CursorRow, 1);
    EXPECT_EQ(display::CursorCol, 2);
    EXPECT_TRUE(display::CursorVisible);
    terminal::Write("\x1b[?25l\x1b[25;80H");
    terminal::Show();
    EXPECT_FALSE(display::CursorVisible);
    EXPECT_EQ(display::CursorRow, 24);
    EXPECT_EQ(display::CursorCol, 79);
    // Scrolling: the first line leaves the top.
    terminal::Write("\x1b[?25h\r\nnext");
    terminal::Show();
    EXPECT_EQ(Row(0, 0, 2), "ab");
    EXPECT_EQ(Row(24, 0, 4), "next");
    EXPECT_TRUE(display::CursorVisible);
}

TEST_F(TerminalScreen, NothingChangedTouchesNothing) {
    terminal::Write("x");
    terminal::Show();
    const uint32_t generation = display::Generation;
    terminal::Show();
    EXPECT_EQ(display::Generation, generation);
}

TEST_F(TerminalScreen, KeysAsAnXtermSendsThem) {
    const struct {
        uint16_t word;
        const char* bytes;
    } keys[] = {
        {0x1E61, "a"},
        {0x2B5C, "\\"},
        {0x1C0D, "\r"},
        {0x0E08, "\x7f"},
        {0x0F09, "\t"},
        {0x011B, "\x1b"},
        {0x2E03, "\x03"},
        {0x2004, "\x04"},
        {0x0F00, "\x1b[Z"},
        {0x4800, "\x1b[A"},
        {0x48E0, "\x1b[A"},
        {0x4B00, "\x1b[D"},
        {0x7400, "\x1b[1;5C"},
        {0x4700, "\x1b[H"},
        {0x5300, "\x1b[3~"},
        {0x4900, "\x1b[5~"},
        {0x3B00, "\x1bOP"},
        {0x4400, "\x1b[21~"},
        {0x8600, "\x1b[24~"},
        {0x1E00,
         "\x1b"
         "a"},
        {0x7800,
         "\x1b"
         "1"},
        {0x8A8A, "\xc3\xa8"},  // code page 437's è, in UTF-8
        {0x0300, ""},          // Ctrl-2: NUL, one byte
    };
    for (const auto& k : keys) {
        Typed.clear();
        terminal::Type(k.word);
        EXPECT_EQ(Typed, std::string(k.bytes, k.word == 0x0300 ? 1 : std::char_traits<char>::length(k.bytes)))
            << std::hex << k.word;
    }
}

TEST_F(TerminalScreen, TheTerminalAnswersTheProgramsQuestions) {
    terminal::Write("abc\x1b[6n");  // where is the cursor?
    EXPECT_EQ(Typed, "\x1b[1;4R");
}
