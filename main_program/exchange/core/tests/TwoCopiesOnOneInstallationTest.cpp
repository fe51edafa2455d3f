// Two copies of the program on one installation: the other copy saves a
// form, makes a submission or saves other basic settings after this one
// read its settings and submission dates. This copy's reception, save and
// submission run then go by the files under the store's lock: a put back
// restores only what the files held, a submission made since is
// withdrawn, and settings changed since stop the write with nothing
// written.
#include <functional>

#include "AcceptInstall.h"
#include "ConcurrentSaves.h"
#include "OtherCopy.h"
#include "entry/FormRecord.h"
#include "entry/StoringStep.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/SubmissionRun.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/IniFile.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

// The other copy's submission run takes the day of the fixed clock.
constexpr const char* kOthersDate = "2024/01/02";

class TwoCopiesOnOneInstallation : public HouseholdAcceptAtFixedTime {
  protected:
    void SetUp() override {
        HouseholdAcceptAtFixedTime::SetUp();
        if (IsSkipped()) return;
        oldStore_ = readFile(sample("municipality", "se_clean.txt"));
        writeFile(storeFile(), oldStore_);
        input_ = sample("municipality", "se_findings.txt");
        refused_ = folder("IN_DATA") / "refused.txt";
        writeFile(refused_, inputRefusedAtItsEnd(oldStore_));
        target_ = folder("chosen") / "submission.txt";
        fs::create_directories(target_.parent_path());
        iniAtStart_ = iniBytes();
    }

    // The installation and this copy as SetUp left them, for the next case.
    void startAgain() {
        writeFile(folder("BIN") / "TZ_HF.ini", iniAtStart_);
        writeFile(storeFile(), oldStore_);
        fs::remove_all(folder("chosen"));
        fs::create_directories(target_.parent_path());
        fs::remove(submissionFile());
        startWith(2);
        programRuns = 0;
    }

    // This copy as started beside a submission of the household, or none.
    void startedWithSubmission(bool made) {
        if (made) giveSubmission("read at start\r\n", "2026/12/01");
    }

    // The other copy, started afresh on the installation with the
    // household work chosen, does `work`.
    void otherCopy(const std::function<bool()>& work) {
        ASSERT_TRUE(inAnotherCopy([&] { return startProgramWith(folder(""), 2) && work(); }));
    }
    // The first stored form, saved as it was read.
    std::string firstForm() const { return oldStore_.substr(0, oldStore_.find("\r\n")); }
    bool otherSaves() const {
        return entry::storeForm("2", entry::StoreWork::Update, firstForm(), firstForm());
    }
    bool otherSubmits() const {
        return exchange::runSubmissionFiles((folder("chosen") / "other.txt").string(),
                                            {entry::currentStorePath()}) ==
               exchange::SubmissionEnd::Done;
    }
    // The settings save of the other copy, as it writes a new survey year
    // or another insurer.
    bool otherSets(const std::vector<platform::IniAssignment>& settings) const {
        return platform::writeIniValues((folder("BIN") / "TZ_HF.ini").string(), settings) ==
               platform::IniWriteStatus::Ok;
    }

    // The files of a folder but for the lock files beside them.
    static std::vector<std::string> storesIn(const fs::path& folder) {
        std::vector<std::string> names = testsupport::listFolder(folder);
        std::erase_if(names, [](const std::string& name) { return name.ends_with(".lock"); });
        return names;
    }
    std::string iniBytes() const { return readFile(folder("BIN") / "TZ_HF.ini"); }
    std::string submissionBytes() const {
        return fs::exists(submissionFile()) ? readFile(submissionFile()) : "";
    }
    void expectDate(const std::string& date) {
        EXPECT_EQ(recordedSubmissionDate(), date);
        EXPECT_EQ(state().CurrentNohinDate, date);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], date);
    }

    std::string oldStore_;
    fs::path input_;
    fs::path refused_;
    fs::path target_;
    std::string iniAtStart_;
};

// This copy's refused reception after the other's save or submission:
// what the files hold stays, never the date this copy read at its start.
TEST_F(TwoCopiesOnOneInstallation, APutBackRestoresWhatTheFilesHeldNotWhatThisCopyRead) {
    struct Case {
        const char* what;
        bool submits;
        std::string date;
    } const cases[] = {
        {"after the other's save", false, noSubmissionDate()},
        {"after the other's submission", true, kOthersDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        startedWithSubmission(true);
        otherCopy([&] { return c.submits ? otherSubmits() : otherSaves(); });
        const std::string store = readFile(storeFile());
        const std::string submission = submissionBytes();
        EXPECT_EQ(runDataAccept(realProgram(), refused_.string()).end, AcceptEnd::ProgramFailed);
        EXPECT_EQ(readFile(storeFile()), store);
        EXPECT_EQ(submissionBytes(), submission);
        EXPECT_EQ(fs::exists(submissionFile()), c.submits);
        expectDate(c.date);
        EXPECT_EQ(testsupport::hiddenFiles(folder("OUT_DATA")), std::vector<std::string>{});
    }
}

// This copy read no submission; the other made one since: this copy's
// reception changes the store and withdraws it.
TEST_F(TwoCopiesOnOneInstallation, AReceptionWithdrawsASubmissionMadeSinceThisCopyRead) {
    startedWithSubmission(false);
    otherCopy([&] { return otherSubmits(); });
    ASSERT_TRUE(fs::exists(submissionFile()));
    ASSERT_EQ(recordedSubmissionDate(), kOthersDate);
    EXPECT_EQ(runDataAccept(realProgram(), input_.string()).end, AcceptEnd::Done);
    EXPECT_FALSE(fs::exists(submissionFile()));
    expectDate(noSubmissionDate());
}

// The other copy saved a new survey year or another insurer: this copy's
// save, submission run and reception write nothing and say why.
TEST_F(TwoCopiesOnOneInstallation, SettingsChangedByTheOtherCopyStopEveryWrite) {
    const std::vector<platform::IniAssignment> newYear = {
        {"VAL", "VAL_NENDO", "09"},
        {"VAL", "VAL_YEAR", "2027"},
        {"NAME", "CYOSA_DATA_HS", "TZ_R09_CYOSA_HS.txt"},
        {"NAME", "CYOSA_DATA_KI", "TZ_R09_CYOSA_KI.txt"},
        {"NAME", "CYOSA_DATA_SE", "TZ_R09_CYOSA_SE.txt"}};
    const std::vector<platform::IniAssignment> otherInsurer = {{"VAL", "VAL_HOKENSYA_NO", "105"}};
    enum class Write { Save, Submission, Reception };
    for (const auto* settings : {&newYear, &otherInsurer}) {
        for (const Write write : {Write::Save, Write::Submission, Write::Reception}) {
            SCOPED_TRACE((settings == &newYear ? "a new survey year, " : "another insurer, ") +
                         std::to_string(static_cast<int>(write)));
            startAgain();
            startedWithSubmission(true);
            const std::vector<std::string> storesBefore = storesIn(folder("DATA"));
            const std::vector<std::string> outBefore = testsupport::listFolder(folder("OUT_DATA"));
            std::string iniAfterOther;
            const auto other = [&] {
                otherCopy([&] { return otherSets(*settings); });
                iniAfterOther = iniBytes();
            };
            msgbox::clearJournal();
            if (write == Write::Reception) {
                writeFile(readLog(), "earlier run\r\n");
                other();
                EXPECT_EQ(runDataAccept(realProgram(), input_.string()).end,
                          AcceptEnd::SettingsChanged);
                EXPECT_EQ(programRuns, 0);
                EXPECT_EQ(fs::exists(readLog()) ? readFile(readLog()) : "(none)",
                          "earlier run\r\n");
            } else {
                HeldBeforeStoreLock held(storeFile(), other);
                if (write == Write::Save) {
                    EXPECT_FALSE(
                        entry::storeForm("2", entry::StoreWork::Update, firstForm(), firstForm()));
                    EXPECT_EQ(state().LastRtn, kSettingsChanged);
                } else {
                    EXPECT_EQ(
                        exchange::runSubmissionFiles(target_.string(), {entry::currentStorePath()}),
                        exchange::SubmissionEnd::NotWritten);
                }
                EXPECT_TRUE(held.ran());
            }
            EXPECT_EQ(readFile(storeFile()), oldStore_);
            EXPECT_EQ(iniBytes(), iniAfterOther);
            EXPECT_EQ(submissionBytes(), "read at start\r\n");
            EXPECT_FALSE(fs::exists(target_));
            EXPECT_EQ(testsupport::listFolder(folder("OUT_DATA")), outBefore);
            EXPECT_EQ(storesIn(folder("DATA")), storesBefore) << "no store of the new settings";
            ASSERT_FALSE(msgbox::journal().empty());
            EXPECT_EQ(msgbox::journal().back().text.rfind(
                          testsupport::sj(u8"他のプログラムで基本情報が変更されました。"), 0),
                      0u);
        }
    }
}

}  // namespace
}  // namespace ostrand::test
