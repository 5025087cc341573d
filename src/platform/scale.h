// Scaling the screen picture to any window size by area sampling: each
// output pixel takes the colours of the source pixels it covers, weighted
// by the area each covers. At whole factors that is exact repetition; when
// the output is larger than the source every output pixel is a source
// colour or a blend of two neighbours, so text and lines stay crisp, and no
// source row or column is ever dropped.
#pragma once
#include <cstdint>
#include <vector>

namespace pc::scale {

struct Rect {
    int x, y, w, h;
};

// The largest 4:3 rectangle that fits in an outW x outH area, centred.
Rect FourByThree(int outW, int outH);

// Which source pixels make each output pixel along one axis.
struct Axis {
    int srcSize = 0, dstSize = 0;
    int taps = 0;                  // source pixels per output pixel, at most
    std::vector<int> first;        // the first source pixel of each output pixel
    std::vector<uint16_t> weight;  // taps weights per output pixel, summing to WEIGHT_ONE
};
constexpr int WEIGHT_ONE = 256;

// Plans an axis; does nothing when it is already planned for these sizes.
void PlanAxis(Axis& axis, int srcSize, int dstSize);

// The output pixels [dstFrom, dstTo) that source pixels [srcFrom, srcTo)
// touch.
void OutputSpan(const Axis& axis, int srcFrom, int srcTo, int& dstFrom, int& dstTo);

// The plans and scratch rows of one scaling; kept between frames so that
// nothing is planned or allocated again while the sizes stay.
struct Scaler {
    Axis columns, rows;
    std::vector<uint32_t> cache;           // source rows scaled across, one slot a row
    std::vector<int> cachedRow;            // the source row in each slot, -1 for none
    std::vector<const uint32_t*> tapRows;  // the rows that one output row blends
    std::vector<uint16_t> tapWeights;
};

// Scales an srcW x srcH picture of 4-byte pixels into a dstW x dstH one,
// writing only output columns [x0, x1) of rows [y0, y1). dst points at the
// output's (0, 0); pitch is its row length in bytes. Each byte of a pixel
// is blended on its own, so any 8-bit-per-channel layout works.
void Scale(Scaler& scaler, const uint32_t* src, int srcW, int srcH, uint8_t* dst, int pitch, int dstW,
           int dstH, int x0, int y0, int x1, int y1);

// The same into a packed dstW x dstH buffer, whole.
void ScaleAll(Scaler& scaler, const std::vector<uint32_t>& src, int srcW, int srcH,
              std::vector<uint32_t>& dst, int dstW, int dstH);

}  // namespace pc::scale
