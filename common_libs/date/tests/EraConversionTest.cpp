/*
 * Checks both era conversions against tables of literal dates. A row's strings are packed into an
 * input record, the output record is filled with guard bytes, and the call gets a calendar as a
 * row count plus its data. The status is compared first: on success the output fields are read
 * back, otherwise the whole record must still hold the guard.
 */
#include <gtest/gtest.h>

#include <string>

#include "Brn_Date.h"
#include "DateRecords.h"

namespace {

using namespace datetest;
using testsupport::sj;

// The date parts are the exact characters put into the record. The last three fields are compared
// only when status is 0.
struct ToEraCase {
    std::string year, month, day;
    int32_t status;
    std::string era, eraYear;
    std::u8string text;
};

// Around every era boundary of the calendar, and the checks of the western date.
TEST(YearToEra, ConvertsByTheCalendarRowThatHoldsTheDate) {
    const Calendar cal = modernCalendar();
    // An era year is the western year less the year before the era began: July 29, 1912 gives 1912
    // - 1867 = 45, and a day later 1912 - 1911 = 1. In these rows -2 marks a stray character in a
    // field and -1 the other refusals.
    const ToEraCase cases[] = {
        {"1868", "1", "1", 0, "1", "1", u8"明治1年1月1日"},
        {"1912", "7", "29", 0, "1", "45", u8"明治45年7月29日"},
        {"1912", "7", "30", 0, "2", "1", u8"大正1年7月30日"},
        {"1926", "12", "24", 0, "2", "15", u8"大正15年12月24日"},
        {"1926", "12", "25", 0, "3", "1", u8"昭和1年12月25日"},
        {"1989", "1", "7", 0, "3", "64", u8"昭和64年1月7日"},
        {"1989", "1", "8", 0, "4", "1", u8"平成1年1月8日"},
        {"2019", "4", "30", 0, "4", "31", u8"平成31年4月30日"},
        {"2019", "5", "1", 0, "5", "1", u8"令和1年5月1日"},
        {"2005", "04", "01", 0, "4", "17", u8"平成17年4月1日"},
        {"1900", "2", "29", 0, "1", "33", u8"明治33年2月29日"},  // every fourth year leaps
        {"1867", "12", "31", -1, "", "", u8""},
        {"2005", "13", "1", -1, "", "", u8""},
        {"2005", "0", "1", -1, "", "", u8""},
        {"2005", "4", "31", -1, "", "", u8""},
        {"2001", "2", "29", -1, "", "", u8""},
        {"20x5", "4", "1", -2, "", "", u8""},
        {"2005", "4.", "1", -2, "", "", u8""},
        {"2005", "4", "123", -1, "", "", u8""},  // fills its slot: no terminator
        {"12345", "4", "1", -1, "", "", u8""},
    };
    for (const ToEraCase& c : cases) {
        SCOPED_TRACE(c.year + "-" + c.month + "-" + c.day);
        const std::string western = westernDate(c.year, c.month, c.day);
        std::string era(EraDateRecord::Size, kGuard);
        ASSERT_EQ(BND_YearToEra_normal(cal.rows, cal.data(), western.data(), era.data()), c.status);
        if (c.status != 0) {
            EXPECT_EQ(era, std::string(EraDateRecord::Size, kGuard));
            continue;
        }
        EXPECT_EQ(text(era, EraDateRecord::Era), c.era);
        EXPECT_EQ(text(era, EraDateRecord::Year), c.eraYear);
        EXPECT_EQ(text(era, EraDateRecord::Month), c.month);  // copied as written
        EXPECT_EQ(text(era, EraDateRecord::Day), c.day);
        EXPECT_EQ(text(era, EraDateRecord::Text), sj(c.text));
        // Even a successful call leaves the five reserved bytes at the end of the record
        // unwritten.
        EXPECT_EQ(era.substr(EraDateRecord::Reserved.offset), std::string(5, kGuard));
    }
}

// A failing conversion leaves every byte of the era record as it was, the era
// digit included, and never puts three digits into the two-digit year slot.
TEST(YearToEra, WritesNothingWhenTheCalendarRowCannotServe) {
    struct RowCase {
        const char* name;
        Era row;
        std::string year;
        int32_t status;
    };
    // A row's last value is its base year. 1968 - 1867 = 101 needs three digits, 1966 - 1867 = 99
    // still fits, and 1987 - 1988 = -1 is negative. In the last case 1867 - 1799 = 68 would fit,
    // so the refusal comes from the western date's lower limit of 1868.
    const RowCase cases[] = {
        {"era year 101", {1, "1", u8"明治", "M", "18680101", "99991231", "1867"}, "1968", -1},
        {"era year 99", {1, "1", u8"明治", "M", "18680101", "99991231", "1867"}, "1966", 0},
        {"negative era year", {4, "4", u8"平成", "H", "18680101", "99991231", "1988"}, "1987", -1},
        {"base year unreadable",
         {4, "4", u8"平成", "H", "18680101", "99991231", "19x8"},
         "2005",
         -2},
        {"two-character era code",
         {4, "14", u8"平成", "H", "18680101", "99991231", "1988"},
         "2005",
         -2},
        {"year before 1868", {1, "1", u8"明治", "M", "18000101", "99991231", "1799"}, "1867", -1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Calendar cal = calendar({c.row});
        const std::string western = westernDate(c.year, "1", "1");
        std::string era(EraDateRecord::Size, kGuard);
        EXPECT_EQ(BND_YearToEra_normal(cal.rows, cal.data(), western.data(), era.data()), c.status);
        if (c.status != 0) {
            EXPECT_EQ(era, std::string(EraDateRecord::Size, kGuard));
        }
    }
}

TEST(YearToEra, NoRowHoldsTheDate) {
    const Calendar cal = calendar({kMeiji, kTaisho});
    const std::string western = westernDate("2005", "4", "1");
    std::string era(EraDateRecord::Size, kGuard);
    EXPECT_EQ(BND_YearToEra_normal(cal.rows, cal.data(), western.data(), era.data()), -1);
    // A row count of 0 and a null calendar give the same -1 as a calendar without a match. The
    // three calls share one output record, so the guard check after them covers them all.
    EXPECT_EQ(BND_YearToEra_normal(0, cal.data(), western.data(), era.data()), -1);
    EXPECT_EQ(BND_YearToEra_normal(2, nullptr, western.data(), era.data()), -1);
    EXPECT_EQ(era, std::string(EraDateRecord::Size, kGuard));
}

struct ToWesternCase {
    std::string era, year, month, day;
    int32_t status;
    std::string westernYear;
    std::u8string text;
};

// Where a row breaks two rules, its status tells which check runs first: era 3, year 64, month 13
// gives -2 for the era's range, not -3 for the month, and era 9 with year "x" gives -2 for the
// unreadable field, not -1 for the unknown era.
TEST(EraToYear, ChecksTheBuiltInEraThenTheDateThenTheCalendar) {
    const Calendar cal = modernCalendar();
    // Year 16 of era 4 is 16 + 1988 = 2004, a leap year, so February 29 passes there and fails
    // with -4 in year 17. The built-in era 2 accepts July 31, 1912 but refuses July 30, which
    // YearToEra converts to era 2.
    const ToWesternCase cases[] = {
        {"4", "17", "04", "01", 0, "2005", u8"2005年4月1日"},
        {"4", "1", "1", "8", 0, "1989", u8"1989年1月8日"},
        {"3", "64", "1", "7", 0, "1989", u8"1989年1月7日"},
        {"2", "1", "7", "31", 0, "1912", u8"1912年7月31日"},
        {"4", "16", "2", "29", 0, "2004", u8"2004年2月29日"},
        {"4", "31", "5", "1", 0, "2019", u8"2019年5月1日"},  // the calendar's 令和 row holds it
        {"4", "1", "1", "7", -2, "", u8""},
        {"3", "64", "1", "8", -2, "", u8""},
        {"2", "1", "7", "30", -2, "", u8""},
        {"1", "1", "1", "1", -2, "", u8""},
        {"5", "1", "5", "1", -1, "", u8""},  // 令和 is no built-in era
        {"", "1", "5", "1", -1, "", u8""},
        {"4", "17", "13", "1", -3, "", u8""},
        {"3", "64", "13", "1", -2, "", u8""},  // past the era's end before the month is seen
        {"4", "17", "0", "1", -3, "", u8""},
        {"4", "17", "2", "30", -4, "", u8""},
        {"4", "17", "2", "29", -4, "", u8""},
        {"4", "17", "4", "0", -4, "", u8""},
        {"4", "1x", "4", "1", -2, "", u8""},
        {"4", "17", "123", "1", -2, "", u8""},  // fills its slot: no terminator
        {"9", "x", "4", "1", -2, "", u8""},     // fields are read before the era
    };
    for (const ToWesternCase& c : cases) {
        SCOPED_TRACE(c.era + " " + c.year + "." + c.month + "." + c.day);
        const std::string era = eraDate(c.era, c.year, c.month, c.day);
        std::string western(WesternDateRecord::Size, kGuard);
        ASSERT_EQ(BND_EraToYear_normal(cal.rows, cal.data(), era.data(), western.data()), c.status);
        if (c.status != 0) {
            EXPECT_EQ(western, std::string(WesternDateRecord::Size, kGuard));
            continue;
        }
        EXPECT_EQ(text(western, WesternDateRecord::Year), c.westernYear);
        // stoi drops leading zeros: "04" comes back as "4", while the other direction keeps "04"
        // in its month field.
        EXPECT_EQ(text(western, WesternDateRecord::Month), std::to_string(std::stoi(c.month)));
        EXPECT_EQ(text(western, WesternDateRecord::Day), std::to_string(std::stoi(c.day)));
        EXPECT_EQ(text(western, WesternDateRecord::Text), sj(c.text));
        EXPECT_EQ(western.substr(WesternDateRecord::Reserved.offset), std::string(5, kGuard));
    }
}

TEST(EraToYear, DateMustAlsoLieInTheCallersCalendar) {
    const Calendar upToHeisei = calendar({kMeiji, kTaisho, kShowa, kHeisei});
    // This is 31 + 1988 = 2019, May 1. It passes the built-in check of era 4, but no row of a
    // calendar that ends with Heisei holds it.
    const std::string era = eraDate("4", "31", "5", "1");
    std::string western(WesternDateRecord::Size, kGuard);
    EXPECT_EQ(BND_EraToYear_normal(upToHeisei.rows, upToHeisei.data(), era.data(), western.data()),
              -2);
    // An empty calendar gives -2 here, where the other direction gives -1.
    EXPECT_EQ(BND_EraToYear_normal(0, upToHeisei.data(), era.data(), western.data()), -2);
    EXPECT_EQ(western, std::string(WesternDateRecord::Size, kGuard));
}

}  // namespace
