#include <string>

#include "CheckFixture.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/EraDates.h"

namespace checkstest {
namespace {

using namespace ostrand;

class CheckPredicates : public CheckFixture {};

TEST_F(CheckPredicates, CodesMatchTheirKindExactly) {
    setCodes("sex 1 2\nother 9\ns_work_kbn2 1\n");
    EXPECT_TRUE(tz_ChkCodeSex("1"));
    EXPECT_FALSE(tz_ChkCodeSex(" 1"));
    EXPECT_FALSE(tz_ChkCodeSex("01"));
    EXPECT_FALSE(tz_ChkCodeSex(""));
    EXPECT_FALSE(tz_ChkCodeSex("9"));
    // An item left empty is blank or a single NUL, and no code.
    EXPECT_TRUE(isBlankOrNul("  "));
    EXPECT_TRUE(isBlankOrNul(std::string(1, '\0')));
    EXPECT_FALSE(isBlankOrNul("1"));
    EXPECT_FALSE(isCodeOfKind(codekind::WorkKind, "  "));
    EXPECT_TRUE(isCodeOfKind(codekind::WorkKind, "1"));
    setCodes("");
    EXPECT_FALSE(tz_ChkCodeSex("1"));
}

TEST_F(CheckPredicates, EraYearMonthsFollowTheEraBoundsAndTheSurveyYear) {
    struct Case {
        const char* nengo;
        const char* nendo;
        const char* era;
        const char* year;
        const char* month;
        bool valid;
    } cases[] = {
        {"5", "03", "3", "64", "01", true},  {"5", "03", "3", "64", "02", false},
        {"5", "03", "3", "01", "12", true},  {"5", "03", "3", "01", "11", false},
        {"5", "03", "1", "45", "07", true},  {"5", "03", "1", "45", "08", false},
        {"5", "03", "1", "01", "08", false}, {"5", "03", "1", "01", "09", true},
        {"5", "03", "2", "01", "06", false}, {"5", "03", "2", "01", "07", true},
        {"5", "03", "4", "31", "05", false}, {"5", "03", "4", "32", "01", false},
        {"5", "03", "5", "03", "09", true},  {"5", "03", "5", "03", "10", false},
        {"5", "03", "5", "04", "01", false}, {"5", "03", "5", "01", "04", false},
        {"5", "03", "5", "01", "05", true},  {"5", "03", "5", "01", "12", true},
        {"5", "01", "5", "01", "10", false}, {"4", "20", "4", "20", "09", true},
        {"4", "20", "4", "20", "10", false}, {"4", "20", "4", "19", "12", true},
        {"5", "03", "6", "01", "01", false}, {"5", "03", "3", "ab", "01", false},
        {"5", "03", "3", "40", "xx", false}, {"5", "03", "3", "40", "13", false},
    };
    for (const Case& c : cases) {
        state().Settings.set("VAL_NENGO", c.nengo);
        state().Settings.set("VAL_NENDO", c.nendo);
        EXPECT_EQ(tz_ChkWarekiYM(c.era, c.year, c.month), c.valid)
            << c.nengo << c.nendo << ": " << c.era << ' ' << c.year << ' ' << c.month;
    }
    EXPECT_FALSE(tz_ChkWarekiYM2("2", "05", "05"));
    EXPECT_TRUE(tz_ChkWarekiYM2("3", "40", "06"));
}

TEST_F(CheckPredicates, DecimalPointsAreFoundByCharacterNotByByte) {
    EXPECT_FALSE(tz_ChkDot("1.5"));
    EXPECT_FALSE(
        tz_ChkDot("1\x81\x44"
                  "5"));  // １．５
    EXPECT_TRUE(tz_ChkDot("15"));
    EXPECT_TRUE(tz_ChkDot(""));
    EXPECT_TRUE(
        tz_ChkDot("\x83\x81"
                  "D"));  // a double-byte character ending in 81, then D
}

TEST_F(CheckPredicates, ValuesAndAges) {
    EXPECT_EQ(tz_ValNum(" 12 "), 12);
    EXPECT_EQ(tz_ValNum("-3.5"), -3.5);
    EXPECT_EQ(tz_ValNum("abc"), 0);
    EXPECT_EQ(tz_ValNum(""), 0);

    std::string age;
    EXPECT_TRUE(tz_GetAge("3260101", "5081030", age));
    EXPECT_EQ(age, "75");
    EXPECT_TRUE(tz_GetAge("32611", "5081030", age));  // the month after: still 74
    EXPECT_EQ(age, "74");
    EXPECT_TRUE(tz_GetAge("3261001", "5081030", age));  // grows in the birth month
    EXPECT_EQ(age, "75");
    EXPECT_TRUE(tz_GetAge("3501301", "5081030", age));
    EXPECT_EQ(age, "?");
    EXPECT_FALSE(tz_GetAge("3 0101", "5081030", age));
    EXPECT_EQ(age, "?");
    EXPECT_EQ(surveyEraYear2(), "08");
    state().Settings.set("VAL_NENDO", "8");
    EXPECT_EQ(surveyEraYear2(), "08");
}

}  // namespace
}  // namespace checkstest
