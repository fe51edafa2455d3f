/*
 * Checks the date texts that BND_YearForm and BND_EraForm write into a record in place. Each case
 * builds a record whose unused bytes hold guard values, keeps a copy, formats the record and
 * compares. After a failure the whole record must equal the copy; after a success the text must
 * match and the reserved bytes must still hold the guard.
 */
#include <gtest/gtest.h>

#include <string>

#include "Brn_Date.h"
#include "DateRecords.h"

namespace {

using namespace datetest;
using testsupport::sj;

struct YearFormCase {
    int32_t form;
    std::string year, month, day;
    int32_t status;
    std::string text;
};

TEST(YearForm, DashesOrSlashesWithZeroPadding) {
    // The year 2100 row passes because leap years here are those divisible by 4. A day of "123" is
    // as long as its three-byte slot and gives -1, while "x" fits but is no number and gives -2.
    const YearFormCase cases[] = {
        {1, "2005", "4", "1", 0, "2005-04-01"},
        {2, "2005", "4", "1", 0, "2005/04/01"},
        {1, "5", "12", "31", 0, "0005-12-31"},  // the year is not range-checked
        {1, "2100", "2", "29", 0, "2100-02-29"},
        {1, "2001", "2", "29", -1, ""},
        {1, "2005", "13", "1", -1, ""},
        {1, "2005", "6", "31", -1, ""},
        {3, "2005", "4", "1", -1, ""},
        {0, "2005", "4", "1", -1, ""},
        {1, "2005", "x", "1", -2, ""},
        {1, "2005", "4", "123", -1, ""},  // fills its slot: no terminator
    };
    for (const YearFormCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "form " << c.form << " " << c.year << "-" << c.month << "-" << c.day);
        std::string western = westernDate(c.year, c.month, c.day);
        const std::string before = western;
        // A wrong status ends the whole test here, since the checks below depend on which outcome
        // was expected.
        ASSERT_EQ(BND_YearForm(c.form, western.data()), c.status);
        if (c.status != 0) {
            EXPECT_EQ(western, before);
            continue;
        }
        EXPECT_EQ(text(western, WesternDateRecord::Text), c.text);
        // The year, month and day slots ahead of the text must come through unchanged.
        EXPECT_EQ(western.substr(0, WesternDateRecord::Text.offset),
                  before.substr(0, WesternDateRecord::Text.offset));
        EXPECT_EQ(western.substr(WesternDateRecord::Reserved.offset), std::string(5, kGuard));
    }
}

// The expected text is UTF-8 and goes through sj before it is compared with the record's bytes.
struct EraFormCase {
    int32_t form;
    std::string era, year, month, day;
    int32_t status;
    std::u8string text;
};

TEST(EraForm, FourFormsOfTheBuiltInEras) {
    // No calendar is passed, so the built-in ranges decide: era 2 year 1 month 7 day 30 is
    // 19120730, a day before that era's first day 19120731, and is refused. Era 1 year 33 is 1900,
    // which divides by 4, so 29 February passes.
    const EraFormCase cases[] = {
        {1, "4", "17", "4", "1", 0, u8"平成17年04月01日"},
        {2, "4", "17", "4", "1", 0, u8"H17.04.01"},
        {3, "4", "17", "4", "1", 0, u8"平成17年04月"},
        {4, "4", "17", "4", "1", 0, u8"平成17年度 17年04月"},
        {4, "4", "17", "3", "1", 0, u8"平成16年度 17年03月"},
        {4, "4", "1", "2", "1", 0, u8"平成00年度 01年02月"},
        {2, "3", "64", "1", "7", 0, u8"S64.01.07"},
        {2, "1", "45", "7", "30", 0, u8"M45.07.30"},
        {1, "2", "1", "7", "31", 0, u8"大正01年07月31日"},
        {1, "1", "33", "2", "29", 0, u8"明治33年02月29日"},
        {5, "4", "17", "4", "1", -1, u8""},
        {0, "4", "17", "4", "1", -1, u8""},
        {1, "5", "1", "5", "1", -1, u8""},
        {1, "4", "1", "1", "7", -1, u8""},
        {2, "2", "1", "7", "30", -1, u8""},
        {3, "4", "17", "2", "30", -1, u8""},  // the day is checked in every form
        {1, "4", "17", "13", "1", -1, u8""},
        {1, "4", "x", "4", "1", -2, u8""},
        {1, "4", "17", "4", "123", -1, u8""},  // fills its slot: no terminator
    };
    for (const EraFormCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " era " << c.era << " " << c.year
                                        << "." << c.month << "." << c.day);
        std::string era = eraDate(c.era, c.year, c.month, c.day);
        const std::string before = era;
        ASSERT_EQ(BND_EraForm(c.form, 0, 0, era.data()), c.status);
        if (c.status != 0) {
            // Comparing the full record also shows a text that was partly written before the
            // failure.
            EXPECT_EQ(era, before);
            continue;
        }
        EXPECT_EQ(text(era, EraDateRecord::Text), sj(c.text));
        EXPECT_EQ(era.substr(EraDateRecord::Reserved.offset), std::string(5, kGuard));
    }
}

}  // namespace
