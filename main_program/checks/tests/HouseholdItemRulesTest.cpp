// The household items of stage 1: code items, the insurer number and the
// three amount pairs against last year's caps; and the stage's failures.
#include <vector>

#include "HouseholdFixture.h"
#include "ostrand/CheckRows.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

// The items alone: the premium blocks blank.
class HouseholdItemRules : public HouseholdFixture {
  protected:
    void SetUp() override {
        HouseholdFixture::SetUp();
        clearPremiumBlocks();
    }
};

struct Change {
    rec::Field field;
    const char* value;
};

TEST_F(HouseholdItemRules, EachRuleOnItsMinimalChange) {
    const struct {
        std::vector<Change> changes;
        Findings expected;
    } cases[] = {
        {{{hh::kA01, "99"}}, {{1, "1 A01"}}},
        {{{hh::kA01, " 1"}}, {{1, "1 A01"}}},
        {{{hh::kA02, "300"}}, {{2, "1 A02"}}},
        {{{hh::kA02, "399"}}, {{2, "1 A02"}}},
        {{{hh::kA02, "299"}}, {}},
        {{{hh::kA02, "400"}}, {}},
        {{{hh::kA02, "001"}}, {}},
        {{{hh::kA02, "3e2"}}, {{0, "1"}}},
        {{{hh::kA04, "9"}}, {{3, "1 A04"}}},
        {{{hh::kA06, " "}}, {{4, "1 A06"}}},
        {{{hh::kA06, "0"}}, {{4, "1 A06"}}},
        {{{hh::kA06, "3"}}, {{4, "1 A06"}}},
        {{{hh::kA06, "2"}}, {}},
        {{{hh::kA07, "3"}}, {{5, "1 A07"}}},
        {{{hh::kA08, "9"}}, {{6, "1 A08"}}},
        {{{hh::kA09, " "}}, {{7, "1 A09"}}},
        {{{hh::kA11, "9"}}, {{8, "1 A11"}}},
        {{{hh::kA11, "2"}}, {}},
        // Medical pair: cap 650000.
        {{{hh::kA13, "650000"}}, {}},
        {{{hh::kA13, "650001"}}, {{9, "1 A13"}}},
        {{{hh::kA13, "-1"}}, {{9, "1 A13"}}},
        {{{hh::kA13, " "}, {hh::kA14, " "}}, {}},
        {{{hh::kA13, " "}, {hh::kA14, "0"}}, {}},
        {{{hh::kA13, "0"}, {hh::kA14, "5"}}, {{10, "1 A13 A14"}}},
        {{{hh::kA13, " "}, {hh::kA14, "5"}}, {{10, "1 A13 A14"}}},
        {{{hh::kA13, "000000"}, {hh::kA14, "5"}}, {}},
        {{{hh::kA13, "1000"}, {hh::kA14, "1000"}}, {}},
        {{{hh::kA13, "1000"}, {hh::kA14, "1001"}}, {{11, "1 A13 A14"}}},
        {{{hh::kA13, "1000"}, {hh::kA14, "-1"}}, {{11, "1 A13 A14"}}},
        {{{hh::kA13, "1000"}, {hh::kA14, "abc"}}, {}},
        // Later-elderly support pair: cap 240000; a second item of letters
        // is read.
        {{{hh::kA18, "240001"}}, {{12, "1 A18"}}},
        {{{hh::kA18, "0"}, {hh::kA19, "5"}}, {{13, "1 A18 A19"}}},
        {{{hh::kA18, "1000"}, {hh::kA19, "1000.5"}}, {{14, "1 A18 A19"}}},
        {{{hh::kA18, "1000"}, {hh::kA19, "abc"}}, {{0, "1"}}},
        {{{hh::kA18, "0"}, {hh::kA19, "abc"}}, {{13, "1 A18 A19"}}},
        // Care pair: cap 170000.
        {{{hh::kA15, "170000"}}, {}},
        {{{hh::kA15, "170001"}}, {{15, "1 A15"}}},
        {{{hh::kA15, "0"}, {hh::kA16, "5"}}, {{16, "1 A15 A16"}}},
        {{{hh::kA15, "1000"}, {hh::kA16, "2000"}}, {{17, "1 A15 A16"}}},
        {{{hh::kA20, "9"}}, {{18, "1 A20"}}},
        {{{hh::kA21, "9"}}, {{19, "1 A21"}}},
    };
    const std::string clean = state().CurSetai;
    for (const auto& c : cases) {
        state().CurSetai = clean;
        std::string what;
        for (const Change& change : c.changes) {
            setPart(change.field, change.value);
            what += std::string(" ") + change.value;
        }
        EXPECT_EQ(tz_DataChk_SE1(), c.expected.empty()) << what;
        EXPECT_EQ(findings(), c.expected) << what;
    }
}

// A failing rule ends the stage: the rows before it keep their outcome, the
// later rules of the stage (the premium blocks included) stay unevaluated,
// and stage 2 still runs.
TEST_F(HouseholdItemRules, FailureEndsTheStageAndStage2StillRuns) {
    const struct {
        std::vector<Change> changes;
        Findings expected;
    } cases[] = {
        {{{hh::kA02, "   "}}, {{0, "1"}, {1, "1 A01"}}},
        {{{hh::kA02, "ab1"}}, {{0, "1"}, {1, "1 A01"}}},
        {{{hh::kA13, "abc"}}, {{0, "1"}, {1, "1 A01"}, {4, "1 A06"}}},
        {{{hh::kA18, "1000"}, {hh::kA19, "abc"}},
         {{0, "1"}, {1, "1 A01"}, {4, "1 A06"}, {10, "1 A13 A14"}}},
    };
    const std::string clean = state().CurSetai;
    for (const auto& c : cases) {
        state().CurSetai = clean;
        setPart(hh::kA01, "99");
        setPart(hh::kA06, "3");
        setPart(hh::kA13, "0");
        setPart(hh::kA20, "9");
        setPremium('E', 1, "-1");
        setPremium('E', 41, "-1");
        setPremium('C', 1, "-1");
        setPremium('C', 41, "-1");
        for (const Change& change : c.changes) setPart(change.field, change.value);
        EXPECT_FALSE(tz_DataChk_SE1());
        EXPECT_FALSE(tz_DataChk_SE2());
        Findings expected = c.expected;
        expected[89] = "1 C01";
        EXPECT_EQ(findings(), expected) << c.changes.front().value;
    }
}

TEST_F(HouseholdItemRules, CapSettingIsReadOnlyForAnEnteredAmount) {
    state().Settings.set("VAL_KAIGO_FUKA_LAST", "abc");
    setPart(hh::kA15, " ");
    setPart(hh::kA16, " ");
    EXPECT_TRUE(tz_DataChk_SE1());
    setPart(hh::kA15, "1");
    EXPECT_FALSE(tz_DataChk_SE1());
    EXPECT_EQ(findings(), (Findings{{0, "1"}}));
}

// A table too short for a rule that fires fails the stage there; rules that
// do not fire pass over the missing rows.
TEST_F(HouseholdItemRules, TableShorterThanTheStage) {
    fillTable(state().ChkErrMsgTableSE, 40);
    EXPECT_TRUE(tz_DataChk_SE1());
    setPart(hh::kA01, "99");
    setPremium('B', 41, "5");
    EXPECT_FALSE(tz_DataChk_SE1());
    EXPECT_EQ(findings(), (Findings{{1, "1 A01"}, {38, "1 B41 B01 B21"}}));
    setPremium('B', 45, "500");
    EXPECT_FALSE(tz_DataChk_SE1());
    EXPECT_EQ(findings(), (Findings{{0, "1"}, {1, "1 A01"}, {38, "1 B41 B01 B21"}}));
}

// Every check starts afresh: levels "0" and slot 0 emptied, the later
// slots as loaded.
TEST_F(HouseholdItemRules, EveryCheckStartsFromTheReset) {
    setPart(hh::kA13, "0");
    setPart(hh::kA14, "5");
    EXPECT_FALSE(tz_DataChk_SE1());
    setPart(hh::kA14, " ");
    EXPECT_TRUE(tz_DataChk_SE1());
    EXPECT_EQ(findings(), Findings{});
    EXPECT_EQ(codes(state().ChkErrMsgTableSE, 10, 3), (std::vector<std::string>{"", "L10", "L10"}));
}

}  // namespace
}  // namespace checkstest
