#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/mouse.h"
#include "platform/render.h"

using namespace pc::display;

namespace {

constexpr uint32_t BLUE = 0x0000AA, YELLOW = 0xFFFF55, GREY = 0xAAAAAA, WHITE = 0xFFFFFF;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstalledAdapter = VGA;
        EnterTextMode();
        for (auto& row : Text)
            for (Cell& c : row) c = {' ', 0x07};
        CursorVisible = false;
        CursorStartLine = 6;
        CursorEndLine = 7;
        CursorRow = CursorCol = 0;
        pc::mouse::ResetMouseState();
    }
    void TearDown() override {
        pc::mouse::ResetMouseState();
        InstalledAdapter = VGA;
        EnterTextMode();
    }
    uint32_t At(int x, int y) const { return frame[size_t(y) * width + x]; }
    void Native(bool blinkOn) { pc::render::NativeFrame(frame, width, height, blinkOn); }
    // The colours of one text cell, line by line, as '#' (foreground) and
    // '.' (background).
    bool CellIs(int col, int row, int cellHeight, const uint8_t* glyph, uint32_t fg, uint32_t bg) {
        for (int line = 0; line < cellHeight; ++line)
            for (int bit = 0; bit < 8; ++bit) {
                uint32_t want = (glyph[line] & (0x80 >> bit)) ? fg : bg;
                if (At(col * 8 + bit, row * cellHeight + line) != want) return false;
            }
        return true;
    }

    std::vector<uint32_t> frame;
    int width = 0, height = 0;
};

const uint8_t Blank[16] = {};

}  // namespace

TEST_F(RenderTest, TextCellsUseTheAdaptersFontAndAttributeColours) {
    Text[2][5] = {'A', 0x1E};
    Text[0][79] = {0xC9, 0x70};  // a frame corner, black on grey
    Native(true);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 400);
    EXPECT_TRUE(CellIs(5, 2, 16, pc::fonts::Vga8x16['A'], YELLOW, BLUE));
    EXPECT_TRUE(CellIs(79, 0, 16, pc::fonts::Vga8x16[0xC9], 0x000000, GREY));

    struct { int adapter, cellHeight; } adapters[] = {{EGA, 14}, {HERCMONO, 14}, {CGA, 8}, {MCGA, 16}};
    for (const auto& a : adapters) {
        InstalledAdapter = a.adapter;
        Native(true);
        ASSERT_EQ(height, 25 * a.cellHeight) << a.adapter;
        const uint8_t* glyph = a.cellHeight == 14 ? pc::fonts::Vga8x14['A']
                             : a.cellHeight == 8  ? pc::fonts::Vga8x8['A']
                                                  : pc::fonts::Vga8x16['A'];
        EXPECT_TRUE(CellIs(5, 2, a.cellHeight, glyph, YELLOW, BLUE)) << a.adapter;
    }
}

TEST_F(RenderTest, BlinkBitHidesTheCharacterInTheOffPhaseAndIsNoBrightBackground) {
    Text[3][10] = {'B', 0x9E};  // blinking yellow on blue
    Text[3][11] = {'C', 0xF0};  // blinking black on grey (not bright white)
    Native(true);
    EXPECT_TRUE(CellIs(10, 3, 16, pc::fonts::Vga8x16['B'], YELLOW, BLUE));
    EXPECT_TRUE(CellIs(11, 3, 16, pc::fonts::Vga8x16['C'], 0x000000, GREY));
    Native(false);
    EXPECT_TRUE(CellIs(10, 3, 16, Blank, YELLOW, BLUE));
    EXPECT_TRUE(CellIs(11, 3, 16, Blank, 0x000000, GREY));
}

TEST_F(RenderTest, CursorShapeScalesToTheCellAndBlinks) {
    Text[4][7] = {' ', 0x1F};
    CursorRow = 4;
    CursorCol = 7;
    CursorVisible = true;
    struct { int start, end, adapter, cellHeight, from, to; } shapes[] = {
        {6, 7, VGA, 16, 12, 15},  // the underline
        {0, 7, VGA, 16, 0, 15},   // the block
        {6, 7, EGA, 14, 10, 13},
        {6, 7, CGA, 8, 6, 7},
        {3, 12, VGA, 16, 6, 15},  // an end past the cell stops at its bottom
    };
    for (const auto& s : shapes) {
        InstalledAdapter = s.adapter;
        CursorStartLine = s.start;
        CursorEndLine = s.end;
        Native(true);
        for (int line = 0; line < s.cellHeight; ++line) {
            bool lit = line >= s.from && line <= s.to;
            EXPECT_EQ(At(7 * 8 + 3, 4 * s.cellHeight + line), lit ? WHITE : BLUE)
                << "shape " << s.start << "-" << s.end << " line " << line;
        }
        Native(false);
        EXPECT_TRUE(CellIs(7, 4, s.cellHeight, Blank, WHITE, BLUE));
    }
    InstalledAdapter = VGA;
    CursorStartLine = 7;  // start below end: no cursor
    CursorEndLine = 2;
    Native(true);
    EXPECT_TRUE(CellIs(7, 4, 16, Blank, WHITE, BLUE));
    CursorStartLine = 6;
    CursorEndLine = 7;
    CursorVisible = false;
    Native(true);
    EXPECT_TRUE(CellIs(7, 4, 16, Blank, WHITE, BLUE));
}

TEST_F(RenderTest, TextPointerSwapsTheColoursOfItsCell) {
    Text[12][40] = {'M', 0x1E};
    Text[12][41] = {'N', 0x1E};
    int buttons;
    pc::mouse::Reset(&buttons);
    pc::mouse::HostMotion(40 * 8 + 5, 12 * 8 + 7);  // anywhere inside the cell
    Native(true);
    EXPECT_TRUE(CellIs(40, 12, 16, pc::fonts::Vga8x16['M'], YELLOW, BLUE));  // hidden yet
    pc::mouse::Show();
    Native(true);
    EXPECT_TRUE(CellIs(40, 12, 16, pc::fonts::Vga8x16['M'], BLUE, YELLOW));
    EXPECT_TRUE(CellIs(41, 12, 16, pc::fonts::Vga8x16['N'], YELLOW, BLUE));
    // A blinking cell under the pointer, in the off phase: a block of the
    // character's colour.
    Text[12][40].attr = 0x9E;
    Native(false);
    EXPECT_TRUE(CellIs(40, 12, 16, Blank, BLUE, YELLOW));
}

TEST_F(RenderTest, GraphicsScreenThroughThePaletteWithTheArrowPointer) {
    EnterGraphicsMode(EGA, 1, 640, 350, 16);
    for (size_t i = 0; i < Pixels.size(); ++i) Pixels[i] = 1;
    Pixels[size_t(349) * 640 + 639] = 14;
    Palette[1] = 0x123456;
    Native(true);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 350);
    EXPECT_EQ(At(0, 0), 0x123456u);
    EXPECT_EQ(At(639, 349), YELLOW);

    int buttons;
    pc::mouse::Reset(&buttons);
    pc::mouse::HostMotion(100, 50);
    pc::mouse::Show();
    Native(true);
    EXPECT_EQ(At(100, 50), 0x000000u);   // the hot spot is the tip of the outline
    EXPECT_EQ(At(101, 53), WHITE);       // inside the arrow
    EXPECT_EQ(At(99, 50), 0x123456u);    // nothing left of the tip
    EXPECT_EQ(At(110, 50), 0x123456u);   // the arrow is clear around its shape

    pc::mouse::HostMotion(639, 349);     // at the corner it is clipped, not wrapped
    Native(true);
    EXPECT_EQ(At(639, 349), 0x000000u);
    EXPECT_EQ(At(0, 0), 0x123456u);
}

TEST_F(RenderTest, MonitorFrameStretchesEveryModeToFourByThree) {
    struct { int driver, w, h, colours, monitorW, monitorH; } modes[] = {
        {VGA, 640, 480, 16, 640, 480},      {EGA, 640, 350, 16, 640, 480},
        {CGA, 640, 200, 2, 640, 480},       {ATT400, 640, 400, 2, 640, 480},
        {HERCMONO, 720, 348, 2, 720, 540},  {PC3270, 720, 350, 2, 720, 540},
        {IBM8514, 1024, 768, 256, 1024, 768},
    };
    for (const auto& m : modes) {
        EnterGraphicsMode(m.driver, 0, m.w, m.h, m.colours);
        for (int y = 0; y < m.h; ++y) Pixels[size_t(y) * m.w] = uint8_t(y & 1);  // stripes in column 0
        std::vector<uint32_t> monitor;
        int mw, mh;
        pc::render::MonitorFrame(monitor, mw, mh, true);
        ASSERT_EQ(mw, m.monitorW) << m.w << "x" << m.h;
        ASSERT_EQ(mh, m.monitorH) << m.w << "x" << m.h;
        // Lines are repeated, never blended: each row is the native row
        // it falls on, and the first and last rows are the native ones.
        for (int y = 0; y < mh; ++y) {
            int from = y * m.h / mh;
            ASSERT_EQ(monitor[size_t(y) * mw], Palette[from & 1]) << m.w << "x" << m.h << " row " << y;
        }
        EXPECT_EQ(monitor[size_t(mh - 1) * mw], Palette[(m.h - 1) & 1]);
    }
    EnterTextMode();
    std::vector<uint32_t> monitor;
    int mw, mh;
    pc::render::MonitorFrame(monitor, mw, mh, true);
    EXPECT_EQ(mw, 640);
    EXPECT_EQ(mh, 480);
}

TEST_F(RenderTest, WritePngRoundTripsAndFailsCleanly) {
    const char* tmp = std::getenv("DORVANE_TEST_TMP");
    std::string dir = tmp ? tmp : "/tmp";
    std::filesystem::create_directories(dir);
    std::string path = dir + "/render_test.png";
    std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    ASSERT_TRUE(pc::render::WritePng(path.c_str(), rgb, 3, 2));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);  // plain RGB
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr));
    for (size_t i = 0; i < rgb.size(); ++i) {
        uint32_t got = uint32_t(bytes[i * 3]) << 16 | uint32_t(bytes[i * 3 + 1]) << 8 | bytes[i * 3 + 2];
        EXPECT_EQ(got, rgb[i]) << "pixel " << i;
    }
    std::remove(path.c_str());

    EXPECT_FALSE(pc::render::WritePng((dir + "/no/such/dir/x.png").c_str(), rgb, 3, 2));
    EXPECT_FALSE(pc::render::WritePng(path.c_str(), rgb, 4, 2));  // fewer pixels than the size says
    EXPECT_FALSE(pc::render::WritePng(path.c_str(), rgb, 0, 0));
}
