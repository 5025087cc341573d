// The scaler against a model that takes every output pixel on its own from
// the plans of the two axes: each source row blended across, rounded, then
// the rows blended down, rounded. Sizes and parts are chosen so that rows
// are not whole vectors long, parts start inside a repeated pixel, and the
// columns stay, repeat, blend and shrink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scale.h"

using namespace pc::scale;

namespace {

std::vector<uint32_t> Noise(int w, int h, unsigned seed) {
    std::vector<uint32_t> p(size_t(w) * h);
    for (uint32_t& c : p) {
        seed = seed * 1664525u + 1013904223u;
        c = seed;
    }
    return p;
}

// One axis's blend of values v(first + k), byte by byte.
template <class Value> uint32_t Blend(const Axis& axis, int at, Value v) {
    uint32_t out = 0;
    for (int byte = 0; byte < 4; ++byte) {
        uint32_t sum = WEIGHT_ONE / 2;
        for (int k = 0; k < axis.taps; ++k)
            sum += (v(axis.first[size_t(at)] + k) >> (8 * byte) & 0xFF)
                   * axis.weight[size_t(at) * axis.taps + k];
        out |= (sum / WEIGHT_ONE) << (8 * byte);
    }
    return out;
}

uint32_t Model(const std::vector<uint32_t>& src, int sw, const Axis& columns, const Axis& rows, int x,
               int y) {
    return Blend(rows, y,
                 [&](int r) { return Blend(columns, x, [&](int c) { return src[size_t(r) * sw + c]; }); });
}

}  // namespace

TEST(ScaleModel, EveryPathGivesTheModelsPixels) {
    struct {
        int sw, sh, dw, dh;
    } sizes[] = {
        {720, 400, 720, 540},    // columns stay, rows blend
        {720, 400, 1440, 1080},  // columns twice, rows repeat and blend
        {720, 400, 1024, 768},   // columns blend
        {640, 480, 1920, 1440},  // three times
        {37, 11, 74, 29},        // rows that are no whole number of vectors
        {37, 11, 37, 11},        // nothing to do
        {61, 23, 45, 17},        // shrinking
        {13, 7, 41, 30},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.sw) + "x" + std::to_string(s.sh) + " to " + std::to_string(s.dw) + "x"
                     + std::to_string(s.dh));
        const std::vector<uint32_t> src = Noise(s.sw, s.sh, unsigned(s.dw * 31 + s.dh));
        Axis columns, rows;
        PlanAxis(columns, s.sw, s.dw);
        PlanAxis(rows, s.sh, s.dh);
        // The whole, then parts that start and end anywhere, into a frame of
        // another colour whose pixels outside the part must stay.
        struct {
            int x0, y0, x1, y1;
        } parts[] = {
            {0, 0, s.dw, s.dh}, {1, 1, s.dw - 1, s.dh - 2}, {3, 2, 4, 5}, {s.dw / 3, s.dh / 2, s.dw, s.dh}};
        for (const auto& p : parts) {
            SCOPED_TRACE("part " + std::to_string(p.x0) + "," + std::to_string(p.y0));
            const int pitchPixels = s.dw + 3;
            const uint32_t outside = 0x5A5A5A5A;
            std::vector<uint32_t> dst(size_t(pitchPixels) * s.dh, outside);
            Scaler scaler;
            Scale(scaler, src.data(), s.sw, s.sh, reinterpret_cast<uint8_t*>(dst.data()), pitchPixels * 4,
                  s.dw, s.dh, p.x0, p.y0, p.x1, p.y1);
            for (int y = 0; y < s.dh; ++y)
                for (int x = 0; x < pitchPixels; ++x) {
                    const bool in = x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
                    const uint32_t want = in ? Model(src, s.sw, columns, rows, x, y) : outside;
                    ASSERT_EQ(dst[size_t(y) * pitchPixels + x], want) << "at " << x << "," << y;
                }
        }
    }
}
