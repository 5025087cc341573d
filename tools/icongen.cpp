// Draws the program's icons from its own logo, as the text screen shows
// it in colour: square PNGs of the given sizes and a scalable SVG. The logo
// keeps the shape it has on a 4:3 monitor and is centred; the rest is
// transparent.
// Usage: icongen OUTDIR SIZE... (writes OUTDIR/dorvane-SIZE.png and
// OUTDIR/dorvane.svg)
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/fonts.h"
#include "ui/logo.h"

namespace {

constexpr int CELL_W = 8, CELL_H = 16;
// The 640 x 400 text screen fills a 4:3 monitor: a pixel is 1.2 times as
// tall as it is wide.
constexpr double PIXEL_ASPECT = (3.0 / 400) / (4.0 / 640);

struct Bitmap {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y) * w + x]; }
};

// The logo's cells in the VGA font: bit 7 of a glyph row is its left pixel.
Bitmap RenderLogo() {
    Bitmap b;
    b.w = LOGO_WIDTH * CELL_W;
    b.h = LOGO_HEIGHT * CELL_H;
    b.rgb.resize(size_t(b.w) * b.h);
    for (int row = 0; row < LOGO_HEIGHT; ++row)
        for (int col = 0; col < LOGO_WIDTH; ++col) {
            const pc::display::Cell cell = pc::display::Text[row][col];
            const uint32_t fg = pc::display::PcColours[cell.attr & 0x0F];
            const uint32_t bg = pc::display::PcColours[(cell.attr >> 4) & 0x07];
            for (int y = 0; y < CELL_H; ++y)
                for (int x = 0; x < CELL_W; ++x) {
                    const bool ink = pc::fonts::Vga8x16[cell.ch][y] & (0x80 >> x);
                    b.rgb[size_t(row * CELL_H + y) * b.w + col * CELL_W + x] = ink ? fg : bg;
                }
        }
    return b;
}

// The logo in a size x size square by area sampling: each icon pixel is
// the logo's colours weighted by how much of it they cover, and transparent
// as far as the logo does not cover it. RGBA, 4 bytes a pixel.
std::vector<uint8_t> Icon(const Bitmap& logo, int size) {
    const double shownH = logo.h * PIXEL_ASPECT;
    const double scale = size / (logo.w > shownH ? double(logo.w) : shownH);  // icon pixels per logo pixel
    const double sx = scale, sy = scale * PIXEL_ASPECT;
    const double left = (size - logo.w * sx) / 2, top = (size - logo.h * sy) / 2;
    std::vector<uint8_t> out(size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The icon pixel in logo coordinates.
            const double x0 = (x - left) / sx, x1 = (x + 1 - left) / sx;
            const double y0 = (y - top) / sy, y1 = (y + 1 - top) / sy;
            double r = 0, g = 0, b = 0, covered = 0;
            for (int ly = std::max(0, int(y0)); ly < logo.h && ly < y1; ++ly)
                for (int lx = std::max(0, int(x0)); lx < logo.w && lx < x1; ++lx) {
                    const double wx = std::min(x1, lx + 1.0) - std::max(x0, double(lx));
                    const double wy = std::min(y1, ly + 1.0) - std::max(y0, double(ly));
                    if (wx <= 0 || wy <= 0) continue;
                    const double a = wx * wy;
                    const uint32_t c = logo.At(lx, ly);
                    r += a * ((c >> 16) & 0xFF);
                    g += a * ((c >> 8) & 0xFF);
                    b += a * (c & 0xFF);
                    covered += a;
                }
            const double area = (x1 - x0) * (y1 - y0);
            uint8_t* p = &out[(size_t(y) * size + x) * 4];
            if (covered > 0) {
                p[0] = uint8_t(r / covered + 0.5);
                p[1] = uint8_t(g / covered + 0.5);
                p[2] = uint8_t(b / covered + 0.5);
                p[3] = uint8_t(std::min(1.0, covered / area) * 255 + 0.5);
            }
        }
    return out;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(size), png_uint_32(size), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, &rgba[size_t(y) * size * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// The logo's pixels as rectangles: the commonest colour as one rectangle
// under the others, each other run of a colour in a row as one, and a run
// repeated in the rows below grown over them.
bool WriteSvg(const std::string& path, const Bitmap& logo) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const double shownH = logo.h * PIXEL_ASPECT;
    const double side = std::max(double(logo.w), shownH);
    std::fprintf(
        f,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 %g %g\">\n"
        "<g transform=\"translate(%g %g) scale(1 %g)\" shape-rendering=\"crispEdges\">\n",
        side, side, (side - logo.w) / 2, (side - shownH) / 2, PIXEL_ASPECT);
    const uint32_t under = logo.At(0, 0);  // the logo's black ground
    std::fprintf(f, "<rect width=\"%d\" height=\"%d\" fill=\"#%06X\"/>\n", logo.w, logo.h, unsigned(under));
    std::vector<bool> done(logo.rgb.size(), false);
    for (int y = 0; y < logo.h; ++y)
        for (int x = 0; x < logo.w;) {
            const uint32_t c = logo.At(x, y);
            int end = x + 1;
            while (end < logo.w && logo.At(end, y) == c) ++end;
            if (c != under && !done[size_t(y) * logo.w + x]) {
                // The same run in the rows below: one taller rectangle.
                int bottom = y + 1;
                auto sameRun = [&](int row) {
                    for (int i = x; i < end; ++i)
                        if (logo.At(i, row) != c) return false;
                    return (x == 0 || logo.At(x - 1, row) != c) && (end == logo.w || logo.At(end, row) != c);
                };
                while (bottom < logo.h && sameRun(bottom)) {
                    done[size_t(bottom) * logo.w + x] = true;
                    ++bottom;
                }
                std::fprintf(f, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%06X\"/>\n", x, y,
                             end - x, bottom - y, unsigned(c));
            }
            x = end;
        }
    std::fprintf(f, "</g>\n</svg>\n");
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen OUTDIR SIZE...\n");
        return 2;
    }
    if (DrawLogo(1, 1) != 0) {
        std::fprintf(stderr, "icongen: cannot draw the logo\n");
        return 1;
    }
    const Bitmap logo = RenderLogo();
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const std::string path = dir + "/dorvane-" + argv[i] + ".png";
        if (size < 1 || size > 1024 || !WritePng(path, Icon(logo, size), size)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!WriteSvg(dir + "/dorvane.svg", logo)) {
        std::fprintf(stderr, "icongen: cannot write %s/dorvane.svg\n", dir.c_str());
        return 1;
    }
    return 0;
}
