#include <gtest/gtest.h>

#include <clocale>

#include "DecimalText.h"

namespace {

TEST(DecimalText, ReadsThePlainDecimalForm) {
    using member::decimalValue;
    EXPECT_EQ(decimalValue("  1234"), 1234);
    EXPECT_EQ(decimalValue("-45"), -45);
    EXPECT_EQ(decimalValue("+.5"), 0.5);
    EXPECT_EQ(decimalValue("12.5x"), 12.5);
    EXPECT_EQ(decimalValue(" -3e2 "), -300);
    EXPECT_EQ(decimalValue(""), 0);
    EXPECT_EQ(decimalValue("   "), 0);
    EXPECT_EQ(decimalValue("abc"), 0);
    EXPECT_EQ(decimalValue("-"), 0);
    EXPECT_EQ(decimalValue("inf"), 0);
}

TEST(DecimalText, DoesNotDependOnTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(member::decimalValue("12.5"), 12.5);
    EXPECT_EQ(member::decimalValue("12,5"), 12);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
