// The integer scaling of lengths: rounding as MulDiv does.
#include <gtest/gtest.h>

#include "report_layout/MulDiv.h"

using namespace report_layout;

namespace {

TEST(LengthScaling, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        std::int64_t a, b, c;
        std::int32_t expected;
    } cases[] = {
        {1, 1, 2, 1},
        {3, 1, 2, 2},
        {-1, 1, 2, -1},
        {-3, 1, 2, -2},
        {1, -1, 2, -1},
        {-1, -1, 2, 1},
        {1, 1, -2, -1},
        {5, 1, 4, 1},
        {-5, 1, 4, -1},
        {7, 1, 4, 2},
        {1, 2540, 300, 8},
        {3, 2540, 300, 25},
        {1, 1, 0, -1},                   // no divisor
        {2147483647, 2, 1, -1},          // beyond 32 bits
        {2147483647, 3, 3, 2147483647},  // the product needs 64 bits
        {-2147483647, 1, 1, -2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

}  // namespace
