// Pixels and straight lines: Bresenham with the 16-bit line pattern,
// normal and thick width, copy and exclusive-or writing.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace pc::bgi {

namespace internal {

// Walks the major axis; the minor coordinate at step i is i * minor / major
// rounded half up. That closed form lets the walk start where the line
// enters the clip rectangle, so far-off end points cost nothing and the
// pattern keeps its phase.
void DrawLineAbs(const Rect& clip, int x1, int y1, int x2, int y2, unsigned pattern,
                 int thickness, int writeMode, int colour, bool skipLast) {
    int margin = thickness == THICK_WIDTH ? 1 : 0;
    // Nothing to do when the whole line lies beyond one edge.
    if ((x1 < clip.left - margin && x2 < clip.left - margin) ||
        (x1 > clip.right + margin && x2 > clip.right + margin) ||
        (y1 < clip.top - margin && y2 < clip.top - margin) ||
        (y1 > clip.bottom + margin && y2 > clip.bottom + margin))
        return;
    long long adx = std::llabs((long long)x2 - x1), ady = std::llabs((long long)y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool xMajor = adx >= ady;
    long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    long long start = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
    int step = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
    long long lo = (xMajor ? clip.left : clip.top) - margin;
    long long hi = (xMajor ? clip.right : clip.bottom) + margin;
    // Steps whose major coordinate lies within [lo, hi].
    long long first = step > 0 ? lo - start : start - hi;
    long long last = step > 0 ? hi - start : start - lo;
    first = std::max(first, 0LL);
    last = std::min(last, skipLast ? major - 1 : major);
    if (first > last) return;
    long long den = 2 * major;
    long long q = 0, r = 0;  // minor offset and remainder at step `first`
    if (major > 0) {
        __int128 num = (__int128)2 * first * minor + major;
        q = (long long)(num / den);
        r = (long long)(num % den);
    }
    for (long long i = first; i <= last; ++i) {
        if (pattern & (0x8000u >> (i & 15))) {
            long long a = start + step * i, b = minorStart + minorStep * q;
            for (int t = -margin; t <= margin; ++t) {
                long long px = xMajor ? a : b + t, py = xMajor ? b + t : a;
                if (px < clip.left || px > clip.right || py < clip.top || py > clip.bottom)
                    continue;
                if (writeMode == XOR_PUT) At(int(px), int(py)) ^= uint8_t(colour);
                else At(int(px), int(py)) = uint8_t(colour);
            }
        }
        r += 2 * minor;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

}  // namespace internal

using namespace internal;

namespace {

// A viewport-relative line in the current colour, style and write mode.
void StyledLine(int x1, int y1, int x2, int y2, bool skipLast = false) {
    DrawLineAbs(ClipRect(), x1 + G.vpLeft, y1 + G.vpTop, x2 + G.vpLeft, y2 + G.vpTop,
                G.linePattern, G.thickness, G.writeMode, G.colour, skipLast);
}

}  // namespace

void putpixel(int x, int y, int colour) {
    if (!CanDraw()) return;
    Plot(ClipRect(), x + G.vpLeft, y + G.vpTop, MaskColour(colour));
    pc::display::Touch();
}

unsigned getpixel(int x, int y) {
    if (!CanDraw()) return 0;
    x += G.vpLeft;
    y += G.vpTop;
    Rect held = HeldRect();
    if (x < held.left || y < held.top || x > held.right || y > held.bottom) return 0;
    return At(x, y);
}

void line(int x1, int y1, int x2, int y2) {
    if (!CanDraw()) return;
    StyledLine(x1, y1, x2, y2);
    pc::display::Touch();
}

void lineto(int x, int y) {
    line(G.cpX, G.cpY, x, y);
    G.cpX = x;
    G.cpY = y;
}

void linerel(int dx, int dy) { lineto(G.cpX + dx, G.cpY + dy); }

// The four sides share no pixel, so a rectangle in exclusive-or mode can be
// drawn twice to take it away again.
void rectangle(int left, int top, int right, int bottom) {
    if (!CanDraw()) return;
    StyledLine(left, top, right, top);
    if (bottom != top) {
        StyledLine(left, bottom, right, bottom);
        int step = bottom > top ? 1 : -1;
        if (bottom - top != step) {
            StyledLine(left, top + step, left, bottom - step);
            if (right != left) StyledLine(right, top + step, right, bottom - step);
        }
    }
    pc::display::Touch();
}

// Open unless the caller repeats the first point at the end. Joints are
// are drawn once in exclusive-or mode, so that they do not cancel.
void drawpoly(int numpoints, const int* points) {
    if (!CanDraw() || !points || numpoints < 2) return;
    bool closed = numpoints > 2 && points[0] == points[2 * (numpoints - 1)] &&
                  points[1] == points[2 * (numpoints - 1) + 1];
    for (int i = 0; i + 1 < numpoints; ++i) {
        bool last = i + 2 == numpoints;
        StyledLine(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3],
                   G.writeMode == XOR_PUT && (!last || closed));
    }
    pc::display::Touch();
}

}  // namespace pc::bgi
