// Screen images: two little-endian 16-bit words (width - 1, height - 1),
// then one byte per pixel, row by row.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/cpu_features.h"
#include "platform/graphics_internal.h"

namespace pc::bgi {

using namespace internal;

namespace {

constexpr unsigned HEADER_SIZE = 4;
constexpr long MAX_SIDE = 65536;  // what a header word can describe

// Sixteen bytes to a vector (the width every x86-64 and ARM64 has), four
// vectors to a step: a plain byte loop would leave the speed to how its
// few instructions happen to fall across the cache lines (it took 1.4 or 2
// times memcpy's time by where the linker put it).
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
constexpr size_t VECTOR = sizeof(Bytes16);

template <class T> T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T> void Store(uint8_t* p, const T& v) { std::memcpy(p, &v, sizeof v); }

#ifdef DVN_AVX2_PATHS
typedef uint8_t Bytes32 __attribute__((vector_size(32)));
constexpr size_t WIDE = sizeof(Bytes32);

__attribute__((target("avx2"))) inline Bytes32 LoadWide(const uint8_t* p) {
    Bytes32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
__attribute__((target("avx2"))) inline void StoreWide(uint8_t* p, const Bytes32& v) {
    std::memcpy(p, &v, sizeof v);
}

// PutRow's whole vectors 32 bytes at a time, on processors that have AVX2;
// returns the bytes done.
template <class Op> __attribute__((target("avx2"))) size_t PutRowWide(uint8_t* dst, const uint8_t* src,
                                                                      size_t n, uint8_t mask, Op op) {
    const Bytes32 m = mask - Bytes32{};
    size_t i = 0;
    for (; i + 4 * WIDE <= n; i += 4 * WIDE) {
        Bytes32 d0 = LoadWide(dst + i), d1 = LoadWide(dst + i + WIDE);
        Bytes32 d2 = LoadWide(dst + i + 2 * WIDE), d3 = LoadWide(dst + i + 3 * WIDE);
        op(d0, LoadWide(src + i), m);
        op(d1, LoadWide(src + i + WIDE), m);
        op(d2, LoadWide(src + i + 2 * WIDE), m);
        op(d3, LoadWide(src + i + 3 * WIDE), m);
        StoreWide(dst + i, d0);
        StoreWide(dst + i + WIDE, d1);
        StoreWide(dst + i + 2 * WIDE, d2);
        StoreWide(dst + i + 3 * WIDE, d3);
    }
    for (; i + WIDE <= n; i += WIDE) {
        Bytes32 d = LoadWide(dst + i);
        op(d, LoadWide(src + i), m);
        StoreWide(dst + i, d);
    }
    return i;
}
#endif

// Applies op(destination, source, mask) to n bytes of a row: to whole
// vectors, words and single bytes alike, each byte once.
template <class Op> void PutRow(uint8_t* dst, const uint8_t* src, size_t n, uint8_t mask, Op op) {
    size_t i = 0;
#ifdef DVN_AVX2_PATHS
    if (n >= WIDE && pc::cpu::HaveAvx2()) i = PutRowWide(dst, src, n, mask, op);
#endif
    if (n - i >= VECTOR) {
        Bytes16 m = mask - Bytes16{};  // the mask in every byte
        for (; i + 4 * VECTOR <= n; i += 4 * VECTOR) {
            Bytes16 d0 = Load<Bytes16>(dst + i), d1 = Load<Bytes16>(dst + i + VECTOR);
            Bytes16 d2 = Load<Bytes16>(dst + i + 2 * VECTOR);
            Bytes16 d3 = Load<Bytes16>(dst + i + 3 * VECTOR);
            op(d0, Load<Bytes16>(src + i), m);
            op(d1, Load<Bytes16>(src + i + VECTOR), m);
            op(d2, Load<Bytes16>(src + i + 2 * VECTOR), m);
            op(d3, Load<Bytes16>(src + i + 3 * VECTOR), m);
            Store(dst + i, d0);
            Store(dst + i + VECTOR, d1);
            Store(dst + i + 2 * VECTOR, d2);
            Store(dst + i + 3 * VECTOR, d3);
        }
        for (; i + VECTOR <= n; i += VECTOR) {
            Bytes16 d = Load<Bytes16>(dst + i);
            op(d, Load<Bytes16>(src + i), m);
            Store(dst + i, d);
        }
    }
    uint64_t m8 = 0x0101010101010101ull * mask;
    for (; i + 8 <= n; i += 8) {
        uint64_t d = Load<uint64_t>(dst + i);
        op(d, Load<uint64_t>(src + i), m8);
        Store(dst + i, d);
    }
    for (; i < n; ++i) op(dst[i], src[i], mask);
}

// The put operations on a destination d, a source s and the colour mask m.
struct Copy {
    template <class T> void operator()(T& d, const T& s, const T& m) const { d = s & m; }
};
struct Xor {
    template <class T> void operator()(T& d, const T& s, const T& m) const { d ^= s & m; }
};
struct Or {
    template <class T> void operator()(T& d, const T& s, const T& m) const { d |= s & m; }
};
struct And {
    template <class T> void operator()(T& d, const T& s, const T& m) const { d &= s & m; }
};
struct Not {
    template <class T> void operator()(T& d, const T& s, const T& m) const { d = T(~s) & m; }
};

template <class Op> void PutRows(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride,
                                 size_t n, long rows, uint8_t mask, Op op) {
    for (long y = 0; y < rows; ++y, dst += dstStride, src += srcStride) PutRow(dst, src, n, mask, op);
}

}  // namespace

// 0 (and grError) when a side is too long for the header.
unsigned imagesize(int left, int top, int right, int bottom) {
    long w = std::labs(long(right) - left) + 1, h = std::labs(long(bottom) - top) + 1;
    unsigned long long size = HEADER_SIZE + (unsigned long long)w * (unsigned long long)h;
    if (w > MAX_SIDE || h > MAX_SIDE || size > 0xFFFFFFFFull) {
        G.result = grError;
        return 0;
    }
    return unsigned(size);
}

// Pixels outside the screen (or a surface's window) are read as 0.
void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!bitmap) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    long w = long(right) - left + 1, h = long(bottom) - top + 1;
    if (w > MAX_SIDE || h > MAX_SIDE) return;
    unsigned char* out = static_cast<unsigned char*>(bitmap);
    out[0] = static_cast<unsigned char>((w - 1) & 0xFF);
    out[1] = static_cast<unsigned char>((w - 1) >> 8);
    out[2] = static_cast<unsigned char>((h - 1) & 0xFF);
    out[3] = static_cast<unsigned char>((h - 1) >> 8);
    out += HEADER_SIZE;
    bool drawable = CanDraw();
    Rect held = HeldRect();
    for (long row = 0; row < h; ++row, out += w) {
        std::memset(out, 0, size_t(w));
        long y = top + G.vpTop + row;
        if (!drawable || y < held.top || y > held.bottom) continue;
        long x1 = std::max(long(held.left), long(left) + G.vpLeft);
        long x2 = std::min(long(held.right), long(right) + G.vpLeft);
        if (x1 > x2) continue;
        std::memcpy(out + (x1 - left - G.vpLeft), &At(int(x1), int(y)), size_t(x2 - x1 + 1));
    }
}

// Clipped per pixel to the viewport when clipping is on, else to the screen.
void putimage(int left, int top, const void* bitmap, int op) {
    if (!bitmap || !CanDraw()) return;
    const unsigned char* in = static_cast<const unsigned char*>(bitmap);
    long w = long(in[0] | in[1] << 8) + 1, h = long(in[2] | in[3] << 8) + 1;
    in += HEADER_SIZE;
    Rect clip = ClipRect();
    long ax = long(left) + G.vpLeft, ay = long(top) + G.vpTop;
    long x1 = std::max(ax, long(clip.left)), x2 = std::min(ax + w - 1, long(clip.right));
    long y1 = std::max(ay, long(clip.top)), y2 = std::min(ay + h - 1, long(clip.bottom));
    if (x1 > x2 || y1 > y2) return;  // wholly outside: no address is formed
    uint8_t mask = uint8_t(G.colours - 1);
    const unsigned char* src = in + (y1 - ay) * w + (x1 - ax);
    uint8_t* dst = &At(int(x1), int(y1));
    size_t n = size_t(x2 - x1 + 1), stride = size_t(RowStride());
    long rows = y2 - y1 + 1;
    switch (op) {
    case XOR_PUT: PutRows(dst, stride, src, size_t(w), n, rows, mask, Xor{}); break;
    case OR_PUT: PutRows(dst, stride, src, size_t(w), n, rows, mask, Or{}); break;
    case AND_PUT: PutRows(dst, stride, src, size_t(w), n, rows, mask, And{}); break;
    case NOT_PUT: PutRows(dst, stride, src, size_t(w), n, rows, mask, Not{}); break;
    default: PutRows(dst, stride, src, size_t(w), n, rows, mask, Copy{}); break;
    }
    pc::display::Touch();
}

}  // namespace pc::bgi
