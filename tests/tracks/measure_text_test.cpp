#include <gtest/gtest.h>

#include <cstring>

#include "tracks/measure_text.h"

namespace {

struct LengthCase {
    const char* text;  // the 5 cells of the field
    bool valid;
    int value;
};

TEST(MeasureText, LengthsCompletedAndLimited) {
    const LengthCase cases[] = {
        {"99.00", true, 9900}, {"99   ", true, 9900}, {"99.01", false, 0},   {"100  ", false, 0},
        {"7.5  ", true, 750},  {"  7.5", true, 750},  {"7    ", true, 700},  {"12.  ", true, 1200},
        {" 0.00", true, 0},    {"0.05 ", true, 5},    {"5.123", false, 0},   {"     ", false, 0},
        {".5   ", false, 0},   {"abc  ", false, 0},   {"-1   ", false, 0},   {"7.5x ", true, 705},
        {"12.3 ", true, 1230}, {"1. 5 ", true, 105},  {"98.99", true, 9899}, {"99.5 ", false, 0},
    };
    for (const LengthCase& c : cases) {
        MeasureReading r = ReadLengthText(c.text, MEASURE_WIDTH);
        EXPECT_EQ(LengthValid(r), c.valid) << "[" << c.text << "]";
        if (c.valid) {
            EXPECT_EQ(LengthValue(r), c.value) << "[" << c.text << "]";
        }
    }
}

TEST(MeasureText, ArcsCompletedAndLimited) {
    const LengthCase cases[] = {
        {"179.9", true, 1799}, {"180  ", false, 0},  {"22.5 ", true, 225}, {"22.50", false, 0},
        {"     ", true, 0},    {"22.  ", true, 220}, {"  22.", true, 220}, {"30   ", true, 300},
        {"x    ", false, 0},   {"  0.0", true, 0},   {".5   ", false, 0},
    };
    for (const LengthCase& c : cases) {
        MeasureReading r = ReadArcText(c.text, MEASURE_WIDTH);
        EXPECT_EQ(ArcValid(r), c.valid) << "[" << c.text << "]";
        if (c.valid) {
            EXPECT_EQ(ArcValue(r), c.value) << "[" << c.text << "]";
        }
    }
}

TEST(MeasureText, StoredValuesFillTheFieldAndNoMore) {
    char field[MEASURE_WIDTH + 1] = "#####";
    FormatLength(field, MEASURE_WIDTH, 750);
    EXPECT_STREQ(field, " 7.50");
    FormatLength(field, MEASURE_WIDTH, 32767);  // damaged: cut to the field
    EXPECT_STREQ(field, "327.6");
    FormatLength(field, MEASURE_WIDTH, -1);
    EXPECT_STREQ(field, "655.3");
    FormatArc(field, MEASURE_WIDTH, 225);
    EXPECT_STREQ(field, " 22.5");
    FormatArc(field, MEASURE_WIDTH, 1799);
    EXPECT_STREQ(field, "179.9");
    FormatArc(field, MEASURE_WIDTH, 32000);
    EXPECT_STREQ(field, "3200.");
}

}  // namespace
