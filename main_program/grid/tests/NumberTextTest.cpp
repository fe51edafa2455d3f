/*
 * Checks the grid's number texts in both directions through tables of cases: reading text into
 * whole units of 1/10000, and writing units back with rounding and separators. The last test
 * covers turning full-width digits and signs into ASCII.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

namespace grid {
namespace {

TEST(NumberText, ReadsNumbersAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> units;
    };
    // "1,234" is 1234 x 10000 = 12340000 units. A fifth decimal has no unit to stand for it and is
    // refused, and 17 nines times 10000 would not fit in 64 bits.
    const Case cases[] = {
        {"1,234", 12340000},
        {" -12.5 ", -125000},
        {"+7", 70000},
        {"0.0001", 1},
        {"999,999,999,999", 9999999999990000},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.23456", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999999999", std::nullopt},
        {"１２", std::nullopt},  // full-width digits are not numbers here
    };
    for (const Case& c : cases) {
        const auto parsed = number::parse(QString::fromUtf8(c.text));
        // ASSERT leaves the test on a mismatch, so the dereference of c.units below is reached
        // only when both sides hold a value.
        ASSERT_EQ(parsed.has_value(), c.units.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->units, *c.units) << c.text;
        }
    }
}

TEST(NumberText, FormatsWithSeparatorsAndRounding) {
    struct Case {
        std::int64_t units;
        int decimals;
        bool separator;
        const char* text;
    };
    // Halves round away from zero: 15000 units are 1.5 and give "2", -15000 gives "-2". A negative
    // value that rounds to zero, -4000 or -0.4, loses its sign.
    const Case cases[] = {
        {12345670000, 0, true, "1,234,567"},
        {12345670000, 0, false, "1234567"},
        {-10000000, 0, true, "-1,000"},
        {0, 0, true, "0"},
        {15000, 0, true, "2"},
        {-15000, 0, true, "-2"},
        {-4000, 0, true, "0"},
        {12345, 2, true, "1.23"},
        {9999999999990000, 0, true, "999,999,999,999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(number::format(c.units, c.decimals, c.separator), QString::fromUtf8(c.text))
            << c.units;
    EXPECT_EQ(number::plain(-125000), "-12.5");
    EXPECT_EQ(number::plain(12340000), "1234");
}

TEST(NumberText, FullWidthDigitsAndSignsBecomeAscii) {
    EXPECT_EQ(number::asciiForms(QString::fromUtf8("＋０１９，－．")), QStringLiteral("+019,-."));
    // Only digits and number signs: a slash, a long vowel mark and kana stay.
    EXPECT_EQ(number::asciiForms(QString::fromUtf8("１／ーア")), QString::fromUtf8("1／ーア"));
}

}  // namespace
}  // namespace grid
