// The generated fonts: every code page 437 character has a glyph of its
// own, and the line-drawing characters join up at every height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/fonts.h"

using namespace pc::fonts;

namespace {

template <int H> void ExpectDistinctAndInked(const uint8_t (&font)[256][H]) {
    for (int c = 0; c < 256; ++c) {
        bool blank = true;
        for (int y = 0; y < H; ++y) blank = blank && font[c][y] == 0;
        EXPECT_EQ(blank, c == 0 || c == 32 || c == 255) << "character " << c << " at " << H;
        for (int other = c + 1; other < 256 && !blank; ++other)
            EXPECT_NE(std::memcmp(font[c], font[other], H), 0)
                << "characters " << c << " and " << other << " look alike at " << H;
    }
}

// The strokes that leave a line-drawing character at its top row must meet
// those of the plain vertical line of the same kind.
template <int H> void ExpectLinesJoin(const uint8_t (&font)[256][H]) {
    const int doubleUp[] = {0xB9, 0xCC, 0xCE, 0xC7, 0xB6, 0xD7, 0xCA, 0xBC, 0xC8, 0xD0, 0xBD, 0xD3};
    const int singleUp[] = {0xB4, 0xC3, 0xC5, 0xC1, 0xD9, 0xC0, 0xB5, 0xC6, 0xD8, 0xCF, 0xBE, 0xD4};
    const int doubleDown[] = {0xB9, 0xCC, 0xCE, 0xC7, 0xB6, 0xD7, 0xCB, 0xBB, 0xC9, 0xD2, 0xB7, 0xD6};
    for (int c : doubleUp) EXPECT_EQ(font[c][0], font[0xBA][0]) << c << " at " << H;
    for (int c : singleUp) EXPECT_EQ(font[c][0], font[0xB3][0]) << c << " at " << H;
    for (int c : doubleDown) EXPECT_EQ(font[c][H - 1], font[0xBA][H - 1]) << c << " at " << H;
    // A double horizontal line is two rows with a gap between them.
    int rows[H], n = 0;
    for (int y = 0; y < H; ++y)
        if (font[0xCD][y] == 0xFF) rows[n++] = y;
    ASSERT_EQ(n, 2) << H;
    EXPECT_EQ(rows[1] - rows[0], 2) << H;
}

TEST(GraphicsFonts, EveryCharacterHasItsOwnGlyph) {
    ExpectDistinctAndInked(Vga8x16);
    ExpectDistinctAndInked(Vga8x14);
    ExpectDistinctAndInked(Vga8x8);
}

TEST(GraphicsFonts, LineDrawingCharactersJoin) {
    ExpectLinesJoin(Vga8x16);
    ExpectLinesJoin(Vga8x14);
    ExpectLinesJoin(Vga8x8);
}

TEST(GraphicsFonts, StrokeGlyphsCoverPrintableAscii) {
    const StrokeGlyph& space = StrokeGlyphs[0];
    EXPECT_EQ(space.count, 0);
    EXPECT_GT(space.right - space.left, 0);
    for (int c = 33; c <= 126; ++c) {
        const StrokeGlyph& g = StrokeGlyphs[c - 32];
        EXPECT_GT(g.count, 1) << c;
        EXPECT_LT(g.left, g.right) << c;
        for (int i = 0; i < g.count; ++i) {
            const int8_t* v = StrokeVertices[g.first + i];
            if (v[0] == PEN_UP) continue;
            EXPECT_GE(v[1], -25) << c;  // within the em box round the baseline
            EXPECT_LE(v[1], 8) << c;
        }
    }
    // Capitals stand on the baseline, 21 units high.
    const StrokeGlyph& h = StrokeGlyphs['H' - 32];
    int top = 0, bottom = -99;
    for (int i = 0; i < h.count; ++i) {
        const int8_t* v = StrokeVertices[h.first + i];
        if (v[0] == PEN_UP) continue;
        top = std::min<int>(top, v[1]);
        bottom = std::max<int>(bottom, v[1]);
    }
    EXPECT_EQ(top, -21);
    EXPECT_EQ(bottom, 0);
}

}  // namespace
