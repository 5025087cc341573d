#include "ui/logo.h"
#include "ui_fixture.h"

namespace c = pc::conio;

namespace {

std::string Hex(uint8_t a) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[a >> 4], digits[a & 15]};
}

// The 13 x 3 cells inside the logo's frame: characters and attributes.
struct Inside {
    std::string chars[3], attrs[3];
};

Inside ReadInside(int left, int top) {
    Inside in;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 13; ++i) {
            const auto& cell = pc::display::Text[top + r][left + i];
            in.chars[r] += char(cell.ch);
            in.attrs[r] += Hex(cell.attr) + (i < 12 ? " " : "");
        }
    return in;
}

void ExpectColourLogo(int left, int top) {
    Inside in = ReadInside(left, top);  // 1-based frame corner = 0-based inside
    EXPECT_EQ(in.chars[0], std::string(13, ' '));
    EXPECT_EQ(in.attrs[0], "0F 1F 1F 1F 0F 0F 1F 0F 0F 1F 0F 0F 0F");
    EXPECT_EQ(in.chars[1], "    D V N    ");
    EXPECT_EQ(in.attrs[1], "0F 0F 1F 1F 1F 1F 1F 1F 1F 1F 1F 0F 0F");
    EXPECT_EQ(in.chars[2], "   () ()  o\\ ");
    EXPECT_EQ(in.attrs[2], "0F 0F 0F 14 14 04 14 14 04 04 14 01 0F");
}

void ExpectMonoLogo(int left, int top) {
    Inside in = ReadInside(left, top);
    EXPECT_EQ(in.chars[0], std::string(13, ' '));
    EXPECT_EQ(in.chars[1], "    D V N    ");
    EXPECT_EQ(in.chars[2], std::string(13, ' '));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(in.attrs[r], "0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F 0F");
}

}  // namespace

using LogoTest = UiTest;

TEST_F(LogoTest, ColourLogoIsALocomotiveInADoubleFrame) {
    FillPattern();
    c::window(10, 3, 70, 20);
    c::textattr(0x2A);
    c::gotoxy(4, 5);
    EXPECT_EQ(DrawLogo(3, 2), 0);  // screen column 12, row 4
    EXPECT_EQ(Ch(12, 4), 0xC9);
    EXPECT_EQ(Chars(13, 4, 13), std::string(13, char(0xCD)));
    EXPECT_EQ(Ch(26, 4), 0xBB);
    EXPECT_EQ(Ch(12, 6), 0xBA);
    EXPECT_EQ(Ch(12, 8), 0xC8);
    EXPECT_EQ(Ch(26, 8), 0xBC);
    EXPECT_EQ(Attr(12, 4), 0x0F);
    ExpectColourLogo(12, 4);
    c::text_info ti;
    c::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 10);
    EXPECT_EQ(ti.wintop, 3);
    EXPECT_EQ(ti.winright, 70);
    EXPECT_EQ(ti.winbottom, 20);
    EXPECT_EQ(ti.curx, 4);
    EXPECT_EQ(ti.cury, 5);
    EXPECT_EQ(ti.attribute, 0x2A);
}

TEST_F(LogoTest, MonoLogoShowsOnlyTheLetters) {
    std::strcpy(Settings.colourScheme, "MONO");
    EXPECT_EQ(DrawLogo(1, 1), 0);
    ExpectMonoLogo(1, 1);
}

TEST_F(LogoTest, CachedImageIsReusedUntilDiscarded) {
    EXPECT_EQ(DrawLogo(1, 1), 0);
    ASSERT_NE(LogoImage, nullptr);
    std::strcpy(Settings.colourScheme, "MONO");
    EXPECT_EQ(DrawLogo(40, 10), 0);  // still the colour picture
    ExpectColourLogo(40, 10);
    DiscardLogo();
    EXPECT_EQ(LogoImage, nullptr);
    EXPECT_EQ(DrawLogo(40, 10), 0);
    ExpectMonoLogo(40, 10);
    ASSERT_NE(LogoImage, nullptr);
}

TEST_F(LogoTest, LogoThatDoesNotFitDrawsNothing) {
    struct Case {
        int left, top, right, bottom, col, row, result;
    };
    const Case cases[] = {
        {1, 1, 14, 25, 1, 1, -1},  {1, 1, 80, 4, 1, 1, -1},   {1, 1, 80, 25, 66, 21, 0},
        {1, 1, 80, 25, 67, 1, -1}, {1, 1, 80, 25, 1, 22, -1}, {1, 1, 80, 25, 0, 1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.col * 100 + k.row);
        FillPattern();
        Snapshot before;
        c::window(k.left, k.top, k.right, k.bottom);
        EXPECT_EQ(DrawLogo(k.col, k.row), k.result);
        if (k.result < 0) {
            EXPECT_TRUE(Snapshot() == before);
        }
    }
}
