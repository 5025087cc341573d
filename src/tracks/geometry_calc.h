// The last results of the Track Section Geometry Calculator, which the
// edit form shows as hints.
#pragma once
#include <cstdint>

// Hundredths of an inch; all 0 until the calculator has computed.
struct GeometryResults {
    uint16_t S;  // straight length
    uint16_t R;  // radius
    uint16_t M;  // crossover length at 90 degrees
    uint16_t N;  // crossover length at 45 degrees
};
extern GeometryResults CalculatorResults;
