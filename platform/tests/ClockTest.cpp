/*
 * Checks platform::localNow against the environment variable TZSYS_FIXED_TIME, whose fourteen
 * digits, year first and seconds last, take the place of the system clock. A text that is no real
 * time gives no result instead of falling back to the clock. The variable belongs to the whole
 * process, so the fixture removes it after each test.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class FixedClock : public ::testing::Test {
  protected:
    void TearDown() override { unsetenv("TZSYS_FIXED_TIME"); }
};

TEST_F(FixedClock, GivesTheFixedTimeWithItsWeekday) {
    const struct {
        const char* text;
        int year, month, day, hour, minute, second, weekday, yearDay;
    } cases[] = {
        {"20240229235958", 2024, 2, 29, 23, 59, 58, 4, 59},  // a Thursday in a leap year
        {"19890107000000", 1989, 1, 7, 0, 0, 0, 6, 6},       // a Saturday
        {"20190501120000", 2019, 5, 1, 12, 0, 0, 3, 120},    // a Wednesday
    };
    for (const auto& c : cases) {
        setenv("TZSYS_FIXED_TIME", c.text, 1);
        const auto now = platform::localNow();
        ASSERT_TRUE(now) << c.text;
        // std::tm counts years from 1900 and months from 0, so February 2024 is held as 124 and 1.
        // tm_yday also starts at 0: 29 February is 31 + 28 = 59.
        EXPECT_EQ(now->tm_year + 1900, c.year) << c.text;
        EXPECT_EQ(now->tm_mon + 1, c.month) << c.text;
        EXPECT_EQ(now->tm_mday, c.day) << c.text;
        EXPECT_EQ(now->tm_hour, c.hour) << c.text;
        EXPECT_EQ(now->tm_min, c.minute) << c.text;
        EXPECT_EQ(now->tm_sec, c.second) << c.text;
        EXPECT_EQ(now->tm_wday, c.weekday) << c.text;
        EXPECT_EQ(now->tm_yday, c.yearDay) << c.text;
    }
}

TEST_F(FixedClock, RefusesATextThatIsNoTime) {
    // The last text has fourteen characters too, so checking the length alone would let it
    // through.
    for (const char* text : {"2024022923595", "202402292359599", "20230229000000", "20241301000000",
                             "20240101240000", "20240101006000", "2024-1-1000000"}) {
        setenv("TZSYS_FIXED_TIME", text, 1);
        EXPECT_EQ(platform::localNow(), std::nullopt) << text;
    }
}

TEST_F(FixedClock, WithoutItTheSystemClockIsRead) {
    const auto now = platform::localNow();
    ASSERT_TRUE(now);
    EXPECT_GE(now->tm_year + 1900, 2024);
}

}  // namespace
