// The intake of submission files and the save plan on a started
// installation with the real data store library: widening of the older
// layouts, the checks' reasons in the error log, and a failed write that
// leaves the earlier file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/SubmissionFiles.h"
#include "ostrand/SubmissionIntake.h"
#include "ostrand/SubmissionSave.h"
#include "platform/FaultInjection.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/TempDir.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::sj;

// A record line of `length` bytes that starts with the insurer key.
std::string recordLine(std::size_t length, char fill = 'x') {
    // The key takes 5 of the bytes, so recordLine(1654) is "13102" and 1649 fill characters.
    // `length` must be at least 5: it is unsigned, and a smaller value would wrap to a huge count.
    std::string line = "13102" + std::string(length - 5, fill);
    return line;
}
// Each line gets its own fill letter, 'a', 'b' and so on, so a comparison also notices lines that
// were swapped or repeated. The line end comes on top of `length`: lines(1654, 3) is 3 * 1656 =
// 4968 bytes.
std::string lines(std::size_t length, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += recordLine(length, static_cast<char>('a' + i)) + "\r\n";
    return text;
}

// Every entry of a folder, dot files included.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    // A directory iterator gives names in no fixed order, so they are sorted to compare with a
    // written list.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own started installation, with MEDIUM as the folder the files come from and
// IN_DATA as the one they are taken into. The program state, the message box script and the fault
// settings are shared by the whole process, so SetUp and TearDown put them back between tests.
class SubmissionIntakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        install_ = std::make_unique<testsupport::ProgramInstall>(
            std::vector<testsupport::IniSetting>{{"VAL", "VAL_USER_KBN", "2"}});
        resetState();
        // A failed assertion here makes GoogleTest pass over the test body, so no test works on a
        // program that did not start.
        ASSERT_EQ(tz_Startup(install_->bin().string()), StartupOutcome::Ready);
        // Set after start-up, and before any text is built: the log heading that
        // RunWidensOlderFilesAndListsEachFailedCheck expects begins its year with this era name.
        state().ShownEraName = sj(u8"令和");
        msgbox::setHeadless(true);
        msgbox::clearJournal();
        medium_ = install_->root().root() / "MEDIUM";
        fs::create_directories(medium_);
    }
    // A test that ends early may leave a fault armed; without the reset it would strike a file
    // operation of a later test in the same process.
    void TearDown() override { platform::fault::reset(); }

    fs::path put(const std::string& name, const std::string& bytes) const {
        testsupport::writeFile(medium_ / name, bytes);
        return medium_ / name;
    }
    // Without a name this is the folder itself, as runIntake and filesOfKind take it; with one it
    // is the path of a file in it.
    fs::path inData(const std::string& name = {}) const {
        return name.empty() ? install_->folder("IN_DATA") : install_->folder("IN_DATA") / name;
    }

    std::unique_ptr<testsupport::ProgramInstall> install_;
    fs::path medium_;
};

TEST(SubmissionWidening, OlderLinesGetTheCurrentEntriesAndOthersStay) {
    // Three entries of 2 + 65 = 67 bytes, numbered 10 to 12, make 201 bytes: an older line of 1654
    // bytes grows to 1655 + 200 = 1855, the current length of kind 2. For kind 3 the 21 blanks
    // take 266 to 287.
    const std::string persons =
        "10" + std::string(65, ' ') + "11" + std::string(65, ' ') + "12" + std::string(65, ' ');
    const struct {
        int kind;
        std::size_t length;
        std::string added;
    } cases[] = {{2, 1654, persons}, {3, 266, std::string(21, ' ')},
                 {2, 1855, ""},      {3, 287, ""},
                 {1, 462, ""},       {2, 1000, ""}};
    // An empty `added` marks a line that must stay: one already at the current length, one of kind
    // 1, or one such as 1000 that fits neither length of its kind.
    for (const auto& c : cases) {
        const rec::FormKind& kind = *rec::formKind(c.kind);
        const std::string line = recordLine(c.length);
        EXPECT_EQ(submission::widenedLine(kind, line), line + c.added) << c.kind << "/" << c.length;
        // Shows that widenFile leaves its output alone when it returns false. The input's second
        // line has no line end, yet the widened text ends both lines with one.
        std::string widened = "untouched";
        EXPECT_EQ(submission::widenFile(kind, line + "\r\n" + line, widened), !c.added.empty());
        EXPECT_EQ(widened, c.added.empty() ? "untouched"
                                           : line + c.added + "\r\n" + line + c.added + "\r\n");
    }
}

// A separator is added just where the folder does not end in one, which covers the root folder
// too, and a name without any separator is its own base name.
TEST(SubmissionPaths, NamesJoinWithOneSeparatorAndComeAfterTheLast) {
    const struct {
        const char* folder;
        const char* joined;
    } joins[] = {
        {"/", "/a.txt"}, {"/media/usb", "/media/usb/a.txt"}, {"/media/usb/", "/media/usb/a.txt"}};
    for (const auto& j : joins) EXPECT_EQ(submission::joinName(j.folder, "a.txt"), j.joined);
    EXPECT_EQ(submission::baseName("/media/usb/TZ_R05_13102_SE.txt"), "TZ_R05_13102_SE.txt");
    EXPECT_EQ(submission::baseName("TZ_R05_13102_SE.txt"), "TZ_R05_13102_SE.txt");
}

TEST_F(SubmissionIntakeTest, PatternsAndKindsOfNamesIgnoreLetterCase) {
    const char* patterns[] = {"TZ_R05_13*_*.txt", "TZ_R05_13*_HS.txt", "TZ_R05_13*_SE.txt",
                              "TZ_R05_13*_KI.txt"};
    // Kind 0 stands for all kinds, so its pattern leaves the ending open, while 1 to 3 each fix
    // their own.
    for (int kind = 0; kind <= 3; ++kind) EXPECT_EQ(submission::filePattern(kind), patterns[kind]);

    // Kind 0 here means that kindOfName returned null. X_KI.Txt is still kind 3, so the start of a
    // name does not count; a wrong extension or a missing underscore before the letters does.
    const struct {
        const char* name;
        int kind;
    } names[] = {{"TZ_R05_13102_HS.txt", 1},
                 {"tz_r05_13102_se.TXT", 2},
                 {"X_KI.Txt", 3},
                 {"TZ_R05_13102_SE.csv", 0},
                 {"TZ_R05_13102SE.txt", 0}};
    for (const auto& n : names) {
        const rec::FormKind* kind = submission::kindOfName(n.name);
        EXPECT_EQ(kind == nullptr ? 0 : kind->kind, n.kind) << n.name;
    }

    // Two of these must not be listed: 14102 does not fit the pattern's 13, and the last is a dot
    // file. They are written out of order, so the expected lists also check the sorting.
    for (const char* name : {"TZ_R05_13102_HS.txt", "tz_r05_13104_se.TXT", "TZ_R05_14102_SE.txt",
                             "TZ_R05_13103_KI.txt", ".TZ_R05_13105_HS.txt"})
        testsupport::writeFile(inData(name), "x");
    // A folder whose name fits the pattern is not a submission file and must not be listed.
    fs::create_directories(inData("TZ_R05_13106_SE.txt"));
    const std::string folder = inData().string();
    EXPECT_EQ(filesave::filesOfKind(folder, 0),
              (std::vector<std::string>{"TZ_R05_13102_HS.txt", "TZ_R05_13103_KI.txt",
                                        "tz_r05_13104_se.TXT"}));
    EXPECT_EQ(filesave::filesOfKind(folder, 2), (std::vector<std::string>{"tz_r05_13104_se.TXT"}));
}

TEST_F(SubmissionIntakeTest, RunWidensOlderFilesAndListsEachFailedCheck) {
    const std::string currentSe = lines(1855, 2);
    // The first three are taken in: two older layouts and a current one. The others fail one check
    // each: a six-digit insurer number, a file that was never written, and one that mixes lines of
    // 1855 and 1654 bytes.
    const std::vector<fs::path> sources = {
        put("TZ_R05_13102_SE.txt", lines(1654, 3)),
        put("TZ_R05_13103_KI.txt", lines(266, 2)),
        put("TZ_R05_13104_SE.txt", currentSe),
        put("TZ_R05_131040_HS.txt", lines(462, 1)),
        medium_ / "TZ_R05_13105_HS.txt",
        put("TZ_R05_13106_SE.txt", lines(1855, 1) + lines(1654, 1)),
    };
    std::vector<std::string> paths;
    for (const fs::path& p : sources) paths.push_back(p.string());
    // An earlier older file of the same name is replaced.
    testsupport::writeFile(inData("TZ_R05_13102_SE.txt"), "earlier\r\n");
    // One answer is enough, as only TZ_R05_13102_SE.txt already has a file in IN_DATA to replace.
    msgbox::scriptAnswers({msgbox::AnswerYes});

    const intake::Result result = intake::runIntake(paths, inData().string());

    // Counts files, not lines: the three files hold 3 + 2 + 2 lines.
    EXPECT_EQ(result.read, 3);
    const std::string persons =
        "10" + std::string(65, ' ') + "11" + std::string(65, ' ') + "12" + std::string(65, ' ');
    std::string widenedSe;
    for (int i = 0; i < 3; ++i)
        widenedSe += recordLine(1654, static_cast<char>('a' + i)) + persons + "\r\n";
    EXPECT_EQ(testsupport::readFile(inData("TZ_R05_13102_SE.txt")), widenedSe);
    EXPECT_EQ(testsupport::readFile(inData("TZ_R05_13103_KI.txt")),
              recordLine(266, 'a') + std::string(21, ' ') + "\r\n" + recordLine(266, 'b') +
                  std::string(21, ' ') + "\r\n");
    EXPECT_EQ(testsupport::readFile(inData("TZ_R05_13104_SE.txt")), currentSe);
    // As entries() shows dot files too, this also proves that no refused file and no temporary one
    // was left behind.
    EXPECT_EQ(entries(inData()),
              (std::vector<std::string>{"TZ_R05_13102_SE.txt", "TZ_R05_13103_KI.txt",
                                        "TZ_R05_13104_SE.txt"}));

    ASSERT_EQ(result.failures.size(), 3u);
    // tm counts years from 1900 and months from 0, so this is 2024/01/09 08:05:03; the one-digit
    // values check that the log pads with zeros.
    std::tm runTime{};
    runTime.tm_year = 2024 - 1900;
    runTime.tm_mon = 0;
    runTime.tm_mday = 9;
    runTime.tm_hour = 8;
    runTime.tm_min = 5;
    runTime.tm_sec = 3;
    std::u8string body =
        u8"   ================================================\r\n"
        u8"\r\n"
        u8"   ◆◇◆ 保険者提出ファイル読込エラーログファイル ◆◇◆ (令和05年度　東京都)\r\n"
        u8"\r\n"
        u8"   ■ 実行日時　：　2024/01/09 08:05:03\r\n"
        u8"   ■ エラー数　：　3 ファイル\r\n"
        u8"\r\n"
        u8"   ■-------------------------------------------------------\r\n"
        u8"      FILE = @/TZ_R05_131040_HS.txt\r\n"
        u8"      ERR  = ファイル未存在 又は ファイル名称不正\r\n"
        u8"\r\n"
        u8"   ■-------------------------------------------------------\r\n"
        u8"      FILE = @/TZ_R05_13105_HS.txt\r\n"
        u8"      ERR  = ファイル未存在 又は ファイル名称不正\r\n"
        u8"\r\n"
        u8"   ■-------------------------------------------------------\r\n"
        u8"      FILE = @/TZ_R05_13106_SE.txt\r\n"
        u8"      ERR  = ファイルサイズ 又は レコードサイズ不正\r\n"
        u8"\r\n";
    const std::u8string medium = medium_.u8string();
    // Each @ becomes the medium folder's path, known only at run time. The search starts from the
    // front every time, so that path must not hold an @ itself.
    for (std::size_t at; (at = body.find(u8'@')) != std::u8string::npos;)
        body.replace(at, 1, medium);
    const std::string rule = "   " + std::string(48, '=') + "\r\n";
    // PG_NAME is joined outside sj() because it is already a byte string of the program, while the
    // body is UTF-8 text still to be converted.
    EXPECT_EQ(intake::errorLogText(result.failures, runTime),
              rule + "      " + state().PG_NAME + "\r\n" + sj(body));
    EXPECT_EQ(intake::completionText(result),
              sj(u8"○正常読込 = 3ファイル\r ×読込不可 = 3ファイル"));
}

TEST_F(SubmissionIntakeTest, FailedWriteLeavesTheEarlierTargetAndNoTemporaryFile) {
    const fs::path source = put("TZ_R05_13102_SE.txt", lines(1654, 2));
    const std::string target = inData("TZ_R05_13102_SE.txt").string();
    // A common failure reads in Japanese, any other in the library's words.
    const struct {
        platform::fault::Op op;
        std::u8string why;
    } writeFailures[] = {{platform::fault::Op::Fsync, u8"Input/output error"},
                         {platform::fault::Op::Rename, u8"アクセス権がありません"}};
    for (const auto& [op, why] : writeFailures) {
        // Written anew for each fault, so that every case starts from the same earlier target.
        testsupport::writeFile(target, "earlier\r\n");
        // The first call of this operation fails: once when the new bytes are being flushed, once
        // when the finished file is to take the target's name.
        platform::fault::failNth(op, 1);
        std::string reason;
        EXPECT_FALSE(intake::takeIn(source.string(), target, reason));
        // Disarmed before the checks, so that they and the next case's writes run without a fault.
        platform::fault::reset();
        EXPECT_EQ(reason, sj(u8"      ERR  = 読込先ファイル書込エラー(" + why + u8")"));
        EXPECT_EQ(testsupport::readFile(target), "earlier\r\n");
        EXPECT_EQ(entries(inData()), (std::vector<std::string>{"TZ_R05_13102_SE.txt"}));
    }
    // A source that cannot be read.
    std::string reason;
    // A folder given as the source fails at the read, before the target is touched.
    EXPECT_FALSE(intake::takeIn(medium_.string(), target, reason));
    EXPECT_EQ(reason, sj(u8"      ERR  = ファイル読込エラー(ファイルではなくフォルダです)"));
    EXPECT_EQ(testsupport::readFile(target), "earlier\r\n");
}

// An intake or a save killed at any file operation leaves temporary files
// that the next run of the same work removes; a running writer's stay.
TEST_F(SubmissionIntakeTest, TheNextRunRemovesWhatAKilledIntakeOrSaveLeft) {
    const std::vector<std::string> names = {"TZ_R05_13102_SE.txt", "TZ_R05_13103_HS.txt"};
    const std::vector<std::string> sources = {
        put(names[0], lines(1654, 2)).string(), put(names[1], lines(462, 2)).string(),
        (medium_ / "TZ_R05_13105_HS.txt").string()};  // missing: the error log is written
    const fs::path saved = install_->root().root() / "SAVED";
    fs::create_directories(saved);
    // Its process number goes into the temporary names below, which makes those files look like
    // the work of a writer that is still alive.
    const testsupport::RunningProcess running;
    // Leaves such a file in the folder and returns the folder with the one name that must survive
    // the next run.
    const auto atWork = [&](const fs::path& folder, const std::string& target) {
        const std::string name = testsupport::temporaryName(target, running.id());
        testsupport::writeFile(folder / name, "at work");
        return testsupport::WrittenFolder{folder, {name}};
    };
    const auto yesToAll = [] {
        msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerYes, msgbox::AnswerYes});
    };
    const struct {
        const char* work;
        std::function<void()> run;
        std::vector<testsupport::WrittenFolder> folders;
    } works[] = {
        {"intake",
         [&] {
             // The answers are scripted inside the work because it is run again and again, and
             // each run may find targets that an earlier one left.
             yesToAll();
             const intake::Result result = intake::runIntake(sources, inData().string());
             intake::writeErrorLog(intake::errorLogText(result.failures, std::tm{}));
         },
         {atWork(inData(), names[0]),
          atWork(install_->folder("LOG"), state().Settings["FILE_READ_ERR_LOG"])}},
        {"save",
         [&] {
             yesToAll();
             // Reads from IN_DATA, which the intake entry above fills with these names, so the two
             // entries must stay in this order.
             filesave::runSave(names, inData().string(), saved.string());
         },
         {atWork(saved, names[0])}},
    };
    for (const auto& w : works) {
        SCOPED_TRACE(w.work);
        const testsupport::KillLoopCount count =
            testsupport::expectTheNextRunLeavesNothing(w.run, w.folders);
        // Without at least one kill that left a file behind, the check that the next run removes
        // it would prove nothing.
        EXPECT_GT(count.leftSomething, 0);
    }
}

// The medium of the prefecture's demo copy, written by the real submission
// writer: every file is read as it stands but 千代田区's older household
// file, which is widened, and the file whose last line was cut short.
TEST(SubmissionIntakeOnDemo, ReadsTheMediumOfThePrefectureCopy) {
    testsupport::TempDir temp;
    const fs::path root = temp / "prefecture";
    fs::copy(testsupport::demoRoot().string() + "-prefecture", root, fs::copy_options::recursive);
    // Start-up checks the versions of every deliverable, the window program
    // among them, which a build without the GUI does not lay out.
    if (!fs::exists(root / "BIN" / "Ostrand")) GTEST_SKIP() << "no window program laid out";
    // Emptied so that what is found there afterwards came from this intake, and no target exists
    // that would need an answer.
    fs::remove_all(root / "IN_DATA");
    fs::create_directories(root / "IN_DATA");
    resetState();
    ASSERT_EQ(tz_Startup((root / "BIN").string()), StartupOutcome::Ready);
    msgbox::setHeadless(true);
    std::vector<std::string> sources;
    for (const std::string& name : entries(root / "MEDIUM"))
        sources.push_back((root / "MEDIUM" / name).string());
    ASSERT_EQ(sources.size(), 7u);

    const intake::Result result = intake::runIntake(sources, (root / "IN_DATA").string());

    EXPECT_EQ(result.read, 6);
    ASSERT_EQ(result.failures.size(), 1u);
    // Skips the first six characters, such as TZ_R05, so the check does not depend on the survey
    // year in the name.
    EXPECT_EQ(submission::baseName(result.failures[0].source).substr(6), "_13106_HS.txt");
    EXPECT_EQ(result.failures[0].reason, intake::checkReason(-3));
    const std::string persons =
        "10" + std::string(65, ' ') + "11" + std::string(65, ' ') + "12" + std::string(65, ' ');
    for (const std::string& name : entries(root / "IN_DATA")) {
        const std::string medium = testsupport::readFile(root / "MEDIUM" / name);
        const std::string taken = testsupport::readFile(root / "IN_DATA" / name);
        if (name.find("_13101_SE") == std::string::npos) {
            EXPECT_EQ(taken, medium) << name;
            continue;
        }
        std::string widened;
        // Adds the entries to each line up to its line end; bytes after the last line end would be
        // dropped, so the medium's file must end with one.
        for (std::size_t at = 0, end; (end = medium.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            widened += medium.substr(at, end - at) + persons + "\r\n";
        EXPECT_EQ(taken, widened);
    }
    // The loop above checks just the files it finds, so a file that was not taken in shows only in
    // this count.
    EXPECT_EQ(entries(root / "IN_DATA").size(), 6u);
}

}  // namespace
}  // namespace ostrand::test
