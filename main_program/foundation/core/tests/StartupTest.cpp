/*
 * Runs the program's start-up on throwaway installations whose settings or files have been
 * altered, and checks the outcome together with what is left behind: message boxes, system log
 * lines, the version report and folders. The start line in the log divides the failures: before it
 * there is one fixed box and an empty log, after it the log closes with a cancel line. A test
 * builds install_, plants its fault and then calls restart(), since start-up reads the files at
 * that point. The version report and the single-key settings calls are also run directly, partly
 * in child processes that can be stopped, killed or found blocked.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "StateFixture.h"
#include "ostrand/Configuration.h"
#include "ostrand/Sjis.h"
#include "ostrand/VersionReport.h"
#include "platform/SystemInfo.h"
#include "testsupport/Processes.h"
#include "testsupport/SpecialNodes.h"
#include "testsupport/TempDir.h"

namespace ostrand::test {
namespace {

using testsupport::IniSetting;
namespace fs = std::filesystem;

// Fixed text, as no message table has been loaded when start-up fails this early.
const std::string kFailurePrompt = sj(u8"初期情報取得は失敗しました｡\r処理を終了します。");

class StartupTest : public StateTest {
  protected:
    // Read from the current install_ on each call, so lines fetched before a restart or a log
    // write do not show what came after.
    std::vector<std::string> log() { return install().sysLogLines(); }
    std::string cancelText() { return sj(u8"報告システム 強制終了(Main)"); }
};

// The files listed under a heading of the version report, in their order:
// the name of a file found, the whole path of one not found. The system's
// libraries are named without their folder either way.
std::vector<std::string> filesUnder(const std::string& report, const std::string& heading) {
    const std::size_t at = report.find(heading + "\r\n");
    // A missing heading gives an empty list, which then fails the caller's comparison instead of
    // throwing from substr.
    if (at == std::string::npos) return {};
    const std::size_t begin = at + heading.size() + 2;
    // The section runs to the first blank line. If there is none, find returns npos and the length
    // is larger than what remains, so substr takes the rest of the report.
    std::istringstream section(report.substr(begin, report.find("\r\n\r\n", begin) - begin));
    const std::string systemFolder = platform::systemFolder() + "/";
    std::vector<std::string> files;
    // Reading a word skips the leading blanks and takes the name; the ignore below then drops the
    // other columns up to the line end. A path with a blank in it would be cut at the blank.
    for (std::string file; section >> file;) {
        // With a system folder of /lib, for example, "/lib/libQt5Core.so.5" becomes
        // "libQt5Core.so.5", so the expected lists hold whether or not the library is installed.
        files.push_back(file.starts_with(systemFolder) ? file.substr(systemFolder.size()) : file);
        section.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return files;
}

TEST_F(StartupTest, GoodInstallationStartsLogsReportsAndLeavesBinCurrent) {
    install_ = std::make_unique<testsupport::ProgramInstall>();
    // The program's own files are looked for beside it.
    for (const char* own : {"Ostrand", "libRURADE31.so", "libRAVOVU31.so"})
        testsupport::writeFile(install().bin() / own, "built");
    ASSERT_EQ(restart(), StartupOutcome::Ready);
    EXPECT_TRUE(boxes().empty());
    const ProgramState& s = state();
    const std::string root = install().root().root().string();
    EXPECT_EQ(s.InstallRoot, root);
    EXPECT_EQ(s.Settings["DATA"], root + "/DATA");
    EXPECT_EQ(s.Settings["VAL_HOKENSYA_NO"], "101");
    EXPECT_EQ(s.Settings["EXE_MENU"], "");  // "NOT FOUND" reads as empty
    EXPECT_EQ(s.PG_NAME, sj(u8"ケルナ　報告システム"));
    EXPECT_EQ(fs::current_path(), install().bin());
    const auto lines = log();
    // A good start logs its start line and nothing else; the end line comes from logProgramEnd()
    // further down.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(logStatus(lines[0]), "Start");
    EXPECT_EQ(logId(lines[0]), "0");
    EXPECT_EQ(logText(lines[0]), sj(u8"報告システム 起動"));

    const std::string report = testsupport::readFile(install().folder("LOG") / kVersionReportName);
    // The parts keep their surrounding blanks or line ends, so that a file name cannot match
    // inside a longer one and a folder heading has to fill its line.
    for (const std::string& part :
         {sj(u8" ◆ ＯＳ情報"), std::string("\r\n\r\n\r\n * -- Qt6 Widgets -- *\r\n"),
          " * -- " + root + "/BIN --- *\r\n", " * -- " + root + "/TXT_DB --- *\r\n",
          " * -- " + root + "/WR --- *\r\n", std::string(" TZ_HF.ini "),
          std::string(" SysMsg.txt ")})
        EXPECT_NE(report.find(part), std::string::npos) << part;
    EXPECT_EQ(filesUnder(report, " * -- Qt6 Widgets -- *"),
              (std::vector<std::string>{"libQt6Core.so.6", "libQt6Widgets.so.6", "libQt5Core.so.5",
                                        "libQt5Widgets.so.5"}));
    // The program's own files show up by bare name because they were planted in BIN; had they not
    // been found, their whole paths would stand here.
    EXPECT_EQ(filesUnder(report, " * -- GRID ---------- *"),
              (std::vector<std::string>{"Ostrand", "libQt6Widgets.so.6", "libQt6Gui.so.6"}));
    EXPECT_EQ(filesUnder(report, " * -- Report Kit ---- *"),
              (std::vector<std::string>{"libRURADE31.so", "libRAVOVU31.so",
                                        "libQt6PrintSupport.so.6", "libQt6Gui.so.6"}));

    logProgramEnd();
    EXPECT_EQ(logStatus(log().back()), "End");
    EXPECT_EQ(logId(log().back()), "B0040");
    EXPECT_EQ(logText(log().back()), sj(u8"報告システム 終了"));
}

TEST_F(StartupTest, MissingFoldersAreCreated) {
    // The fixture's installation is dropped and a local one is started through tz_Startup itself,
    // so that the folders can be removed between building and starting.
    install_ = nullptr;
    testsupport::ProgramInstall fresh;
    for (const char* f : {"LOG", "DATA", "IN_DATA", "OUT_DATA"}) fs::remove_all(fresh.folder(f));
    EXPECT_EQ(tz_Startup(fresh.bin().string()), StartupOutcome::Ready);
    for (const char* f : {"LOG", "DATA", "IN_DATA", "OUT_DATA"})
        EXPECT_TRUE(fs::is_directory(fresh.folder(f))) << f;
}

TEST_F(StartupTest, FailuresBeforeTheStartLineShowTheFixedBoxAndLogNothing) {
    struct Case {
        const char* name;
        std::vector<IniSetting> overrides;
        std::string title;
    };
    const std::string title = sj(u8"ケルナ　報告システム");
    // A nullopt takes the key out of the file. The title is empty only where PG_NAME itself is
    // missing. "\BI" is a mere prefix of the real folder BIN, "\bin" differs in case, "\NOPE\LOG"
    // has no parent to be made in, "." names a folder rather than a file, and 128 bytes is one
    // more than the 127 a value may have.
    const Case cases[] = {
        {"no BIN key", {{"DIR", "BIN", std::nullopt}}, title},
        {"BIN not in the folder", {{"DIR", "BIN", "\\bin"}}, title},
        {"BIN only part of a name", {{"DIR", "BIN", "\\BI"}}, title},
        {"no PG_NAME", {{"SYS", "PG_NAME", std::nullopt}}, ""},
        {"no SYS_LOG", {{"LOG", "SYS_LOG", std::nullopt}}, title},
        {"log parent missing", {{"DIR", "LOG", "\\NOPE\\LOG"}}, title},
        {"log not writable", {{"LOG", "SYS_LOG", "."}}, title},
        {"SYS_NAME too long", {{"SYS", "SYS_NAME", std::string(128, 'S')}}, title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(startOn(c.overrides), StartupOutcome::FailedBeforeStart);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, kFailurePrompt);
        EXPECT_EQ(boxes()[0].title, c.title);
        EXPECT_EQ(boxes()[0].style, 16);
        // These failures come before the log's first line can be written, so the box is their only
        // trace.
        EXPECT_TRUE(log().empty());
    }
}

// A version report whose name leads, directly or through links, to a
// device, a fifo, a socket or a folder is not written over: the start ends
// as on any failure to write the report, and the node stays as it was.
TEST_F(StartupTest, AVersionReportThatIsNoRegularFileEndsStartUpAndStays) {
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        for (const testsupport::Reach reach : testsupport::kReaches) {
            SCOPED_TRACE(testsupport::nameOf(kind) + " " + testsupport::nameOf(reach));
            // Built anew for each pass, since the node takes the place of the report in the log
            // folder.
            install_ = std::make_unique<testsupport::ProgramInstall>();
            const testsupport::NodeBehindName node(install().folder("LOG"), kVersionReportName,
                                                   kind, reach);
            // Recorded before the start, so that the comparison at the end shows any change to the
            // node or to the links leading to it.
            const std::string before = node.state();
            EXPECT_EQ(restart(), StartupOutcome::FailedAfterStart);
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, sj(u8"OS･ﾌｧｲﾙ情報取得は失敗しました｡\r処理を終了します。"));
            const auto lines = log();
            // The start line, the failed report with its return value, and the cancel line.
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(logText(lines[1]), sj(u8"OS･ﾌｧｲﾙ情報取得失敗(vn_GetOSVerInfo RTN = -2)"));
            EXPECT_EQ(logStatus(lines[2]), "Cancel");
            EXPECT_EQ(node.state(), before);
        }
    }
}

// Two copies started together on one installation: the first stops in the
// middle of its version report (at each of several points in turn) while
// the second writes a whole one, then goes on. The report is then one
// start's, whole, and no draft of either is left beside it. A start killed
// midway leaves the report before it.
TEST_F(StartupTest, CopiesStartedTogetherLeaveOneWholeVersionReport) {
    setenv("TZSYS_FIXED_TIME", "20261215063000", 1);  // every start's report alike
    install_ = std::make_unique<testsupport::ProgramInstall>();
    ASSERT_EQ(restart(), StartupOutcome::Ready);
    const fs::path logFolder = install().folder("LOG");
    // The reference for the rest of the test: with the clock fixed, each later report must equal
    // it byte for byte, so a mixture of two reports or a cut one shows up.
    const std::string whole = testsupport::readFile(logFolder / kVersionReportName);
    // Makes sure the reference itself reaches the listing of the table folder, as a short one
    // would make the later comparisons worthless.
    ASSERT_NE(whole.find(" SysMsg.txt "), std::string::npos);
    // Three stops fall on a write, while the draft is still growing; the last falls on the rename
    // that gives the draft its final name.
    for (const char* stop : {"write:2:stop", "write:3:stop", "write:6:stop", "rename:1:stop"}) {
        SCOPED_TRACE(stop);
        const pid_t first = ::fork();
        if (first == 0) {
            // Set in the child only, so the parent and the second copy run without the stop.
            setenv("TZSYS_FAULT", stop, 1);
            ::_exit(writeVersionReport() ? 0 : 1);
        }
        int status = 0;
        // WUNTRACED makes waitpid return when the child stops as well as when it ends; without it
        // the parent would wait forever for a child that is itself waiting for SIGCONT.
        ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
        // Fails if the child ran to its end without reaching the chosen point, in which case the
        // two copies would not have overlapped.
        ASSERT_TRUE(WIFSTOPPED(status));
        // The second copy has to finish while the first is still stopped, so it must not wait for
        // anything the first one holds.
        EXPECT_TRUE(testsupport::ranInAnotherProcess([] { return writeVersionReport(); }));
        // The log library counts its own operations too: a copy may stop
        // once more.
        do {
            ::kill(first, SIGCONT);
            // Each pass waits for the next stop or the end. The loop leaves only once the child
            // has ended, which also reaps it.
            ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
        } while (WIFSTOPPED(status));
        // The first copy must succeed too, although the second has put its own report under the
        // same name in the meantime.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(testsupport::readFile(logFolder / kVersionReportName), whole);
        EXPECT_EQ(testsupport::hiddenFiles(logFolder), std::vector<std::string>{});
    }
    // A start killed at any file operation of its report leaves the last
    // whole report; the next start sweeps its draft.
    const int kills = testsupport::killAtEveryOperation(
        [] { writeVersionReport(); },
        [&](const std::string& at) {
            SCOPED_TRACE(at);
            // Checked before the next report is written, because that one would replace a damaged
            // report and hide it.
            EXPECT_EQ(testsupport::readFile(logFolder / kVersionReportName), whole);
            EXPECT_TRUE(writeVersionReport());
            EXPECT_EQ(testsupport::hiddenFiles(logFolder), std::vector<std::string>{});
        });
    // With no kill at all the checks above would never have run.
    EXPECT_GT(kills, 0);
    std::printf("[  figures ] version report: %d kills\n", kills);
    unsetenv("TZSYS_FIXED_TIME");
}

TEST_F(StartupTest, InstallRootMatchesTheBinValueAsWholeComponents) {
    // A root of nullopt means that the folder does not contain the BIN value.
    struct Case {
        std::string folder, bin;
        std::optional<std::string> root;
    };
    // Whole components count. In "/A/BINX/BIN" a plain text search for "/BIN" would stop at BINX
    // and give "/A"; the right answer is "/A/BINX". Components may follow the match, as TOOLS
    // does, and a closing backslash is ignored. The second byte of 表 in Shift_JIS is the
    // backslash's own code, so turning backslashes into slashes byte by byte would break that
    // name.
    const Case cases[] = {
        {"/A/BIN/TOOLS", "\\BIN", "/A"},
        {"/A/BIN", "\\BIN\\", "/A"},
        {"/A/BINX/BIN", "\\BIN", "/A/BINX"},
        {"/A/BIN", "\\bin", std::nullopt},
        {"/A/XBIN", "\\BIN", std::nullopt},
        {"/A/" + sj(u8"表") + "/BIN", "\\BIN", "/A/" + sj(u8"表")},
        {"/A/SYS/BIN", "\\SYS\\BIN", "/A"},
    };
    for (const Case& c : cases) EXPECT_EQ(installRootOf(c.folder, c.bin), c.root) << c.folder;
}

TEST_F(StartupTest, FailuresAfterTheStartLineEndWithACancelLine) {
    struct Case {
        const char* name;
        std::vector<IniSetting> overrides;
        std::string boxText;  // empty: no box
    };
    // An empty value is reported like a missing one. A missing message table key shows no box, as
    // the message texts come from that table. The two length limits differ: 130 digits exceed the
    // program's 127 bytes, while the backslash and 70 letters, 71 bytes, exceed only the 62
    // allowed for values handed to the libraries.
    const Case cases[] = {
        {"missing late key",
         {{"VAL", "VAL_NENKIN", std::nullopt}},
         sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni [VAL]VAL_NENKIN")},
        {"empty key",
         {{"VAL", "VAL_NENGO", ""}},
         sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni [VAL]VAL_NENGO")},
        {"no message table key", {{"NAME", "SYS_MSG", std::nullopt}}, ""},
        {"value too long for the program",
         {{"VAL", "VAL_NENKIN", std::string(130, '1')}},
         sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni [VAL]VAL_NENKIN "
            u8"値が長すぎます(127ﾊﾞｲﾄまで)")},
        {"value too long for the libraries",
         {{"DIR", "DATA", "\\" + std::string(70, 'D')}},
         sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni [DIR]DATA 値が長すぎます(62ﾊﾞｲﾄまで)")},
        {"data folder blocked by a file",
         {{"DIR", "OUT_DATA", "\\TZ_FILE"}},
         sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni [DIR]OUT_DATA 存在ﾁｪｯｸ&作成")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install_ = std::make_unique<testsupport::ProgramInstall>(c.overrides);
        // A plain file standing where the last case wants its OUT_DATA folder, so the folder can
        // be neither found nor made. The other cases do not refer to it.
        testsupport::writeFile(install().root().root() / "TZ_FILE", "x");
        EXPECT_EQ(restart(), StartupOutcome::FailedAfterStart);
        if (c.boxText.empty()) {
            EXPECT_TRUE(boxes().empty());
        } else {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, c.boxText);
        }
        const auto lines = log();
        // Only the first and last lines are fixed for all cases, so the number of lines between
        // them is left open.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(logStatus(lines.front()), "Start");
        EXPECT_EQ(logStatus(lines.back()), "Cancel");
        EXPECT_EQ(logText(lines.back()), cancelText());
    }
}

TEST_F(StartupTest, ValuesLeadingOutOfTheInstallationEndStartUp) {
    const std::string name = sj(u8" 値が不正です(ﾌｧｲﾙ名のみ)");
    const std::string folder = sj(u8" 値が不正です(ｲﾝｽﾄｰﾙﾌｫﾙﾀﾞ内のみ)");
    const std::string failed = sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni ");
    // The outcome and boxText together select the check: the fixed box, no box, or exactly this
    // text.
    struct Case {
        IniSetting setting;
        StartupOutcome outcome;
        std::string boxText;  // empty: the fixed box before the start line, or none after it
    };
    // The first three keys are needed to open the log, so they fail before the start line. TXT_DB
    // and SYS_MSG fail after it but without a box, as the message table cannot be loaded. The form
    // of the value decides, not its target: "..\TXT_DB\SysMsg.txt" leads back to the real table
    // and is refused all the same. A folder may have several components but no way out; a file
    // name may have no separator at all.
    const Case cases[] = {
        {{"SYS", "SYS_NAME", "..\\TZ"}, StartupOutcome::FailedBeforeStart, ""},
        {{"DIR", "LOG", "\\..\\..\\OUT"}, StartupOutcome::FailedBeforeStart, ""},
        {{"LOG", "SYS_LOG", "../BIN/TZ_HF.ini"}, StartupOutcome::FailedBeforeStart, ""},
        {{"DIR", "TXT_DB", "\\..\\TXT_DB"}, StartupOutcome::FailedAfterStart, ""},
        {{"NAME", "SYS_MSG", "..\\TXT_DB\\SysMsg.txt"}, StartupOutcome::FailedAfterStart, ""},
        {{"DIR", "IN_DATA", "\\..\\..\\OUT"},
         StartupOutcome::FailedAfterStart,
         failed + "[DIR]IN_DATA" + folder},
        {{"DIR", "WR", "\\WR\\..\\..\\OUT"},
         StartupOutcome::FailedAfterStart,
         failed + "[DIR]WR" + folder},
        {{"NAME", "CYOSA_DATA_SE", "../CyosaData_SE.txt"},
         StartupOutcome::FailedAfterStart,
         failed + "[NAME]CYOSA_DATA_SE" + name},
        {{"LOG", "FILE_READ_ERR_LOG", "../BIN/TZ_HF.ini"},
         StartupOutcome::FailedAfterStart,
         failed + "[LOG]FILE_READ_ERR_LOG" + name},
        {{"LOG", "LIST_PRINT_LOG", "..\\OUT.log"},
         StartupOutcome::FailedAfterStart,
         failed + "[LOG]LIST_PRINT_LOG" + name},
        {{"WR", "WR_TENPU_SE_HF", "\\tmp\\x.wr3"},
         StartupOutcome::FailedAfterStart,
         failed + "[WR]WR_TENPU_SE_HF" + name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.section + "]" + c.setting.key);
        install_ =
            std::make_unique<testsupport::ProgramInstall>(std::vector<IniSetting>{c.setting});
        // Two levels above the root, where "\..\..\OUT" in the LOG and IN_DATA cases would lead if
        // the folder were made before the value is checked.
        const fs::path outside = install().root().root().parent_path().parent_path() / "OUT";
        EXPECT_EQ(restart(), c.outcome);
        if (c.outcome == StartupOutcome::FailedBeforeStart) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, kFailurePrompt);
        } else if (c.boxText.empty()) {
            EXPECT_TRUE(boxes().empty());
        } else {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].text, c.boxText);
        }
        EXPECT_FALSE(fs::exists(outside));
    }
}

// The folders below the installation's root, at any depth.
std::vector<fs::path> foldersBelow(const fs::path& root) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
        if (e.is_directory()) folders.push_back(e.path());
    // Directory iteration has no fixed order, so the paths are sorted to let two listings be
    // compared with ==.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// A folder key whose name matches two folders by letter case and neither
// exactly ("\data" with DATA and Data) ends the start with the key's
// message, that of a folder that cannot be made, and makes no third one.
TEST_F(StartupTest, AFolderNamedByTwoLetterCasesEndsStartUpAndMakesNothing) {
    const std::string failed = sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni ");
    const std::string checked = sj(u8" 存在ﾁｪｯｸ&作成");
    struct Case {
        IniSetting setting;
        const char* variant;  // made beside the installation's folder of that name
        StartupOutcome outcome;
        std::string boxText;  // empty: the fixed box before the start line
    };
    // The setting matches both existing folders only when case is ignored, for example "\data"
    // with DATA and Data. LOG fails before the start line, as the log has no folder to be opened
    // in; the others fail once messages can be shown.
    const Case cases[] = {
        {{"DIR", "DATA", "\\data"},
         "Data",
         StartupOutcome::FailedAfterStart,
         failed + "[DIR]DATA" + checked},
        {{"DIR", "IN_DATA", "\\in_data"},
         "In_Data",
         StartupOutcome::FailedAfterStart,
         failed + "[DIR]IN_DATA" + checked},
        {{"DIR", "OUT_DATA", "\\out_data"},
         "Out_Data",
         StartupOutcome::FailedAfterStart,
         failed + "[DIR]OUT_DATA" + checked},
        // One level higher: the folder to make lies in the ambiguous one.
        {{"DIR", "DATA", "\\data\\sub"},
         "Data",
         StartupOutcome::FailedAfterStart,
         failed + "[DIR]DATA" + checked},
        {{"DIR", "LOG", "\\log"}, "Log", StartupOutcome::FailedBeforeStart, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.setting.value);
        install_ =
            std::make_unique<testsupport::ProgramInstall>(std::vector<IniSetting>{c.setting});
        fs::create_directory(install().root().root() / c.variant);
        // Taken after the variant is made, so that any difference after the start is a folder that
        // start-up created.
        const std::vector<fs::path> folders = foldersBelow(install().root().root());
        EXPECT_EQ(restart(), c.outcome);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, c.boxText.empty() ? kFailurePrompt : c.boxText);
        EXPECT_EQ(foldersBelow(install().root().root()), folders);
    }
}

TEST_F(StartupTest, AnOverLongTableFolderIsReportedOnceMessagesCanBeShown) {
    const std::string folder(70, 'T');
    install_ = std::make_unique<testsupport::ProgramInstall>(
        std::vector<IniSetting>{{"DIR", "TXT_DB", "\\" + folder}});
    // The table folder is moved to the long name, so it does exist and its tables can be read. The
    // length is then the only fault, and the message table is at hand to report it, unlike the
    // TXT_DB value with ".." above, which ends without a box.
    fs::rename(install().folder("TXT_DB"), install().folder(folder));
    EXPECT_EQ(restart(), StartupOutcome::FailedAfterStart);
    EXPECT_EQ(
        lastBoxText(),
        sj(u8"ＩＮＩファイル取得に失敗しました。vn_GetIni [DIR]TXT_DB 値が長すぎます(62ﾊﾞｲﾄまで)"));
    EXPECT_EQ(logText(log().back()), cancelText());
}

TEST_F(StartupTest, BrokenTablesEndStartUp) {
    install_ = std::make_unique<testsupport::ProgramInstall>();
    // A table that is absent is reported with return value -2; the calendar below, present but
    // with a row of only three fields, gives -3. Each step builds a new installation, so one
    // broken table does not hide the next.
    fs::remove(install().table("CodeInfo.txt"));
    EXPECT_EQ(restart(), StartupOutcome::FailedAfterStart);
    EXPECT_EQ(lastBoxText(),
              sj(u8"コード情報テーブルの構造体作成に失敗しました。vn_BNT_RecordGet RTN = -2"));

    install_ = std::make_unique<testsupport::ProgramInstall>();
    testsupport::writeFile(install().table("CalInfo.txt"), "44,R,5\r\n");
    EXPECT_EQ(restart(), StartupOutcome::FailedAfterStart);
    EXPECT_EQ(lastBoxText(),
              sj(u8"西和暦テーブルの構造体作成に失敗しました。vn_BNT_TxtCalGet RTN = -3"));
    EXPECT_EQ(logText(log().back()), cancelText());

    install_ = std::make_unique<testsupport::ProgramInstall>();
    // With the message table itself unreadable, the box shows a fixed text, and the log gains a
    // warning between the start line and the cancel line.
    testsupport::writeFile(install().table("SysMsg.txt"), "B0010,01\r\n");
    EXPECT_EQ(restart(), StartupOutcome::FailedAfterStart);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              sj(u8"システムメッセージの構造体作成に失敗しました。\r処理を終了します。"));
    const auto lines = log();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(logStatus(lines[1]), "Warning");
    EXPECT_EQ(logText(lines[1]),
              sj(u8"システムメッセージの構造体作成 強制終了(vn_BNT_SysMsgGet）"));
    EXPECT_EQ(logStatus(lines[2]), "Cancel");
}

TEST_F(StartupTest, VersionCheckListsEveryDifferingFileAndStops) {
    // Only the common library is given an expected version here, and one that it does not have.
    install_ = std::make_unique<testsupport::ProgramInstall>(
        std::vector<IniSetting>{{"VERSION", "DLL_COMMON", "9.9.9.9"}});
    const char* binDir = std::getenv("TZ_BIN_DIR");
    // The path below is built from this pointer, which must not be null.
    ASSERT_NE(binDir, nullptr);
    // The real libraries are placed beside the program, because the check compares the versions of
    // the files found there.
    for (const char* lib : {"libTZL_Common_v08.so", "libTZL_Haifu_Lib_v09.so"})
        fs::copy_file(fs::path(binDir) / lib, install().bin() / lib);
    EXPECT_EQ(restart(), StartupOutcome::FailedAfterStart);
    ASSERT_EQ(boxes().size(), 1u);
    const std::string v = TZ_TEST_VERSION;
    // The expected version stands after ○ and the one found after ×. The second library has no
    // expected version, so its place is blank and it still counts as differing. Both files appear
    // in one box: the check does not end at the first difference.
    EXPECT_EQ(
        boxes()[0].text,
        sj(u8"以下のファイルのバージョンが違います。\r処理を終了します。\r\r【バージョン情報】\r"
           u8"libTZL_Common_v08.so\r　　（ ○ 9.9.9.9 → × ") +
            v + sj(u8"）\r") + sj(u8"libTZL_Haifu_Lib_v09.so\r　　（ ○  → × ") + v + sj(u8"）\r"));
    const auto lines = log();
    // The start line, two lines from the check, and the cancel line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(logText(lines[1]),
              sj(u8"バージョンチェックエラー(libTZL_Common_v08.so ○ 9.9.9.9 → × ") + v + ")");
    EXPECT_EQ(logStatus(lines[2]), "Warning");
    EXPECT_EQ(logStatus(lines[3]), "Cancel");
    // The report of this start is complete all the same.
    const std::string report = testsupport::readFile(install().folder("LOG") / kVersionReportName);
    EXPECT_NE(report.find(" libTZL_Common_v08.so"), std::string::npos);
    EXPECT_NE(report.find("[" + v + "]"), std::string::npos);
}

TEST_F(StartupTest, ReadingAndWritingOneKey) {
    // 130 bytes, three over the limit of 127 for a value.
    install_ = std::make_unique<testsupport::ProgramInstall>(
        std::vector<IniSetting>{{"VAL", "LONG", std::string(130, 'x')}});
    const std::string ini = (install().bin() / "TZ_HF.ini").string();
    std::string value = "?";
    EXPECT_FALSE(vn_GetIni(ini, "VAL", "LONG", value));  // refused, never cut
    // A refused read empties the variable, so the "?" from before the call cannot be taken for a
    // value.
    EXPECT_EQ(value, "");
    // Section and key are found whatever their letter case.
    EXPECT_TRUE(vn_GetIni(ini, "val", "val_year", value));
    EXPECT_EQ(value, "2023");
    EXPECT_FALSE(vn_GetIni(ini, " ", "VAL_YEAR", value));
    // A blank value is refused and the old one kept, as the read after it shows.
    EXPECT_FALSE(vn_WriteIni(ini, "VAL", "VAL_YEAR", "   "));
    EXPECT_TRUE(vn_GetIni(ini, "VAL", "VAL_YEAR", value));
    EXPECT_EQ(value, "2023");
    EXPECT_TRUE(vn_WriteIni(ini, "VAL", "VAL_YEAR", "2024"));
    EXPECT_TRUE(vn_GetIni(ini, "VAL", "VAL_YEAR", value));
    EXPECT_EQ(value, "2024");
    // A line break inside the value would end the key's line and turn the rest into a line of its
    // own in the file.
    EXPECT_FALSE(vn_WriteIni(ini, "VAL", "VAL_YEAR", "20\r\n25"));
}

// A settings file whose name leads, directly or through links, to a device, a
// fifo, a socket or a folder is neither read (a fifo would block) nor
// replaced: the write fails and the node stays as it was.
TEST_F(StartupTest, ASettingsFileThatIsNoRegularFileIsNeitherReadNorReplaced) {
    const testsupport::TempDir dir;
    int made = 0;
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        for (const testsupport::Reach reach : testsupport::kReaches) {
            SCOPED_TRACE(testsupport::nameOf(kind) + " " + testsupport::nameOf(reach));
            // Each combination gets its own numbered folder, since all the nodes bear the same
            // file name.
            const testsupport::NodeBehindName node(dir / std::to_string(++made), "TZ_HF.ini", kind,
                                                   reach);
            const std::string before = node.state();
            // Run in a child process because opening a fifo with nobody at its other end can block
            // for good; the test then fails here instead of hanging.
            const testsupport::ChildCall result = testsupport::callInChild(
                [&] { return vn_WriteIni(node.str(), "VAL", "VAL_YEAR", "2024"); });
            // Checked first, as the answer means something only if the call came back.
            ASSERT_TRUE(result.returned) << "blocked";
            EXPECT_FALSE(result.answer);
            EXPECT_EQ(node.state(), before);
        }
    }
}

}  // namespace
}  // namespace ostrand::test
