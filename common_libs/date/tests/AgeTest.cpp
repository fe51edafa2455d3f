/*
 * Checks the two age functions against era dates built as raw records, with the five-era test
 * calendar or a variation of it. Each table case turns its two dates into records, presets the age
 * with a marker, calls the function and compares both status and age. The marker tells the
 * functions apart on failure: BND_ConvToAge leaves the age alone, while BND_ConvToAge1 has already
 * set it to 0. Status -6 is the exception, since both then store the negative age.
 */
#include <gtest/gtest.h>

#include <string>

#include "Brn_Date.h"
#include "DateRecords.h"

namespace {

using namespace datetest;

// Differs from every age expected below, so finding it afterwards means that nothing was written.
constexpr int32_t kUntouched = 12345;

// Dates are given as era, year, month and day texts; the age is compared on failure too.
struct AgeCase {
    std::string birth[4];
    std::string reference[4];
    int32_t status;
    int32_t age;
};

std::string era(const std::string (&f)[4]) { return eraDate(f[0], f[1], f[2], f[3]); }

// By day: the age grows on the birthday itself.
TEST(ConvToAge, WholeYearsCountedByDay) {
    const Calendar cal = modernCalendar();
    // Era 3 year 50 is 1975 and era 4 year 17 is 2005, which makes 30 years. A birthday on 2 April
    // takes one off when the reference is 1 April, as 402 > 401. Swapped dates can go negative:
    // 1998 - 2005 = -7.
    const AgeCase cases[] = {
        {{"3", "50", "4", "1"}, {"4", "17", "4", "1"}, 0, 30},
        {{"3", "50", "4", "2"}, {"4", "17", "4", "1"}, 0, 29},
        {{"3", "50", "3", "31"}, {"4", "17", "4", "1"}, 0, 30},
        {{"2", "1", "8", "1"}, {"3", "64", "1", "7"}, 0, 76},
        {{"4", "17", "4", "1"}, {"4", "10", "4", "1"}, -6, -7},
        {{"3", "50", "13", "1"}, {"4", "17", "4", "1"}, -3, kUntouched},
        {{"3", "50", "4", "1"}, {"4", "17", "0", "1"}, -3, kUntouched},
        {{"4", "1", "1", "7"}, {"4", "17", "4", "1"}, -2, kUntouched},
        {{"3", "50", "4", "1"}, {"4", "17", "2", "30"}, -4, kUntouched},
        {{"5", "1", "5", "1"}, {"4", "17", "4", "1"}, -1, kUntouched},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.birth[0] + "." + c.birth[1] + "." + c.birth[2] + "." + c.birth[3] + " to " +
                     c.reference[0] + "." + c.reference[1] + "." + c.reference[2] + "." +
                     c.reference[3]);
        const std::string birth = era(c.birth);
        const std::string reference = era(c.reference);
        int32_t age = kUntouched;
        EXPECT_EQ(BND_ConvToAge(cal.rows, cal.data(), birth.data(), reference.data(), &age),
                  c.status);
        EXPECT_EQ(age, c.age);
    }
}

// The reference era picks its row by position; a calendar with fewer rows
// than the era digit has no such row.
TEST(ConvToAge, ReferenceEraBeyondTheCalendarRowsIsRefused) {
    // With this end date the calendar still holds 2005-04-01, so the reference passes the date
    // checks and the call fails on era digit 4 against three rows. With the usual end it would
    // fail earlier, with -2.
    Era showaOnward = kShowa;
    showaOnward.end = "99991231";
    const Calendar cal = calendar({kMeiji, kTaisho, showaOnward});
    const std::string birth = eraDate("3", "50", "4", "1");
    const std::string reference = eraDate("4", "17", "4", "1");
    int32_t age = kUntouched;
    EXPECT_EQ(BND_ConvToAge(cal.rows, cal.data(), birth.data(), reference.data(), &age), -1);
    EXPECT_EQ(age, kUntouched);
}

// By month: the age grows in the birth month; the day is not read.
TEST(ConvToAge1, WholeYearsCountedByMonth) {
    const Calendar cal = modernCalendar();
    // Eras are looked up by number in the calendar, so era 5 works here: 2018 + 1 = 2019, and 2019
    // - 1868 = 151 for a birth in era 1 year 1. The birth is compared with its era by year and
    // month only, 198901 against 198901 for era 4 year 1 month 1.
    const AgeCase cases[] = {
        {{"3", "50", "4", "xx"}, {"4", "17", "4", ""}, 0, 30},
        {{"3", "50", "4", "30"}, {"4", "17", "4", "1"}, 0, 30},
        {{"3", "50", "4", "1"}, {"4", "17", "3", "31"}, 0, 29},
        {{"4", "17", "4", "1"}, {"4", "10", "4", "1"}, -6, -7},
        {{"3", "64", "1", "1"}, {"5", "1", "5", "1"}, 0, 30},
        {{"4", "1", "1", "1"}, {"5", "1", "5", "1"}, 0, 30},   // 1989-01 lies in 平成 by month
        {{"3", "70", "1", "1"}, {"5", "1", "5", "1"}, -3, 0},  // 1995 is past 昭和
        {{"1", "1", "1", "1"}, {"5", "1", "5", "1"}, 0, 151},  // the calendar's 明治 starts 1868-01
        {{"3", "50", "13", "1"}, {"4", "17", "4", "1"}, -3, 0},
        {{"3", "50", "4", "1"}, {"4", "17", "0", "1"}, -3, 0},
        {{"9", "50", "4", "1"}, {"4", "17", "4", "1"}, -1, 0},
        {{"3", "50", "4", "1"}, {"6", "1", "4", "1"}, -1, 0},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.birth[0] + "." + c.birth[1] + "." + c.birth[2] + " to " + c.reference[0] +
                     "." + c.reference[1] + "." + c.reference[2]);
        const std::string birth = era(c.birth);
        const std::string reference = era(c.reference);
        int32_t age = kUntouched;
        EXPECT_EQ(BND_ConvToAge1(cal.rows, cal.data(), birth.data(), reference.data(), &age),
                  c.status);
        EXPECT_EQ(age, c.age);
    }
}

TEST(ConvToAge1, EmptyCalendarIsRefused) {
    const Calendar cal = modernCalendar();
    const std::string birth = eraDate("3", "50", "4", "1");
    const std::string reference = eraDate("4", "17", "4", "1");
    int32_t age = kUntouched;
    // The row pointer is valid but the count is 0, so no row is searched and neither era is found.
    EXPECT_EQ(BND_ConvToAge1(0, cal.data(), birth.data(), reference.data(), &age), -1);
    EXPECT_EQ(age, 0);
}

}  // namespace
