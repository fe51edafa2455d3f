#include <cstring>
#include <string>

#include "CheckFixture.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/CheckHost.h"
#include "ostrand/CheckResults.h"
#include "ostrand/CheckRows.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/TableLoaders.h"
#include "testsupport/Files.h"

namespace checkstest {
namespace {

using namespace ostrand;

class CheckDriver : public CheckFixture {
  protected:
    void SetUp() override {
        CheckFixture::SetUp();
        state().CurrentChosahyoKbn = "1";
        state().CurrentRecNo = "0000000007";
    }

    bool check(const std::string& kind, int32_t mode, const std::string& date) {
        count_ = -1;
        state().LastRtn = -1;
        return tz_DataCheck(kind, mode, date, count_, state().LastRtn);
    }

    std::string onlyBoxText() const {
        EXPECT_EQ(msgbox::journal().size(), 1u);
        return msgbox::journal().empty() ? "" : msgbox::journal().front().text;
    }

    int32_t count_ = 0;
};

TEST_F(CheckDriver, InsurerRecordIsCheckedAndCounted) {
    state().CurHokensha = std::string(412, ' ');  // blank: only the code rules fire
    EXPECT_TRUE(check("1", 1, "5080930"));
    EXPECT_EQ(count_, tz_GetChkCnt_HS());
    EXPECT_EQ(fired(state().ChkErrMsgTableHS), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(state().LastRtn, 0);
    EXPECT_TRUE(msgbox::journal().empty());
}

TEST_F(CheckDriver, ReferenceDateOfTheEntryScreens) {
    EXPECT_EQ(tz_CheckReferenceDate(), "5080930");
    state().Settings.set("VAL_USED_YEAR", "20260301");
    EXPECT_EQ(tz_CheckReferenceDate(), "5080228");
}

TEST_F(CheckDriver, FailurePathShowsB0080WithTheReturnCodeAndRecord) {
    const struct {
        const char* what;
        int32_t mode;
        std::string date;
    } cases[] = {
        {"mode 5", 5, "5080930"},
        {"date of 6 bytes", 1, "508093"},
        {"date of 8 bytes", 1, "50809300"},
        {"double-byte date", 1, testsupport::sj(u8"５") + "080930"},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_FALSE(check("1", c.mode, c.date)) << c.what;
        EXPECT_EQ(count_, 0) << c.what;
        EXPECT_NE(onlyBoxText().find("(tz_DataCheck RTN = 0 REC_NO = 0000000007)"),
                  std::string::npos)
            << c.what;
        EXPECT_NE(systemLog().find("B0080"), std::string::npos) << c.what;
        EXPECT_EQ(level(state().ChkErrMsgTableHS, 0), "0") << c.what;
    }
}

TEST_F(CheckDriver, SettingThatIsNoNumberEndsEveryCheckInTheErrorReport) {
    for (const char* kind : {"1", "2", "3"}) {
        SetUp();
        state().CurrentChosahyoKbn = kind;
        state().Settings.set("VAL_NENKIN", "abc");
        EXPECT_FALSE(check(kind, 1, "5080930")) << kind;
        const std::string text = onlyBoxText();
        EXPECT_NE(text.find("tz_DataCheck"), std::string::npos);
        EXPECT_NE(text.find(std::to_string(rterr::TypeMismatch)), std::string::npos);
        EXPECT_NE(systemLog().find("Warning"), std::string::npos);
    }
}

TEST_F(CheckDriver, OtherFormKindsCheckNothing) {
    writeLevel(state().ChkErrMsgTableHS.rows[3], '1');
    EXPECT_TRUE(check("9", 1, "5080930"));
    EXPECT_EQ(count_, 0);
    EXPECT_EQ(fired(state().ChkErrMsgTableHS), std::set<int>{});
}

TEST_F(CheckDriver, MemberLibraryMissingARuleKeyIsAFailure) {
    state().CurrentChosahyoKbn = "3";
    state().CurKumi = std::string(143, ' ') + " 2";
    writeTerminated(state().ChkErrMsgTableKI.rows[0].head.ruleKey, 16, "XX");
    EXPECT_FALSE(check("3", 1, "5080930"));
    EXPECT_EQ(state().LastRtn, 5);
    EXPECT_NE(onlyBoxText().find("RTN = 5 REC_NO = 0000000007"), std::string::npos);
    EXPECT_NE(systemLog().find("RTN = 5 REC_NO = 0000000007"), std::string::npos);
    EXPECT_EQ(tz_GetChkLevel_KI(), "0");
}

TEST_F(CheckDriver, LibraryNeverSeesMoreThanTenPersonsAndTheRecordKeepsItsCount) {
    state().CurrentChosahyoKbn = "3";
    state().CurKumi = std::string(143, ' ') + "12";
    check("3", 1, "5080930");
    EXPECT_EQ(state().CurKumi.substr(143), "12");
}

TEST_F(CheckDriver, BlockHandsTheLibrarySingleByteCopies) {
    state().CurrentChosahyoKbn = "3";
    state().CodeInfoTable.clear();
    ASSERT_TRUE(tz_SetTzMasterTbl("5080930", true));
    const TzMasterTblInfo& info = tzMasterTblInfo();
    EXPECT_EQ(std::string(info.referenceDate, 11), std::string("5\0"
                                                               "08\0"
                                                               "09\0"
                                                               "30\0",
                                                               11));
    EXPECT_EQ(info.codeCount, 0);
    EXPECT_EQ(info.codes, nullptr);
    EXPECT_EQ(info.tblItemCount, 0);
    EXPECT_EQ(info.calendarCount, 5);
    EXPECT_EQ(info.sysMsgCount, 2);
    EXPECT_EQ(info.errMsgCount, 137);
    EXPECT_EQ(
        std::memcmp(info.errMsgs, state().ChkErrMsgTableKI.rows.data(), 137 * sizeof(ErrMsgRec)),
        0);

    // The master tables are copied once per run.
    setCodes("sex 1 2\n");
    ASSERT_TRUE(tz_SetTzMasterTbl("       ", true));
    EXPECT_EQ(tzMasterTblInfo().codeCount, 0);
    EXPECT_EQ(std::string(tzMasterTblInfo().referenceDate, 48), std::string(48, '\0'));
}

TEST_F(CheckDriver, SummariesCountFiredRowsAndTakeTheHighestLevel) {
    ChkErrMsgTable& t = state().ChkErrMsgTableHS;
    EXPECT_EQ(tz_GetChkLevel_HS(), "0");
    writeLevel(t.rows[5], '2');
    writeLevel(t.rows[9], '9');
    EXPECT_EQ(tz_GetChkLevel_HS(), "2");
    writeLevel(t.rows[40], '1');
    EXPECT_EQ(tz_GetChkLevel_HS(), "1");
    EXPECT_EQ(tz_GetChkCnt_HS(), 2);
    std::memset(t.rows[48].head.checkLevel, '1', 2);
    EXPECT_THROW(tz_GetChkCnt_HS(), RuntimeError);
    t.clear();
    EXPECT_EQ(tz_GetChkCnt_HS(), 0);
    EXPECT_EQ(tz_GetChkLevel_HS(), "0");
}

TEST_F(CheckDriver, TableTooShortForItsRulesIsRefused) {
    fillTable(state().ChkErrMsgTableKI, 136);
    EXPECT_FALSE(tz_ChkErrTxtRows(tablekind::ErrMsgMember));
    EXPECT_EQ(state().ChkErrMsgTableKI.count, 0);
    EXPECT_NE(onlyBoxText().find("ROWS = 136 < 137"), std::string::npos);
    EXPECT_TRUE(tz_ChkErrTxtRows(tablekind::ErrMsgInsurer));
}

TEST_F(CheckDriver, LoadingRefusesAShortTableFile) {
    for (const int rows : {48, 49}) {
        SetUp();
        std::string lines;
        for (int i = 1; i <= rows; ++i)
            lines += (i < 10 ? "0" : "") + std::to_string(i) + ",11111,0,11111,0,m,d.txt,0\r\n";
        testsupport::writeFile(dir_ / "hs.txt", lines);
        state().Settings.set("TXT_DB", dir_.str());
        state().Settings.set("ERR_MSG_INSUR", "hs.txt");
        EXPECT_EQ(tz_LoadChkErrTable(tablekind::ErrMsgInsurer), rows == 49) << rows;
        EXPECT_EQ(state().ChkErrMsgTableHS.count, rows == 49 ? 49 : 0) << rows;
        EXPECT_EQ(msgbox::journal().size(), rows == 49 ? 0u : 1u) << rows;
    }
}

// Every check starts from the item codes of the table as last loaded: codes
// a check wrote never show at a later check, and a table loaded again
// between two checks brings its own codes.
TEST_F(CheckDriver, EveryCheckStartsFromTheCodesOfTheLastLoad) {
    ChkErrMsgTable& t = state().ChkErrMsgTableSE;
    const auto check = [&](const HouseholdStageRules& rules) {
        resetCheckTable(t, true);
        runHouseholdStage(rules);
    };
    using Codes = std::vector<std::string>;
    check([](HouseholdCheckInput&, RuleRows& rows) { rows.fire(3, '1', {"A01", "A02", "A03"}); });
    EXPECT_EQ(codes(t, 3, 4), (Codes{"A01", "A02", "A03", "L3"}));
    check([](HouseholdCheckInput&, RuleRows& rows) {
        rows.fire(4, '2', {"B44"});
        rows.putCode(4, 2, "A21");
    });
    EXPECT_EQ(level(t, 3), "0");
    EXPECT_EQ(codes(t, 3, 4), (Codes{"", "L3", "L3", "L3"}));
    EXPECT_EQ(codes(t, 4, 4), (Codes{"B44", "L4", "A21", "L4"}));

    std::string lines;
    for (int i = 0; i < 579; ++i)
        lines += std::to_string(i) + ",11111,0,11111,0,m,d.txt,2,N" + std::to_string(i) + ",M" +
                 std::to_string(i) + "\r\n";
    testsupport::writeFile(dir_ / "se.txt", lines);
    state().Settings.set("TXT_DB", dir_.str());
    state().Settings.set("ERR_MSG_HOSHLD", "se.txt");
    ASSERT_TRUE(tz_LoadChkErrTable(tablekind::ErrMsgHousehold));
    check([](HouseholdCheckInput&, RuleRows& rows) { rows.fire(5, '1', {"A05", "A06", "A07"}); });
    EXPECT_EQ(codes(t, 4, 3), (Codes{"", "M4", ""}));
    EXPECT_EQ(codes(t, 5, 4), (Codes{"A05", "A06", "A07", ""}));
    check([](HouseholdCheckInput&, RuleRows&) {});
    EXPECT_EQ(codes(t, 5, 3), (Codes{"", "M5", ""}));
    EXPECT_EQ(codes(t, 578, 2), (Codes{"", "M578"}));
    EXPECT_EQ(fired(t), std::set<int>{});
}

// Household stages trap their own errors: the failure row is set and the
// next stages still run.
TEST_F(CheckDriver, HouseholdStageFailureMarksRowZero) {
    // Stage 1 starts the check: row 578 belongs to stage 7, which has not run.
    ChkErrMsgTable& t = state().ChkErrMsgTableSE;
    writeLevel(t.rows[578], '1');
    writeTerminated(t.rows[578].itemCodes[0], 8, "OLD");
    tz_DataChk_SE1();
    EXPECT_EQ(level(t, 578), "0");
    EXPECT_EQ(codes(t, 578, 2), (std::vector<std::string>{"", "L578"}));
    writeLevel(t.rows[0], '0');

    EXPECT_FALSE(runHouseholdStage([](HouseholdCheckInput&, RuleRows& rows) {
        rows.fire(3, '2', {"A01"});
        rows.fire(600, '1', {"A02"});
    }));
    EXPECT_EQ(level(t, 0), "1");
    EXPECT_EQ(level(t, 3), "2");
    writeLevel(t.rows[0], '0');
    EXPECT_FALSE(runHouseholdStage(
        [](HouseholdCheckInput&, RuleRows&) { throw RuntimeError(rterr::TypeMismatch); }));
    EXPECT_EQ(level(t, 0), "1");
    writeLevel(t.rows[0], '0');
    EXPECT_FALSE(runHouseholdStage([](HouseholdCheckInput&, RuleRows&) { householdPerson(13); }));
    EXPECT_EQ(level(t, 0), "1");
    EXPECT_EQ(&householdPerson(12), &state().CurSetaiin[12]);
    EXPECT_TRUE(runHouseholdStage([](HouseholdCheckInput&, RuleRows&) {}));
}

class RecordingHost final : public CheckHost {
  public:
    std::string shownPrefecture() const override { return "13"; }
    std::string shownInsurerNo() const override { return "104"; }
    void setWaitCursor(bool on) override { cursor += on ? "+" : "-"; }
    std::string cursor;
};

TEST_F(CheckDriver, WaitCursorDuringTheCheck) {
    RecordingHost host;
    setCheckHost(&host);
    check("1", 5, "5080930");
    check("1", 1, "5080930");
    setCheckHost(nullptr);
    EXPECT_EQ(host.cursor, "+-+-");
    EXPECT_EQ(checkHost().shownPrefecture(), "");
}

}  // namespace
}  // namespace checkstest
