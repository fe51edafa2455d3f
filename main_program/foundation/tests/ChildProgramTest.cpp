// Child programs: the real data reception program on a started
// installation, small system programs for exit codes, working folder and
// window events, and logs opened in the viewer.
#include <QApplication>
#include <QTimer>

#include "StateFixture.h"
#include "platform/VersionStamp.h"
#include "testsupport/TempDir.h"
#include "ui/ChildProgram.h"
#include "ui/LogViewer.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::crlf;

// An insurer-form record of the installation's insurer, nothing else set.
std::string insurerRecord() {
    // The record is 462 bytes long. Each replacement below puts in exactly as many characters as
    // it takes out, 14 and 7, so later columns stay where they are.
    std::string line(462, ' ');
    line.replace(0, 14, "20230000000000");
    line[22] = '1';
    line.replace(50, 7, "1310101");
    return line;
}

class ChildProgramTest : public StateTest {
  protected:
    void SetUp() override {
        // The installation is built by hand here, because its tables, programs and version
        // settings must all be in place before restart() at the end runs the start-up.
        install_ = std::make_unique<testsupport::ProgramInstall>();
        // The reception program's check-message table: every insurer rule,
        // none of them enabled.
        std::vector<std::string> rules;
        for (int n = 1; n <= 43; ++n) {
            char key[4];
            std::snprintf(key, sizeof key, "%02d", n);
            rules.push_back(std::string(key) + ",00000,0,11111,0," + sj(u8"チェック") + ",d.txt");
        }
        testsupport::writeFile(install().table("ErrMsg_HS.txt"), crlf(rules));
        // The usual messages are kept and B0080 is added to them, the message under which a failed
        // reception is logged.
        std::vector<std::string> messages = testsupport::ProgramInstall::sysMsgLines();
        messages.push_back(
            sj(u8"B0080,03,XXXXに失敗しました。（YYYY ZZZZ）,XXXX 異常終了 YYYY ZZZZ"));
        testsupport::writeFile(install().table("SysMsg.txt"), crlf(messages));
        // The reception program of the build.
        fs::copy_file(fs::path(TZ_BIN_DIR_PATH) / "Tz_Data_Read_HF",
                      install().bin() / "Tz_Data_Read_HF");
        // The shared libraries are copied beside the program, picked by the "lib" at the start of
        // their names.
        for (const auto& entry : fs::directory_iterator(TZ_BIN_DIR_PATH))
            if (entry.path().filename().string().starts_with("lib"))
                fs::copy_file(entry.path(), install().bin() / entry.path().filename());
        // Their versions, as the version check compares them.
        const std::string version = platform::formatVersion(
            platform::readVersionStamp(std::string(TZ_BIN_DIR_PATH) + "/Tz_Data_Read_HF").value());
        std::vector<testsupport::IniSetting> versions;
        // One version, read from the reception program, is written under all six keys, so the
        // program and the libraries of the build must carry the same stamp.
        for (const char* key : {"EXE_DATA_READ_HF", "DLL_COMMON", "DLL_HAIFU_LIB", "DLL_HS_DATACHK",
                                "DLL_KI_DATACHK", "DLL_SE_DATACHK"})
            versions.push_back({"VERSION", key, version});
        install().writeIni(versions);
        // The text of the last box goes into the failure message, since it tells why start-up was
        // refused.
        ASSERT_EQ(restart(), StartupOutcome::Ready) << lastBoxText();
    }

    std::string input(const std::string& bytes) {
        const fs::path path = install().folder("IN_DATA") / "input.txt";
        testsupport::writeFile(path, bytes);
        return path.string();
    }
};

TEST_F(ChildProgramTest, ReceptionOfOneRecordEndsWithZeroAndStoresIt) {
    int32_t code = -1;
    // The code starts at -1, so the zero below must come from the finished child.
    ASSERT_TRUE(ui::tz_RunDataRead("1", input(crlf({insurerRecord()})), code));
    EXPECT_EQ(code, 0);
    const std::string store = testsupport::readFile(install().folder("DATA") / "CyosaData_HS.txt");
    // The 462 bytes of the record and its CR LF make 464.
    EXPECT_EQ(store.size(), 464u);
    // Running the child leaves this process in its own working folder.
    EXPECT_EQ(fs::current_path(), install().bin());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ChildProgramTest, ReceptionEndingWithTwoOrMoreKeepsItsLogAndIsReported) {
    int32_t code = -1;
    // The same record twice makes the child end with 15. The call returns false but still hands
    // the code out.
    EXPECT_FALSE(ui::tz_RunDataRead("1", input(crlf({insurerRecord(), insurerRecord()})), code));
    EXPECT_EQ(code, 15);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("RTN = 15"), std::string::npos);
    EXPECT_EQ(logId(install().sysLogLines().back()), "B0080");
    EXPECT_TRUE(fs::exists(install().folder("LOG") / "DataRead_HS.log"));
    // Not even the first of the two records is left in the store.
    EXPECT_FALSE(fs::exists(install().folder("DATA") / "CyosaData_HS.txt"));
}

TEST_F(ChildProgramTest, ExitCodesWorkingFolderAndNothingStarted) {
    int32_t code = -1;
    // An exit code other than zero is no failure here: true means that the child ran, and the code
    // is left to the caller. tz_RunDataRead is the one that judges it.
    ASSERT_TRUE(ui::tz_StartExe("/bin/sh", {"-c", "exit 7"}, "", code));
    EXPECT_EQ(code, 7);
    testsupport::TempDir folder;
    // The file name is relative, so it lands in the folder only if the child was started there.
    ASSERT_TRUE(ui::tz_StartExe("/bin/sh", {"-c", "pwd > here.txt"}, folder.str(), code));
    EXPECT_TRUE(fs::exists(folder.path() / "here.txt"));
    // One argument stays one argument, blanks and quotes included.
    ASSERT_TRUE(
        ui::tz_StartExe("/bin/sh", {"-c", "test \"$0\" = 'a \"b\" c'", "a \"b\" c"}, "", code));
    // With sh -c the first argument after the script becomes $0, and the script compares it with
    // the whole text. Had it been split or lost its quotes, the code would be 1.
    EXPECT_EQ(code, 0);

    // An empty argument list is refused even for a program that exists, just like an empty or
    // missing program. None of these shows a box, so reporting is up to the caller.
    EXPECT_FALSE(ui::tz_StartExe("/bin/sh", {}, "", code));
    EXPECT_FALSE(ui::tz_StartExe("", {"1"}, "", code));
    EXPECT_FALSE(ui::tz_StartExe((install().bin() / "missing").string(), {"1"}, "", code));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ChildProgramTest, WindowEventsAreProcessedWhileTheChildRuns) {
    // The child ends with 0 once a window event of ours has written its go
    // file, and gives up with 1 after about ten seconds without it.
    testsupport::TempDir folder;
    // A timer fires only when events are processed, and between here and the child's end only
    // tz_StartExe can do that.
    QTimer::singleShot(0, [&] { testsupport::writeFile(folder.path() / "go", ""); });
    const std::string waitForGo =
        "for i in $(seq 1000); do [ -e go ] && exit 0; sleep 0.01; done; exit 1";
    int32_t code = -1;
    ASSERT_TRUE(ui::tz_StartExe("/bin/sh", {"-c", waitForGo}, folder.str(), code));
    EXPECT_EQ(code, 0);
}

TEST_F(ChildProgramTest, LogsOpenInTheViewerAndAMissingOneIsShown) {
    testsupport::writeFile(install().folder("LOG") / "DataRead_SE.log", sj(u8"受付\r\n"));
    ASSERT_TRUE(ui::tz_ChkLogFile("DataRead_SE.log", sj(u8"受付")));
    ui::LogViewer* viewer = nullptr;
    // The call does not return its viewer, so the window is looked up among the application's
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ui::LogViewer*>(w)) viewer = v;
    ASSERT_NE(viewer, nullptr);
    // The file holds Shift_JIS with CR LF; the viewer gives decoded text with plain line feeds.
    EXPECT_EQ(viewer->text(), "受付\n");
    viewer->close();
    QApplication::processEvents();

    // A missing log still returns true; the user learns of it from the box alone.
    EXPECT_TRUE(ui::tz_ChkLogFile("none.log", sj(u8"受付")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("NOT FOUND = none.log"), std::string::npos);
}

}  // namespace
}  // namespace ostrand::test
