#include "platform/scale.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include "platform/cpu_features.h"
#ifdef DVN_AVX2_PATHS
#include <immintrin.h>
#endif

namespace pc::scale {

namespace {

// Two bytes of a pixel at a time: bytes 0 and 2 in one word, 1 and 3 in
// the other, each in 16 bits, so that weights that sum to WEIGHT_ONE never
// carry into the next byte.
constexpr uint32_t EVEN_BYTES = 0x00FF00FF;
constexpr uint32_t ROUNDING = 0x00800080;

inline uint32_t Blend2(uint32_t a, uint32_t b, uint32_t wa) {
    const uint32_t wb = WEIGHT_ONE - wa;
    uint32_t even = (a & EVEN_BYTES) * wa + (b & EVEN_BYTES) * wb + ROUNDING;
    uint32_t odd = ((a >> 8) & EVEN_BYTES) * wa + ((b >> 8) & EVEN_BYTES) * wb + ROUNDING;
    return ((even >> 8) & EVEN_BYTES) | (odd & ~EVEN_BYTES);
}

inline uint32_t BlendN(const uint32_t* const* in, const uint16_t* weight, int taps, int x) {
    uint32_t even = ROUNDING, odd = ROUNDING;
    for (int k = 0; k < taps; ++k) {
        const uint32_t p = in[k][x];
        even += (p & EVEN_BYTES) * weight[k];
        odd += ((p >> 8) & EVEN_BYTES) * weight[k];
    }
    return ((even >> 8) & EVEN_BYTES) | (odd & ~EVEN_BYTES);
}

// Output row out[0, n) blended from rows a and b with weights wa and
// WEIGHT_ONE - wa: Blend2 on every pixel, four pixels to a vector where
// there are vectors. Each byte times a weight fits in 16 bits, so the
// vector's 16-bit lanes give the same sums as Blend2's.
#ifdef DVN_AVX2_PATHS
// BlendRows2's vector loop eight pixels at a time, on processors that have
// AVX2: unpacking and packing work within each 128-bit half alike, so the
// pixels come out in order with the same sums. Returns the pixels done.
__attribute__((target("avx2"))) int BlendRows2Wide(const uint32_t* a, const uint32_t* b, uint32_t wa,
                                                   uint32_t* out, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weightA = _mm256_set1_epi16(short(wa));
    const __m256i weightB = _mm256_set1_epi16(short(WEIGHT_ONE - wa));
    const __m256i rounding = _mm256_set1_epi16(short(ROUNDING & 0xFFFF));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pa, zero), weightA),
                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(pb, zero), weightB));
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pa, zero), weightA),
                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(pb, zero), weightB));
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, rounding), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, rounding), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(lo, hi));
    }
    return x;
}
#endif

void BlendRows2(const uint32_t* a, const uint32_t* b, uint32_t wa, uint32_t* out, int n) {
    int x = 0;
#ifdef DVN_AVX2_PATHS
    if (pc::cpu::HaveAvx2()) x = BlendRows2Wide(a, b, wa, out, n);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightA = _mm_set1_epi16(short(wa)), weightB = _mm_set1_epi16(short(WEIGHT_ONE - wa));
    const __m128i rounding = _mm_set1_epi16(short(ROUNDING & 0xFFFF));
    for (; x + 4 <= n; x += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), weightA),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), weightB));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), weightA),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), weightB));
        lo = _mm_srli_epi16(_mm_add_epi16(lo, rounding), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, rounding), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) out[x] = Blend2(a[x], b[x], wa);
}

#ifdef __SSE2__
// The two weighted pixels of output column x, each byte in a 16-bit lane
// times its weight: lanes 0-3 the first pixel's, 4-7 the second's.
inline __m128i WeightedPair(const uint32_t* src, const int* first, const uint16_t* weight, int x) {
    const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + first[x]));
    uint32_t both;
    std::memcpy(&both, weight + 2 * size_t(x), sizeof both);
    const __m128i w = _mm_cvtsi32_si128(int(both));
    const __m128i lanes = _mm_unpacklo_epi64(_mm_shufflelo_epi16(w, 0x00), _mm_shufflelo_epi16(w, 0x55));
    return _mm_mullo_epi16(_mm_unpacklo_epi8(pair, _mm_setzero_si128()), lanes);
}

// Two output columns: each one's two weighted pixels summed, rounded.
inline __m128i BlendedPairs(const uint32_t* src, const int* first, const uint16_t* weight, int x) {
    const __m128i a = WeightedPair(src, first, weight, x), b = WeightedPair(src, first, weight, x + 1);
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(short(ROUNDING & 0xFFFF))), 8);
}
#endif

// Output columns [x0, x1) of a source row, each from two neighbours with
// the plan's weights (which sum to WEIGHT_ONE): Blend2 on every pixel,
// four pixels to a vector where there are vectors.
void BlendColumns2(const uint32_t* src, const int* first, const uint16_t* weight, uint32_t* out, int x0,
                   int x1) {
    int x = x0;
#ifdef __SSE2__
    for (; x + 4 <= x1; x += 4, out += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out),
            _mm_packus_epi16(BlendedPairs(src, first, weight, x), BlendedPairs(src, first, weight, x + 2)));
#endif
    for (; x < x1; ++x) {
        const uint32_t* p = src + first[x];
        *out++ = Blend2(p[0], p[1], weight[2 * x]);
    }
}

// The whole factor by which an axis repeats each source pixel, or 0 when
// it does not (1: the axis is the identity).
int RepeatFactor(const Axis& axis) {
    if (axis.taps != 1 || axis.srcSize <= 0 || axis.dstSize % axis.srcSize != 0) return 0;
    return axis.dstSize / axis.srcSize;
}

// Each of src[0, n) written k times to out.
void RepeatPixels(const uint32_t* src, int n, int k, uint32_t* out) {
    if (k == 2) {
        int i = 0;
#ifdef __SSE2__
        for (; i + 4 <= n; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi32(p, p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 4), _mm_unpackhi_epi32(p, p));
        }
#endif
        for (; i < n; ++i) out[2 * i] = out[2 * i + 1] = src[i];
        return;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < k; ++j) *out++ = src[i];
}

// Source row src scaled across into out: output columns [x0, x1).
void ScaleRow(const Axis& columns, int repeat, const uint32_t* src, uint32_t* out, int x0, int x1) {
    const int* first = columns.first.data();
    const uint16_t* weight = columns.weight.data();
    if (repeat > 1) {
        // Whole source pixels from the first whole one, the part-covered
        // ones at the ends one by one.
        int x = x0;
        for (; x < x1 && x % repeat; ++x) *out++ = src[first[x]];
        const int whole = (x1 - x) / repeat;
        RepeatPixels(src + x / repeat, whole, repeat, out);
        out += size_t(whole) * repeat;
        for (x += whole * repeat; x < x1; ++x) *out++ = src[first[x]];
        return;
    }
    switch (columns.taps) {
    case 1:
        for (int x = x0; x < x1; ++x) *out++ = src[first[x]];
        break;
    case 2: BlendColumns2(src, first, weight, out, x0, x1); break;
    default: {
        // Shrinking: more than two source pixels may fall in one.
        const int taps = columns.taps;
        for (int x = x0; x < x1; ++x) {
            const uint32_t* p = src + first[x];
            const uint16_t* w = weight + size_t(x) * taps;
            uint32_t even = ROUNDING, odd = ROUNDING;
            for (int k = 0; k < taps; ++k) {
                even += (p[k] & EVEN_BYTES) * w[k];
                odd += ((p[k] >> 8) & EVEN_BYTES) * w[k];
            }
            *out++ = ((even >> 8) & EVEN_BYTES) | (odd & ~EVEN_BYTES);
        }
        break;
    }
    }
}

}  // namespace

Rect FourByThree(int outW, int outH) {
    Rect r;
    if (int64_t(outW) * 3 >= int64_t(outH) * 4) {  // wider than 4:3: bars left and right
        r.h = outH;
        r.w = std::min(outW, int((int64_t(outH) * 4 + 1) / 3));
    } else {
        r.w = outW;
        r.h = std::min(outH, int((int64_t(outW) * 3 + 2) / 4));
    }
    r.w = std::max(r.w, 0);
    r.h = std::max(r.h, 0);
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

void PlanAxis(Axis& axis, int srcSize, int dstSize) {
    if (axis.srcSize == srcSize && axis.dstSize == dstSize && !axis.first.empty()) return;
    axis.srcSize = srcSize;
    axis.dstSize = dstSize;
    axis.first.assign(size_t(std::max(dstSize, 0)), 0);
    if (srcSize <= 0 || dstSize <= 0) {
        axis.taps = 0;
        axis.weight.clear();
        return;
    }
    // In units of 1 / (srcSize * dstSize): output pixel x covers
    // [x * srcSize, (x + 1) * srcSize), source pixel i [i * dstSize, (i + 1) * dstSize).
    const int64_t s = srcSize, d = dstSize;
    int taps = 1;
    for (int64_t x = 0; x < d; ++x) taps = std::max(taps, int(((x + 1) * s - 1) / d - x * s / d + 1));
    taps = std::min(taps, srcSize);
    axis.taps = taps;
    axis.weight.assign(size_t(dstSize) * taps, 0);
    for (int64_t x = 0; x < d; ++x) {
        const int64_t lo = x * s, hi = (x + 1) * s;
        const int64_t from = lo / d, to = (hi - 1) / d;
        // Near the far edge the taps start earlier so that every tap reads
        // inside the source; the extra ones weigh nothing.
        const int64_t start = std::min(from, s - taps);
        axis.first[size_t(x)] = int(start);
        uint16_t* w = &axis.weight[size_t(x) * taps];
        int64_t covered = 0;
        int given = 0;
        for (int64_t i = from; i <= to; ++i) {
            covered += std::min(hi, (i + 1) * d) - std::max(lo, i * d);
            // Cumulative rounding keeps the sum exactly WEIGHT_ONE.
            const int upTo = int((covered * WEIGHT_ONE + s / 2) / s);
            w[i - start] = uint16_t(upTo - given);
            given = upTo;
        }
    }
}

void OutputSpan(const Axis& axis, int srcFrom, int srcTo, int& dstFrom, int& dstTo) {
    const int64_t s = axis.srcSize, d = axis.dstSize;
    if (s <= 0 || d <= 0 || srcTo <= srcFrom) {
        dstFrom = dstTo = 0;
        return;
    }
    dstFrom = int(std::clamp<int64_t>(int64_t(srcFrom) * d / s, 0, d));
    dstTo = int(std::clamp<int64_t>((int64_t(srcTo) * d + s - 1) / s, 0, d));
}

void Scale(Scaler& scaler, const uint32_t* src, int srcW, int srcH, uint8_t* dst, int pitch, int dstW,
           int dstH, int x0, int y0, int x1, int y1) {
    PlanAxis(scaler.columns, srcW, dstW);
    PlanAxis(scaler.rows, srcH, dstH);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dstW);
    y1 = std::min(y1, dstH);
    if (x1 <= x0 || y1 <= y0 || srcW <= 0 || srcH <= 0) return;
    const int n = x1 - x0;
    const int taps = scaler.rows.taps;
    const int repeat = RepeatFactor(scaler.columns);
    // The rows that one output row blends are consecutive, so a ring of
    // taps slots holds them all; each source row is scaled across once
    // (and not at all where the columns stay as they are).
    scaler.cache.resize(size_t(taps) * n);
    scaler.cachedRow.assign(size_t(taps), -1);
    auto scaledRow = [&](int row) -> const uint32_t* {
        if (repeat == 1) return src + size_t(row) * srcW + x0;
        const int slot = row % taps;
        uint32_t* out = &scaler.cache[size_t(slot) * n];
        if (scaler.cachedRow[size_t(slot)] != row) {
            ScaleRow(scaler.columns, repeat, src + size_t(row) * srcW, out, x0, x1);
            scaler.cachedRow[size_t(slot)] = row;
        }
        return out;
    };
    scaler.tapRows.resize(size_t(taps));
    scaler.tapWeights.resize(size_t(taps));
    const uint32_t** in = scaler.tapRows.data();
    uint16_t* weights = scaler.tapWeights.data();
    const uint32_t* previous = nullptr;
    for (int y = y0; y < y1; ++y) {
        uint32_t* out = reinterpret_cast<uint32_t*>(dst + size_t(y) * pitch) + x0;
        const int first = scaler.rows.first[size_t(y)];
        const uint16_t* w = &scaler.rows.weight[size_t(y) * taps];
        if (previous && first == scaler.rows.first[size_t(y) - 1] && std::equal(w, w + taps, w - taps)) {
            std::memcpy(out, previous, size_t(n) * sizeof(uint32_t));  // a repeated row
            previous = out;
            continue;
        }
        int used = 0;
        for (int k = 0; k < taps; ++k)
            if (w[k]) {
                in[used] = scaledRow(first + k);
                weights[used++] = w[k];
            }
        if (used == 1) {
            std::memcpy(out, in[0], size_t(n) * sizeof(uint32_t));
        } else if (used == 2) {
            BlendRows2(in[0], in[1], weights[0], out, n);
        } else {
            for (int x = 0; x < n; ++x) out[x] = BlendN(in, weights, used, x);
        }
        previous = out;
    }
}

void ScaleAll(Scaler& scaler, const std::vector<uint32_t>& src, int srcW, int srcH,
              std::vector<uint32_t>& dst, int dstW, int dstH) {
    dst.resize(size_t(std::max(dstW, 0)) * size_t(std::max(dstH, 0)));
    if (dst.empty() || src.size() < size_t(srcW) * size_t(srcH)) return;
    Scale(scaler, src.data(), srcW, srcH, reinterpret_cast<uint8_t*>(dst.data()),
          dstW * int(sizeof(uint32_t)), dstW, dstH, 0, 0, dstW, dstH);
}

}  // namespace pc::scale
