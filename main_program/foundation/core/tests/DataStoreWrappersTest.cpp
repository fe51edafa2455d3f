// The data store wrappers against the real library on a started
// installation (insurer 13101, group 3) with a fixed clock.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "StateFixture.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/StoreHold.h"
#include "ostrand/TableLoaders.h"
#include "platform/FileLock.h"
#include "testsupport/SyntheticForms.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::numbered;
using testsupport::surveyLine;

// The save test looks for the date part 20231005 and the time part 123456 separately in the
// header, so a change here must be carried over to those checks.
constexpr const char* kFixedTime = "20231005123456";

// The fixed clock lives in the process environment, so TearDown has to remove it; otherwise tests
// that run later in the same process would still see it.
class DataStoreWrappersTest : public StateTest {
  protected:
    void SetUp() override {
        // Set before the program starts, so that start-up and the saves after it work with the
        // same time.
        setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
    }
    void TearDown() override { unsetenv("TZSYS_FIXED_TIME"); }

    fs::path store(const char* name) { return install().folder("DATA") / name; }
    // Writes the file directly, past the wrappers, with each line ended by CR LF as in a saved
    // store.
    void writeStore(const char* name, const std::vector<std::string>& lines) {
        testsupport::writeFile(store(name), crlf(lines));
    }
    std::string storePath(const char* name) { return store(name).string(); }
};

TEST_F(DataStoreWrappersTest, HouseholdSavedInWorkModeOneComesBackStampedWithTheCounts) {
    ProgramState& s = state();
    // The save takes its record from the working state and is given only the form kind, so the
    // record has to be loaded there first.
    takeRecordLine("2", surveyLine(2, {.numbering = numbered(1), .status = '1'}));
    // A value in this late entry shows that the persons near the end of the record are saved too.
    s.CurSetaiin[12].replace(0, 2, "12");
    // In work mode 1 the save adds a new record, which is why repeating the same number further
    // down is refused with -3.
    s.CurrentSagyoKbn = 1;
    int32_t rtn = -99;
    ASSERT_TRUE(tz_TZLH_CyosaDataRenewal("2", rtn));
    EXPECT_EQ(rtn, 0);
    // Characters 14 to 21 of the header take the date of the save and 27 to 32 its time, both from
    // the fixed clock.
    EXPECT_EQ(s.CurHeader.substr(14, 8), "20231005");
    EXPECT_EQ(s.CurHeader.substr(22, 1), "2");
    EXPECT_EQ(s.CurHeader.substr(24, 1), "1");
    EXPECT_EQ(s.CurHeader.substr(27, 6), "123456");
    EXPECT_EQ(s.CurHeader.substr(35, 1), "0");
    EXPECT_EQ(s.CurSetaiin[12].substr(0, 2), "12");
    ASSERT_EQ(s.KnrTable.count, 1);
    // The row left by a save has a blank key, unlike the one from tz_TZLH_KnrTblGet, which carries
    // the insurer number.
    EXPECT_EQ(std::string(s.KnrTable.rows[0].key, 6), "      ");
    EXPECT_EQ(s.KnrTable.rows[0].householdForm.records, 1);
    // A record of status 1 counts as not normal; status 2 is the one counted as normal in the
    // management table test.
    EXPECT_EQ(s.KnrTable.rows[0].householdForm.notNormal, 1);
    const std::string stored = testsupport::readFile(store("CyosaData_SE.txt"));
    EXPECT_EQ(stored, currentRecordLine("2") + "\r\n");

    // The same number again: refused, the record and the counts as they were.
    const std::string before = currentRecordLine("2");
    // 77 is a count that one stored record cannot give, so finding it again proves that the
    // refused save did not refresh the table.
    s.KnrTable.rows[0].householdForm.records = 77;
    EXPECT_FALSE(tz_TZLH_CyosaDataRenewal("2", rtn));
    EXPECT_EQ(rtn, -3);
    EXPECT_EQ(currentRecordLine("2"), before);
    EXPECT_EQ(s.KnrTable.rows[0].householdForm.records, 77);
}

TEST_F(DataStoreWrappersTest, SaveWritesUnderTheCallersHoldOrWaitsForItsOwn) {
    ProgramState& s = state();
    s.CurrentSagyoKbn = 1;
    const std::string line = surveyLine(2, {.numbering = numbered(1), .status = '1'});
    int32_t rtn = -99;
    {
        // The caller's hold: written at once, never waiting on itself.
        StoreHold hold;
        // The hold has to be on the very path the save writes to. It ends with this block, which
        // lets the other lock below be taken on the same file.
        ASSERT_EQ(hold.take(storePathOfKind("2")), StoreHold::Outcome::Held);
        takeRecordLine("2", line);
        ASSERT_TRUE(tz_TZLH_CyosaDataRenewal("2", rtn));
        EXPECT_TRUE(boxes().empty());
    }
    // Kept as the reference for the stopped save, which must leave the file byte for byte as it is
    // now.
    const std::string stored = testsupport::readFile(store("CyosaData_SE.txt"));

    // Another program's hold: the notice, and the user stops.
    platform::FileLock otherProgram;
    ASSERT_TRUE(otherProgram.acquire(store("CyosaData_SE.txt").string()));
    takeRecordLine("2", surveyLine(2, {.numbering = numbered(2)}));
    const std::string before = currentRecordLine("2");
    // The answer has to be queued before the save, because the box opens inside that call.
    msgbox::scriptAnswers({msgbox::AnswerCancel});
    EXPECT_FALSE(tz_TZLH_CyosaDataRenewal("2", rtn));
    // Stopping has a return code of its own, apart from a refused number and a failed write. The
    // working record must also be as it was, without the date and time of a save that never took
    // place.
    EXPECT_EQ(rtn, kRenewalStopped);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerCancel);
    EXPECT_EQ(currentRecordLine("2"), before);
    EXPECT_EQ(testsupport::readFile(store("CyosaData_SE.txt")), stored);
}

TEST_F(DataStoreWrappersTest, AFullDiskOrAStoreOfTwoLetterCasesIsToldAndLoggedAsTheFailure) {
    // The wrapper leaves the failed write's errno to its caller.
    takeRecordLine("2", surveyLine(2, {.numbering = numbered(1)}));
    state().CurrentSagyoKbn = 1;
    int32_t rtn = 0;
    // Makes the write fail with ENOSPC without really filling a disk.
    setenv("TZSYS_FAULT", "write:1", 1);
    EXPECT_FALSE(tz_TZLH_CyosaDataRenewal("2", rtn));
    // Copied at once, because unsetenv and the checks that follow may change errno.
    int err = errno;
    unsetenv("TZSYS_FAULT");
    EXPECT_EQ(rtn, kStoreIoError);
    EXPECT_EQ(err, ENOSPC);
    // The store's name in two letter cases, neither as configured: refused,
    // both kept, no third written.
    writeStore("CYOSADATA_SE.txt", {surveyLine(2, {.numbering = numbered(1)})});
    // The two files can exist side by side only on a file system that tells letter cases apart.
    // The failed write above must not have left a CyosaData_SE.txt, or the configured name would
    // be found.
    writeStore("cyosadata_se.txt", {surveyLine(2, {.numbering = numbered(2)})});
    EXPECT_FALSE(tz_TZLH_CyosaDataRenewal("2", rtn));
    err = errno;
    EXPECT_EQ(rtn, kStoreIoError);
    EXPECT_EQ(err, ENOTUNIQ);
    EXPECT_FALSE(fs::exists(store("CyosaData_SE.txt")));

    const std::string diskFull = sj(u8"ディスクの空き容量が足りません。");
    const std::string twoNames =
        sj(u8"大文字と小文字だけが異なる同じ名前のファイル又はフォルダが複数あります。");
    // A cause is told only when kStoreIoError comes with an errno that has a text; ENOSPC, EDQUOT
    // and EFBIG share the one for a full disk. With another return code errno says nothing about
    // the failure, so -3 with ENOSPC still gives plain B0010.
    struct Case {
        int32_t rtn;
        int err;
        std::string told;  // B0081's cause; empty for B0010 alone
    } const cases[] = {
        {kStoreIoError, ENOSPC, diskFull},
        {kStoreIoError, EDQUOT, diskFull},
        {kStoreIoError, EFBIG, diskFull},
        {kStoreIoError, ENOTUNIQ, twoNames},
        {kStoreIoError, EIO, ""},
        {kStoreIoError, 0, ""},
        {-3, ENOSPC, ""},
        {-3, ENOTUNIQ, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rtn << " " << c.err);
        // The log grows from case to case, so each case measures against the length just before
        // its own call.
        const std::size_t logLines = install().sysLogLines().size();
        setRenewalFailureMessage(sj(u8"登録"), "RTN = x", c.rtn, c.err);
        const ProgramState& s = state();
        // Without a known cause the message names only the operation, and nothing is added to the
        // log.
        if (c.told.empty()) {
            EXPECT_EQ(s.MsgId, "B0010");
            EXPECT_EQ(s.MsgParamX, sj(u8"登録"));
            EXPECT_EQ(install().sysLogLines().size(), logLines);
            continue;
        }
        // With a known cause the message is B0081, with the cause and what to do next. The general
        // failure goes to the log as a B0010 warning, which keeps the routine and its return value
        // on record.
        EXPECT_EQ(s.MsgId, "B0081");
        EXPECT_EQ(s.MsgParamX, sj(u8"登録処理"));
        EXPECT_EQ(s.MsgParamY, c.told);
        EXPECT_EQ(s.MsgParamZ, sj(u8"問題を回避し、再度、登録を行って下さい。"));
        const std::vector<std::string> log = install().sysLogLines();
        ASSERT_EQ(log.size(), logLines + 1);
        EXPECT_EQ(logStatus(log.back()), "Warning");
        EXPECT_EQ(logId(log.back()), "B0010");
        EXPECT_EQ(logText(log.back()), sj(u8"失敗 登録 TZLH_CyosaDataRenewal RTN = x"));
    }
}

TEST_F(DataStoreWrappersTest, MemberEntriesSurviveSaveAndFetch) {
    ProgramState& s = state();
    takeRecordLine("3", surveyLine(3, {.numbering = numbered(1)}));
    // Neighbouring entries differ, so a shifted or swapped entry would show: entry 0 is "114100",
    // entry 1 "124110" and entry 2 "114120".
    for (std::size_t i = 0; i < s.CurKumiHousehold.size(); ++i)
        s.CurKumiHousehold[i] =
            "1" + std::to_string(i % 2 + 1) + "4" + std::to_string(10 + i) + "0";
    // A copy taken before the save, so it cannot change along with the working state.
    const auto written = s.CurKumiHousehold;
    s.CurrentSagyoKbn = 1;
    int32_t rtn = 0;
    ASSERT_TRUE(tz_TZLH_CyosaDataRenewal("3", rtn));
    EXPECT_EQ(s.CurKumiHousehold, written);

    // Another record is loaded in between, so that the entries found afterwards must come from the
    // store and not from what was left in memory.
    takeRecordLine("3", surveyLine(3, {.numbering = numbered(9)}));
    ASSERT_TRUE(tz_TZLH_CyosaDataGet("3", "CyosaData_KI.txt", numbered(1), rtn));
    EXPECT_EQ(s.CurKumiHousehold, written);
    EXPECT_EQ(s.CurHeader.substr(4, 10), numbered(1));
}

TEST_F(DataStoreWrappersTest, FetchOfAnOlderHouseholdLineLeavesTheMissingPersonsBlank) {
    ProgramState& s = state();
    std::string older = surveyLine(2, {.numbering = numbered(1), .older = true});
    // The persons begin at 50 + 934 = 984 and take 67 characters each, so person 9 starts at 984 +
    // 603 = 1587. Only its first two characters are replaced, which leaves the length of the line
    // unchanged.
    older.replace(50 + 934 + 67 * 9, 2, "10");  // person 9, the last one it holds
    writeStore("CyosaData_SE.txt", {older});
    // With every person filled with X first, blanks in persons 10 to 12 prove that the fetch
    // cleared them rather than leaving a previous household's data.
    for (auto& person : s.CurSetaiin) person.assign(rec::household::kPersonSize, 'X');
    int32_t rtn = 0;
    ASSERT_TRUE(tz_TZLH_CyosaDataGet("2", "CyosaData_SE.txt", numbered(1), rtn));
    EXPECT_EQ(s.CurSetaiin[9].substr(0, 2), "10");
    for (std::size_t p = 10; p < 13; ++p)
        EXPECT_EQ(s.CurSetaiin[p], std::string(rec::household::kPersonSize, ' ')) << p;
}

TEST_F(DataStoreWrappersTest, FetchRefusalsLeaveTheRecordAlone) {
    writeStore("CyosaData_SE.txt", {surveyLine(2, {.numbering = numbered(1)})});
    const std::string before = currentRecordLine("2");
    struct Case {
        std::string kind, file, number;
        int32_t rtn;
    };
    // Arguments of the wrong form give false with 0: an empty or two-character kind, a blank file
    // name, or a number of eleven characters instead of ten. A well-formed number that is not in
    // the store gives -1.
    const Case cases[] = {
        {"", "CyosaData_SE.txt", numbered(1), 0},
        {"22", "CyosaData_SE.txt", numbered(1), 0},
        {"2", " ", numbered(1), 0},
        {"2", "CyosaData_SE.txt", "00000000001", 0},
        {"2", "CyosaData_SE.txt", numbered(2), -1},
    };
    for (const Case& c : cases) {
        int32_t rtn = 99;
        EXPECT_FALSE(tz_TZLH_CyosaDataGet(c.kind, c.file, c.number, rtn)) << c.number;
        EXPECT_EQ(rtn, c.rtn) << c.kind << " " << c.number;
        EXPECT_EQ(currentRecordLine("2"), before);
    }
}

TEST_F(DataStoreWrappersTest, SearchFillsTheHitListOfItsFlag) {
    ProgramState& s = state();
    // The third record is marked deleted and must not be found, so the blank filter gives two hits
    // out of three records.
    writeStore("CyosaData_SE.txt", {surveyLine(2, {.numbering = numbered(1), .status = '1'}),
                                    surveyLine(2, {.numbering = numbered(2)}),
                                    surveyLine(2, {.numbering = numbered(3), .deleted = '1'})});
    int32_t rtn = 0;
    // The first argument picks the list to fill: -1 fills SearchHits and 0 fills ListHits. The
    // blank filter accepts records whatever their status.
    ASSERT_TRUE(tz_TZLH_CyosaDataSearch(-1, "101", "2", " ", storePath("CyosaData_SE.txt"), rtn));
    EXPECT_EQ(s.SearchCond.found, 2);
    ASSERT_EQ(s.SearchHits.count, 2);
    EXPECT_STREQ(s.SearchHits.rows[1].numberingNo, numbered(2).c_str());
    EXPECT_EQ(s.ListHits.count, 0);

    // Filter 1 keeps only records of status 1, here the first one.
    ASSERT_TRUE(tz_TZLH_CyosaDataSearch(0, "101", "2", "1", storePath("CyosaData_SE.txt"), rtn));
    ASSERT_EQ(s.ListHits.count, 1);
    EXPECT_STREQ(s.ListHits.rows[0].numberingNo, numbered(1).c_str());

    // No hit: false with 0. Refused arguments: false with 0, nothing asked.
    EXPECT_FALSE(tz_TZLH_CyosaDataSearch(-1, "101", "2", "2", storePath("CyosaData_SE.txt"), rtn));
    EXPECT_EQ(rtn, 0);
    EXPECT_EQ(s.SearchCond.found, 0);
    // Each tuple spoils one argument: a blank number, a number of four characters instead of
    // three, then a kind and a filter of two characters.
    for (const auto& [number, kind, filter] :
         {std::tuple{" ", "2", " "}, {"1011", "2", " "}, {"101", "22", " "}, {"101", "2", "12"}}) {
        rtn = 5;
        EXPECT_FALSE(
            tz_TZLH_CyosaDataSearch(-1, number, kind, filter, storePath("CyosaData_SE.txt"), rtn));
        EXPECT_EQ(rtn, 0);
    }
}

TEST_F(DataStoreWrappersTest, SearchOverMoreThanTenThousandRecordsIsRefusedByTheLibrary) {
    std::vector<std::string> lines;
    // One record more than ten thousand. The refusal comes back as -4, so a caller can tell it
    // from a search without hits, which gives 0.
    for (int n = 1; n <= 10001; ++n) lines.push_back(surveyLine(3, {.numbering = numbered(n)}));
    writeStore("CyosaData_KI.txt", lines);
    int32_t rtn = 0;
    EXPECT_FALSE(tz_TZLH_CyosaDataSearch(-1, "101", "3", " ", storePath("CyosaData_KI.txt"), rtn));
    EXPECT_EQ(rtn, -4);
}

TEST_F(DataStoreWrappersTest, ManagementTableOfAnInsurerInstallation) {
    ProgramState& s = state();
    int32_t rtn = 99;
    EXPECT_FALSE(tz_TZLH_KnrTblGet(rtn));  // the data folder is empty
    EXPECT_EQ(rtn, 0);

    // The first record has status 2 and counts as normal; the second, with no status given, adds
    // to the number of records but not to the normal ones.
    writeStore("CyosaData_SE.txt", {surveyLine(2, {.numbering = numbered(1), .status = '2'}),
                                    surveyLine(2, {.numbering = numbered(2)})});
    writeStore("CyosaData_HS.txt", {surveyLine(1, {.numbering = numbered(1)})});
    ASSERT_TRUE(tz_TZLH_KnrTblGet(rtn));
    ASSERT_EQ(s.KnrTable.count, 1);
    const rec::KnrTblRec& row = s.KnrTable.rows[0];
    EXPECT_STREQ(row.key, "13101");
    EXPECT_EQ(row.householdForm.records, 2);
    EXPECT_EQ(row.householdForm.normal, 1);
    EXPECT_EQ(row.insurerForm.records, 1);

    // Emptied again, the folder leaves no count of the earlier call behind.
    for (const auto& entry : fs::directory_iterator(install().folder("DATA")))
        fs::remove(entry.path());
    EXPECT_FALSE(tz_TZLH_KnrTblGet(rtn));
    // Count and rows are separate members, so both have to be reset when nothing is found.
    EXPECT_EQ(s.KnrTable.count, 0);
    EXPECT_TRUE(s.KnrTable.rows.empty());
}

TEST_F(DataStoreWrappersTest, InsurerRowsAreFoundByKey) {
    ProgramState& s = state();
    // Starts at 7, so that the index 0 expected below must have been written by the call.
    int32_t index = 7, rtn = 0;
    ASSERT_TRUE(
        tz_TZLH_HokenOffGet("13101", "2", s.HokenInfoTable.count, s.HokenInfoTable, index, rtn));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(
        tz_TZLH_HokenOffGet("13999", "2", s.HokenInfoTable.count, s.HokenInfoTable, index, rtn));
    EXPECT_EQ(rtn, -2);
    // These are refused before any lookup and give 0, whereas a well-formed key that is not in the
    // table gives -2. The last tuple shows that the count passed in decides: with 0 even the
    // existing 13101 is refused.
    for (const auto& [key, kind, count] :
         {std::tuple{"131011", "2", 1}, {"13101", "", 1}, {"13101", "12", 1}, {"13101", "2", 0}}) {
        rtn = 9;
        EXPECT_FALSE(tz_TZLH_HokenOffGet(key, kind, count, s.HokenInfoTable, index, rtn));
        EXPECT_EQ(index, 0);
        EXPECT_EQ(rtn, 0);
    }
}

TEST_F(DataStoreWrappersTest, PrintListTakesOnlyTheSelectedKeysOfTheLastSearch) {
    ProgramState& s = state();
    writeStore("CyosaData_KI.txt", {surveyLine(3, {.numbering = numbered(1)}),
                                    surveyLine(3, {.numbering = numbered(2)}),
                                    surveyLine(3, {.numbering = numbered(3)})});
    int32_t rtn = 0;
    ASSERT_TRUE(tz_TZLH_CyosaDataSearch(-1, "101", "3", " ", storePath("CyosaData_KI.txt"), rtn));
    ASSERT_EQ(s.SearchCond.found, 3);
    // The form kind picks the file: kind 3 is listed in the file ending in KI.
    const fs::path list = install().folder("OUT_DATA") / "LstCyosahyo_KI.txt";

    // Fewer selected keys than hits: only they are listed.
    s.SelectedKeys.rows = {s.SearchHits.rows[2]};
    // The count is kept apart from the rows, so both must be set together.
    s.SelectedKeys.count = 1;
    ASSERT_TRUE(tz_PrintErrLst("3", rtn));
    EXPECT_EQ(testsupport::readFile(list), surveyLine(3, {.numbering = numbered(3)}) + "\r\n");
    EXPECT_TRUE(s.MsgParamY.empty());

    // More selected keys than the last search's hits: the surplus is not
    // handed over.
    s.SearchCond.found = 1;
    // The number of hits was lowered to 1 by hand, so of these three keys only the first is handed
    // over and the list holds record 1 alone.
    s.SelectedKeys.rows = {s.SearchHits.rows[0], s.SearchHits.rows[1], s.SearchHits.rows[2]};
    s.SelectedKeys.count = 3;
    ASSERT_TRUE(tz_PrintErrLst("3", rtn));
    EXPECT_EQ(testsupport::readFile(list), surveyLine(3, {.numbering = numbered(1)}) + "\r\n");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DataStoreWrappersTest, PrintListRefusalIsShownAsB0080) {
    ProgramState& s = state();
    // One hit and one selected key are set up, so an empty selection cannot be what causes the
    // refusal.
    s.SearchCond.found = 1;
    s.SelectedKeys.rows.assign(1, rec::CyosaSearchRec{});
    s.SelectedKeys.count = 1;
    s.CurrentRecNo = "0000000004";
    int32_t rtn = 0;
    EXPECT_FALSE(tz_PrintErrLst("7", rtn));
    EXPECT_NE(rtn, 0);
    ASSERT_EQ(boxes().size(), 1u);
    // The installation's message table has no B0080: its id is named.
    EXPECT_NE(boxes()[0].text.find("B0080"), std::string::npos);
    // The id is empty again once the box has been shown, so no message is left pending in the
    // state.
    EXPECT_TRUE(s.MsgId.empty());
}

TEST_F(DataStoreWrappersTest, SubmissionFileCheckNeedsAPath) {
    int32_t rtn = 9;
    // A blank path gives false with 0, while a path to a file that does not exist gives a code
    // other than 0.
    EXPECT_FALSE(tz_TZLH_CyosaDataCheck("  ", rtn));
    EXPECT_EQ(rtn, 0);
    EXPECT_FALSE(tz_TZLH_CyosaDataCheck(storePath("nothing.txt"), rtn));
    EXPECT_NE(rtn, 0);
}

}  // namespace
}  // namespace ostrand::test
