// Lines, puts and bars against a pixel-by-pixel model of each, at the places
// where their wide paths (an unclipped run of a line, whole vectors of an
// image row, whole rows of a bar) begin and end: clip edges, row widths
// round the vector sizes, pattern phases and the write modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/vga_fixture.h"

using namespace pc::bgi;
namespace display = pc::display;

namespace {

// A small deterministic generator, so that a failure repeats.
struct Random {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    int In(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }
};

struct Box {
    int left, top, right, bottom;
    bool Has(long long x, long long y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct PixelModel : VgaScreen {
    std::vector<uint8_t> model;

    static void Start(int driver, int mode) {
        display::InstalledAdapter = driver;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    int Width() const { return display::GfxWidth; }
    uint8_t& M(long long x, long long y) { return model[size_t(y) * size_t(Width()) + size_t(x)]; }

    // The screen filled with colours of the mode, the model a copy of it.
    void Noise(Random& rnd) {
        for (uint8_t& p : display::Pixels) p = uint8_t(rnd.Next() % uint64_t(display::GfxColours));
        model = display::Pixels;
    }
    // A viewport with edges anywhere, at times one pixel wide or high, at
    // times the whole width; the clip box it gives.
    Box RandomViewport(Random& rnd, bool& clip) {
        int w = Width(), h = display::GfxHeight;
        int l = rnd.In(0, w - 1), t = rnd.In(0, h - 1);
        int r = rnd.Next() % 8 == 0 ? l : rnd.In(l, w - 1);
        int b = rnd.Next() % 8 == 0 ? t : rnd.In(t, h - 1);
        if (rnd.Next() % 4 == 0) l = 0, r = w - 1;
        clip = rnd.Next() % 4 != 0;
        setviewport(l, t, r, b, clip);
        return clip ? Box{l, t, r, b} : Box{0, 0, w - 1, h - 1};
    }
    void ExpectScreenIsModel(const char* what, int round) {
        ASSERT_EQ(display::Pixels.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(int(display::Pixels[i]), int(model[i]))
                << what << ", round " << round << ", at " << i % size_t(Width()) << ","
                << i / size_t(Width());
    }

    // The line's pixels at step i along the major axis: the minor offset is
    // i * minor / major rounded half up, a thick line adds one pixel either
    // side across the major axis, and bit 15 of the pattern is step 0.
    void ModelLine(const Box& clip, long long x1, long long y1, long long x2, long long y2, unsigned pattern,
                   bool thick, bool exclusive, uint8_t colour) {
        long long adx = std::llabs(x2 - x1), ady = std::llabs(y2 - y1);
        bool xMajor = adx >= ady;
        long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        for (long long i = 0; i <= major; ++i) {
            if (!(pattern & (0x8000u >> (i & 15)))) continue;
            long long q = major ? (2 * i * minor + major) / (2 * major) : 0;
            long long x = xMajor ? x1 + sx * i : x1 + sx * q;
            long long y = xMajor ? y1 + sy * q : y1 + sy * i;
            for (int t = thick ? -1 : 0; t <= (thick ? 1 : 0); ++t) {
                long long px = xMajor ? x : x + t, py = xMajor ? y + t : y;
                if (!clip.Has(px, py)) continue;
                if (exclusive) M(px, py) ^= colour;
                else M(px, py) = colour;
            }
        }
    }
};

TEST_F(PixelModel, LinesOfEveryStyleAndWidthMatchTheModelAcrossClipEdges) {
    Random rnd;
    const struct {
        int style;
        unsigned user, bits;
    } styles[] = {{SOLID_LINE, 0, 0xFFFF},  {DOTTED_LINE, 0, 0xCCCC},       {CENTER_LINE, 0, 0xFC78},
                  {DASHED_LINE, 0, 0xF8F8}, {USERBIT_LINE, 0x8001, 0x8001}, {USERBIT_LINE, 0, 0}};
    for (int round = 0; round < 120; ++round) {
        Noise(rnd);
        bool clip;
        Box box = RandomViewport(rnd, clip);
        viewporttype vp;
        getviewsettings(&vp);
        const auto& style = styles[rnd.In(0, 5)];
        bool thick = rnd.Next() % 2, exclusive = rnd.Next() % 2;
        setlinestyle(style.style, style.user, thick ? THICK_WIDTH : NORM_WIDTH);
        setwritemode(exclusive ? XOR_PUT : COPY_PUT);
        int colour = rnd.In(1, 15);
        setcolor(colour);
        for (int n = 0; n < 40; ++n) {
            // End points about the clip box, on its edges, and far beyond.
            auto near = [&](int lo, int hi) {
                switch (rnd.Next() % 4) {
                case 0: return rnd.Next() % 2 ? lo : hi;
                case 1: return rnd.In(lo - 3, lo + 3);
                case 2: return rnd.In(-3000, 3000);
                default: return rnd.In(lo - 40, hi + 40);
                }
            };
            int x1 = near(box.left, box.right), y1 = near(box.top, box.bottom);
            int x2 = near(box.left, box.right), y2 = near(box.top, box.bottom);
            line(x1 - vp.left, y1 - vp.top, x2 - vp.left, y2 - vp.top);
            ModelLine(box, x1, y1, x2, y2, style.bits, thick, exclusive, uint8_t(colour));
        }
        ExpectScreenIsModel("lines", round);
    }
}

TEST_F(PixelModel, EveryPutOperationMatchesTheModelAtEveryRowWidthAndEdge) {
    const int widths[] = {1, 7, 8, 9, 15, 16, 17, 31, 33, 63, 64, 65, 66, 79, 80, 130, 200};
    const int ops[] = {COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT};
    const int drivers[][2] = {{VGA, VGAHI}, {HERCMONO, HERCMONOHI}, {IBM8514, IBM8514LO}};
    Random rnd;
    for (const auto& d : drivers) {
        Start(d[0], d[1]);
        uint8_t mask = uint8_t(display::GfxColours - 1);
        for (int round = 0; round < 150; ++round) {
            Noise(rnd);
            bool clip;
            Box box = RandomViewport(rnd, clip);
            viewporttype vp;
            getviewsettings(&vp);
            int w = widths[rnd.In(0, 16)], h = rnd.In(1, 6), op = ops[rnd.In(0, 4)];
            // Any byte at all: the put keeps only the mode's colour bits.
            std::vector<unsigned char> img(imagesize(0, 0, w - 1, h - 1));
            img[0] = uint8_t((w - 1) & 0xFF);
            img[1] = uint8_t((w - 1) >> 8);
            img[2] = uint8_t(h - 1);
            img[3] = 0;
            for (size_t i = 4; i < img.size(); ++i) img[i] = uint8_t(rnd.Next());
            // Left of, on, or past each edge of the clip box.
            int x =
                rnd.Next() % 2 ? rnd.In(box.left - w, box.left + 2) : rnd.In(box.right - w, box.right + 1);
            int y =
                rnd.Next() % 2 ? rnd.In(box.top - h, box.top + 1) : rnd.In(box.bottom - h, box.bottom + 1);
            if (rnd.Next() % 4 == 0) {
                x = rnd.In(box.left, box.right);
                y = rnd.In(box.top, box.bottom);
            }
            putimage(x - vp.left, y - vp.top, img.data(), op);
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c) {
                    if (!box.Has(x + c, y + r)) continue;
                    uint8_t s = img[4 + size_t(r) * size_t(w) + size_t(c)] & mask;
                    uint8_t& m = M(x + c, y + r);
                    switch (op) {
                    case XOR_PUT: m ^= s; break;
                    case OR_PUT: m |= s; break;
                    case AND_PUT: m &= s; break;
                    case NOT_PUT: m = uint8_t(~s) & mask; break;
                    default: m = s; break;
                    }
                }
            ExpectScreenIsModel("put", round);
        }
    }
}

TEST_F(PixelModel, BarsOfEveryPatternMatchTheModelAtEveryPhaseAndWidth) {
    Random rnd;
    for (int round = 0; round < 300; ++round) {
        Noise(rnd);
        bool clip;
        Box box = RandomViewport(rnd, clip);
        viewporttype vp;
        getviewsettings(&vp);
        int colour = rnd.In(0, 15);
        // Empty, solid and hatched, and user patterns: any, all set (a
        // solid fill by another name), all set but one bit, all clear, and
        // every row alike (upright stripes).
        const uint8_t hatch[8] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};
        uint8_t pattern[8];
        int kind = rnd.In(0, 7);
        if (kind <= 2) {
            const int builtin[] = {EMPTY_FILL, SOLID_FILL, HATCH_FILL};
            setfillstyle(builtin[kind], colour);
            for (int k = 0; k < 8; ++k) pattern[k] = kind == 0 ? 0 : kind == 1 ? 0xFF : hatch[k];
        } else {
            for (int k = 0; k < 8; ++k) pattern[k] = kind == 3 ? uint8_t(rnd.Next()) : kind == 6 ? 0 : 0xFF;
            if (kind == 5) pattern[rnd.In(0, 7)] = 0xFE;
            if (kind == 7) std::fill(pattern, pattern + 8, uint8_t(rnd.In(1, 254)));
            setfillpattern(reinterpret_cast<const char*>(pattern), colour);
        }
        // Narrow and wide bars, whole rows among them, corners in any order.
        int left = rnd.In(box.left - 10, box.right + 2), top = rnd.In(box.top - 5, box.bottom + 2);
        int w = rnd.Next() % 3 ? rnd.In(1, 20) : rnd.In(600, 700), h = rnd.In(1, 12);
        if (rnd.Next() % 4 == 0) left = 0, w = Width();
        int right = left + w - 1, bottom = top + h - 1;
        if (rnd.Next() % 2) std::swap(left, right);
        if (rnd.Next() % 2) std::swap(top, bottom);
        bar(left - vp.left, top - vp.top, right - vp.left, bottom - vp.top);
        for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
            for (int x = std::min(left, right); x <= std::max(left, right); ++x)
                if (box.Has(x, y)) M(x, y) = (pattern[y & 7] & (0x80 >> (x & 7))) ? uint8_t(colour) : 0;
        ExpectScreenIsModel("bar", round);
    }
}

TEST_F(PixelModel, ClearingAViewportOfWholeRowsLeavesTheRowsAboveAndBelow) {
    Random rnd;
    Noise(rnd);
    setviewport(0, 100, 639, 199, 1);
    clearviewport();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (y >= 100 && y <= 199) M(x, y) = 0;
    ExpectScreenIsModel("clearviewport", 0);
    cleardevice();
    for (uint8_t& m : model) m = 0;
    ExpectScreenIsModel("cleardevice", 0);
}

}  // namespace
