#include "platform/render.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/mouse.h"

namespace pc::render {

namespace {

using namespace pc::display;

// The graphics pointer: B outline (black), W body (white), blank clear.
// The hot spot is the top-left pixel.
const char* const Arrow[] = {
    "B          ",
    "BB         ",
    "BWB        ",
    "BWWB       ",
    "BWWWB      ",
    "BWWWWB     ",
    "BWWWWWB    ",
    "BWWWWWWB   ",
    "BWWWWWWWB  ",
    "BWWWWWWWWB ",
    "BWWWWWBBBBB",
    "BWWBWWB    ",
    "BWB BWWB   ",
    "BB  BWWB   ",
    "B    BWWB  ",
    "     BWWB  ",
    "      BB   ",
};

const uint8_t* GlyphRow(int cellHeight, uint8_t ch, int line) {
    switch (cellHeight) {
    case 16: return &pc::fonts::Vga8x16[ch][line];
    case 14: return &pc::fonts::Vga8x14[ch][line];
    default: return &pc::fonts::Vga8x8[ch][line];
    }
}

void TextFrame(std::vector<uint32_t>& rgb, int width, int cellHeight, bool blinkOn) {
    int pointerCol = -1, pointerRow = -1;
    if (pc::mouse::PointerVisible()) {
        int x, y;
        pc::mouse::PointerPosition(&x, &y);
        pointerCol = x / 8;
        pointerRow = y / 8;
    }
    // The cursor shape is given in lines of an 8-line cell; taller fonts
    // stretch it so that the underline stays at the bottom of the cell.
    int cursorFrom = -1, cursorTo = -2;
    if (CursorVisible && blinkOn && CursorStartLine >= 0 && CursorStartLine <= CursorEndLine &&
        CursorStartLine < 8) {
        int end = CursorEndLine > 7 ? 7 : CursorEndLine;
        cursorFrom = CursorStartLine * cellHeight / 8;
        cursorTo = (end + 1) * cellHeight / 8 - 1;
    }
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int col = 0; col < TEXT_COLS; ++col) {
            const Cell& cell = Text[row][col];
            uint32_t fg = PcColours[cell.attr & 0x0F];
            uint32_t bg = PcColours[(cell.attr >> 4) & 0x07];
            bool glyphShown = !(cell.attr & 0x80) || blinkOn;
            if (row == pointerRow && col == pointerCol) std::swap(fg, bg);
            bool cursorCell = row == CursorRow && col == CursorCol;
            for (int line = 0; line < cellHeight; ++line) {
                uint8_t bits = glyphShown ? *GlyphRow(cellHeight, cell.ch, line) : 0;
                if (cursorCell && line >= cursorFrom && line <= cursorTo) bits = 0xFF;
                uint32_t* out = &rgb[size_t(row * cellHeight + line) * width + col * 8];
                for (int bit = 0; bit < 8; ++bit) out[bit] = (bits & (0x80 >> bit)) ? fg : bg;
            }
        }
    }
}

void DrawArrow(std::vector<uint32_t>& rgb, int width, int height) {
    int px, py;
    pc::mouse::PointerPosition(&px, &py);
    for (int dy = 0; dy < int(sizeof Arrow / sizeof Arrow[0]); ++dy) {
        int y = py + dy;
        if (y < 0 || y >= height) continue;
        for (int dx = 0; Arrow[dy][dx]; ++dx) {
            int x = px + dx;
            if (x < 0 || x >= width || Arrow[dy][dx] == ' ') continue;
            rgb[size_t(y) * width + x] = Arrow[dy][dx] == 'W' ? 0xFFFFFF : 0x000000;
        }
    }
}

}  // namespace

void NativeFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn) {
    if (GraphicsActive && GfxWidth > 0 && GfxHeight > 0 &&
        Pixels.size() >= size_t(GfxWidth) * size_t(GfxHeight)) {
        width = GfxWidth;
        height = GfxHeight;
        rgb.resize(size_t(width) * height);
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = Palette[Pixels[i]] & 0xFFFFFF;
        if (pc::mouse::PointerVisible()) DrawArrow(rgb, width, height);
        return;
    }
    int cellHeight = TextCellHeight();
    width = TEXT_COLS * 8;
    height = TEXT_ROWS * cellHeight;
    rgb.resize(size_t(width) * height);
    TextFrame(rgb, width, cellHeight, blinkOn);
}

void MonitorFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn) {
    std::vector<uint32_t> native;
    int nativeHeight;
    NativeFrame(native, width, nativeHeight, blinkOn);
    // A monitor shows every mode at 4:3 whatever its line count: lines are
    // repeated (nearest neighbour), never blended.
    height = width * 3 / 4;
    rgb.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        int from = int(int64_t(y) * nativeHeight / height);
        std::copy_n(&native[size_t(from) * width], width, &rgb[size_t(y) * width]);
    }
}

bool WritePng(const char* path, const std::vector<uint32_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height)) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> line(size_t(width) * 3);
    volatile bool ok = false;  // read after a libpng longjmp
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const uint32_t* in = &rgb[size_t(y) * width];
            for (int x = 0; x < width; ++x) {
                line[size_t(x) * 3 + 0] = png_byte(in[x] >> 16);
                line[size_t(x) * 3 + 1] = png_byte(in[x] >> 8);
                line[size_t(x) * 3 + 2] = png_byte(in[x]);
            }
            png_write_row(png, line.data());
        }
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

}  // namespace pc::render
