// Arcs, circles and ellipses: the midpoint ellipse, kept between two angles
// (degrees counter-clockwise from 3 o'clock). They take the line thickness
// but not the line style, and always overwrite.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace pc::bgi {

namespace internal {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr long MAX_RADIUS = 30000;

// The part of the circle an arc covers, in degrees [0, 360).
struct AngleRange {
    bool full;
    double start, end;  // when start > end the range wraps through 0
    bool Contains(double a) const {
        if (full) return true;
        return start <= end ? a >= start && a <= end : a >= start || a <= end;
    }
};

AngleRange MakeRange(int stangle, int endangle) {
    AngleRange r;
    r.full = long(endangle) - stangle >= 360 ||
             (endangle != stangle && (long(endangle) - stangle) % 360 == 0);
    r.start = double(((stangle % 360) + 360) % 360);
    r.end = double(((endangle % 360) + 360) % 360);
    return r;
}

int Round(double v) { return int(std::lround(v)); }

}  // namespace

void DrawEllipseArc(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    // Radii are kept within what the 64-bit decision values can hold.
    long rx = std::min(std::labs(long(xradius)), MAX_RADIUS);
    long ry = std::min(std::labs(long(yradius)), MAX_RADIUS);
    double st = stangle * PI / 180.0, en = endangle * PI / 180.0;
    G.arc = {x, y, x + Round(double(rx) * std::cos(st)), y - Round(double(ry) * std::sin(st)),
             x + Round(double(rx) * std::cos(en)), y - Round(double(ry) * std::sin(en))};
    if (!CanDraw()) return;
    Rect clip = ClipRect();
    AngleRange range = MakeRange(stangle, endangle);
    int cx = x + G.vpLeft, cy = y + G.vpTop;
    int colour = G.colour;
    bool thick = G.thickness == THICK_WIDTH;

    // One point of the first quadrant (px right, py up) in all four; the
    // region says which way a thick outline grows (1: up and down).
    auto emit = [&](long px, long py, int region) {
        for (int q = 0; q < 4; ++q) {
            long ex = (q & 1) ? -px : px, ey = (q & 2) ? -py : py;
            if ((q & 1) && px == 0) continue;
            if ((q & 2) && py == 0) continue;
            int sx = cx + int(ex), sy = cy - int(ey);
            if (sx < clip.left - 1 || sx > clip.right + 1 || sy < clip.top - 1 || sy > clip.bottom + 1)
                continue;
            double a = std::atan2(double(ey) * double(rx ? rx : 1), double(ex) * double(ry ? ry : 1));
            double deg = a * 180.0 / PI;
            if (deg < 0) deg += 360.0;
            if (!range.Contains(deg)) continue;
            Plot(clip, sx, sy, colour);
            if (thick) {
                if (region == 1) {
                    Plot(clip, sx, sy - 1, colour);
                    Plot(clip, sx, sy + 1, colour);
                } else {
                    Plot(clip, sx - 1, sy, colour);
                    Plot(clip, sx + 1, sy, colour);
                }
            }
        }
    };

    if (rx == 0 || ry == 0) {  // flat: a line through the centre
        for (long p = 0; p <= rx; ++p) emit(p, 0, 2);
        for (long p = 1; p <= ry; ++p) emit(0, p, 1);
        pc::display::Touch();
        return;
    }
    long long a2 = (long long)rx * rx, b2 = (long long)ry * ry;
    long px = 0, py = ry;
    long long dx = 0, dy = 2 * a2 * py;
    // Region 1: slope below 1; decision values are kept times four.
    long long d = 4 * b2 - 4 * a2 * ry + a2;
    while (dx < dy) {
        emit(px, py, 1);
        ++px;
        dx += 2 * b2;
        if (d < 0) {
            d += 4 * (dx + b2);
        } else {
            --py;
            dy -= 2 * a2;
            d += 4 * (dx - dy + b2);
        }
    }
    // Region 2: steeper than 1, down to the x axis.
    d = b2 * (2 * px + 1) * (2 * px + 1) + 4 * a2 * (py - 1) * (py - 1) - 4 * a2 * b2;
    while (py >= 0) {
        emit(px, py, 2);
        --py;
        dy -= 2 * a2;
        if (d > 0) {
            d += 4 * (a2 - dy);
        } else {
            ++px;
            dx += 2 * b2;
            d += 4 * (dx - dy + a2);
        }
    }
    // The end points themselves, so that an arc always reaches them.
    if (!range.full) {
        Plot(clip, G.arc.xstart + G.vpLeft, G.arc.ystart + G.vpTop, colour);
        Plot(clip, G.arc.xend + G.vpLeft, G.arc.yend + G.vpTop, colour);
    }
    pc::display::Touch();
}

}  // namespace internal

using namespace internal;

// The y radius follows the aspect ratio, so that arcs come out round.
void arc(int x, int y, int stangle, int endangle, int radius) {
    long long ry = ((long long)std::abs(radius) * G.xasp + G.yasp / 2) / G.yasp;
    DrawEllipseArc(x, y, stangle, endangle, radius, int(ry));
}

void circle(int x, int y, int radius) { arc(x, y, 0, 360, radius); }

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    DrawEllipseArc(x, y, stangle, endangle, xradius, yradius);
}

void getarccoords(arccoordstype* ac) {
    if (ac) *ac = G.arc;
}

}  // namespace pc::bgi
