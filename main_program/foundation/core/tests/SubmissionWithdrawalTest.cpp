#include <sys/stat.h>

#include "StateFixture.h"
#include "ostrand/SubmissionWithdrawal.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

enum class File { Present, Missing, ReadOnly, Folder };

class SubmissionWithdrawalTest : public StateTest {
  protected:
    // Starts on an installation whose household form has a submission date
    // (or none), with the household as the current kind.
    void start(bool dated, File file) {
        install_ =
            std::make_unique<testsupport::ProgramInstall>(std::vector<testsupport::IniSetting>{
                {"VAL", "VAL_NOHIN_DATE_HOSHLD", dated ? "2023/10/01" : sj(u8"―")}});
        testsupport::writeFile(install().table("SysMsg.txt"),
                               testsupport::readFile(install().table("SysMsg.txt")) +
                                   sj(u8"B0080,02,XXXXで異常。YYYY ZZZZ,異常 XXXX YYYY ZZZZ\r\n"));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
        state().CurrentChosahyoKbn = "2";
        state().CurrentNohinDate = state().Settings["VAL_NOHIN_DATE_HOSHLD"];
        if (file == File::Folder)
            fs::create_directory(submission());
        else if (file != File::Missing)
            testsupport::writeFile(submission(), "household\r\n");
        if (file == File::ReadOnly) {
            ASSERT_EQ(::chmod(submission().c_str(), 0444), 0);
        }
    }
    fs::path submission() { return install().folder("OUT_DATA") / "TZ_R05_13101_SE.txt"; }
    std::string iniBytes() { return testsupport::readFile(install().bin() / "TZ_HF.ini"); }
    static bool holdsDate(const std::string& ini, const std::string& date) {
        return ini.find("VAL_NOHIN_DATE_HOSHLD=" + date + "\r\n") != std::string::npos;
    }
};

TEST_F(SubmissionWithdrawalTest, TheFileGoesAndTheDateFollowsOnlyOnceItIsGone) {
    const std::string dash = noSubmissionDate();
    struct Case {
        const char* name;
        bool dated;
        File file;
        WithdrawalOutcome outcome;
        bool fileLeft;
        std::string date;  // in the mirror, the current date and the file
    } const cases[] = {
        {"deleted", true, File::Present, WithdrawalOutcome::Withdrawn, false, dash},
        {"already missing", true, File::Missing, WithdrawalOutcome::Withdrawn, false, dash},
        {"read-only", true, File::ReadOnly, WithdrawalOutcome::FileKept, true, "2023/10/01"},
        {"a folder at the path", true, File::Folder, WithdrawalOutcome::FileKept, true,
         "2023/10/01"},
        {"no date", false, File::Present, WithdrawalOutcome::NoSubmission, true, dash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.dated, c.file);
        const WithdrawalResult r = withdrawSubmission("2");
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(fs::exists(submission()), c.fileLeft);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], c.date);
        EXPECT_EQ(state().CurrentNohinDate, c.date);
        EXPECT_TRUE(holdsDate(iniBytes(), c.date));
        EXPECT_EQ(reportWithdrawal(r, "caption"), c.outcome != WithdrawalOutcome::FileKept);
        if (c.outcome == WithdrawalOutcome::FileKept) {
            EXPECT_EQ(r.path, submission().string());
            EXPECT_EQ(lastBoxText(),
                      sj(u8"caption") + sj(u8"で異常。tz_DelFile FILE = ") + submission().string());
        } else {
            EXPECT_TRUE(boxes().empty());
        }
    }
}

TEST_F(SubmissionWithdrawalTest, AnUnwritableConfigurationFileIsReportedWithTheFileGone) {
    start(true, File::Present);
    const std::string before = iniBytes();
    const fs::path ini = install().bin() / "TZ_HF.ini";
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    const WithdrawalResult r = withdrawSubmission("2");
    EXPECT_EQ(r.outcome, WithdrawalOutcome::SettingsNotWritten);
    EXPECT_FALSE(fs::exists(submission()));
    EXPECT_EQ(iniBytes(), before);
    // Memory follows the file, so nothing offers a file that is gone.
    EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], noSubmissionDate());
    EXPECT_FALSE(reportWithdrawal(r, "caption"));
    EXPECT_EQ(lastBoxText(), "caption" + sj(u8"で異常。vn_WriteIni FILE = ") + state().IniFilePath);
}

TEST_F(SubmissionWithdrawalTest, OnlyTheThreeFormKindsHaveASubmission) {
    start(true, File::Present);
    EXPECT_EQ(withdrawSubmission("4").outcome, WithdrawalOutcome::NoSubmission);
    EXPECT_TRUE(fs::exists(submission()));
    EXPECT_STREQ(submissionDateKey("1"), "VAL_NOHIN_DATE_INSUR");
    EXPECT_STREQ(submissionDateKey("3"), "VAL_NOHIN_DATE_ASSOC");
    EXPECT_EQ(submissionFilePath("4"), "");
}

}  // namespace
}  // namespace ostrand::test
