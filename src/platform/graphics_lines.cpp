// Pixels and straight lines: Bresenham with the 16-bit line pattern,
// normal and thick width, copy and exclusive-or writing.
#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace pc::bgi {

namespace internal {

namespace {

// The run of a line whose pixels, thickness and all, lie inside the clip
// rectangle: a pointer walk with no test but the pattern's. Returns the
// step after the run; the walk stops early once the minor offset passes
// qLast (the pixels beyond are clipped), leaving q and r at that step.
template <bool THICK, bool XOR, bool SOLID>
long long InsideRun(uint8_t* p, long long i, long long last, long long& q, long long& r, long long qLast,
                    long long twoMinor, long long den, ptrdiff_t majorStride, ptrdiff_t minorStride,
                    ptrdiff_t across, unsigned pattern, uint8_t colour) {
    for (; i <= last; ++i) {
        if (SOLID || (pattern & (0x8000u >> (i & 15)))) {
            if (XOR) {
                p[0] ^= colour;
                if (THICK) p[-across] ^= colour, p[across] ^= colour;
            } else {
                p[0] = colour;
                if (THICK) p[-across] = colour, p[across] = colour;
            }
        }
        p += majorStride;
        r += twoMinor;
        if (r >= den) {
            r -= den;
            if (++q > qLast) return i + 1;
            p += minorStride;
        }
    }
    return i;
}

using RunFn = long long (*)(uint8_t*, long long, long long, long long&, long long&, long long, long long,
                            long long, ptrdiff_t, ptrdiff_t, ptrdiff_t, unsigned, uint8_t);

// InsideRun for each thickness, write mode and solid or patterned line.
const RunFn InsideRuns[2][2][2] = {
    {{InsideRun<false, false, false>, InsideRun<false, false, true>},
     {InsideRun<false, true, false>, InsideRun<false, true, true>}},
    {{InsideRun<true, false, false>, InsideRun<true, false, true>},
     {InsideRun<true, true, false>, InsideRun<true, true, true>}},
};

}  // namespace

// Walks the major axis; the minor coordinate at step i is i * minor / major
// rounded half up. That closed form lets the walk start where the line
// enters the clip rectangle, so far-off end points cost nothing and the
// pattern keeps its phase. Steps whose pixels all lie inside the clip
// rectangle (one run, as the minor coordinate only ever moves one way) go
// by InsideRun; those at either end, partly clipped, are tested pixel by
// pixel.
void DrawLineAbs(const Rect& clip, int x1, int y1, int x2, int y2, unsigned pattern, int thickness,
                 int writeMode, int colour, bool skipLast) {
    int margin = thickness == THICK_WIDTH ? 1 : 0;
    // Nothing to do when the whole line lies beyond one edge.
    if ((x1 < clip.left - margin && x2 < clip.left - margin)
        || (x1 > clip.right + margin && x2 > clip.right + margin)
        || (y1 < clip.top - margin && y2 < clip.top - margin)
        || (y1 > clip.bottom + margin && y2 > clip.bottom + margin))
        return;
    long long adx = std::llabs((long long)x2 - x1), ady = std::llabs((long long)y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool xMajor = adx >= ady;
    long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    long long start = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
    int step = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
    // The thickness runs across the major axis, so a step whose major
    // coordinate is off the clip rectangle draws nothing.
    long long lo = xMajor ? clip.left : clip.top, hi = xMajor ? clip.right : clip.bottom;
    // Steps whose major coordinate lies within [lo, hi].
    long long first = step > 0 ? lo - start : start - hi;
    long long last = step > 0 ? hi - start : start - lo;
    first = std::max(first, 0LL);
    last = std::min(last, skipLast ? major - 1 : major);
    if (first > last) return;
    long long den = 2 * major, twoMinor = 2 * minor;
    long long q = 0, r = major;  // minor offset and remainder at step `first`
    if (major == 0) {
        r = 0;
    } else if (first > 0) {
        __int128 num = (__int128)2 * first * minor + major;
        q = (long long)(num / den);
        r = (long long)(num % den);
    }
    auto plot = [&](long long i) {
        if (!(pattern & (0x8000u >> (i & 15)))) return;
        long long a = start + step * i, b = minorStart + minorStep * q;
        for (int t = -margin; t <= margin; ++t) {
            long long px = xMajor ? a : b + t, py = xMajor ? b + t : a;
            if (px < clip.left || px > clip.right || py < clip.top || py > clip.bottom) continue;
            if (writeMode == XOR_PUT) At(int(px), int(py)) ^= uint8_t(colour);
            else At(int(px), int(py)) = uint8_t(colour);
        }
    };
    auto advance = [&] {
        r += twoMinor;
        if (r >= den) {
            r -= den;
            ++q;
        }
    };
    // The minor offsets whose pixels, thickness and all, are inside.
    long long minorLo = (xMajor ? clip.top : clip.left) + margin;
    long long minorHi = (xMajor ? clip.bottom : clip.right) - margin;
    long long qFirst = minorStep > 0 ? minorLo - minorStart : minorStart - minorHi;
    long long qLast = minorStep > 0 ? minorHi - minorStart : minorStart - minorLo;
    long long i = first;
    for (; i <= last && q < qFirst; ++i) {
        plot(i);
        advance();
    }
    if (i <= last && q <= qLast) {
        long long a = start + step * i, b = minorStart + minorStep * q;
        ptrdiff_t width = RowStride();
        ptrdiff_t across = xMajor ? width : 1;
        ptrdiff_t majorStride = xMajor ? step : step * width;
        ptrdiff_t minorStride = minorStep * across;
        uint8_t* p = xMajor ? &At(int(a), int(b)) : &At(int(b), int(a));
        RunFn run = InsideRuns[margin][writeMode == XOR_PUT][(pattern & 0xFFFF) == 0xFFFF];
        i = run(p, i, last, q, r, qLast, twoMinor, den, majorStride, minorStride, across, pattern,
                uint8_t(colour));
    }
    for (; i <= last; ++i) {
        plot(i);
        advance();
    }
}

}  // namespace internal

using namespace internal;

namespace {

// A viewport-relative line in the current colour, style and write mode.
void StyledLine(int x1, int y1, int x2, int y2, bool skipLast = false) {
    DrawLineAbs(ClipRect(), x1 + G.vpLeft, y1 + G.vpTop, x2 + G.vpLeft, y2 + G.vpTop, G.linePattern,
                G.thickness, G.writeMode, G.colour, skipLast);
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
    bool closed = numpoints > 2 && points[0] == points[2 * (numpoints - 1)]
                  && points[1] == points[2 * (numpoints - 1) + 1];
    for (int i = 0; i + 1 < numpoints; ++i) {
        bool last = i + 2 == numpoints;
        StyledLine(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3],
                   G.writeMode == XOR_PUT && (!last || closed));
    }
    pc::display::Touch();
}

}  // namespace pc::bgi
