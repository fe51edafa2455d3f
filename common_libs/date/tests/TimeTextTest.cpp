/*
 * Pins the clock through an environment variable and checks that BND_GetTime writes fourteen time
 * digits, a weekday digit and a terminator, or nothing when it fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Brn_Date.h"

namespace {

// Fixes the platform clock for one test.
class FixedClock {
  public:
    explicit FixedClock(const char* time) { setenv("TZSYS_FIXED_TIME", time, 1); }
    ~FixedClock() { unsetenv("TZSYS_FIXED_TIME"); }
};

TEST(GetTime, FifteenCharactersEndingWithTheWeekdayDigit) {
    struct Case {
        const char* fixed;
        const char* text;
    };
    const Case cases[] = {
        {"20050401093007", "200504010930075"},  // a Friday
        {"20210103000000", "202101030000000"},  // a Sunday
        {"19991231235959", "199912312359595"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        const FixedClock clock(c.fixed);
        // The four bytes past the documented size must keep their filler, which shows that the
        // terminator is the last byte written.
        std::string out(BndTimeTextSize + 4, '#');
        ASSERT_EQ(BND_GetTime(out.data()), 0);
        EXPECT_EQ(out, std::string(c.text) + '\0' + "####");
    }
}

TEST(GetTime, UnreadableClockWritesNothing) {
    // April has no 31st day, so the digits are well formed but name no date.
    const FixedClock clock("20050431000000");
    std::string out(BndTimeTextSize, '#');
    EXPECT_EQ(BND_GetTime(out.data()), -1);
    EXPECT_EQ(out, std::string(BndTimeTextSize, '#'));
}

}  // namespace
