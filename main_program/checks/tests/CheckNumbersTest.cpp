#include <gtest/gtest.h>

#include "ostrand/CheckNumbers.h"
#include "ostrand/RuntimeError.h"

namespace {

using namespace ostrand;

TEST(CheckNumbers, OneGrammarForEveryRule) {
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {
        {"12", true},    {"  12  ", true}, {"-3.5", true},  {"+7", true},     {"5.", true},
        {".5", true},    {"0", true},      {"", false},     {"   ", false},   {"-", false},
        {".", false},    {"1.2.3", false}, {"1e3", false},  {"1,000", false}, {"- 5", false},
        {"１２", false}, {"12a", false},   {"\t12", false}, {"0x10", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isNumericText(c.text), c.numeric) << '"' << c.text << '"';
}

TEST(CheckNumbers, ValuesAreExactWithFourDecimalsRoundedHalfToEven) {
    EXPECT_EQ(numericValue(" 12 ").units(), 120000);
    EXPECT_EQ(numericValue("-3.5").units(), -35000);
    EXPECT_EQ(numericValue("0.00005").units(), 0);
    EXPECT_EQ(numericValue("0.00015").units(), 2);
    EXPECT_EQ(numericValue("0.000051").units(), 1);
    EXPECT_EQ(numericValue("-0.00015").units(), -2);
    EXPECT_EQ(numericValue("999999999999").text(), "999999999999");
    EXPECT_EQ(numericValue("1.2500").text(), "1.25");
}

TEST(CheckNumbers, ConversionsRaiseTheRuntimeErrorsOfTheRule) {
    const auto number = [](auto f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { numericValue(""); }), rterr::TypeMismatch);
    EXPECT_EQ(number([] { toInt32("abc"); }), rterr::TypeMismatch);
    EXPECT_EQ(number([] { numericValue("99999999999999999999"); }), rterr::Overflow);
    EXPECT_EQ(number([] { toInt32("2147483648"); }), rterr::Overflow);
    EXPECT_EQ(number([] { Fixed4::fromUnits(INT64_MAX) + Fixed4::fromUnits(1); }), rterr::Overflow);
}

TEST(CheckNumbers, IntegersRoundHalfToEven) {
    EXPECT_EQ(toInt32("2.5"), 2);
    EXPECT_EQ(toInt32("3.5"), 4);
    EXPECT_EQ(toInt32("-2.5"), -2);
    EXPECT_EQ(toInt32("2.5001"), 3);
    EXPECT_EQ(toInt32(" 75 "), 75);
}

TEST(CheckNumbers, DoublesAreTheNearestToTheDecimal) {
    EXPECT_EQ(numericDouble("0.1"), 0.1);
    EXPECT_EQ(numericDouble("-.5"), -0.5);
    EXPECT_EQ(numericDouble("abc"), std::nullopt);
    EXPECT_EQ(numericValue("0.1").toDouble(), 0.1);
    EXPECT_EQ(numericValue("999999999999.9999").toDouble(), 999999999999.9999);
}

// A text read once answers as the functions that take the text each time.
TEST(CheckNumbers, AReadingAnswersAsTheText) {
    const auto error = [](auto f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    for (const char* text :
         {"", "   ", " 12 ", "-3.5", "0.00015", "1.2.3", "abc", "\t1", "99999999999999999999",
          "-922337203685477.5808", "00000000000000000001"}) {
        const NumberReading reading = readNumber(text);
        EXPECT_EQ(reading.blank,
                  std::string_view(text).find_first_not_of(' ') == std::string_view::npos)
            << text;
        EXPECT_EQ(reading.numeric, isNumericText(text)) << text;
        EXPECT_EQ(error([&] { reading.numericValue(); }), error([&] { numericValue(text); }))
            << text;
        EXPECT_EQ(error([&] { reading.valueOrZero(); }),
                  error([&] { parseNumericText(text).value_or(Fixed4{}); }))
            << text;
        if (error([&] { reading.valueOrZero(); }) == 0) {
            EXPECT_EQ(reading.valueOrZero(), parseNumericText(text).value_or(Fixed4{})) << text;
        }
    }
}

}  // namespace
