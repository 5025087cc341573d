// Text: sizes of both fonts, justification, direction, clipping and the
// current position.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/vga_fixture.h"

using namespace pc::bgi;
namespace display = pc::display;

namespace {

struct Box {
    int left = 9999, top = 9999, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

struct GraphicsText : VgaScreen {
    // The box round every pixel drawn.
    static Box Ink() {
        Box b;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (Px(x, y)) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    // The screen after drawing text at (x, y) with a justification.
    static std::vector<uint8_t> Drawn(int horiz, int vert, int x, int y, const char* text) {
        cleardevice();
        settextjustify(horiz, vert);
        outtextxy(x, y, text);
        return display::Pixels;
    }
};

TEST_F(GraphicsText, BitmapFontSizes) {
    EXPECT_EQ(textwidth("AB"), 16);
    EXPECT_EQ(textheight("AB"), 8);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textwidth("AB"), 32);
    EXPECT_EQ(textheight("AB"), 16);
    EXPECT_EQ(textwidth(""), 0);
}

TEST_F(GraphicsText, BitmapGlyphsComeFromTheCodePageFont) {
    outtextxy(0, 0, "\xDB");  // full block: the whole 8 x 8 cell
    Box b = Ink();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 7);
    EXPECT_EQ(b.bottom, 7);
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    setcolor(LIGHTGREEN);
    outtextxy(10, 10, "A");
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            int want = (pc::fonts::Vga8x8['A'][r] & (0x80 >> c)) ? LIGHTGREEN : 0;
            ASSERT_EQ(Px(10 + c * 3 + 2, 10 + r * 3 + 1), want) << r << "," << c;
        }
}

TEST_F(GraphicsText, JustificationPlacesTheTextBox) {
    const char* text = "AB";  // 16 x 8
    std::vector<uint8_t> leftTop = Drawn(LEFT_TEXT, TOP_TEXT, 92, 96, text);
    Box b = Ink();
    EXPECT_GE(b.left, 92);
    EXPECT_LE(b.right, 107);
    EXPECT_GE(b.top, 96);
    EXPECT_LE(b.bottom, 103);
    EXPECT_EQ(Drawn(CENTER_TEXT, CENTER_TEXT, 100, 100, text), leftTop);
    EXPECT_EQ(Drawn(RIGHT_TEXT, BOTTOM_TEXT, 107, 103, text), leftTop);
    EXPECT_EQ(Drawn(CENTER_TEXT, TOP_TEXT, 100, 96, text), leftTop);
    EXPECT_EQ(Drawn(LEFT_TEXT, BOTTOM_TEXT, 92, 103, text), leftTop);
}

TEST_F(GraphicsText, OuttextAdvancesOnlyWhenLeftJustified) {
    moveto(10, 20);
    outtext("ABC");
    EXPECT_EQ(getx(), 34);
    EXPECT_EQ(gety(), 20);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtext("ABC");
    EXPECT_EQ(getx(), 34);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    outtext("ABC");
    EXPECT_EQ(getx(), 34);
}

TEST_F(GraphicsText, VerticalTextIsTurnedCounterClockwise) {
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    outtextxy(100, 100, "\xDB\xDB ");  // two blocks, then a blank
    Box b = Ink();
    // The box is 8 wide and 24 high; the text runs upward from its bottom.
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.right, 107);
    EXPECT_EQ(b.top, 108);
    EXPECT_EQ(b.bottom, 123);

    cleardevice();
    outtextxy(100, 100, "\x18");  // arrow up reads as arrow left
    Box a = Ink();
    int leftmost = 0, rightmost = 0;
    for (int y = a.top; y <= a.bottom; ++y) {
        leftmost += Px(a.left, y) != 0;
        rightmost += Px(a.right, y) != 0;
    }
    EXPECT_GT(a.right - a.left, a.bottom - a.top);  // the shaft lies across
    EXPECT_GT(rightmost, 0);
    EXPECT_LT(leftmost, 3);  // the tip
}

TEST_F(GraphicsText, BitmapCharactersThatDoNotFitWholeAreLeftOut) {
    setviewport(0, 0, 19, 50, 1);
    outtextxy(0, 0, "\xDB\xDB\xDB");
    Box b = Ink();
    EXPECT_EQ(b.right, 15);  // the third character would cross x 19
    cleardevice();
    outtextxy(0, 45, "\xDB");  // crosses the bottom
    EXPECT_TRUE(Ink().Empty());

    setviewport(0, 0, 19, 50, 0);  // no clipping: cut at the screen only
    outtextxy(0, 0, "\xDB\xDB\xDB");
    EXPECT_EQ(Ink().right, 23);
    cleardevice();
    outtextxy(636, 0, "\xDB");
    EXPECT_EQ(Ink().right, 639);
}

TEST_F(GraphicsText, SmallFontSizes) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(textheight("H"), 11);
    int w4 = textwidth("Hello");
    EXPECT_GT(w4, 20);
    EXPECT_LT(w4, 40);
    settextstyle(SMALL_FONT, HORIZ_DIR, 8);
    EXPECT_EQ(textheight("H"), 22);
    EXPECT_NEAR(textwidth("Hello"), 2 * w4, 1);
    EXPECT_LT(textwidth("i"), textwidth("W"));  // proportional

    setusercharsize(7, 5, 3, 2);
    settextstyle(SMALL_FONT, HORIZ_DIR, 0);
    EXPECT_EQ(textheight("j"), 16);
    EXPECT_NEAR(textwidth("Hello"), w4 * 7 / 5, 1);
    textsettingstype ts;
    gettextsettings(&ts);
    EXPECT_EQ(ts.charsize, 0);

    // Other stroked font numbers use the same strokes.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(textwidth("Hello"), w4);
}

TEST_F(GraphicsText, SmallFontCapitalsSitInTheEmBox) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(YELLOW);
    outtextxy(50, 50, "H");
    Box b = Ink();
    ASSERT_FALSE(b.Empty());
    EXPECT_GE(b.top, 50);
    EXPECT_LE(b.bottom, 50 + 10);
    EXPECT_NEAR(b.bottom - b.top + 1, 8, 1);  // capitals about 7 pixels high
    EXPECT_GE(b.left, 50);
    EXPECT_LE(b.right, 50 + textwidth("H"));
    EXPECT_EQ(Px(b.left, b.top), YELLOW);

    // Strokes clip per pixel.
    cleardevice();
    setviewport(0, 0, 53, 100, 1);
    outtextxy(50, 50, "H");
    Box c = Ink();
    EXPECT_FALSE(c.Empty());
    EXPECT_EQ(c.right, 53);
}

TEST_F(GraphicsText, SmallFontJustifiesLikeTheBitmapFont) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    int w = textwidth("Ab"), h = textheight("Ab");
    std::vector<uint8_t> leftTop = Drawn(LEFT_TEXT, TOP_TEXT, 200, 200, "Ab");
    EXPECT_EQ(Drawn(RIGHT_TEXT, BOTTOM_TEXT, 200 + w - 1, 200 + h - 1, "Ab"), leftTop);
    EXPECT_EQ(Drawn(CENTER_TEXT, CENTER_TEXT, 200 + w / 2, 200 + h / 2, "Ab"), leftTop);

    settextstyle(SMALL_FONT, VERT_DIR, 4);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    cleardevice();
    outtextxy(300, 100, "Hello");
    Box b = Ink();
    EXPECT_GE(b.left, 300);
    EXPECT_LE(b.right, 300 + h);
    EXPECT_GE(b.top, 100);
    EXPECT_LE(b.bottom, 100 + w + 20);
    EXPECT_GT(b.bottom - b.top, b.right - b.left);  // runs down the screen
}

}  // namespace
