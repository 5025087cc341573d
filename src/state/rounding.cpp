#include "state/rounding.h"

int16_t RoundToInt(double x) {
    double v = x + 0.5;
    // Out-of-range values saturate rather than wrap (and NaN gives 0).
    if (!(v > -32769.0)) return v != v ? 0 : INT16_MIN;
    if (v >= 32768.0) return INT16_MAX;
    return int16_t(int(v));  // the conversion truncates toward zero
}
