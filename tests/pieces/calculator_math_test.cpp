#include <gtest/gtest.h>

#include <cstring>

#include "pieces/calculator_math.h"

namespace {

struct InputCase {
    const char* text;  // the field's cells
    bool valid;
    int value;
};

TEST(CalculatorMath, InputsReadAndLimited) {
    const InputCase cases[] = {
        {" 8.75", true, 875}, {"8.75 ", true, 875}, {"36.00", true, 3600}, {"36   ", true, 3600},
        {"36.01", false, 0},  {"37   ", false, 0},  {"37.00", false, 0},   {"8    ", true, 800},
        {"8.   ", true, 800}, {"8.5  ", true, 850}, {" 0.00", true, 0},    {"35.99", true, 3599},
        {"8.7a ", false, 0},  {"a    ", false, 0},  {"-8   ", false, 0},   {"+8   ", false, 0},
        {"     ", false, 0},  {".75  ", false, 0},  {"8.750", false, 0},   {"99999", false, 0},
    };
    for (const InputCase& c : cases) {
        uint16_t value = 4321;
        EXPECT_EQ(ReadCalculatorInput(c.text, CALCULATOR_FIELD_WIDTH, &value), c.valid)
            << "[" << c.text << "]";
        EXPECT_EQ(value, c.valid ? c.value : 4321) << "[" << c.text << "]";
    }
}

TEST(CalculatorMath, ReadsNoFurtherThanItsField) {
    // Five cells and no terminator within them: what lies behind is not read.
    const char cells[] = {' ', '8', '.', '7', '5', 'x', '9', '9', '\0'};
    uint16_t value = 0;
    EXPECT_TRUE(ReadCalculatorInput(cells, CALCULATOR_FIELD_WIDTH, &value));
    EXPECT_EQ(value, 875);
    // A text that ends before the field's width.
    EXPECT_TRUE(ReadCalculatorInput("12", CALCULATOR_FIELD_WIDTH, &value));
    EXPECT_EQ(value, 1200);
}

struct ResultCase {
    bool fromRadius;
    int input;
    GeometryResults expected;
    bool radiusTooLarge;
};

TEST(CalculatorMath, ResultsFromEitherInput) {
    const ResultCase cases[] = {
        {false, 875, {875, 1237, 724, 1025}, false},    // 12.37 x 0.828427 = 10.247
        {true, 1237, {875, 1237, 724, 1025}, false},    // 12.37 x 0.7071 = 8.747
        {false, 3600, {3600, 5091, 2982, 4218}, true},  // accepted, with the error mark
        {false, 2545, {2545, 3599, 2108, 2982}, false},
        {false, 2546, {2546, 3601, 2110, 2983}, true},  // just above 25.45 in
        {true, 3600, {2546, 3600, 2108, 2982}, false},
        {false, 0, {0, 0, 0, 0}, false},
    };
    for (const ResultCase& c : cases) {
        GeometryResults r =
            c.fromRadius ? ComputeFromRadius(uint16_t(c.input)) : ComputeFromStraight(uint16_t(c.input));
        SCOPED_TRACE(testing::Message() << (c.fromRadius ? "R = " : "S = ") << c.input);
        EXPECT_EQ(r.S, c.expected.S);
        EXPECT_EQ(r.R, c.expected.R);
        EXPECT_EQ(r.M, c.expected.M);
        EXPECT_EQ(r.N, c.expected.N);
        EXPECT_EQ(RadiusTooLarge(r), c.radiusTooLarge);
    }
}

TEST(CalculatorMath, ValuesFormattedWithinTheirBuffer) {
    char text[CALCULATOR_FIELD_WIDTH + 1];
    FormatCalculatorValue(text, sizeof text, 724);
    EXPECT_STREQ(text, " 7.24");
    FormatCalculatorValue(text, sizeof text, 5091);
    EXPECT_STREQ(text, "50.91");
    // Wider than the field: cut, never written past the buffer.
    char guarded[CALCULATOR_FIELD_WIDTH + 2];
    std::memset(guarded, '#', sizeof guarded);
    FormatCalculatorValue(guarded, CALCULATOR_FIELD_WIDTH + 1, 65535);
    EXPECT_STREQ(guarded, "655.3");
    EXPECT_EQ(guarded[CALCULATOR_FIELD_WIDTH + 1], '#');
}

}  // namespace
