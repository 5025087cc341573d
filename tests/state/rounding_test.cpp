#include <gtest/gtest.h>

#include "state/rounding.h"

namespace {

TEST(RoundToIntTable, AddsAHalfAndTruncatesTowardZero) {
    struct Case {
        double x;
        int result;
    };
    const Case cases[] = {
        {2.5, 3}, {2.49, 2},      {-0.4, 0},       {-0.5, 0},    {-2.7, -2},     {-3.0, -2},
        {0.0, 0}, {109.489, 109}, {4166.67, 4167}, {1e9, 32767}, {-1e9, -32768},
    };
    for (const Case& k : cases) EXPECT_EQ(RoundToInt(k.x), k.result) << k.x;
}

}  // namespace
