// Code names and list entries from the tables in memory.
#include "StateFixture.h"
#include "ostrand/CodeLists.h"

namespace ostrand::test {
namespace {

using testsupport::crlf;

// The tables are read when the program starts, so SetUp creates the installation itself and writes
// all three files before restart(). Rows changed after that point would not reach the tables in
// memory that the tests compare against.
class CodeListsTest : public StateTest {
  protected:
    void SetUp() override {
        install_ = std::make_unique<testsupport::ProgramInstall>();
        // The fifth column is the name given for form 1 and the sixth the one for form 2, so code
        // 13 gives 東京 or 東京都. Code 2 of err_kbn has a blank short name, which the lookup must
        // report as found with an empty name.
        testsupport::writeFile(install().table("CodeInfo.txt"),
                               crlf({sj(u8"001,1,todoufuken_cd,01,北海道,北海道庁,0"),
                                     sj(u8"001,2,todoufuken_cd,13,東京,東京都,0"),
                                     sj(u8"001,3,todoufuken_cd,14,神奈川,神奈川県,0"),
                                     sj(u8"002,1,err_kbn,1,エラー,エラーあり,0"),
                                     sj(u8"002,2,err_kbn,2, ,ワーニングあり,0")}));
        // Era 6 has a blank name: the name lookup fails on it, while the list still shows it as "6
        // ".
        testsupport::writeFile(install().table("CalInfo.txt"),
                               crlf({sj(u8"4,H,4,平成,H,19890108,20190430,1988"),
                                     sj(u8"5,R,5,令和,R,20190501,99991231,2018"),
                                     sj(u8"6,X,6, ,X,21000101,99991231,2099")}));
        // The first two digits of an insurer number are the prefecture code, so 13 selects two of
        // these rows and 14 selects one.
        testsupport::writeFile(install().table("HokensyaInfo.txt"),
                               crlf({sj(u8"13101,千代田区,2,2,2,3"), sj(u8"13102,中央区,2,2,2,3"),
                                     sj(u8"14100,横浜市,2,2,2,3")}));
        ASSERT_EQ(restart(), StartupOutcome::Ready) << lastBoxText();
        // Insurer names need a form kind in the state; the test that clears it gets a run-time
        // error box.
        state().CurrentChosahyoKbn = "2";
    }
};

TEST_F(CodeListsTest, NamesOfCodes) {
    struct Case {
        std::string table, kind, code;
        int32_t form;
        bool ok;
        std::string name, failed;
    };
    // A code that is looked up without success puts the name of the failing routine in failed.
    // Refused arguments, such as an empty code or an unknown table, also return false but leave
    // failed empty.
    const Case cases[] = {
        {kCodeTableName, "todoufuken_cd", "13", 1, true, sj(u8"東京"), ""},
        {kCodeTableName, "todoufuken_cd", "13", 2, true, sj(u8"東京都"), ""},
        {kCodeTableName, "err_kbn", "2", 1, true, "", ""},  // found, its short name empty
        {kCodeTableName, "todoufuken_cd", "99", 1, false, "", "vn_BNT_TxtCodeInfoChg"},
        {kCodeTableName, "", "13", 1, false, "", ""},
        {kCalendarTableName, "", "5", 1, true, sj(u8"令和"), ""},
        {kCalendarTableName, "", "5", 0, true, "R", ""},
        {kCalendarTableName, "", " 5", 1, false, "", "tz_GetCodeName"},  // compared exactly
        {kCalendarTableName, "", "6", 1, false, "", "tz_GetCodeName"},   // empty name
        {kInsurerTableName, "", "13102", 1, true, sj(u8"中央区"), ""},
        {kInsurerTableName, "", "13999", 1, false, "", "tz_TZLH_HokenOffGet"},
        {"other", "", "13", 1, false, "", ""},
        {kCodeTableName, "todoufuken_cd", "", 1, false, "", ""},
    };
    for (const Case& c : cases) {
        // Both texts start as "x", so an expected empty string also proves that the call cleared
        // them.
        std::string name = "x", failed = "x";
        int32_t rtn = 5;
        EXPECT_EQ(tz_GetCodeName(c.table, c.kind, c.code, c.form, name, failed, rtn), c.ok)
            << c.table << " " << c.code;
        EXPECT_EQ(name, c.name) << c.code;
        EXPECT_EQ(failed, c.failed) << c.code;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CodeListsTest, InsurerNameWithoutAFormKindInWorkIsARunTimeError) {
    state().CurrentChosahyoKbn.clear();
    std::string name, failed;
    int32_t rtn = 0;
    // 13101 is in the table, so the failure comes from the missing form kind alone.
    EXPECT_FALSE(tz_GetCodeName(kInsurerTableName, "", "13101", 1, name, failed, rtn));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find(sj(u8"コード名取得")), std::string::npos);
}

TEST_F(CodeListsTest, ListEntries) {
    struct Case {
        std::string table, kind, code;
        int32_t form;
        ListUse use;
        bool ok;
        std::vector<std::string> entries;
    };
    // Code table entries are the name alone, era entries put the code in front, and insurer
    // entries drop the prefecture digits, so 13101 becomes "101 千代田区". Blanks inside an insurer
    // code are ignored: " 1 4" selects prefecture 14.
    const Case cases[] = {
        // From the given code to the last row of its kind.
        {kCodeTableName,
         "todoufuken_cd",
         "13",
         1,
         ListUse::Box,
         true,
         {sj(u8"東京"), sj(u8"神奈川")}},
        {kCodeTableName,
         "err_kbn",
         "1",
         2,
         ListUse::ComboCells,
         true,
         {sj(u8"エラーあり"), sj(u8"ワーニングあり")}},
        {kCodeTableName, "err_kbn", "3", 2, ListUse::Box, false, {}},
        // Every era, whatever the kind and code.
        {kCalendarTableName,
         " ",
         " ",
         1,
         ListUse::Box,
         true,
         {sj(u8"4 平成"), sj(u8"5 令和"), "6 "}},
        {kCalendarTableName, "", "", 0, ListUse::ComboCells, true, {"4 H", "5 R", "6 X"}},
        // Insurers of a prefecture, or all of them for a blank code.
        {kInsurerTableName,
         "",
         "13",
         1,
         ListUse::Box,
         true,
         {sj(u8"101 千代田区"), sj(u8"102 中央区")}},
        {kInsurerTableName, "", " 1 4", 1, ListUse::Box, true, {sj(u8"100 横浜市")}},
        {kInsurerTableName,
         "",
         "  ",
         1,
         ListUse::Box,
         true,
         {sj(u8"101 千代田区"), sj(u8"102 中央区"), sj(u8"100 横浜市")}},
        {kInsurerTableName, "", "", 1, ListUse::ComboCells, false, {}},
        {"other", "", "", 1, ListUse::Box, false, {}},
    };
    for (const Case& c : cases) {
        // The old entry must be gone after each call: a successful one replaces the list instead
        // of adding to it, and a refused one leaves it empty.
        std::vector<std::string> entries{"old"};
        std::string failed;
        int32_t rtn = 0;
        EXPECT_EQ(codeListEntries(c.table, c.kind, c.code, c.form, c.use, entries, failed, rtn),
                  c.ok)
            << c.table << " " << c.code;
        EXPECT_EQ(entries, c.entries) << c.table << " " << c.code;
    }
}

TEST(ComboLists, ListTextAndOutOfRangeEntries) {
    // The flag decides only whether a tab opens the text; with false the first tab-separated item
    // is therefore empty.
    EXPECT_EQ(comboListText({"A", "B"}, false), "\tA\tB\t");
    EXPECT_EQ(comboListText({"A", "B"}, true), "A\tB\t");
    EXPECT_EQ(outOfRangeEntry(true, true), sj(u8"99(範囲外)"));
    EXPECT_EQ(outOfRangeEntry(false, true), sj(u8"0(範囲外)"));
    EXPECT_EQ(outOfRangeEntry(false, false), sj(u8"9(範囲外)"));
    // The code table needs a code, but the calendar passes with kind and code both empty, because
    // its list holds every era anyway.
    EXPECT_FALSE(codeListArgumentsGiven("", "k", "c"));
    EXPECT_FALSE(codeListArgumentsGiven(kCodeTableName, "k", ""));
    EXPECT_TRUE(codeListArgumentsGiven(kCalendarTableName, "", ""));
}

}  // namespace
}  // namespace ostrand::test
