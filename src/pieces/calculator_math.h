// The arithmetic of the geometry calculator: a matched set of 45-degree
// switches, crossovers, curves and straights from either the straight
// length S of its switch or the radius R of the switch's curved route.
// All values are hundredths of an inch.
#pragma once
#include <cstdint>

#include "tracks/geometry_calc.h"

// The largest S or R the calculator takes: 36.00 in.
constexpr int CALCULATOR_MAX_INPUT = 3600;
// The width of its input texts ("%2u.%02u").
constexpr int CALCULATOR_FIELD_WIDTH = 5;

// Reads an input text of up to `width` characters (it may end earlier at a
// NUL): only digits, "." and blanks; inches and hundredths, where a missing
// fraction is 0 and a single decimal is tenths ("8.5" is 8.50). False, with
// *hundredths untouched, when nothing is read or the value lies beyond
// 0.00 to 36.00.
bool ReadCalculatorInput(const char* text, int width, uint16_t* hundredths);

// S given: R = S / sin 45, M = 2R - 2S, N = R x 2 sin 22.5 / sin 67.5.
GeometryResults ComputeFromStraight(uint16_t s);
// R given: S = R x sin 45, M and N as above.
GeometryResults ComputeFromRadius(uint16_t r);

// A radius beyond what the calculator takes as input: the S line shows the
// error mark although the results are kept.
inline bool RadiusTooLarge(const GeometryResults& r) { return r.R > CALCULATOR_MAX_INPUT; }

// "%2u.%02u" of a value into a buffer of `size` bytes (cut to fit).
void FormatCalculatorValue(char* buffer, int size, uint16_t hundredths);
