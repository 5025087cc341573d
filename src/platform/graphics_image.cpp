// Screen images: two little-endian 16-bit words (width - 1, height - 1),
// then one byte per pixel, row by row.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics_internal.h"

namespace pc::bgi {

using namespace internal;

namespace {

constexpr unsigned HEADER_SIZE = 4;
constexpr long MAX_SIDE = 65536;  // what a header word can describe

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
    for (long y = y1; y <= y2; ++y) {
        const unsigned char* src = in + (y - ay) * w + (x1 - ax);
        uint8_t* dst = &At(int(x1), int(y));
        long n = x2 - x1 + 1;
        switch (op) {
        case XOR_PUT: for (long i = 0; i < n; ++i) dst[i] ^= src[i] & mask; break;
        case OR_PUT: for (long i = 0; i < n; ++i) dst[i] |= src[i] & mask; break;
        case AND_PUT: for (long i = 0; i < n; ++i) dst[i] &= src[i] & mask; break;
        case NOT_PUT: for (long i = 0; i < n; ++i) dst[i] = ~src[i] & mask; break;
        default: for (long i = 0; i < n; ++i) dst[i] = src[i] & mask; break;
        }
    }
    pc::display::Touch();
}

}  // namespace pc::bgi
