/*
 * Tests the member form through tz_DataCheck, which reads the shared record in state() (CurKumi,
 * CurKumiMember and CurKumiHousehold) and marks rows in ChkErrMsgTableKI. The fixture fills in a
 * clean family of thirteen; a test alters an entry or a field, runs check() and compares the fired
 * rows or a row's level. ownRows() drops the library's rows where a change may set those off as
 * well. Run-time errors are seen as a false result with one message box.
 */
#include <set>
#include <string>
#include <vector>

#include "CheckFixture.h"
#include "SurveyRecords.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/CheckResults.h"
#include "ostrand/CheckRows.h"
#include "ostrand/MemberChecks.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/Files.h"

namespace checkstest {
namespace {

using namespace ostrand;

// The member form through the driver: the member-form library with the
// program's row order of its keys, then the program's own member rules.
class MemberRules : public CheckFixture {
  protected:
    void SetUp() override {
        CheckFixture::SetUp();
        state().CurrentChosahyoKbn = "3";
        state().CurrentRecNo = "0000000001";
        setCleanRecord();
    }

    // A member of 45 with a wife of 43 and eleven children of 12: 13
    // persons, nothing to find.
    static void setCleanRecord() {
        ProgramState& s = state();
        // The blanks are part of the layout: fields are found by position, and the person count
        // takes the last two characters, from offset 143.
        s.CurKumi =
            "13301300012      480000           0   480000      150000           0   150000"
            "       96000           0    96000                                 13";
        s.CurKumiMember = "01356041";
        // Entry 0 is the wife and entries 1 to 11 are the children, which with the member makes
        // 13. An entry begins with the relationship and sex digits and ends with the birth month.
        s.CurKumiHousehold[0] = "1235807";
        for (std::size_t j = 1; j < s.CurKumiHousehold.size(); ++j)
            s.CurKumiHousehold[j] = j % 2 ? "2142605" : "2242605";
    }

    static void setKumi(rec::Field f, std::string_view value) {
        std::string& k = state().CurKumi;
        rec::putField(k.data(), k.size(), f, value);
    }

    // The rows the program's member rules own.
    static std::set<int> ownRows(const std::set<int>& rows) {
        std::set<int> own;
        for (int r : rows) {
            // Each of these seven blocks has one row for each of the entries 9 to 11: a bad
            // relationship in entry 10 gives row 33. Rows 65 to 76 below are the birth month of
            // all twelve entries, 65 + entry, so entry 3 gives 68 and entry 11 gives 76.
            const bool entryRule = (r >= 32 && r <= 34) || (r >= 47 && r <= 49) ||
                                   (r >= 60 && r <= 62) || (r >= 88 && r <= 90) ||
                                   (r >= 101 && r <= 103) || (r >= 114 && r <= 116) ||
                                   (r >= 127 && r <= 129);
            if (entryRule || (r >= 65 && r <= 76) || r == 35 || r >= 133) own.insert(r);
        }
        return own;
    }

    bool check(int32_t& count) {
        return tz_DataCheck("3", 1, tz_CheckReferenceDate(), count, state().LastRtn);
    }
    // Returns the library's rows too. An unexpected box is reported with its text but does not
    // stop the call, so the rows can still be compared.
    std::set<int> check() {
        int32_t count = 0;
        EXPECT_TRUE(check(count));
        for (const auto& b : msgbox::journal()) ADD_FAILURE() << b.text;
        return fired(state().ChkErrMsgTableKI);
    }
};

TEST_F(MemberRules, CleanRecordOfThirteenPersonsFiresNothing) {
    // Starting at -1 shows that the 0 expected below was written by the check.
    int32_t count = -1;
    EXPECT_TRUE(check(count));
    for (const auto& b : msgbox::journal()) ADD_FAILURE() << b.text;
    EXPECT_EQ(fired(state().ChkErrMsgTableKI), std::set<int>{});
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tz_GetChkLevel_KI(), "0");
    EXPECT_TRUE(msgbox::journal().empty());
}

TEST_F(MemberRules, EachRuleFiresOnItsMinimalChange) {
    // `entry` counts from 0. The member already has a wife, so a husband in entry 9 or 10 fires
    // row 35 together with row 60 or 61, while a second wife fires row 35 without a row of that
    // block. The two parents of 75 differ only in birth month: 09 fires row 89, the survey month
    // 10 does not.
    struct Case {
        const char* what;
        int entry;  // -1: the member
        const char* value;
        std::set<int> fired;
    } cases[] = {
        {"blank relationship", 9, " 142605", {32}},
        {"relationship 5", 10, "5142605", {33}},
        {"sex 3", 11, "2342605", {49}},
        {"second husband", 9, "1135604", {35, 60}},
        {"no birth month", 11, "2143013", {76}},
        {"no birth month in the library's part", 3, "2143013", {68}},
        {"parent of 101", 10, "3121401", {89}},
        {"parent of 75 born in another month", 10, "3132609", {89}},
        {"parent of 75 born in the survey month", 10, "3132610", {}},
        {"husband of 17", 10, "1142101", {35, 61, 102}},
        {"wife of 15", 10, "1242305", {35, 115}},
        {"child of 61", 11, "2134001", {129}},
        {"member's age unknown", -1, "01356131", {127, 128, 129}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.entry < 0)
            state().CurKumiMember = c.value;
        else
            state().CurKumiHousehold[static_cast<std::size_t>(c.entry)] = c.value;
        EXPECT_EQ(ownRows(check()), c.fired) << c.what;
    }
}

TEST_F(MemberRules, RecordWideRules) {
    setKumi(rec::member::kK41, "100");
    setKumi(rec::member::kK43, "100");
    // The set is not filtered here, so the library's rows must stay quiet as well.
    EXPECT_EQ(check(), std::set<int>{134});
    EXPECT_EQ(level(state().ChkErrMsgTableKI, 134), "2");

    SetUp();
    state().CurKumiMember = "01363011";
    state().CurKumiHousehold[0] = "1236305";
    EXPECT_EQ(check(), std::set<int>{135});

    SetUp();
    setKumi(rec::member::kK43, "1.5");
    check();
    EXPECT_EQ(level(state().ChkErrMsgTableKI, 133), "1");

    SetUp();
    // The full-width point takes two bytes in place of two digits, so the entry keeps its seven
    // characters.
    state().CurKumiHousehold[11] = "21" + testsupport::sj(u8"．") + "605";
    check();
    EXPECT_EQ(level(state().ChkErrMsgTableKI, 133), "1");
}

// The household-count marker belongs to the record the member screen has
// just read back: a reception re-check never inherits it.
TEST_F(MemberRules, HouseholdCountMarkerAppliesToTheScreensRecordOnly) {
    tz_SetKumiSetaiCntErr("2");
    EXPECT_EQ(check(), std::set<int>{136});
    EXPECT_EQ(check(), std::set<int>{});  // checked again without the screen

    tz_SetKumiSetaiCntErr("2");
    // This is still a child of 12 who breaks no rule, so row 136 could come only from the marker.
    state().CurKumiHousehold[11] = "2142606";  // another record is checked
    EXPECT_EQ(ownRows(check()), std::set<int>{});
}

TEST_F(MemberRules, HouseholdCountBoundsTheEntriesExamined) {
    // Ten persons are the member and entries 0 to 8, which puts the blank relationship of entry 9
    // just past the count.
    setKumi(rec::member::kPersonCount, "10");
    state().CurKumiHousehold[9] = " 143013";
    EXPECT_EQ(ownRows(check()), std::set<int>{});
    EXPECT_EQ(state().CurKumi.substr(143), "10");

    for (const char* count : {" 1", " 0"}) {
        SetUp();
        setKumi(rec::member::kPersonCount, count);
        EXPECT_EQ(level(state().ChkErrMsgTableKI, 35), "0");
        check();
        EXPECT_EQ(level(state().ChkErrMsgTableKI, 35), "0") << count;
    }
}

// USER_TYPE picks the severity digit by position: type 2 takes the second digit of "21" and gives
// level 1. The shorter "1" has no second digit, and the level is then 2.
TEST_F(MemberRules, LevelsFollowTheInstallationsSeverityDigit) {
    state().Settings.set("USER_TYPE", "2");
    state().CurKumiHousehold[11] = "2143013";
    ErrMsgRec& row = state().ChkErrMsgTableKI.rows[76];
    writeTerminated(row.head.severity, sizeof row.head.severity, "21");
    check();
    EXPECT_EQ(level(state().ChkErrMsgTableKI, 76), "1");
    writeTerminated(row.head.severity, sizeof row.head.severity, "1");
    check();
    EXPECT_EQ(level(state().ChkErrMsgTableKI, 76), "2");
}

TEST_F(MemberRules, RuntimeErrorsEndTheCheckInTheDriversReport) {
    const struct {
        const char* what;
        void (*change)();
    } cases[] = {
        {"blank household count", [] { setKumi(rec::member::kPersonCount, "  "); }},
        {"household count 14", [] { setKumi(rec::member::kPersonCount, "14"); }},
        {"relationship x", [] { state().CurKumiHousehold[9] = "x142605"; }},
        {"USER_TYPE not a number",
         [] {
             // Birth month 13 makes row 76 fire, a row whose level depends on USER_TYPE.
             state().CurKumiHousehold[11] = "2143013";
             state().Settings.set("USER_TYPE", "a");
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        c.change();
        int32_t count = 0;
        EXPECT_FALSE(check(count)) << c.what;
        // Stops the test when there is no box, since the next line reads the first one.
        ASSERT_EQ(msgbox::journal().size(), 1u) << c.what;
        EXPECT_NE(msgbox::journal()[0].text.find("tz_DataCheck"), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace checkstest
