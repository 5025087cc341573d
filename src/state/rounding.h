// Real values to pixels and stored integers.
#pragma once
#include <cstdint>

// x + 0.5 truncated toward zero (so -2.7 gives -2), saturated to the 16-bit
// range.
int16_t RoundToInt(double x);
