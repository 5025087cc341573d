// Text on the graphics screen: the 8 x 8 bitmap font (code page 437,
// scaled by the character size) and the stroked small font (Hershey simplex
// glyphs), horizontal or rotated 90 degrees counter-clockwise.
//
// Metrics. Bitmap font: 8 x size pixels per character each way. Stroked
// font: an em box of 33 glyph units (25 above the baseline, 8 below), 11
// pixels high at size 4; size n scales by n / 4, the user size by
// multx / divx across and multy / divy down (at 1:1 one pixel is three
// glyph units). textheight is the em box height, truncated.
//
// Justification places the text's box (textwidth x textheight, turned for
// vertical text) against the point: left/top puts its first column/row on
// the point, right/bottom its last, centre puts the point size / 2 pixels
// into it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics_internal.h"

namespace pc::bgi {

using namespace internal;

namespace {

constexpr int STROKE_ASCENT = 25;
constexpr int STROKE_EM = 33;

bool Stroked() { return G.font != DEFAULT_FONT; }

int BitmapScale() { return std::max(1, G.charSize); }

// Pixels per glyph unit of the stroked font.
double StrokeScaleX() { return G.charSize == 0 ? double(G.multX) / (3.0 * G.divX) : G.charSize / 12.0; }
double StrokeScaleY() { return G.charSize == 0 ? double(G.multY) / (3.0 * G.divY) : G.charSize / 12.0; }

const fonts::StrokeGlyph& Glyph(unsigned char c) {
    if (c < 32 || c > 126) c = ' ';
    return fonts::StrokeGlyphs[c - 32];
}

// Advance of the first n characters in glyph units.
long StrokeUnits(const char* text, size_t n) {
    long units = 0;
    for (size_t i = 0; i < n; ++i) {
        const fonts::StrokeGlyph& g = Glyph(static_cast<unsigned char>(text[i]));
        units += g.right - g.left;
    }
    return units;
}

int RoundPixels(double v) { return int(std::floor(v + 0.5)); }

// Draws the text with its box's upper-left corner at absolute (x0, y0);
// w is the text's width along its direction.
void DrawStroked(const char* text, int x0, int y0, int w) {
    Rect clip = ClipRect();
    double sx = StrokeScaleX(), sy = StrokeScaleY();
    bool vertical = G.direction == VERT_DIR;
    int bottom = y0 + w - 1;  // vertical text starts at its box's bottom
    long pen = 0;
    for (const char* p = text; *p; ++p) {
        const fonts::StrokeGlyph& g = Glyph(static_cast<unsigned char>(*p));
        int origin = RoundPixels(pen * sx);
        bool down = false;
        int lastX = 0, lastY = 0;
        for (int i = 0; i < g.count; ++i) {
            const int8_t* v = fonts::StrokeVertices[g.first + i];
            if (v[0] == fonts::PEN_UP) {
                down = false;
                continue;
            }
            int along = origin + RoundPixels((v[0] - g.left) * sx);
            int across = RoundPixels((v[1] + STROKE_ASCENT) * sy);
            int px = vertical ? x0 + across : x0 + along;
            int py = vertical ? bottom - along : y0 + across;
            if (down) DrawLineAbs(clip, lastX, lastY, px, py, 0xFFFF, NORM_WIDTH, COPY_PUT, G.colour);
            lastX = px;
            lastY = py;
            down = true;
        }
        pen += g.right - g.left;
    }
}

// The bitmap font; with clipping on, a character that does not fit in the
// viewport whole is left out.
void DrawBitmap(const char* text, int x0, int y0, int w) {
    Rect clip = ClipRect();
    int n = BitmapScale(), cell = 8 * n;
    bool vertical = G.direction == VERT_DIR;
    int k = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p, ++k) {
        int bx = vertical ? x0 : x0 + k * cell;
        int by = vertical ? y0 + w - (k + 1) * cell : y0;
        if (G.clip
            && (bx < G.vpLeft || by < G.vpTop || bx + cell - 1 > G.vpRight || by + cell - 1 > G.vpBottom))
            continue;
        const uint8_t* rows = fonts::Vga8x8[*p];
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (!(rows[r] & (0x80 >> c))) continue;
                int gx = vertical ? bx + r * n : bx + c * n;
                int gy = vertical ? by + (7 - c) * n : by + r * n;
                for (int dy = 0; dy < n; ++dy)
                    for (int dx = 0; dx < n; ++dx) Plot(clip, gx + dx, gy + dy, G.colour);
            }
        }
    }
}

// How far left of the point the box starts.
int HorizontalOffset(int justify, int size) {
    if (justify == CENTER_TEXT) return size / 2;
    if (justify == RIGHT_TEXT) return size - 1;
    return 0;
}

}  // namespace

void settextstyle(int font, int direction, int charsize) {
    if (font < DEFAULT_FONT || font > GOTHIC_FONT) {
        G.result = grInvalidFontNum;
        font = DEFAULT_FONT;
    }
    if (direction != HORIZ_DIR && direction != VERT_DIR) {
        G.result = grError;
        direction = HORIZ_DIR;
    }
    G.font = font;
    G.direction = direction;
    G.charSize = std::clamp(charsize, 0, 10);
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) {
        G.result = grError;
        return;
    }
    G.multX = multx;
    G.divX = divx;
    G.multY = multy;
    G.divY = divy;
}

void gettextsettings(textsettingstype* ts) {
    if (ts) *ts = {G.font, G.direction, G.charSize, G.horiz, G.vert};
}

void settextjustify(int horiz, int vert) {
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        G.result = grError;
        return;
    }
    G.horiz = horiz;
    G.vert = vert;
}

int textwidth(const char* text) {
    if (!text) return 0;
    size_t n = std::strlen(text);
    if (!Stroked()) return int(n) * 8 * BitmapScale();
    return RoundPixels(StrokeUnits(text, n) * StrokeScaleX());
}

int textheight(const char* text) {
    if (!text) return 0;
    if (!Stroked()) return 8 * BitmapScale();
    if (G.charSize == 0) return STROKE_EM / 3 * G.multY / G.divY;
    return STROKE_EM / 3 * G.charSize / 4;
}

void outtextxy(int x, int y, const char* text) {
    if (!text || !CanDraw()) return;
    int w = textwidth(text), h = textheight(text);
    // The box's extent across the screen and down it.
    int across = G.direction == VERT_DIR ? h : w, down = G.direction == VERT_DIR ? w : h;
    int x0 = x + G.vpLeft - HorizontalOffset(G.horiz, across);
    int y0 = y + G.vpTop;
    if (G.vert == CENTER_TEXT) y0 -= down / 2;
    else if (G.vert == BOTTOM_TEXT) y0 -= down - 1;
    if (Stroked()) DrawStroked(text, x0, y0, w);
    else DrawBitmap(text, x0, y0, w);
    pc::display::Touch();
}

void outtext(const char* text) {
    if (!text) return;
    outtextxy(G.cpX, G.cpY, text);
    if (G.direction == HORIZ_DIR && G.horiz == LEFT_TEXT) G.cpX += textwidth(text);
}

// ---- The built-in small font ------------------------------------------------
// A text header ending in 0x1A; after it the header size (16 bits), the name
// "SIMP", the data size (16 bits), the version (1.0) and padding to the
// header size. The data: first character, glyph count, ascent and descent
// in glyph units; per glyph its left and right extent and vertex count
// (16 bits); then every glyph's vertices as (x, y) byte pairs, (-128, -128)
// lifting the pen. All words little-endian.

namespace {

constexpr size_t FONT_HEADER_SIZE = 128;
// Behind the 0x1A: header size, name, data size, version (two bytes).
constexpr size_t FONT_SIZES_SIZE = 10;
constexpr char FONT_NAME[4] = {'S', 'I', 'M', 'P'};

void PutWord(std::vector<unsigned char>& b, size_t at, unsigned v) {
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

unsigned GetWord(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

const std::vector<unsigned char>& SmallFontBlob() {
    static std::vector<unsigned char> blob = [] {
        static const char text[] = "Dorvane stroked font: small simplex\r\n";
        std::vector<unsigned char> b(text, text + sizeof text - 1);
        b.push_back(0x1A);
        size_t sizes = b.size();
        b.resize(FONT_HEADER_SIZE, 0);
        std::memcpy(&b[sizes + 2], FONT_NAME, 4);
        b[sizes + 8] = 1;  // version 1.0
        b[sizes + 9] = 0;
        b.push_back(32);
        b.push_back(95);
        b.push_back(STROKE_ASCENT);
        b.push_back(STROKE_EM - STROKE_ASCENT);
        for (const fonts::StrokeGlyph& g : fonts::StrokeGlyphs) {
            b.push_back(static_cast<unsigned char>(g.left));
            b.push_back(static_cast<unsigned char>(g.right));
            b.push_back(static_cast<unsigned char>(g.count & 0xFF));
            b.push_back(static_cast<unsigned char>(g.count >> 8));
        }
        for (const fonts::StrokeGlyph& g : fonts::StrokeGlyphs)
            for (int i = 0; i < g.count; ++i) {
                b.push_back(static_cast<unsigned char>(fonts::StrokeVertices[g.first + i][0]));
                b.push_back(static_cast<unsigned char>(fonts::StrokeVertices[g.first + i][1]));
            }
        PutWord(b, sizes, FONT_HEADER_SIZE);
        PutWord(b, sizes + 6, unsigned(b.size() - FONT_HEADER_SIZE));
        return b;
    }();
    return blob;
}

}  // namespace

const unsigned char* BuiltinSmallFont() { return SmallFontBlob().data(); }
unsigned BuiltinSmallFontSize() { return unsigned(SmallFontBlob().size()); }

int registerfarbgifont(const void* font, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(font);
    if (!p) return G.result = grInvalidFont;
    // The text header ends with 0x1A within the header, and the sizes block
    // behind it must lie wholly inside the buffer.
    const size_t search = std::min(size, FONT_HEADER_SIZE - FONT_SIZES_SIZE);
    const void* mark = std::memchr(p, 0x1A, search);
    if (!mark) return G.result = grInvalidFont;
    const unsigned char* sizes = static_cast<const unsigned char*>(mark) + 1;
    if (size_t(sizes - p) + FONT_SIZES_SIZE > size) return G.result = grInvalidFont;
    if (GetWord(sizes) != FONT_HEADER_SIZE || std::memcmp(sizes + 2, FONT_NAME, 4) != 0)
        return G.result = grInvalidFont;
    if (sizes[8] != 1) return G.result = grInvalidVersion;
    const size_t dataSize = GetWord(sizes + 6);
    if (dataSize < 2 || FONT_HEADER_SIZE + dataSize > size) return G.result = grInvalidFont;
    const unsigned char* data = p + FONT_HEADER_SIZE;
    if (data[0] != 32 || data[1] != 95) return G.result = grInvalidFont;
    G.smallFontRegistered = true;
    return SMALL_FONT;
}

}  // namespace pc::bgi
