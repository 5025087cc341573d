#include "platform/render.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/mouse.h"
#include "platform/scale.h"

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

constexpr uint32_t BLACK = 0x000000;

struct PhosphorColours {
    uint32_t normal, bright;
};
// Normal text is three quarters of the intensified brightness.
const PhosphorColours Phosphors[] = {
    {0xBFBFBF, 0xFFFFFF},  // white
    {0xBF8400, 0xFFB000},  // amber
    {0x30BF30, 0x40FF40},  // green
};

const PhosphorColours& Shades() { return Phosphors[int(MonitorPhosphor)]; }

// Bytes 0 to 2 of c, each times num / den.
uint32_t ScaleColour(uint32_t c, uint32_t num, uint32_t den) {
    uint32_t r = (c >> 16 & 0xFF) * num / den, g = (c >> 8 & 0xFF) * num / den, b = (c & 0xFF) * num / den;
    return r << 16 | g << 8 | b;
}

// A graphics colour on the monochrome monitor: the phosphor at the
// colour's brightness.
uint32_t MonochromeColour(uint32_t rgb) {
    uint32_t luma = (299 * (rgb >> 16 & 0xFF) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
    return ScaleColour(Shades().bright, luma, 0xFF);
}

// The line-drawing characters continue into the ninth dot; the others
// leave it blank.
bool ExtendsRight(uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

void TextFrame(std::vector<uint32_t>& rgb, int width, int cellWidth, int cellHeight, bool blinkOn) {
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
    const bool mono = MonochromeMonitor();
    const int underlineLine = cellHeight - 1;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int col = 0; col < TEXT_COLS; ++col) {
            const Cell& cell = Text[row][col];
            uint32_t fg, bg;
            bool underline = false;
            if (mono) {
                MonoLook look = MonochromeAttribute(cell.attr);
                fg = look.fg, bg = look.bg, underline = look.underline;
            } else {
                fg = PcColours[cell.attr & 0x0F];
                bg = PcColours[(cell.attr >> 4) & 0x07];
            }
            bool glyphShown = !(cell.attr & 0x80) || blinkOn;
            if (row == pointerRow && col == pointerCol) std::swap(fg, bg);
            bool cursorCell = row == CursorRow && col == CursorCol;
            bool extends = cellWidth > 8 && ExtendsRight(cell.ch);
            for (int line = 0; line < cellHeight; ++line) {
                unsigned bits = glyphShown ? *GlyphRow(cellHeight, cell.ch, line) : 0;
                bits <<= 1;  // the ninth dot is bit 0
                if (extends) bits |= bits >> 1 & 1;
                if ((glyphShown && underline && line == underlineLine) ||
                    (cursorCell && line >= cursorFrom && line <= cursorTo))
                    bits = 0x1FF;
                uint32_t* out = &rgb[size_t(row * cellHeight + line) * width + col * cellWidth];
                for (int dot = 0; dot < cellWidth; ++dot) out[dot] = (bits & (0x100 >> dot)) ? fg : bg;
            }
        }
    }
}

void DrawArrow(std::vector<uint32_t>& rgb, int width, int height, uint32_t white, uint32_t black) {
    int px, py;
    pc::mouse::PointerPosition(&px, &py);
    for (int dy = 0; dy < int(sizeof Arrow / sizeof Arrow[0]); ++dy) {
        int y = py + dy;
        if (y < 0 || y >= height) continue;
        for (int dx = 0; Arrow[dy][dx]; ++dx) {
            int x = px + dx;
            if (x < 0 || x >= width || Arrow[dy][dx] == ' ') continue;
            rgb[size_t(y) * width + x] = Arrow[dy][dx] == 'W' ? white : black;
        }
    }
}

// MonitorFrame's native frame, plans and scratch rows, kept between calls.
std::vector<uint32_t> MonitorNative;
pc::scale::Scaler MonitorScaler;

}  // namespace

Phosphor MonitorPhosphor = Phosphor::WHITE;

bool MonochromeMonitor() { return InstalledAdapter == HERCMONO || InstalledAdapter == EGAMONO; }

uint32_t PhosphorNormal() { return Shades().normal; }
uint32_t PhosphorBright() { return Shades().bright; }

MonoLook MonochromeAttribute(uint8_t attr) {
    const int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
    if (fg == 0 && bg == 7) return {BLACK, Shades().normal, false};  // reverse video
    if (fg == 0) return {BLACK, BLACK, false};                       // nothing shows
    // Any other background is black; foreground 1 is underlined.
    return {(attr & 0x08) ? Shades().bright : Shades().normal, BLACK, fg == 1};
}

void NativeFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn) {
    if (GraphicsActive && GfxWidth > 0 && GfxHeight > 0 &&
        Pixels.size() >= size_t(GfxWidth) * size_t(GfxHeight)) {
        width = GfxWidth;
        height = GfxHeight;
        rgb.resize(size_t(width) * height);
        uint32_t shown[256];
        const bool mono = MonochromeMonitor();
        for (int i = 0; i < 256; ++i)
            shown[i] = mono ? MonochromeColour(Palette[i] & 0xFFFFFF) : Palette[i] & 0xFFFFFF;
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = shown[Pixels[i]];
        if (pc::mouse::PointerVisible())
            DrawArrow(rgb, width, height, mono ? MonochromeColour(0xFFFFFF) : 0xFFFFFF, BLACK);
        return;
    }
    int cellWidth = TextCellWidth(), cellHeight = TextCellHeight();
    width = TEXT_COLS * cellWidth;
    height = TEXT_ROWS * cellHeight;
    rgb.resize(size_t(width) * height);
    TextFrame(rgb, width, cellWidth, cellHeight, blinkOn);
}

void MonitorFrame(std::vector<uint32_t>& rgb, int& width, int& height, bool blinkOn) {
    int nativeHeight;
    NativeFrame(MonitorNative, width, nativeHeight, blinkOn);
    height = width * 3 / 4;
    pc::scale::ScaleAll(MonitorScaler, MonitorNative, width, nativeHeight, rgb, width, height);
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
