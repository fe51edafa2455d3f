// The household submission withdrawn for one change of the household store:
// set aside while the change runs, back byte for byte when the store is as
// it was, gone for good when it changed or cannot come back.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "StateFixture.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "testsupport/Processes.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

enum class File { Present, Missing, ReadOnly, Folder };
enum class Store { AsItWas, Changed };

constexpr const char* kDated = "2023/10/01";

class SubmissionWithdrawalTest : public StateTest {
  protected:
    void TearDown() override { platform::fault::reset(); }

    // Starts on an installation whose household form has a submission date
    // (or none) and a store, with the household as the current kind.
    void start(bool dated, File file) {
        install_ =
            std::make_unique<testsupport::ProgramInstall>(std::vector<testsupport::IniSetting>{
                {"VAL", "VAL_NOHIN_DATE_HOSHLD", dated ? kDated : sj(u8"―")}});
        testsupport::writeFile(install().table("SysMsg.txt"),
                               testsupport::readFile(install().table("SysMsg.txt")) +
                                   sj(u8"B0080,02,XXXXで異常。YYYY ZZZZ,異常 XXXX YYYY ZZZZ\r\n"
                                      u8"B0900,04,XXXXYYYYZZZZ,XXXXYYYYZZZZ\r\n"));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
        state().CurrentChosahyoKbn = "2";
        state().CurrentNohinDate = state().Settings["VAL_NOHIN_DATE_HOSHLD"];
        testsupport::writeFile(store(), "stored\r\n");
        if (file == File::Folder)
            fs::create_directory(submission());
        else if (file != File::Missing)
            testsupport::writeFile(submission(), "household\r\n");
        if (file == File::ReadOnly) {
            ASSERT_EQ(::chmod(submission().c_str(), 0444), 0);
        }
    }
    fs::path store() { return install().folder("DATA") / "CyosaData_SE.txt"; }
    fs::path submission() { return install().folder("OUT_DATA") / "TZ_R05_13101_SE.txt"; }
    fs::path setAside() { return install().folder("OUT_DATA") / ".TZ_R05_13101_SE.txt.withdrawn"; }
    fs::path ini() { return install().bin() / "TZ_HF.ini"; }
    std::string iniBytes() { return testsupport::readFile(ini()); }
    static bool holdsDate(const std::string& ini, const std::string& date) {
        return ini.find("VAL_NOHIN_DATE_HOSHLD=" + date + "\r\n") != std::string::npos;
    }
    // The store replaced by rename, as every writer replaces it.
    void replaceStore() {
        testsupport::writeFile(store().string() + ".new", "stored\r\nadded\r\n");
        fs::rename(store().string() + ".new", store());
    }
    void expectDate(const std::string& date) {
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], date);
        EXPECT_EQ(state().CurrentNohinDate, date);
        EXPECT_TRUE(holdsDate(iniBytes(), date));
    }
};

TEST_F(SubmissionWithdrawalTest, TheFileWaitsAsideAndComesBackOnlyToTheStoreAsItWas) {
    const std::string dash = noSubmissionDate();
    struct Case {
        const char* name;
        bool dated;
        File file;
        Store store;
        bool asideMidway;  // the file is aside while the store may change
        WithdrawalOutcome outcome;
        bool fileLeft;
        std::string date;  // in the mirror, the current date and the file
    } const cases[] = {
        {"set aside, put back", true, File::Present, Store::AsItWas, true,
         WithdrawalOutcome::AsItWas, true, kDated},
        {"set aside, withdrawn", true, File::Present, Store::Changed, true,
         WithdrawalOutcome::Withdrawn, false, dash},
        {"missing, no date without its file", true, File::Missing, Store::AsItWas, false,
         WithdrawalOutcome::Withdrawn, false, dash},
        {"missing, withdrawn", true, File::Missing, Store::Changed, false,
         WithdrawalOutcome::Withdrawn, false, dash},
        {"read-only, store as it was", true, File::ReadOnly, Store::AsItWas, false,
         WithdrawalOutcome::AsItWas, true, kDated},
        {"read-only, store changed", true, File::ReadOnly, Store::Changed, false,
         WithdrawalOutcome::FileKept, true, kDated},
        {"a folder at the path", true, File::Folder, Store::Changed, false,
         WithdrawalOutcome::FileKept, true, kDated},
        {"no date, store as it was", false, File::Present, Store::AsItWas, false,
         WithdrawalOutcome::NoSubmission, true, dash},
        {"no date, store changed", false, File::Present, Store::Changed, false,
         WithdrawalOutcome::NoSubmission, true, dash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.dated, c.file);
        const std::string iniBefore = iniBytes();
        SubmissionWithdrawal withdrawal;
        EXPECT_TRUE(withdrawal.withdraw("2", storePathOfKind("2")));
        EXPECT_EQ(fs::exists(setAside()), c.asideMidway);
        if (c.asideMidway) {
            EXPECT_FALSE(fs::exists(submission()));
            expectDate(dash);
        }
        if (c.store == Store::Changed) replaceStore();
        const WithdrawalResult r = withdrawal.settle();

        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(fs::exists(submission()), c.fileLeft);
        if (c.file == File::Present && c.fileLeft) {
            EXPECT_EQ(testsupport::readFile(submission()), "household\r\n");
        }
        EXPECT_FALSE(fs::exists(setAside()));
        expectDate(c.date);
        if (c.date == kDated || !c.dated) {
            EXPECT_EQ(iniBytes(), iniBefore);
        }
        EXPECT_EQ(reportWithdrawal(r, "caption"), c.outcome != WithdrawalOutcome::FileKept);
        if (c.outcome == WithdrawalOutcome::FileKept) {
            EXPECT_EQ(r.path, submission().string());
            EXPECT_EQ(lastBoxText(),
                      sj(u8"caption") + sj(u8"で異常。tz_DelFile FILE = ") + submission().string());
        } else {
            EXPECT_TRUE(boxes().empty());
        }
        EXPECT_EQ(withdrawal.settle().outcome, c.outcome) << "settled once";
    }
}

// Another copy of the program on the installation made or withdrew the
// submission after this one read its date: the withdrawal goes by the
// configuration file and the file at its path, the memory follows them, and
// a put back restores only what this run set aside, only while the "―" it
// wrote stands.
TEST_F(SubmissionWithdrawalTest, TheFilesDecideNotWhatTheProgramReadAtItsStart) {
    const std::string dash = noSubmissionDate();
    const std::string newer = "2026/12/12";
    struct Case {
        const char* name;
        bool datedAtStart;          // what this program read
        std::string datedBySecond;  // the date the other copy left, with its file or none
        Store store;
        std::string dateMidway;  // the other copy writes it between withdraw and settle
        WithdrawalOutcome outcome;
        bool fileLeft;
        std::string date;
    } const cases[] = {
        {"made since, store changed", false, newer, Store::Changed, "",
         WithdrawalOutcome::Withdrawn, false, dash},
        {"made since, store as it was", false, newer, Store::AsItWas, "",
         WithdrawalOutcome::AsItWas, true, newer},
        {"withdrawn since, store as it was", true, dash, Store::AsItWas, "",
         WithdrawalOutcome::NoSubmission, false, dash},
        {"a newer one since, store as it was", true, newer, Store::AsItWas, "",
         WithdrawalOutcome::AsItWas, true, newer},
        {"a date written while aside", true, kDated, Store::AsItWas, newer,
         WithdrawalOutcome::Withdrawn, false, newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.datedAtStart, File::Missing);
        vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", c.datedBySecond);
        if (c.datedBySecond != dash) testsupport::writeFile(submission(), "second\r\n");
        SubmissionWithdrawal withdrawal;
        EXPECT_TRUE(withdrawal.withdraw("2", storePathOfKind("2")));
        if (!c.dateMidway.empty())
            vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", c.dateMidway);
        if (c.store == Store::Changed) replaceStore();
        EXPECT_EQ(withdrawal.settle().outcome, c.outcome);
        EXPECT_EQ(fs::exists(submission()), c.fileLeft);
        if (c.fileLeft) {
            EXPECT_EQ(testsupport::readFile(submission()), "second\r\n");
        }
        EXPECT_FALSE(fs::exists(setAside()));
        expectDate(c.date);
    }
}

// The same file, size and modification time, or still none: any writer's
// change, or another file in the store's place, counts as a change.
TEST_F(SubmissionWithdrawalTest, OnlyTheSameStoreFileUntouchedIsTheStoreAsItWas) {
    const struct {
        const char* name;
        bool storeBefore;
        std::function<void(const fs::path&)> change;
        bool changed;
    } cases[] = {
        {"untouched", true, [](const fs::path&) {}, false},
        {"set aside and renamed back", true,
         [](const fs::path& p) {
             fs::rename(p, p.string() + ".bak");
             fs::rename(p.string() + ".bak", p);
         },
         false},
        {"still none", false, [](const fs::path&) {}, false},
        {"replaced by rename", true,
         [](const fs::path& p) {
             testsupport::writeFile(p.string() + ".new", "stored\r\n");
             fs::rename(p.string() + ".new", p);
         },
         true},
        {"appended to in place", true,
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary | std::ios::app) << "added\r\n";
         },
         true},
        {"removed", true, [](const fs::path& p) { fs::remove(p); }, true},
        {"made where there was none", false,
         [](const fs::path& p) { testsupport::writeFile(p, "new\r\n"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(true, File::Present);
        if (!c.storeBefore) fs::remove(store());
        SubmissionWithdrawal withdrawal;
        EXPECT_TRUE(withdrawal.withdraw("2", storePathOfKind("2")));
        c.change(store());
        EXPECT_EQ(withdrawal.settle().outcome,
                  c.changed ? WithdrawalOutcome::Withdrawn : WithdrawalOutcome::AsItWas);
        EXPECT_EQ(fs::exists(submission()), !c.changed);
    }
}

// The configuration file does not take the "―": another program holds it
// and the user stops at its notice, it cannot be written, or its write
// fails once the file is aside. The store must not change: the file and
// the recorded date are as they were whatever the store does, and the file
// that cannot come back stays aside with its date standing, and is named.
TEST_F(SubmissionWithdrawalTest, ADateTheConfigurationFileDoesNotTakeKeepsTheStoreFromChanging) {
    enum class Way { StoppedAtTheNotice, ReadOnly, WriteFails, WriteAndPutBackFail };
    const std::string dash = noSubmissionDate();
    const struct {
        const char* name;
        File file;
        Way way;
        WithdrawalOutcome outcome;
        bool fileBack;
        std::string memory;     // the date in the mirror and CurrentNohinDate
        std::string procedure;  // of the box, none for a stop (B0900)
    } cases[] = {
        {"stopped at the notice", File::Present, Way::StoppedAtTheNotice,
         WithdrawalOutcome::Stopped, true, kDated, ""},
        {"read-only", File::Present, Way::ReadOnly, WithdrawalOutcome::SettingsNotWritten, true,
         kDated, "vn_WriteIni"},
        {"its write failing", File::Present, Way::WriteFails, WithdrawalOutcome::SettingsNotWritten,
         true, kDated, "vn_WriteIni"},
        {"its write failing, the file not coming back", File::Present, Way::WriteAndPutBackFail,
         WithdrawalOutcome::NotPutBack, false, dash, "Name"},
        {"read-only, the file missing", File::Missing, Way::ReadOnly,
         WithdrawalOutcome::SettingsNotWritten, false, kDated, "vn_WriteIni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(true, c.file);
        const std::string before = iniBytes();
        platform::FileLock otherProgram;
        if (c.way == Way::StoppedAtTheNotice) {
            ASSERT_TRUE(otherProgram.acquire(ini().string()));
            msgbox::scriptAnswers({msgbox::AnswerCancel});
        }
        if (c.way == Way::ReadOnly) {
            ASSERT_EQ(::chmod(ini().c_str(), 0444), 0);
        }
        // The set-aside is the first rename, the put-back the second.
        if (c.way == Way::WriteFails) setenv("TZSYS_FAULT", "write:1", 1);
        if (c.way == Way::WriteAndPutBackFail) setenv("TZSYS_FAULT", "write:1,rename:2", 1);
        SubmissionWithdrawal withdrawal;
        EXPECT_FALSE(withdrawal.withdraw("2", storePathOfKind("2")));
        unsetenv("TZSYS_FAULT");
        otherProgram.release();
        replaceStore();  // as a caller that went on would
        const WithdrawalResult r = withdrawal.settle();

        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(iniBytes(), before);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], c.memory);
        EXPECT_EQ(state().CurrentNohinDate, c.memory);
        ASSERT_EQ(fs::exists(submission()), c.fileBack);
        if (c.fileBack) {
            EXPECT_EQ(testsupport::readFile(submission()), "household\r\n");
        }
        EXPECT_EQ(fs::exists(setAside()), c.outcome == WithdrawalOutcome::NotPutBack);
        EXPECT_FALSE(reportWithdrawal(r, "caption"));
        if (c.procedure.empty()) {
            ASSERT_EQ(boxes().size(), 2u) << "the notice, then that nothing was updated";
            EXPECT_EQ(lastBoxText(), sj(u8"他のプログラムがＩＮＩファイルを使用中のため、") + "\r" +
                                         sj(u8"何も更新せずに中止しました。") + "\r" + sj(u8"（") +
                                         state().IniFilePath + sj(u8"）"));
        } else {
            const std::string path = c.outcome == WithdrawalOutcome::NotPutBack
                                         ? submission().string()
                                         : state().IniFilePath;
            EXPECT_EQ(lastBoxText(),
                      "caption" + sj(u8"で異常。") + c.procedure + " FILE = " + path);
        }
        EXPECT_EQ(withdrawal.settle().outcome, c.outcome) << "settled once";
    }
}

// A date that cannot go back into the configuration file, or a file that
// cannot be renamed back, leaves the submission withdrawn, and says so.
TEST_F(SubmissionWithdrawalTest, APutBackThatFailsLeavesTheSubmissionWithdrawnAndSaysSo) {
    const struct {
        const char* name;
        bool iniReadOnly;
        int failingRename;  // counted from the settling
        WithdrawalOutcome outcome;
        std::string procedure;
        std::string path;
    } cases[] = {
        {"configuration file read-only", true, 0, WithdrawalOutcome::SettingsNotWritten,
         "vn_WriteIni", ""},
        {"rename refused", false, 2, WithdrawalOutcome::NotPutBack, "Name", "submission"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(true, File::Present);
        SubmissionWithdrawal withdrawal;
        EXPECT_TRUE(withdrawal.withdraw("2", storePathOfKind("2")));
        if (c.iniReadOnly) {
            ASSERT_EQ(::chmod(ini().c_str(), 0444), 0);
        }
        if (c.failingRename > 0)
            platform::fault::failNth(platform::fault::Op::Rename, c.failingRename);
        const WithdrawalResult r = withdrawal.settle();
        platform::fault::reset();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_FALSE(fs::exists(submission()));
        EXPECT_FALSE(fs::exists(setAside()));
        expectDate(noSubmissionDate());
        EXPECT_FALSE(reportWithdrawal(r, "caption"));
        const std::string path = c.path.empty() ? state().IniFilePath : submission().string();
        EXPECT_EQ(lastBoxText(), "caption" + sj(u8"で異常。") + c.procedure + " FILE = " + path);
    }
}

// A run cut short leaves the file aside: the next withdrawal of the kind
// removes it, dated or not, and never puts it back.
TEST_F(SubmissionWithdrawalTest, AFileLeftAsideIsRemovedByTheNextWithdrawal) {
    for (const bool dated : {false, true}) {
        SCOPED_TRACE(dated ? "a newer submission recorded" : "withdrawn");
        start(dated, dated ? File::Present : File::Missing);
        testsupport::writeFile(setAside(), "older household\r\n");
        const std::string iniBefore = iniBytes();
        SubmissionWithdrawal withdrawal;
        EXPECT_TRUE(withdrawal.withdraw("2", storePathOfKind("2")));
        EXPECT_EQ(withdrawal.settle().outcome,
                  dated ? WithdrawalOutcome::AsItWas : WithdrawalOutcome::NoSubmission);
        EXPECT_EQ(testsupport::hiddenFiles(install().folder("OUT_DATA")),
                  std::vector<std::string>{});
        EXPECT_EQ(fs::exists(submission()), dated);
        if (dated) {
            EXPECT_EQ(testsupport::readFile(submission()), "household\r\n");
        }
        EXPECT_EQ(iniBytes(), iniBefore);
    }
}

TEST_F(SubmissionWithdrawalTest, AWithdrawalNotSettledIsSettledWhenItGoes) {
    start(true, File::Present);
    {
        SubmissionWithdrawal withdrawal;
        EXPECT_TRUE(withdrawal.withdraw("2", storePathOfKind("2")));
    }
    EXPECT_EQ(testsupport::readFile(submission()), "household\r\n");
    EXPECT_FALSE(fs::exists(setAside()));
    expectDate(kDated);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SubmissionWithdrawalTest, OnlyTheThreeFormKindsHaveASubmission) {
    start(true, File::Present);
    SubmissionWithdrawal withdrawal;
    EXPECT_TRUE(withdrawal.withdraw("4", storePathOfKind("2")));
    replaceStore();
    EXPECT_EQ(withdrawal.settle().outcome, WithdrawalOutcome::NoSubmission);
    EXPECT_TRUE(fs::exists(submission()));
    EXPECT_STREQ(submissionDateKey("1"), "VAL_NOHIN_DATE_INSUR");
    EXPECT_STREQ(submissionDateKey("3"), "VAL_NOHIN_DATE_ASSOC");
    EXPECT_EQ(submissionFilePath("4"), "");
}

}  // namespace
}  // namespace ostrand::test
