// The filling conventions: "#,##0", names from fixed fields, mark sets.
#include <gtest/gtest.h>

#include "TestLayout.h"
#include "printing/FillHelpers.h"
#include "report_control/ReportControl.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace ostrand::test {
namespace {

using testsupport::sj;

// A number may have blanks around it, a sign and leading zeros; it is rounded to a whole and
// grouped in threes. A minus sign goes when rounding leaves zero, as -0.4 shows. The 24-digit case
// is beyond a 64-bit integer and the exact digits of a double, so the value must not pass through
// either.
TEST(FillHelpers, ThousandsFormat) {
    const struct {
        const char* field;
        const char* shown;
    } cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"  1234567  ", "1,234,567"},
        {"-1234567", "-1,234,567"},
        {"+42", "42"},
        {"000123", "123"},
        {"2.5", "3"},  // halves away from zero
        {"-2.5", "-3"},
        {"2.49", "2"},
        {"999.5", "1,000"},
        {"-0.4", "0"},
        {".5", "1"},
        {"123456789012345678901234", "123,456,789,012,345,678,901,234"},
        {"", ""},  // no number: shown unchanged
        {"   ", "   "},
        {"12a", "12a"},
        {"1,234", "1,234"},
        {"-", "-"},
        {"1.2.3", "1.2.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatThousands(c.field).toStdString(), c.shown) << '"' << c.field << '"';
}

// Only half-width blanks at the ends go: the full-width space after 区 stays. fieldText trims
// nothing.
TEST(FillHelpers, NamesAreDecodedAndTrimmedOfBlanks) {
    EXPECT_EQ(trimmedName(sj(u8"  千代田区　  ")), QStringLiteral("千代田区　"));
    EXPECT_EQ(fieldText(sj(u8" ｶﾅ表 ")), QStringLiteral(" ｶﾅ表 "));
}

TEST(FillHelpers, MarkShowsTheOneDigitOfTheSet) {
    testsupport::TempDir dir;
    {
        report_control::testing::TestLayout layout(u"marks");
        for (const char16_t* name : {u"SEX1", u"SEX2", u"SEX3"})
            layout.circle(nullptr, name, {1000, 1000, 2000, 2000});
        layout.save(dir / "marks.wr");
    }
    report_control::ReportControl control;
    auto report = control.loadReport((dir / "marks.wr").string());
    report_control::ReportLayer layer = report->layer(1);
    // One digit per mark, 1 for visible: 010 means that SEX2 alone shows.
    const auto shown = [&] {
        std::string s;
        for (const char* name : {"SEX1", "SEX2", "SEX3"})
            s += layer.object(QString::fromLatin1(name)).layoutObject().visible() ? '1' : '0';
        return s;
    };
    const struct {
        const char* value;
        // A blank before the digit is ignored. 12 shows no mark although it is part of the set
        // 123, since the value must be a single digit.
        const char* shown;
    } cases[] = {{"2", "010"}, {" 3", "001"}, {"4", "000"}, {" ", "000"}, {"12", "000"}};
    // The same report serves every case, so each call must also hide the mark the last one showed.
    for (const auto& c : cases) {
        showMark(layer, QStringLiteral("SEX"), "123", c.value);
        EXPECT_EQ(shown(), c.shown) << c.value;
    }
}

}  // namespace
}  // namespace ostrand::test
