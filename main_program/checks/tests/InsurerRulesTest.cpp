/*
 * Tests the insurer record's rules through tz_DataChk_HS, which reads the record in
 * state().CurHokensha and leaves levels and item codes in state().ChkErrMsgTableHS. The fixture
 * starts from a record that breaks no rule; a test overwrites a few items with set(), runs the
 * check and reads back the fired rows, their levels or their codes. Record and table are shared
 * global state, so a test with several cases calls SetUp() again before each one.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CheckFixture.h"
#include "SurveyRecords.h"
#include "ostrand/CheckResults.h"
#include "ostrand/CheckRows.h"
#include "ostrand/InsurerChecks.h"
#include "ostrand/RuntimeError.h"
#include "testsupport/Files.h"

namespace checkstest {
namespace {

using namespace ostrand;
using Items = std::map<std::string, std::string>;

class InsurerRules : public CheckFixture {
  protected:
    void SetUp() override {
        CheckFixture::SetUp();
        // The blank record comes first because set() writes items in place and needs the full body
        // length to be there.
        state().CurHokensha = std::string(rec::insurer::kBodySize, ' ');
        set(cleanItems());
    }

    // A municipality whose counts and incomes agree: classes of 10 (class 1
    // holds one retired person), incomes of 1000 thousand yen a person.
    static Items cleanItems() {
        Items items = {{"H01", "13"}, {"H02", "104"}, {"H03", "01"}};
        for (int n = 1; n <= 15; ++n) {
            const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
            items["K" + nn] = n == 1 ? "11" : "10";
            items["I" + nn] = "10";
            if (n <= 14) items["T" + nn] = n == 1 ? "1" : "0";
        }
        // The totals follow from the loop: K16 is 11 + 14 * 10 = 151, I16 is 15 * 10 = 150 and T16
        // is 1, so K16 = I16 + T16. H06 is 150000 + 1000 = 151000, or 1000 a person. A new class
        // value needs new totals here, or the clean record itself fires.
        items.insert({{"K16", "151"},
                      {"K17", "0"},
                      {"K18", "0"},
                      {"K19", "0"},
                      {"K20", "0"},
                      {"I16", "150"},
                      {"T16", "1"},
                      {"H04", "150000"},
                      {"H05", "1000"},
                      {"H06", "151000"},
                      {"H07", "50000"}});
        return items;
    }

    // Writes over the current record and leaves other items as they are, so a change list holds
    // only what differs. An unknown code fails the test and ends the call with the remaining items
    // unwritten.
    static void set(const Items& items) {
        std::string& record = state().CurHokensha;
        for (const auto& [code, value] : items) {
            const rec::Item* item = rec::findItem(rec::insurer::kItems, code);
            ASSERT_NE(item, nullptr) << code;
            // Right-justifies the value in its field; an empty value becomes all blanks, which is
            // how the tests clear an item. std::min keeps the unsigned subtraction from wrapping
            // when a value is longer than its field.
            const std::string right =
                std::string(
                    item->field.width - std::min<std::size_t>(value.size(), item->field.width),
                    ' ') +
                value;
            rec::putField(record.data(), record.size(), item->field, right);
        }
    }

    // The return value is dropped because warnings and errors both make it false; the callers
    // compare rows instead.
    std::set<int> check() {
        tz_DataChk_HS();
        return fired(state().ChkErrMsgTableHS);
    }
};

TEST_F(InsurerRules, CleanRecordFiresNothing) {
    EXPECT_TRUE(tz_DataChk_HS());
    EXPECT_EQ(fired(state().ChkErrMsgTableHS), std::set<int>{});
    EXPECT_EQ(tz_GetChkCnt_HS(), 0);
    EXPECT_EQ(tz_GetChkLevel_HS(), "0");
}

// Each row on its minimal change; where the rules are tied to each other
// (the breakdown of the counts, the totals) the companions fire with it.
TEST_F(InsurerRules, EachRuleFiresOnItsMinimalChange) {
    // `fired` is the whole expected set, so an extra or missing companion row fails the case too.
    // Rows 19 to 33 belong to classes 1 to 15 (row = 18 + class): K01 of 12 beside 10 + 1 fires
    // row 19, and the class sum of 152 against K16 of 151 fires row 5 with it. Changes keep
    // unrelated sums balanced: for row 17 the retired person moves from T01 to I01, so I01 is 11,
    // I16 is 151 and the totals still agree.
    struct Case {
        int row;
        Items change;
        std::set<int> fired;
    } cases[] = {
        {0, {{"H01", "99"}}, {0}},
        {1, {{"H02", "000"}}, {1}},
        {2, {{"H03", "99"}}, {2}},
        {3, {{"K01", "-200"}, {"I01", "-201"}, {"K16", ""}, {"I16", ""}, {"T16", ""}}, {3, 13}},
        {4, {{"K16", "-1"}, {"K17", ""}, {"K18", ""}}, {4, 5, 34}},
        {5, {{"K16", "152"}}, {5, 34}},
        {6, {{"K17", "-1"}}, {6, 35}},
        {7, {{"K17", "152"}}, {7, 35}},
        {8, {{"K18", "-1"}}, {8, 35}},
        {9, {{"K18", "152"}}, {9, 35}},
        {10, {{"K19", "-1"}}, {10, 12, 35}},
        {11, {{"K20", "-1"}}, {11, 35}},
        {12, {{"K20", "1"}}, {12, 35}},
        {13,
         {{"I01", "-500"},
          {"T01", "501"},
          {"K01", "1"},
          {"K16", "141"},
          {"I16", "-360"},
          {"T16", "501"}},
         {13, 14}},
        {14, {{"I16", "-1"}}, {14, 15, 34}},
        {15, {{"I16", "151"}}, {15, 34}},
        {16, {{"T01", "-1"}, {"I01", "12"}}, {15, 16, 18}},
        {17, {{"T01", "0"}, {"T16", "0"}, {"I01", "11"}, {"I16", "151"}}, {17}},
        {18, {{"T16", "2"}}, {18, 34}},
        {19, {{"K01", "12"}}, {5, 19}},
        {27, {{"I09", "9"}}, {15, 27}},
        {32, {{"T14", "1"}}, {18, 32}},
        {33, {{"K15", "11"}}, {5, 33}},
        {34, {{"K16", ""}}, {34}},
        {35, {{"K17", "1"}}, {35}},
        {36, {{"H03", "05"}}, {36, 43}},
        {37, {{"H04", "-1"}}, {37, 40}},
        {38, {{"H05", "-1"}}, {38, 40, 47}},
        {39, {{"H06", "-1"}}, {39, 40, 42, 46}},
        {40, {{"H06", "151001"}}, {40}},
        {41, {{"H07", "-1"}}, {41}},
        {42, {{"H07", "151001"}}, {42}},
        {43,
         {{"H03", "05"},
          {"T01", "0"},
          {"T16", "0"},
          {"I01", "11"},
          {"I16", "151"},
          {"K17", "100"},
          {"K18", "50"}},
         {43}},
        {44, {{"K05", "10.0"}}, {44}},
        {45, {{"H04", "600000"}, {"H05", "4001"}, {"H06", "604001"}, {"H07", "160000"}}, {45}},
        {46, {{"H04", "29000"}, {"H05", "199"}, {"H06", "29199"}, {"H07", "8000"}}, {46}},
        {47, {{"H05", "440"}, {"H06", "150440"}}, {47}},
        {48, {{"H07", "0"}}, {48}},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp() once for the whole test, so it is repeated here; otherwise
        // one case's change would still be in the record for the next.
        SetUp();
        set(c.change);
        EXPECT_EQ(check(), c.fired) << "row " << c.row;
    }
}

// K17 of 10 exceeds K16 of 9, so row 7 fires and puts those two codes in its first slots, while
// the third keeps the loaded L7. Row 33 stays quiet, as K15 and I15 are both 10, and shows its
// loaded codes.
TEST_F(InsurerRules, FiredRowsCarryTheirLevelAndCodesInSlotOrder) {
    set({{"K17", "10"},
         {"K16", "9"},
         {"K01", "9"},
         {"K02", ""},
         {"I01", "8"},
         {"I02", ""},
         {"T16", "0"},
         {"T01", "1"},
         {"I16", "140"},
         {"H03", "03"}});
    check();
    const ChkErrMsgTable& t = state().ChkErrMsgTableHS;
    EXPECT_EQ(level(t, 7), "1");
    EXPECT_EQ(codes(t, 7, 3), (std::vector<std::string>{"K17", "K16", "L7"}));
    EXPECT_EQ(level(t, 17), "2");
    EXPECT_EQ(codes(t, 17, 1), std::vector<std::string>{"T16"});
    EXPECT_EQ(codes(t, 33, 3), (std::vector<std::string>{"L33", "L33", "L33"}));

    SetUp();
    set({{"K05", "1.0"}});
    check();
    // The 58 codes add up as H01 to H03, twenty K, sixteen I, fifteen T (class 15 has none) and
    // H04 to H07; T16 at index 53 leaves room for just those last four.
    const std::vector<std::string> all = codes(t, 44, 58);
    EXPECT_EQ(all.front(), "H01");
    EXPECT_EQ(all[3], "K01");
    EXPECT_EQ(all[53], "T16");
    EXPECT_EQ(all.back(), "H07");
}

TEST_F(InsurerRules, EdgesOfTheCountRules) {
    // `rows` names only the rows a case is about and whether they must fire; others may fire
    // unnoticed. In the first case the class sum is -3 + 5 + 13 * 10 = 132, so one negative class
    // does not fire row 3. With 151 persons, H06 of 604000 is exactly 4000 each and 30200 exactly
    // 200, and neither bound fires. H07 of 100 beside H06 of 400, a quarter, fires row 48; 101
    // does not.
    struct Case {
        const char* what;
        Items change;
        std::map<int, bool> rows;
    } cases[] = {
        {"negative class outweighed",
         {{"K01", "-3"}, {"K02", "5"}, {"K16", "2"}},
         {{3, false}, {4, false}}},
        {"blank total leaves its rules out",
         {{"K16", ""}},
         {{4, false}, {5, false}, {7, false}, {9, false}}},
        {"H02 blank blank 1", {{"H02", "  1"}}, {{1, true}}},
        {"H02 001", {{"H02", "001"}}, {{1, false}}},
        {"H02 999", {{"H02", "999"}}, {{1, false}}},
        {"H02 1 and letters", {{"H02", "1ab"}}, {{1, false}}},
        {"T16 0 association", {{"H03", "06"}, {"T16", "0"}}, {{17, false}}},
        {"T16 -1 association", {{"H03", "05"}, {"T16", "-1"}}, {{17, true}}},
        {"T16 0 category 08", {{"H03", "08"}, {"T16", "0"}}, {{17, false}}},
        {"T01 -1 association", {{"H03", "05"}, {"T01", "-1"}}, {{16, false}}},
        {"class with a text", {{"K05", "3"}, {"I05", "3"}, {"T05", "x"}}, {{23, false}}},
        {"class 15 compares K15 with I15", {{"K15", "7"}, {"I15", "7"}}, {{33, false}}},
        {"cancelling counts", {{"K17", "3"}, {"K18", "-3"}}, {{35, false}, {8, true}}},
        {"H06 blank beside incomes", {{"H06", ""}}, {{39, false}, {40, true}}},
        {"all incomes blank",
         {{"H04", ""}, {"H05", ""}, {"H06", ""}, {"H07", ""}},
         {{37, false}, {40, false}, {42, false}, {48, false}, {46, true}}},
        {"blank items pass the decimal rule", {{"K05", "       "}}, {{44, false}}},
        {"full-width point", {{"H07", testsupport::sj(u8"１．５")}}, {{44, true}}},
        {"per person exactly 4000",
         {{"H06", "604000"}, {"H04", "603000"}},
         {{45, false}, {46, false}}},
        {"per person exactly 200",
         {{"H06", "30200"}, {"H04", "29200"}},
         {{45, false}, {46, false}}},
        {"K16 zero leaves per person out",
         {{"K16", "0"}, {"H06", "1"}},
         {{45, false}, {46, false}}},
        {"H07 not a number", {{"H07", "abc"}}, {{48, true}}},
        {"H06 400 H07 100",
         {{"H04", "399"}, {"H05", "1"}, {"H06", "400"}, {"H07", "100"}},
         {{48, true}}},
        {"H06 400 H07 101",
         {{"H04", "399"}, {"H05", "1"}, {"H06", "400"}, {"H07", "101"}},
         {{48, false}}},
        {"H06 blank H07 100", {{"H06", ""}, {"H07", "100"}}, {{48, false}}},
    };
    for (const Case& c : cases) {
        SetUp();
        set(c.change);
        const std::set<int> f = check();
        for (const auto& [row, fires] : c.rows)
            EXPECT_EQ(f.count(row) == 1, fires) << c.what << ": row " << row;
    }
}

// The ratio of the retired is computed one double operation at a time:
// 222 / 1 / (100 / 1) * 100 is 222.00000000000003, above the bound.
TEST_F(InsurerRules, RatioOfTheRetiredInDoublePrecision) {
    // With T16 and I16 at 1 and H04 at 100, the ratio comes to H05 itself: 45 passes and 44 fires.
    // The totals no longer agree after these changes, so only row 47 is looked at.
    const struct {
        const char* h05;
        bool fires;
    } cases[] = {{"45", false}, {"44", true}, {"222", true}, {"221", false}, {"", true}};
    for (const auto& c : cases) {
        SetUp();
        set({{"T16", "1"}, {"I16", "1"}, {"H04", "100"}, {"H05", c.h05}});
        EXPECT_EQ(check().count(47) == 1, c.fires) << c.h05;
    }
}

TEST_F(InsurerRules, WarningsAloneMakeTheRecordAWarning) {
    set({{"T01", "0"}, {"T16", "0"}, {"I01", "11"}, {"I16", "151"}});
    // A warning alone also returns false; the level "2" is what tells it from an error's "1".
    EXPECT_FALSE(tz_DataChk_HS());
    EXPECT_EQ(tz_GetChkLevel_HS(), "2");
    EXPECT_EQ(tz_GetChkCnt_HS(), 1);
}

// Levels are the rules' own, whatever the row's severity digits say.
TEST_F(InsurerRules, LevelsDoNotFollowTheSeverityDigits) {
    fillTable(state().ChkErrMsgTableHS, 49, "22222");
    set({{"H01", "99"}, {"T01", "0"}, {"T16", "0"}, {"I01", "11"}, {"I16", "151"}});
    check();
    EXPECT_EQ(level(state().ChkErrMsgTableHS, 0), "1");
    EXPECT_EQ(level(state().ChkErrMsgTableHS, 17), "2");
}

// Every check starts from the loaded item codes: a row that fired for an
// earlier record shows the table's codes again, not that record's.
TEST_F(InsurerRules, EachCheckStartsFromTheLoadedCodes) {
    set({{"K17", "152"}});
    check();
    ChkErrMsgTable& t = state().ChkErrMsgTableHS;
    // Row 35 writes five codes when it fires, so the sixth slot still holds the loaded L35.
    EXPECT_EQ(codes(t, 35, 6),
              (std::vector<std::string>{"H03", "K17", "K18", "K19", "K20", "L35"}));
    set({{"K17", "0"}});
    EXPECT_TRUE(tz_DataChk_HS());
    EXPECT_EQ(level(t, 7), "0");
    EXPECT_EQ(codes(t, 35, 2), (std::vector<std::string>{"L35", "L35"}));

    // A reloaded table brings its own codes.
    set({{"K17", "152"}});
    check();
    // The reload follows a run in which row 35 fired. If the check put back codes remembered from
    // the earlier table, slot 1 would read L35 and not NEW.
    fillTable(t, 49);
    writeTerminated(t.rows[35].itemCodes[1], 8, "NEW");
    set({{"K17", "0"}});
    check();
    EXPECT_EQ(codes(t, 35, 2), (std::vector<std::string>{"L35", "NEW"}));
}

TEST_F(InsurerRules, ShortTableEndsTheRunAtTheFirstMissingRow) {
    // Forty rows are numbered 0 to 39, so the row for the negative H07 does not exist.
    fillTable(state().ChkErrMsgTableHS, 40);
    set({{"H07", "-1"}});  // row 41
    try {
        tz_DataChk_HS();
        FAIL() << "no run-time error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), rterr::SubscriptOutOfRange);
    }
    // The failed access must not have grown the table.
    EXPECT_EQ(state().ChkErrMsgTableHS.rows.size(), 40u);
}

}  // namespace
}  // namespace checkstest
