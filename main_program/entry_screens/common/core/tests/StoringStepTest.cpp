// The storing step against the real data store library on a started
// installation (insurer 13101) with a fixed clock: the stored bytes, the
// record in memory, the failure message and the submission withdrawal.
#include "entry/StoringStep.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "OtherCopy.h"
#include "StateFixture.h"
#include "SurveyRecords.h"
#include "entry/FormRecord.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/Cp932.h"
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "testsupport/Processes.h"
#include "testsupport/SettingsFileRefusal.h"
#include "testsupport/SubmissionLeft.h"
#include "testsupport/SyntheticForms.h"

namespace ostrand::entry {
namespace {

namespace fs = std::filesystem;
using testsupport::numbered;
using testsupport::sj;

// Fourteen digits that the stored line holds as two stamps, 20231005 for the date and 123456 for
// the time.
constexpr const char* kFixedTime = "20231005123456";

// A line of form kind 1 or 2 of the installation's insurer.
std::string surveyLine(int kind, int number, char deleted = '0', char status = '1') {
    // The time is passed empty, so the stamps found in stored bytes come from the store and not
    // from the line handed to it.
    return testsupport::surveyLine(
        kind, {.numbering = numbered(number), .status = status, .deleted = deleted, .time = ""});
}

// The line with the stamps the store gives it at the fixed time.
std::string stamped(std::string line) {
    // Works on its own copy of the line and overwrites the fields in place. The two reserved
    // fields are set as well, since the expected bytes are compared whole.
    rec::putField(line.data(), line.size(), rec::header::kUpdateDate, "20231005");
    rec::putField(line.data(), line.size(), rec::header::kUpdateTime, "123456");
    rec::putField(line.data(), line.size(), rec::header::kReserved25, "0");
    rec::putField(line.data(), line.size(), rec::header::kReserved26, "0");
    return line;
}

// Each test works on an installation of its own with the household work chosen and a submission
// already made. The tests with a table call SetUp again for every row, so a row never sees the
// files, settings or boxes of the row before it.
class StoringStepTest : public test::StateTest {
  protected:
    // A full disk that the store meets alone, as when the configuration
    // file is on another disk: the fault `fault` counts this program's file
    // operations apart from the store library's, so this program's first
    // write is spent on a scratch file before the save.
    void failTheStoresWrites(const std::string& fault) {
        setenv("TZSYS_FAULT", fault.c_str(), 1);
        // The count has to start again here, after the variable is set and just before the scratch
        // write, so that this write is the one the fault falls on.
        platform::fault::reset();
        platform::writeIniValues((install().root().root() / "scratch.ini").string(),
                                 {{"S", "K", "V"}});
    }

    void SetUp() override {
        // Set before the program starts, because the expected lines carry the stamps of this time.
        // TearDown removes it again.
        setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        install_ = std::make_unique<testsupport::ProgramInstall>(
            std::vector<testsupport::IniSetting>{{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}});
        // The messages are added before restart() so that the started program knows them. XXXX,
        // YYYY and ZZZZ are filled in by the caller: B0081 with 登録処理 for XXXX begins
        // 登録処理で出力先に問題が発生しました。
        testsupport::writeFile(install().table("SysMsg.txt"),
                               testsupport::readFile(install().table("SysMsg.txt")) +
                                   sj(u8"B0080,02,XXXXで異常。YYYY ZZZZ,異常 XXXX YYYY ZZZZ\r\n"
                                      u8"B0081,02,XXXXで出力先に問題が発生しました。YYYY "
                                      u8"ZZZZ,XXXX 出力先エラー YYYY ZZZZ\r\n"
                                      u8"B0900,04,XXXXYYYYZZZZ,XXXXYYYYZZZZ\r\n"));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
        // The choices a user would have made before opening a household form: the form kind, its
        // store file and the date of its submission.
        state().CurrentChosahyoKbn = "2";
        state().CurrentDataFile = "CyosaData_SE.txt";
        state().CurrentNohinDate = state().Settings["VAL_NOHIN_DATE_HOSHLD"];
        // Together with the date 2023/10/01 in the settings this makes a submitted state. A
        // withdrawal has to end both, and a save that fails has to leave both.
        testsupport::writeFile(submission(), "household\r\n");
    }
    void TearDown() override {
        unsetenv("TZSYS_FIXED_TIME");
        platform::fault::reset();
    }

    fs::path store(int kind) {
        return install().folder("DATA") / (kind == 1 ? "CyosaData_HS.txt" : "CyosaData_SE.txt");
    }
    // A store that does not exist reads as empty text, so the bytes before and after a first save
    // can be compared without a special case.
    std::string storeBytes(int kind) {
        return fs::exists(store(kind)) ? testsupport::readFile(store(kind)) : std::string();
    }
    fs::path submission() { return install().folder("OUT_DATA") / "TZ_R05_13101_SE.txt"; }
    // Reads the date from the file on disk and not from state().Settings, so the tests can tell
    // whether the two agree. The value runs from behind the equals sign to the carriage return,
    // and a missing key gives empty text.
    std::string iniDate() {
        const std::string ini = testsupport::readFile(install().bin() / "TZ_HF.ini");
        const std::string key = "VAL_NOHIN_DATE_HOSHLD=";
        const std::size_t at = ini.find(key);
        return at == std::string::npos
                   ? ""
                   : ini.substr(at + key.size(), ini.find('\r', at) - at - key.size());
    }
    // For texts in failure output and comparisons in UTF-8. A box whose bytes do not convert shows
    // as "?".
    std::string lastBox() { return platform::cp932ToUtf8(lastBoxText()).value_or("?"); }

    // The form of `line`'s number as a screen reads it from the store (the
    // record in memory then holds it); empty when it is not stored.
    std::string readAsScreen(const std::string& kind, std::string_view line) {
        int32_t rtn = 0;
        // Only the numbering number is taken from the line. The file asked is CurrentDataFile,
        // whichever kind is passed.
        return tz_TZLH_CyosaDataGet(kind, state().CurrentDataFile,
                                    std::string(rec::fieldAt(line, rec::header::kNumberingNo)), rtn)
                   ? currentRecordLine(kind)
                   : std::string();
    }

    // Starts the program afresh with the household work chosen, as SetUp
    // starts it: the other copy.
    bool otherCopyStarted() {
        // Unlike SetUp this makes no installation and lays no files, so the copy goes by whatever
        // is on disk at that moment. Callers run it through test::inAnotherCopy, which keeps this
        // test's own state apart.
        if (restart() != StartupOutcome::Ready) return false;
        state().CurrentChosahyoKbn = "2";
        state().CurrentDataFile = "CyosaData_SE.txt";
        state().CurrentNohinDate = state().Settings["VAL_NOHIN_DATE_HOSHLD"];
        return true;
    }

    testsupport::SubmissionLeft submissionLeft() {
        return testsupport::SubmissionLeft::at(install().bin() / "TZ_HF.ini",
                                               "VAL_NOHIN_DATE_HOSHLD", submission());
    }
};

TEST_F(StoringStepTest, EachWorkStoresTheLineAndWithdrawsOnlyTheKindsSubmission) {
    struct Case {
        const char* what;
        int kind;
        std::vector<std::string> storedBefore;
        StoreWork work;
        std::string line;
        // A delete leaves the line in the store and turns its deleted mark from '0' to '1'. The
        // line handed in still has '0', so the mark is set while storing.
        std::string storedAfter;
        bool householdWithdrawn;
    } const cases[] = {
        {"register the first household",
         2,
         {},
         StoreWork::Register,
         surveyLine(2, 1),
         stamped(surveyLine(2, 1)) + "\r\n",
         true},
        {"update a household",
         2,
         {surveyLine(2, 1, '0', '0'), surveyLine(2, 2, '0', '0')},
         StoreWork::Update,
         surveyLine(2, 2),
         surveyLine(2, 1, '0', '0') + "\r\n" + stamped(surveyLine(2, 2)) + "\r\n",
         true},
        {"delete a household",
         2,
         {surveyLine(2, 1, '0', '0')},
         StoreWork::Delete,
         surveyLine(2, 1, '0', '0'),
         stamped(surveyLine(2, 1, '1', '0')) + "\r\n",
         true},
        {"register an insurer form",
         1,
         {},
         StoreWork::Register,
         surveyLine(1, 1),
         stamped(surveyLine(1, 1)) + "\r\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new installation for each row, since the row before has changed the store and
        // withdrawn the submission.
        SetUp();
        if (!c.storedBefore.empty())
            testsupport::writeFile(store(c.kind), testsupport::crlf(c.storedBefore));
        const std::string kind = std::to_string(c.kind);
        // The last argument is the form as it was read before the save, which a later comparison
        // with the store relies on. It is empty for the two register rows, where nothing is stored
        // yet.
        ASSERT_TRUE(storeForm(kind, c.work, c.line, readAsScreen(kind, c.line))) << lastBox();
        EXPECT_EQ(state().LastRtn, 0);
        EXPECT_EQ(storeBytes(c.kind), c.storedAfter);
        // The record in memory must carry the stamps too. The expected text is the last line of
        // the store, cut off by the line's length plus 2 for CR LF, which works because each row's
        // form is the last one stored.
        EXPECT_EQ(currentRecordLine(kind) + "\r\n",
                  c.storedAfter.substr(c.storedAfter.size() - c.line.size() - 2));
        // One entry in each row, also where the store holds two forms.
        EXPECT_EQ(state().KnrTable.count, 1);
        // A household save replaces the date in the settings and in the file and removes the
        // submission. The insurer row must leave all three as they were, because the submission
        // holds household forms.
        const std::string date = c.householdWithdrawn ? noSubmissionDate() : "2023/10/01";
        EXPECT_EQ(fs::exists(submission()), !c.householdWithdrawn);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], date);
        EXPECT_EQ(iniDate(), date);
        EXPECT_TRUE(boxes().empty()) << lastBox();
    }
}

TEST_F(StoringStepTest, AFailedWriteSaysWhyAndKeepsTheStoreAndTheRecord) {
    struct Case {
        const char* what;
        std::vector<std::string> storedBefore;
        StoreWork work;
        bool diskFull;  // for the store (the configuration file elsewhere)
        std::string message;
        std::string logLine;  // the failure's line, whatever the box says
    } const cases[] = {
        {"a store holding a line of a foreign length",
         {surveyLine(2, 1, '0', '0').substr(0, 100)},
         StoreWork::Register,
         false,
         sj(u8"登録に失敗しました。TZLH_CyosaDataRenewal RTN = -3"),
         sj(u8"失敗 登録 TZLH_CyosaDataRenewal RTN = -3")},
        {"a delete of a form not stored",
         {},
         StoreWork::Delete,
         false,
         sj(u8"削除に失敗しました。TZLH_CyosaDataRenewal RTN = -3"),
         sj(u8"失敗 削除 TZLH_CyosaDataRenewal RTN = -3")},
        {"the disk full",
         {surveyLine(2, 1, '0', '0')},
         StoreWork::Update,
         true,
         sj(u8"登録処理で出力先に問題が発生しました。ディスクの空き容量が足りません。 "
            u8"問題を回避し、再度、登録を行って下さい。"),
         ""},  // the log is on the full disk too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        testsupport::writeFile(store(2), testsupport::crlf(c.storedBefore));
        const std::string bytes = storeBytes(2);
        const std::string asRead = readAsScreen("2", surveyLine(2, 1));
        // Form 7 with another check status, while the save is for form 1. If a failed save put its
        // own line into memory, the comparison below would show it. It is set after readAsScreen,
        // because reading a form fills the same record.
        const std::string inMemory = surveyLine(2, 7, '0', '2');
        takeRecordLine("2", inMemory);
        const int32_t knrCount = state().KnrTable.count;
        // Armed last, so that laying out the files and reading the form do not meet the fault.
        if (c.diskFull) failTheStoresWrites("write:1");
        EXPECT_FALSE(storeForm("2", c.work, surveyLine(2, 1), asRead));
        // The variable goes before the checks, which read files themselves, and before the next
        // row's SetUp.
        unsetenv("TZSYS_FAULT");
        EXPECT_NE(state().LastRtn, 0);
        EXPECT_EQ(lastBoxText(), c.message) << lastBox();
        EXPECT_EQ(boxes().size(), 1u);
        const std::vector<std::string> log = install().sysLogLines();
        ASSERT_FALSE(log.empty());
        // The last log line is the failure's own exactly when the row expects one. On the full
        // disk the failure's line cannot be added, so the last line must be some other one.
        EXPECT_EQ(test::logId(log.back()) == "B0010", !c.logLine.empty());
        if (!c.logLine.empty()) {
            EXPECT_EQ(test::logText(log.back()), c.logLine);
        }
        EXPECT_EQ(storeBytes(2), bytes);
        EXPECT_EQ(currentRecordLine("2"), inMemory);
        EXPECT_EQ(state().KnrTable.count, knrCount);
        // The store as it was keeps its submission and the date.
        EXPECT_EQ(testsupport::readFile(submission()), "household\r\n");
        // A hidden file here would be a submission put aside for the withdrawal and not brought
        // back.
        EXPECT_EQ(testsupport::hiddenFiles(install().folder("OUT_DATA")),
                  std::vector<std::string>{});
        // The date lives in three places, the settings in memory, CurrentNohinDate and the
        // configuration file. A failed save must leave all of them at the old value.
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
        EXPECT_EQ(state().CurrentNohinDate, "2023/10/01");
        EXPECT_EQ(iniDate(), "2023/10/01");
    }
}

// Two copies of the program on one installation: this one has read form 2
// (its screen open on it) when the other, in a process of its own, changes
// its A05 or marks it deleted and saves. This one's update or delete then
// writes nothing, says so, and keeps its own edit in memory; the other's
// change stands.
TEST_F(StoringStepTest, AFormAnotherProgramChangedOrDeletedSinceItWasReadIsNotWrittenOver) {
    // XXX stands for the refused action and is replaced in the loop, by 登録 for an update and by 削除
    // for a delete. Which of the two texts appears depends on what the other program did, not on
    // what this one tries.
    const std::string changed =
        sj(u8" は他のプログラムで変更された為、XXXできません。\r調査票を開き直して下さい。");
    const std::string deleted =
        sj(u8" は他のプログラムで削除された為、XXXできません。\r再検索して下さい。");
    const struct {
        const char* what;
        StoreWork others;
        StoreWork mine;
        std::string told;
        const char8_t* action;
    } cases[] = {
        {"an update after another's change", StoreWork::Update, StoreWork::Update, changed,
         u8"登録"},
        {"a delete after another's change", StoreWork::Update, StoreWork::Delete, changed,
         u8"削除"},
        {"an update after another's delete", StoreWork::Delete, StoreWork::Update, deleted,
         u8"登録"},
        {"a delete after another's delete", StoreWork::Delete, StoreWork::Delete, deleted,
         u8"削除"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        testsupport::writeFile(
            store(2), testsupport::crlf({surveyLine(2, 1, '0', '0'), surveyLine(2, 2, '0', '0')}));
        const std::string before = storeBytes(2);
        // This copy's reading comes before the other's save, so asRead is out of date when this
        // copy stores.
        const std::string asRead = readAsScreen("2", surveyLine(2, 2));
        ASSERT_FALSE(asRead.empty());
        // The other copy needs a process of its own, because the state and the record in memory
        // belong to the process. Its reading and saving therefore leave this copy's record alone.
        ASSERT_TRUE(testsupport::ranInAnotherProcess([&] {
            std::string theirs = readAsScreen("2", asRead);
            const std::string read = theirs;
            // Makes the other's line differ from the one this copy read, beyond the stamps and the
            // deleted mark.
            rec::putField(theirs.data(), theirs.size(), rec::line::kHouseholdExtraction, "000777");
            return storeForm("2", c.others, theirs, read);
        }));
        const std::string othersStore = storeBytes(2);
        // Without a real change by the other copy the refusal below would have nothing to react
        // to.
        ASSERT_NE(othersStore, before);

        std::string mine = asRead;
        // An edit of this copy's own, a new check status, which must still be in memory after the
        // refusal.
        rec::putField(mine.data(), mine.size(), rec::header::kCheckStatus, "2");
        takeRecordLine("2", mine);
        // The stored line no longer equals asRead, and that difference is what stops the save.
        // Passing the edited line as the last argument would hide which form the user had opened.
        EXPECT_FALSE(storeForm("2", c.mine, mine, asRead));
        EXPECT_EQ(storeBytes(2), othersStore);
        EXPECT_EQ(currentRecordLine("2"), mine);
        // A refusal of this kind is no store error: the false result and the box report it, while
        // the return code stays 0.
        EXPECT_EQ(state().LastRtn, 0);
        ASSERT_EQ(boxes().size(), 1u);
        std::string told = c.told;
        // Only the first XXX is replaced, three bytes by the action's text in the box's encoding.
        told.replace(told.find("XXX"), 3, sj(c.action));
        EXPECT_EQ(lastBoxText(), sj(u8"ナンバリング番号 = 0000000002") + told) << lastBox();
        // The other's save withdrew the submission; nothing brings it back.
        EXPECT_FALSE(fs::exists(submission()));
        EXPECT_EQ(iniDate(), noSubmissionDate());
    }
}

// The store's name in two letter cases and neither as configured: the
// forms are in them, so no number is counted over them and no save writes
// a third variant; the user is told which name to mend.
TEST_F(StoringStepTest, AStoreOfTwoLetterCasesIsNeitherNumberedNorWritten) {
    const fs::path folder = install().folder("DATA");
    // Neither name is spelled like the configured CyosaData_SE.txt. Each file holds one form, so
    // counting over just one of them could give a number already used in the other.
    testsupport::writeFile(folder / "CYOSADATA_SE.txt",
                           testsupport::crlf({surveyLine(2, 1, '0', '0')}));
    testsupport::writeFile(folder / "cyosadata_se.txt",
                           testsupport::crlf({surveyLine(2, 2, '0', '0')}));
    // The store files of the folder, without the locks beside them.
    const auto storeFiles = [&] {
        // The list is taken before and after the saves, and lock files would make the two differ
        // without any store being written.
        std::vector<std::string> files = testsupport::listFolder(folder);
        std::erase_if(files, [](const std::string& name) { return name.starts_with('.'); });
        return files;
    };
    const std::vector<std::string> files = storeFiles();
    const std::string twoNames =
        sj(u8"大文字と小文字だけが異なる同じ名前のファイル又はフォルダが複数あります");

    const Numbering numbering = nextNumberingNo(currentStorePath());
    // The finding takes the place of a number: the caller must look at it first and show it with
    // reportFinding.
    ASSERT_TRUE(numbering.finding);
    reportFinding(*numbering.finding);
    EXPECT_EQ(lastBoxText(),
              sj(u8"ナンバリング番号採番に失敗しました。") + currentStorePath() + " " + twoNames)
        << lastBox();

    for (const StoreWork work : {StoreWork::Register, StoreWork::Update}) {
        EXPECT_FALSE(storeForm("2", work, surveyLine(2, 1), surveyLine(2, 1, '0', '0')));
        // Both works end with the same code, logged as RTN = -2, and with the same text, because a
        // register and an update are both called 登録 in the messages.
        EXPECT_EQ(state().LastRtn, kStoreIoError);
        EXPECT_EQ(lastBoxText(), sj(u8"登録処理で出力先に問題が発生しました。") + twoNames +
                                     sj(u8"。 問題を回避し、再度、登録を行って下さい。"))
            << lastBox();
        const std::vector<std::string> log = install().sysLogLines();
        EXPECT_EQ(test::logId(log.back()), "B0010");
        EXPECT_EQ(test::logText(log.back()), sj(u8"失敗 登録 TZLH_CyosaDataRenewal RTN = -2"));
    }
    EXPECT_EQ(storeFiles(), files) << "no third variant";
    EXPECT_EQ(testsupport::readFile(folder / "CYOSADATA_SE.txt"),
              testsupport::crlf({surveyLine(2, 1, '0', '0')}));
}

// A store that is a symbolic link to a file not there yet (a data folder
// shared through a link) is an empty store: the first form takes number 1
// and the save makes the link's target, the link staying a link.
TEST_F(StoringStepTest, ADanglingStoreLinkTakesTheFirstFormIntoItsTarget) {
    const fs::path shared = install().root().root() / "SHARED";
    fs::create_directory(shared);
    // The relative target is resolved from the folder that holds the link, so it leads from DATA
    // to SHARED beside it.
    fs::create_symlink("../SHARED/se.txt", store(2));
    std::string stored;
    // In the first round the target does not exist and the number is 1. In the second it does, and
    // the number 2 shows that counting follows the link to the form just stored.
    for (const int expected : {1, 2}) {
        const Numbering numbering = nextNumberingNo(currentStorePath());
        ASSERT_FALSE(numbering.finding) << numbering.finding->paramZ;
        EXPECT_EQ(numbering.number, expected);
        // A new form has no earlier reading, so the last argument is empty.
        ASSERT_TRUE(storeForm("2", StoreWork::Register, surveyLine(2, expected), {})) << lastBox();
        stored += stamped(surveyLine(2, expected)) + "\r\n";
    }
    EXPECT_TRUE(fs::is_symlink(store(2)));
    EXPECT_EQ(testsupport::readFile(shared / "se.txt"), stored);
    EXPECT_TRUE(boxes().empty()) << lastBox();
}

TEST_F(StoringStepTest, AStoreHeldElsewhereShowsTheNoticeAndAStopLeavesEverythingAsItWas) {
    testsupport::writeFile(store(2), testsupport::crlf({surveyLine(2, 1, '0', '0')}));
    const std::string bytes = storeBytes(2);
    const std::string inMemory = surveyLine(2, 7, '0', '2');
    takeRecordLine("2", inMemory);
    platform::FileLock otherProgram;
    // Taken before the save, so storeForm finds the store in use and has to put up its notice.
    ASSERT_TRUE(otherProgram.acquire(store(2).string()));
    // The answer is laid ready beforehand, because no user is there to press the button: Cancel
    // means stop waiting.
    msgbox::scriptAnswers({msgbox::AnswerCancel});
    const std::vector<std::string> log = install().sysLogLines();

    EXPECT_FALSE(storeForm("2", StoreWork::Update, surveyLine(2, 1), surveyLine(2, 1, '0', '0')));
    // A stop has its own return code, so callers can tell it from a store error. It shows no
    // second box and, as the last check proves, adds nothing to the log.
    EXPECT_EQ(state().LastRtn, kRenewalStopped);
    ASSERT_EQ(boxes().size(), 1u) << "the notice alone, no failure";
    // rfind with position 0 only matches at the start, so the rest of the notice may differ.
    EXPECT_EQ(lastBox().rfind("他のプログラムが調査票ファイルを使用中です。", 0), 0u) << lastBox();
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerCancel);
    EXPECT_EQ(storeBytes(2), bytes);
    EXPECT_EQ(currentRecordLine("2"), inMemory);
    EXPECT_TRUE(fs::exists(submission()));
    EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
    EXPECT_EQ(iniDate(), "2023/10/01");
    EXPECT_EQ(install().sysLogLines(), log);
}

// The configuration file does not take the withdrawal's "―": another
// program holds it and the user stops at its notice, it is read-only, or
// its write fails once the submission file is aside. Nothing is written,
// the submission file and its date stay, and the user is told.
TEST_F(StoringStepTest, AWithdrawalTheConfigurationFileDoesNotTakeWritesNothing) {
    using Way = testsupport::SettingsFileRefusal::Way;
    const struct {
        Way way;
        // A stop by the user gives kRenewalStopped. For the other two ways the code stays 0, and
        // the false result and the box report the failure.
        int32_t lastRtn;
    } cases[] = {
        {Way::HeldByAnotherProgram, kRenewalStopped},
        {Way::ReadOnly, 0},
        {Way::WriteFails, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::nameOf(c.way));
        SetUp();
        testsupport::writeFile(store(2), testsupport::crlf({surveyLine(2, 1, '0', '0')}));
        const std::string bytes = storeBytes(2);
        const std::string inMemory = surveyLine(2, 7, '0', '2');
        takeRecordLine("2", inMemory);
        const fs::path ini = install().bin() / "TZ_HF.ini";
        // Read before the refusal begins, to prove afterwards that no byte of the configuration
        // file has changed.
        const std::string iniBefore = testsupport::readFile(ini);
        {
            // The refusal lasts for this block only, so the checks below can read the
            // configuration file again.
            const testsupport::SettingsFileRefusal refusal(c.way, ini);
            if (c.way == Way::HeldByAnotherProgram) msgbox::scriptAnswers({msgbox::AnswerCancel});
            EXPECT_FALSE(
                storeForm("2", StoreWork::Update, surveyLine(2, 1), surveyLine(2, 1, '0', '0')));
        }
        EXPECT_EQ(state().LastRtn, c.lastRtn);
        if (c.way == Way::HeldByAnotherProgram) {
            // Two boxes here: first the notice with the wait, which is cancelled, then the message
            // that nothing was updated. The other ways have no wait and show one box naming the
            // file.
            ASSERT_EQ(boxes().size(), 2u) << lastBox();
            EXPECT_EQ(platform::cp932ToUtf8(boxes()[0].text)
                          .value_or("?")
                          .rfind("他のプログラムがＩＮＩファイルを使用中です。", 0),
                      0u);
            EXPECT_EQ(boxes()[0].answer, msgbox::AnswerCancel);
            EXPECT_EQ(lastBox().rfind("他のプログラムがＩＮＩファイルを使用中のため、", 0), 0u)
                << lastBox();
            EXPECT_NE(lastBox().find("何も更新せずに中止しました。"), std::string::npos);
        } else {
            ASSERT_EQ(boxes().size(), 1u) << lastBox();
            EXPECT_EQ(lastBoxText(), sj(u8"提出用ファイルの取下げで異常。vn_WriteIni FILE = ") +
                                         state().IniFilePath);
        }
        // The store must be untouched although the configuration file is what refused: the
        // withdrawal has to succeed before the form is written, or a new store would stand beside
        // an old submission.
        EXPECT_EQ(storeBytes(2), bytes);
        EXPECT_EQ(currentRecordLine("2"), inMemory);
        // When the write fails the submission has already been put aside, so this also proves that
        // it was brought back under its name.
        EXPECT_EQ(testsupport::readFile(submission()), "household\r\n");
        EXPECT_EQ(testsupport::hiddenFiles(install().folder("OUT_DATA")),
                  std::vector<std::string>{});
        EXPECT_EQ(testsupport::readFile(ini), iniBefore);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
        EXPECT_EQ(state().CurrentNohinDate, "2023/10/01");
    }
}

TEST_F(StoringStepTest, AStoreLetGoWhileTheNoticeIsUpIsWrittenUnderOneHold) {
    platform::FileLock otherProgram;
    ASSERT_TRUE(otherProgram.acquire(store(2).string()));
    // With the headless mode off the wait goes to the presenter below, where the test can act
    // while the notice is up.
    msgbox::setHeadless(false);
    std::vector<std::string> seenWhileWaiting;
    msgbox::setWaitPresenter([&](const msgbox::Box&, const std::function<bool()>& ready) {
        // Notes whether the submission is still there during the wait. The single "submission"
        // expected below means that nothing is withdrawn until the store's lock is held.
        seenWhileWaiting.push_back(fs::exists(submission()) ? "submission" : "withdrawn");
        // The other program lets go while the notice stands. The loop then polls ready() until the
        // save has the lock, and true lets the save go on, recorded as the answer OK.
        otherProgram.release();
        while (!ready()) std::this_thread::sleep_for(msgbox::kWaitPollInterval);
        return true;
    });
    const bool stored = storeForm("2", StoreWork::Register, surveyLine(2, 1), {});
    // Put back before the first assertion, since a failing ASSERT leaves the test at once and the
    // presenter refers to variables of this test.
    msgbox::setHeadless(true);
    msgbox::setWaitPresenter(nullptr);

    ASSERT_TRUE(stored) << lastBox();
    EXPECT_EQ(seenWhileWaiting, std::vector<std::string>{"submission"});
    EXPECT_EQ(storeBytes(2), stamped(surveyLine(2, 1)) + "\r\n");
    EXPECT_FALSE(fs::exists(submission()));
    EXPECT_EQ(iniDate(), noSubmissionDate());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerOk);
    // Held as the result of an attempt with no waiting time means that this object got the lock,
    // so the save no longer has it.
    EXPECT_EQ(otherProgram.tryAcquire(store(2).string(), std::chrono::milliseconds{0}),
              platform::FileLock::Attempt::Held)
        << "the hold ends with the save";
}

TEST_F(StoringStepTest, ANewFormWhoseNumberAnotherWriterTookTakesTheNextFreeOne) {
    struct Case {
        const char* what;
        int storedByOthers;
        // The number the new form was given when it was opened. In the second row it is 2 while
        // forms 1 to 4 are stored, so the form must be stored as 5 and not as 3.
        int counted;
    } const cases[] = {
        {"one form received after the count", 2, 2},
        {"three forms received after the count", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<std::string> stored;
        for (int n = 1; n <= c.storedByOthers; ++n) stored.push_back(surveyLine(2, n, '0', '0'));
        testsupport::writeFile(store(2), testsupport::crlf(stored));
        const std::string bytes = storeBytes(2);
        ASSERT_TRUE(storeForm("2", StoreWork::Register, surveyLine(2, c.counted), {})) << lastBox();
        const std::string expected = stamped(surveyLine(2, c.storedByOthers + 1));
        // The forms of the others keep their bytes and the new one is added behind them. The
        // register does not replace the stored form 2.
        EXPECT_EQ(storeBytes(2), bytes + expected + "\r\n");
        // The screen's record has to take over the new number, or a later save from it would go to
        // another writer's form.
        EXPECT_EQ(currentRecordLine("2"), expected);
        EXPECT_EQ(state().LastRtn, 0);
        EXPECT_TRUE(boxes().empty()) << lastBox();
    }
}

// Each save killed before each of its file operations in turn, on a
// store of one form and a dated submission: the store is the old one or
// the new one, a submission date or file stands only beside the store it
// was made from, and the next save settles what the kill left aside.
TEST_F(StoringStepTest, ASaveKilledAtAnyFileOperationLeavesNoSubmissionOlderThanTheStore) {
    const std::string before = testsupport::crlf({surveyLine(2, 1, '0', '0')});
    // The configuration file while it still has its date. Every run writes these bytes back,
    // because an earlier run may have withdrawn the date.
    const std::string dated = testsupport::readFile(install().bin() / "TZ_HF.ini");
    const struct {
        const char* what;
        StoreWork work;
        std::string line;
        std::string fault;  // beside the kill
        std::string stored;
    } cases[] = {
        {"a register that goes through", StoreWork::Register, surveyLine(2, 2), "",
         before + stamped(surveyLine(2, 2)) + "\r\n"},
        {"a register on a full disk", StoreWork::Register, surveyLine(2, 2), "write:1", before},
        {"a delete of a form not stored", StoreWork::Delete, surveyLine(2, 5, '0', '0'), "",
         before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A kill may already be set in TZSYS_FAULT when this runs. The row's own fault is put in
        // front with a comma, so both act in the same save, and the variable is cleared after it.
        const auto save = [&] {
            if (!c.fault.empty()) {
                const char* kill = std::getenv("TZSYS_FAULT");
                failTheStoresWrites(c.fault + (kill ? std::string(",") + kill : ""));
            }
            // The result is not looked at, since two of the rows are meant to fail. What counts is
            // the state of the files.
            storeForm("2", c.work, c.line, c.line);
            unsetenv("TZSYS_FAULT");
        };
        // Each killed run starts from the same files, laid out past the
        // fault seam, and notes how they were laid for the test to compare.
        const fs::path laidNote = install().bin().parent_path() / "laid";
        const auto layOutAndSave = [&] {
            testsupport::writeFile(store(2), before);
            testsupport::writeFile(submission(), "household\r\n");
            testsupport::writeFile(install().bin() / "TZ_HF.ini", dated);
            // The settings in memory must match the files just laid, since an earlier save may
            // have changed them.
            state().Settings.set("VAL_NOHIN_DATE_HOSHLD", "2023/10/01");
            state().CurrentNohinDate = "2023/10/01";
            const testsupport::SubmissionLeft laid = submissionLeft();
            testsupport::writeFile(
                laidNote, std::to_string(laid.iniFile) + " " + std::to_string(laid.changedNs));
            save();
        };
        std::map<std::string, int> left;
        // Runs layOutAndSave once for each operation it can be killed at, and calls the second
        // function after each kill.
        const int kills =
            testsupport::killAtEveryOperation(layOutAndSave, [&](const std::string& fault) {
                SCOPED_TRACE(fault);
                const std::string after = storeBytes(2);
                // A store that is cut short or mixed would match neither text, so this rules out a
                // half-written file.
                ASSERT_TRUE(after == before || after == c.stored);
                // The fixed part of what was laid out is known here. The two zeros are filled from
                // the note the killed run wrote.
                testsupport::SubmissionLeft laid{"2023/10/01", 0, true, "household\r\n", 0, false};
                std::istringstream(testsupport::readFile(laidNote)) >> laid.iniFile >>
                    laid.changedNs;
                const testsupport::SubmissionLeft now = submissionLeft();
                const std::string what = now.comparedWith(laid, noSubmissionDate());
                ++left[what];
                EXPECT_NE(what, "unknown");
                // With the old store any recognised state of the submission is allowed. Once the
                // store is new, only a full withdrawal is, because the submission was made without
                // form 2.
                if (after != before) {
                    EXPECT_EQ(what, "withdrawn") << "a submission older than the store";
                }
                // The next save, in a program started afresh, settles it.
                state().Settings.set("VAL_NOHIN_DATE_HOSHLD", iniDate());
                state().CurrentNohinDate = iniDate();
                save();
                EXPECT_EQ(testsupport::hiddenFiles(install().folder("OUT_DATA")),
                          std::vector<std::string>{});
                // In the first row the second save also registers a form, so the submission must
                // be gone. In the two failing rows the store stays old and the submission has to
                // stand with its date.
                if (storeBytes(2) != before) {
                    EXPECT_FALSE(fs::exists(submission()));
                    EXPECT_EQ(iniDate(), noSubmissionDate());
                } else {
                    // Never a date without its file: one cut short aside
                    // with its date kept is back beside its date, as laid.
                    const std::string settled = submissionLeft().comparedWith(
                        what == "aside, date kept" ? laid : now, noSubmissionDate());
                    EXPECT_TRUE(settled == "untouched" || settled == "put back") << settled;
                }
            });
        // Without a single kill the checks above would never have run and the test would pass
        // empty.
        EXPECT_GT(kills, 0);
        // Unkilled, the save withdraws exactly when it changed the store.
        layOutAndSave();
        // True for the first row only. The full disk and the missing form leave the store as it
        // was, and there the submission has to be put back.
        const bool changed = storeBytes(2) != before;
        const testsupport::SubmissionLeft asLaid{"2023/10/01", 0, true, "household\r\n", 0, false};
        EXPECT_EQ(submissionLeft().comparedWith(asLaid, noSubmissionDate()),
                  changed ? "withdrawn" : "put back");
        std::printf("[  figures ] %s: %s\n", c.what, testsupport::killTallyText(left).c_str());
    }
}

// Another copy of the program on the installation works while this one is
// held before its store lock: this save goes by the files as they are then.
TEST_F(StoringStepTest, ASaveBesideAnotherCopyGoesByTheFilesUnderTheLock) {
    const std::string stored = testsupport::crlf({surveyLine(2, 1, '0', '0')});
    const std::string newer = "2026/12/12";
    // This update goes through, so the other copy also withdraws the submission and its date.
    const auto otherSaves = [&] {
        return otherCopyStarted() &&
               storeForm("2", StoreWork::Update, surveyLine(2, 1), surveyLine(2, 1, '0', '0'));
    };
    const auto otherSubmits = [&] {
        // As the submission run leaves them: the file, then its date.
        if (!otherCopyStarted()) return false;
        testsupport::writeFile(submission(), "newer\r\n");
        return vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", newer);
    };
    const auto otherSets = [&](std::vector<platform::IniAssignment> settings) {
        // The settings are captured by copy, because the returned function is called long after
        // the parameter is gone.
        return [this, settings] {
            return otherCopyStarted() &&
                   platform::writeIniValues((install().bin() / "TZ_HF.ini").string(), settings) ==
                       platform::IniWriteStatus::Ok;
        };
    };
    const std::string changedBox = sj(u8"他のプログラムで基本情報が変更されました。");
    struct Case {
        const char* what;
        bool readASubmission;  // this copy's memory at its start
        std::function<bool()> other;
        // When set, the save is a delete of form 5, which the store does not hold. Otherwise it is
        // an update of form 1.
        bool fails;  // this save, a delete of a form not stored, leaves the store as it was
        bool written;
        std::string fileLeft;  // "" none
        std::string date;
        std::string box;  // the start of the last box
    } const cases[] = {
        {"the other saved, this save failed", true, otherSaves, true, false, "", noSubmissionDate(),
         sj(u8"削除に失敗しました。")},
        {"the other submitted, this save failed", true, otherSubmits, true, false, "newer\r\n",
         newer, sj(u8"削除に失敗しました。")},
        {"the other submitted, this copy read none and saves", false, otherSubmits, false, true, "",
         noSubmissionDate(), ""},
        {"the other changed the survey year", true,
         otherSets({{"VAL", "VAL_NENDO", "06"},
                    {"VAL", "VAL_YEAR", "2024"},
                    {"NAME", "CYOSA_DATA_SE", "TZ_R06_SE.txt"}}),
         false, false, "household\r\n", "2023/10/01", changedBox},
        {"the other changed the insurer", true, otherSets({{"VAL", "VAL_HOKENSYA_NO", "102"}}),
         false, false, "household\r\n", "2023/10/01", changedBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Brings this copy to a start without a submission: the file and the date go, and the
        // restart reads that into memory. The submission the other copy makes later is therefore
        // unknown to it.
        if (!c.readASubmission) {
            fs::remove(submission());
            ASSERT_TRUE(vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD",
                                    noSubmissionDate()));
            ASSERT_EQ(restart(), StartupOutcome::Ready);
            state().CurrentChosahyoKbn = "2";
            state().CurrentNohinDate = noSubmissionDate();
        }
        testsupport::writeFile(store(2), stored);
        std::string storeAfterOther;
        std::string iniAfterOther;
        bool saved = false;
        {
            // Runs the function when the save is about to take the store's lock. By then the save
            // has begun with its old knowledge, but has not yet been able to change a file under
            // the lock.
            test::HeldBeforeStoreLock held(store(2), [&] {
                ASSERT_TRUE(test::inAnotherCopy(c.other));
                // Notes the files as the other copy left them, so that the checks below see only
                // what this save did.
                storeAfterOther = storeBytes(2);
                iniAfterOther = testsupport::readFile(install().bin() / "TZ_HF.ini");
            });
            saved = c.fails ? storeForm("2", StoreWork::Delete, surveyLine(2, 5, '0', '0'),
                                        surveyLine(2, 5, '0', '0'))
                            : storeForm("2", StoreWork::Update, surveyLine(2, 1, '0', '2'),
                                        surveyLine(2, 1, '0', '0'));
            // If the save never came to the lock, the other copy did not work and the row would
            // prove nothing.
            ASSERT_TRUE(held.ran());
        }
        EXPECT_EQ(saved, c.written) << lastBox();
        // The store differs from what the other copy left exactly when this save was to be
        // written.
        EXPECT_EQ(storeBytes(2) != storeAfterOther, c.written);
        EXPECT_EQ(fs::exists(submission()), !c.fileLeft.empty());
        if (!c.fileLeft.empty()) {
            EXPECT_EQ(testsupport::readFile(submission()), c.fileLeft);
        }
        EXPECT_EQ(testsupport::hiddenFiles(install().folder("OUT_DATA")),
                  std::vector<std::string>{});
        EXPECT_EQ(iniDate(), c.date);
        // Memory must follow the file even when the save fails. In the first row this copy starts
        // with 2023/10/01 and ends with no submission. In the second it ends with 2026/12/12, the
        // date of the other's run.
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], c.date);
        EXPECT_EQ(state().CurrentNohinDate, c.date);
        EXPECT_EQ(lastBoxText().rfind(c.box, 0), 0u) << lastBox();
        if (c.box == changedBox) {
            EXPECT_EQ(state().LastRtn, kSettingsChanged);
            // A save refused for changed settings must not write its old values over the other
            // copy's new ones.
            EXPECT_EQ(testsupport::readFile(install().bin() / "TZ_HF.ini"), iniAfterOther);
            std::vector<std::string> stores = testsupport::listFolder(install().folder("DATA"));
            std::erase_if(stores, [](const std::string& name) { return name.ends_with(".lock"); });
            // The year change also renames the store to TZ_R06_SE.txt in the settings. The refused
            // save must not create a file under that name.
            EXPECT_EQ(stores, std::vector<std::string>{"CyosaData_SE.txt"});
        }
    }
}

// A failure or a submission file that cannot go is told once the store is
// free: another program's save need not wait on the box.
TEST_F(StoringStepTest, BoxesAreShownWithTheStoreFree) {
    testsupport::writeFile(store(2), testsupport::crlf({surveyLine(2, 1, '0', '0')}));
    // A read-only submission cannot be withdrawn, so the first save below has something to tell
    // even though its write succeeds.
    ASSERT_EQ(::chmod(submission().c_str(), 0444), 0);
    std::vector<std::string> lockWhileShown;
    msgbox::setHeadless(false);
    // Runs at the moment a box is shown and tries the store's lock without waiting. The attempt's
    // own lock ends with the function, so it does not block the save that follows.
    msgbox::setPresenter([&](const msgbox::Box&) {
        platform::FileLock other;
        lockWhileShown.push_back(
            other.tryAcquire(store(2).string(), std::chrono::milliseconds{0}) ==
                    platform::FileLock::Attempt::Held
                ? "free"
                : "held");
        return msgbox::AnswerOk;
    });
    // The read-only file named after a write that went through; a failure.
    EXPECT_TRUE(storeForm("2", StoreWork::Update, surveyLine(2, 1), surveyLine(2, 1, '0', '0')));
    EXPECT_FALSE(storeForm("2", StoreWork::Delete, surveyLine(2, 5), surveyLine(2, 5)));
    msgbox::setHeadless(true);
    msgbox::setPresenter(nullptr);
    // Exactly one box for each of the two saves, both shown after the lock was given back.
    EXPECT_EQ(lockWhileShown, (std::vector<std::string>{"free", "free"}));
}

TEST_F(StoringStepTest, ASubmissionFileThatCannotGoIsNamedAndTheWriteStaysDone) {
    std::string stored;
    // Both rounds use the same installation: form 1 meets the read-only file and form 2 the
    // folder, so the expected store grows by a line each time.
    for (const int number : {1, 2}) {
        const bool folder = number == 2;
        SCOPED_TRACE(folder ? "a folder at the path" : "a read-only file");
        if (folder) {
            // The read-only mark does not stop the test from removing the file, as on Linux that
            // depends on the folder's permissions.
            fs::remove(submission());
            fs::create_directory(submission());
        } else {
            ASSERT_EQ(::chmod(submission().c_str(), 0444), 0);
        }
        ASSERT_TRUE(storeForm("2", StoreWork::Register, surveyLine(2, number), {}));
        stored += stamped(surveyLine(2, number)) + "\r\n";
        EXPECT_EQ(storeBytes(2), stored);
        EXPECT_EQ(lastBoxText(),
                  sj(u8"提出用ファイルの取下げで異常。tz_DelFile FILE = ") + submission().string());
        // The date stays because the submission still stands at its path. Clearing it would leave
        // a file without its date.
        EXPECT_EQ(iniDate(), "2023/10/01");
        EXPECT_EQ(state().CurrentNohinDate, "2023/10/01");
        EXPECT_TRUE(fs::exists(submission()));
    }
}

TEST_F(StoringStepTest, WorkModesAndCheckRunsDecideWhetherAWriteMayHappen) {
    EXPECT_EQ(storeWorkOf(WorkMode::New), StoreWork::Register);
    EXPECT_EQ(storeWorkOf(WorkMode::Modify), StoreWork::Update);
    EXPECT_EQ(storeWorkOf(WorkMode::Delete), StoreWork::Delete);
    // These modes have no store work, so the result is empty and a caller must check it before
    // calling storeForm.
    for (int32_t mode : {0, 4, 5}) EXPECT_FALSE(storeWorkOf(static_cast<WorkMode>(mode))) << mode;
    // Both flags are needed: grids taken without the checks run do not count as a completed run.
    EXPECT_TRUE(checkRunCompleted({true, true}));
    EXPECT_FALSE(checkRunCompleted({true, false}));
    EXPECT_FALSE(checkRunCompleted({false, false}));
}

TEST_F(StoringStepTest, ANewFormIsNumberedAfterEveryStoredLine) {
    const std::string path = store(2).string();
    // A store that does not exist yet is no error: counting starts at 1 without a finding.
    EXPECT_EQ(nextNumberingNo(path).number, 1);
    EXPECT_FALSE(nextNumberingNo(path).finding);
    // The second form is marked deleted, yet the next number is 3. Its line is still in the store,
    // so its number must not be given out again.
    testsupport::writeFile(store(2), testsupport::crlf({surveyLine(2, 1), surveyLine(2, 2, '1')}));
    EXPECT_EQ(nextNumberingNo(path).number, 3);
    fs::remove(store(2));
    fs::create_directory(store(2));  // there, but no file to count
    const Numbering refused = nextNumberingNo(path);
    ASSERT_TRUE(refused.finding);
    // The finding points to no field on the screen, since no input of the user caused it.
    EXPECT_FALSE(refused.finding->cursor);
    reportFinding(*refused.finding);
    // Only the start is compared, the message and the path. The reason that follows is left open.
    EXPECT_EQ(lastBoxText().rfind(sj(u8"ナンバリング番号採番に失敗しました。") + path, 0), 0u)
        << lastBox();
}

}  // namespace
}  // namespace ostrand::entry
