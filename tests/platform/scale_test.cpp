// The area-sampling scaler on small pictures: exact at whole factors, every
// source row and column kept at any size, only neighbours blended, and the
// 4:3 picture rectangle of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scale.h"
#include "platform/window.h"

using namespace pc::scale;

namespace {

// A picture whose pixels all differ, in every channel.
std::vector<uint32_t> Distinct(int w, int h) {
    std::vector<uint32_t> p(size_t(w) * h);
    for (int i = 0; i < w * h; ++i)
        p[size_t(i)] = uint32_t((i * 37 + 11) % 256) << 16 | uint32_t(255 - (i * 29) % 256) << 8
                       | uint32_t((i * 53 + 7) % 256);
    return p;
}

std::vector<uint32_t> Scaled(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh) {
    Scaler scaler;
    std::vector<uint32_t> out;
    ScaleAll(scaler, src, sw, sh, out, dw, dh);
    return out;
}

int Channel(uint32_t c, int k) { return int(c >> (8 * k) & 0xFF); }

// Each channel of c lies between those of the pixels in the box.
bool WithinBox(uint32_t c, const std::vector<uint32_t>& src, int sw, int x0, int y0, int x1, int y1) {
    for (int k = 0; k < 3; ++k) {
        int lo = 255, hi = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                lo = std::min(lo, Channel(src[size_t(y) * sw + x], k));
                hi = std::max(hi, Channel(src[size_t(y) * sw + x], k));
            }
        if (Channel(c, k) < lo || Channel(c, k) > hi) return false;
    }
    return true;
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

TEST(Scale, FourByThreeIsTheLargestCentredRectangle) {
    struct {
        int w, h;
        Rect r;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {720, 540, {0, 0, 720, 540}},
        {1100, 700, {83, 0, 933, 700}},  // wider than 4:3: bars left and right
        {1366, 768, {171, 0, 1024, 768}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {800, 1000, {0, 200, 800, 600}},  // taller: bars above and below
        {721, 540, {0, 0, 720, 540}},
        {722, 541, {0, 0, 721, 541}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Rect r = FourByThree(c.w, c.h);
        EXPECT_EQ(r.x, c.r.x) << Size(c.w, c.h);
        EXPECT_EQ(r.y, c.r.y) << Size(c.w, c.h);
        EXPECT_EQ(r.w, c.r.w) << Size(c.w, c.h);
        EXPECT_EQ(r.h, c.r.h) << Size(c.w, c.h);
    }
}

// Every mode of every adapter fills the whole rectangle, its edges at the
// rectangle's edges (blended with the inside where the 1024-dot mode
// shrinks).
TEST(Scale, EveryModeFillsThePictureRectangle) {
    struct {
        int w, h;
    } modes[] = {{640, 200}, {640, 350}, {640, 400}, {640, 480},
                 {720, 348}, {720, 350}, {720, 400}, {1024, 768}};
    struct {
        int w, h;
    } windows[] = {{720, 540}, {869, 652}, {1100, 700}, {1366, 768}, {1440, 1080}};
    constexpr uint32_t EDGE = 0xFF0000, INSIDE = 0x00FF00;
    for (const auto& m : modes) {
        std::vector<uint32_t> src(size_t(m.w) * m.h, INSIDE);
        for (int x = 0; x < m.w; ++x) src[size_t(x)] = src[size_t(m.h - 1) * m.w + x] = EDGE;
        for (int y = 0; y < m.h; ++y) src[size_t(y) * m.w] = src[size_t(y) * m.w + m.w - 1] = EDGE;
        for (const auto& w : windows) {
            SCOPED_TRACE(Size(m.w, m.h) + " in " + Size(w.w, w.h));
            Rect r = FourByThree(w.w, w.h);
            std::vector<uint32_t> out = Scaled(src, m.w, m.h, r.w, r.h);
            auto edge = [&](int x, int y) { return Channel(out[size_t(y) * r.w + x], 2) > 0; };
            EXPECT_TRUE(edge(0, 0));
            EXPECT_TRUE(edge(r.w - 1, r.h - 1));
            EXPECT_TRUE(edge(r.w / 2, 0));
            EXPECT_TRUE(edge(0, r.h / 2));
            EXPECT_EQ(out[size_t(r.h / 2) * r.w + r.w / 2], INSIDE);
            EXPECT_FALSE(std::count(out.begin(), out.end(), 0u)) << "unfilled pixels";
        }
    }
}

TEST(Scale, WholeFactorsRepeatEachPixelExactly) {
    const int sw = 5, sh = 3;
    std::vector<uint32_t> src = Distinct(sw, sh);
    struct {
        int fx, fy;
    } factors[] = {{1, 1}, {2, 2}, {3, 2}, {2, 3}, {4, 4}, {1, 3}};
    for (const auto& f : factors) {
        std::vector<uint32_t> out = Scaled(src, sw, sh, sw * f.fx, sh * f.fy);
        for (int y = 0; y < sh * f.fy; ++y)
            for (int x = 0; x < sw * f.fx; ++x)
                ASSERT_EQ(out[size_t(y) * sw * f.fx + x], src[size_t(y / f.fy) * sw + x / f.fx])
                    << f.fx << "x" << f.fy << " at " << x << "," << y;
    }
}

// Along one axis, from the natural size to four times it: an output pixel
// inside one source pixel has its colour; one across an edge is a blend of
// the two neighbours weighted by what it covers of each; every source pixel
// makes at least half of some output pixel.
TEST(Scale, AnySizeUpToFourTimesBlendsOnlyTwoNeighboursAndDropsNothing) {
    const int n = 7;
    std::vector<uint32_t> src = Distinct(n, 1);
    for (int d = n; d <= 4 * n; ++d) {
        for (bool across : {true, false}) {
            SCOPED_TRACE(std::to_string(d) + (across ? " across" : " down"));
            std::vector<uint32_t> out = across ? Scaled(src, n, 1, d, 1) : Scaled(src, 1, n, 1, d);
            ASSERT_EQ(out.size(), size_t(d));
            std::vector<double> share(n, 0.0);  // the most that a pixel makes of an output one
            for (int x = 0; x < d; ++x) {
                // Output x covers [x * n, (x + 1) * n) in units of 1 / d source pixel.
                int i = x * n / d, end = ((x + 1) * n - 1) / d;
                ASSERT_LE(end - i, 1) << "at " << x;
                if (end == i) {
                    ASSERT_EQ(out[size_t(x)], src[size_t(i)]) << "at " << x;
                    share[size_t(i)] = 1.0;
                    continue;
                }
                int first = (i + 1) * d - x * n;  // the part over pixel i, of n
                share[size_t(i)] = std::max(share[size_t(i)], first / double(n));
                share[size_t(i) + 1] = std::max(share[size_t(i) + 1], (n - first) / double(n));
                for (int k = 0; k < 3; ++k) {
                    double want =
                        (Channel(src[size_t(i)], k) * first + Channel(src[size_t(i) + 1], k) * (n - first))
                        / double(n);
                    EXPECT_NEAR(Channel(out[size_t(x)], k), want, 1.0) << "at " << x;
                }
            }
            for (int i = 0; i < n; ++i) EXPECT_GE(share[size_t(i)], 0.5) << "pixel " << i << " dropped";
        }
    }
}

// Both ways at once: a pixel inside one source pixel has its colour, one
// across edges lies between the (at most 2 x 2) pixels that it covers.
TEST(Scale, AnySizeInBothDirectionsStaysInsideTheCoveredPixels) {
    const int sw = 7, sh = 5;
    std::vector<uint32_t> src = Distinct(sw, sh);
    for (int dh = sh; dh <= 4 * sh; ++dh)
        for (int dw = sw; dw <= 4 * sw; ++dw) {
            std::vector<uint32_t> out = Scaled(src, sw, sh, dw, dh);
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x) {
                    uint32_t c = out[size_t(y) * dw + x];
                    int x0 = x * sw / dw, x1 = ((x + 1) * sw - 1) / dw;
                    int y0 = y * sh / dh, y1 = ((y + 1) * sh - 1) / dh;
                    ASSERT_LE(x1 - x0, 1);
                    ASSERT_LE(y1 - y0, 1);
                    ASSERT_TRUE(WithinBox(c, src, sw, x0, y0, x1, y1))
                        << Size(dw, dh) << " at " << x << "," << y;
                    if (x0 == x1 && y0 == y1) {
                        ASSERT_EQ(c, src[size_t(y0) * sw + x0]);
                    }
                }
        }
}

// The 1024-dot mode in a smaller window: a one-dot line anywhere still
// shows.
TEST(Scale, ShrinkingKeepsEveryColumn) {
    const int sw = 1024, dw = 720;
    for (int lit = 0; lit < sw; ++lit) {
        std::vector<uint32_t> src(sw, 0);
        src[size_t(lit)] = 0xFFFFFF;
        std::vector<uint32_t> out = Scaled(src, sw, 1, dw, 1);
        ASSERT_TRUE(std::any_of(out.begin(), out.end(), [](uint32_t c) { return c != 0; }))
            << "column " << lit;
    }
}

// The window redraws only what changed: a part scaled alone is the same as
// that part of the whole, and a changed source pixel changes nothing
// outside the span given for it.
TEST(Scale, PartsMatchTheWholeAndChangesStayInTheirSpan) {
    const int sw = 16, sh = 10, dw = 37, dh = 23;
    std::vector<uint32_t> src = Distinct(sw, sh);
    std::vector<uint32_t> whole = Scaled(src, sw, sh, dw, dh);
    constexpr uint32_t UNTOUCHED = 0xDEADBEEF;
    std::vector<uint32_t> part(size_t(dw) * dh, UNTOUCHED);
    Scaler scaler;
    Scale(scaler, src.data(), sw, sh, reinterpret_cast<uint8_t*>(part.data()), dw * 4, dw, dh, 5, 3, 30, 17);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            bool inside = x >= 5 && x < 30 && y >= 3 && y < 17;
            ASSERT_EQ(part[size_t(y) * dw + x], inside ? whole[size_t(y) * dw + x] : UNTOUCHED)
                << x << "," << y;
        }

    PlanAxis(scaler.columns, sw, dw);
    PlanAxis(scaler.rows, sh, dh);
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sw; ++i) {
            std::vector<uint32_t> changed = src;
            changed[size_t(j) * sw + i] ^= 0x808080;
            std::vector<uint32_t> out = Scaled(changed, sw, sh, dw, dh);
            int x0, x1, y0, y1;
            OutputSpan(scaler.columns, i, i + 1, x0, x1);
            OutputSpan(scaler.rows, j, j + 1, y0, y1);
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x)
                    if (out[size_t(y) * dw + x] != whole[size_t(y) * dw + x]) {
                        ASSERT_TRUE(x >= x0 && x < x1 && y >= y0 && y < y1)
                            << "pixel " << i << "," << j << " changed " << x << "," << y;
                    }
        }
}

TEST(Scale, EachByteIsBlendedOnItsOwn) {
    std::vector<uint32_t> src = {0xFF000000, 0x000000FF};
    std::vector<uint32_t> out = Scaled(src, 2, 1, 3, 1);  // the middle pixel is half of each
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[1], 0x80000080u);
    EXPECT_EQ(out[2], 0x000000FFu);
}

TEST(Scale, FirstWindowIsTheLargestFourByThreeWithinMostOfTheScreen) {
    struct {
        int usableW, usableH, w, h;
    } cases[] = {
        {1366, 768, 869, 652},                              // 85 % of the height decides
        {1920, 1050, 1189, 892}, {2560, 1440, 1440, 1080},  // at most 1440 x 1080
        {1280, 1024, 1088, 816},                            // 85 % of the width decides
        {800, 600, 720, 540},                               // never below the minimum
        {0, 0, 720, 540},                                   // the screen's size unknown
    };
    for (const auto& c : cases) {
        int w, h;
        pc::window::FirstWindowSize(c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << Size(c.usableW, c.usableH);
        EXPECT_EQ(h, c.h) << Size(c.usableW, c.usableH);
    }
}
