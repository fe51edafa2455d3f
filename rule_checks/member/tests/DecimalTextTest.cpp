/*
 * Checks decimalValue on blanks, signs, exponents, trailing text and input without a number, then
 * again under a locale whose decimal point is a comma. The fixture changes the numeric locale and
 * perhaps LOCPATH for the whole process, so it records both first and puts them back after the
 * test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "DecimalText.h"
#include "testsupport/TempDir.h"

namespace {

TEST(DecimalText, ReadsThePlainDecimalForm) {
    using member::decimalValue;
    EXPECT_EQ(decimalValue("  1234"), 1234);
    EXPECT_EQ(decimalValue("-45"), -45);
    EXPECT_EQ(decimalValue("+.5"), 0.5);
    // Reading stops at the first character that cannot continue the number; text that does not
    // start with a number gives 0.
    EXPECT_EQ(decimalValue("12.5x"), 12.5);
    EXPECT_EQ(decimalValue(" -3e2 "), -300);
    EXPECT_EQ(decimalValue(""), 0);
    EXPECT_EQ(decimalValue("   "), 0);
    EXPECT_EQ(decimalValue("abc"), 0);
    EXPECT_EQ(decimalValue("-"), 0);
    EXPECT_EQ(decimalValue("inf"), 0);
}

// A locale whose decimal point is a comma, for the time of a test: one
// installed, or else one made with localedef into a temporary folder that
// LOCPATH names, which needs no root. Only a machine without localedef
// cannot make one.
class CommaDecimalLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // A later setlocale call may overwrite the returned text, so it is copied before the
        // locale changes.
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        savedNumeric_ = numeric != nullptr ? numeric : "C";
        if (const char* path = std::getenv("LOCPATH")) savedLocPath_ = path;
        if (std::setlocale(LC_NUMERIC, kLocale) != nullptr && isCommaDecimal()) return;
        if (std::system("command -v localedef >/dev/null 2>&1") != 0)
            GTEST_SKIP()
                << "localedef is not installed: no locale with a decimal comma can be made";
        const std::string make =
            "localedef -c -i de_DE -f UTF-8 '" + (made_ / kLocale).string() + "' >/dev/null 2>&1";
        // The status only goes into the failure message; whether setlocale then accepts the locale
        // decides.
        const int status = std::system(make.c_str());
        ::setenv("LOCPATH", made_.str().c_str(), 1);
        ASSERT_NE(std::setlocale(LC_NUMERIC, kLocale), nullptr)
            << "localedef could not make " << kLocale << " (status " << status
            << "; its sources come with the locales package)";
        ASSERT_TRUE(isCommaDecimal());
    }

    // GoogleTest calls this even when SetUp skipped or failed, so the saved values must be set
    // before the first exit there.
    void TearDown() override {
        std::setlocale(LC_NUMERIC, savedNumeric_.c_str());
        if (savedLocPath_)
            ::setenv("LOCPATH", savedLocPath_->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }

  private:
    static constexpr const char* kLocale = "de_DE.UTF-8";
    static bool isCommaDecimal() { return std::string(std::localeconv()->decimal_point) == ","; }

    testsupport::TempDir made_;
    std::string savedNumeric_;
    std::optional<std::string> savedLocPath_;
};

TEST_F(CommaDecimalLocale, ReadingDoesNotDependOnTheLocale) {
    EXPECT_EQ(member::decimalValue("12.5"), 12.5);
    // The comma ends the number, while a reader that followed the locale would give 12.5.
    EXPECT_EQ(member::decimalValue("12,5"), 12);
}

}  // namespace
