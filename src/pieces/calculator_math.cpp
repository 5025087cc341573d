#include "pieces/calculator_math.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "state/rounding.h"
#include "tracks/measure_text.h"

namespace {

const double SIN_45 = std::sin(std::numbers::pi / 4);
// 2 x sin 22.5 / sin 67.5: the 45-degree crossover's length per unit of
// radius.
const double CROSSOVER_45_FACTOR =
    double(2.0f) * std::sin(std::numbers::pi / 8) / std::sin(3 * std::numbers::pi / 8);

GeometryResults WithCrossovers(uint16_t s, uint16_t r) {
    GeometryResults out;
    out.S = s;
    out.R = r;
    out.M = uint16_t(2 * r - 2 * s);
    out.N = uint16_t(RoundToInt(r * CROSSOVER_45_FACTOR));
    return out;
}

}  // namespace

bool ReadCalculatorInput(const char* text, int width, uint16_t* hundredths) {
    int length = 0;
    while (length < width && text[length] != '\0') {
        char c = text[length];
        if (c != '.' && c != ' ' && (c < '0' || c > '9')) return false;
        ++length;
    }
    MeasureReading r = ReadLengthText(text, length);
    if (r.count < 1 || r.whole > CALCULATOR_MAX_INPUT / 100 || r.fraction > 99) return false;
    if (r.whole == CALCULATOR_MAX_INPUT / 100 && r.fraction > 0) return false;
    *hundredths = uint16_t(r.whole * 100 + r.fraction);
    return true;
}

GeometryResults ComputeFromStraight(uint16_t s) {
    return WithCrossovers(s, uint16_t(RoundToInt(s / SIN_45)));
}

GeometryResults ComputeFromRadius(uint16_t r) { return WithCrossovers(uint16_t(RoundToInt(r * SIN_45)), r); }

void FormatCalculatorValue(char* buffer, int size, uint16_t hundredths) {
    if (size <= 0) return;
    std::snprintf(buffer, size_t(size), "%2u.%02u", unsigned(hundredths / 100), unsigned(hundredths % 100));
}
