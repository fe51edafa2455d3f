/*
 * Runs BNL_FileVersionInfo on a report in a temporary folder and compares the bytes it leaves
 * there. The fixture fixes the clock for the system block, and setModified fixes a file's time, so
 * whole lines can be written out as expected text. File lines are appended, so a test that checks
 * a second line on its own removes the report first.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "Brn_Log.h"
#include "LogFixture.h"
#include "platform/Cp932.h"
#include "platform/SystemInfo.h"
#include "testsupport/Processes.h"

using testsupport::sj;

namespace {

// All calls of a test go to the same report path, so mode 1 and mode 2 calls build on one another.
class VersionReport : public LogTest {
  protected:
    std::string report() const { return path("OSVersion.log"); }
    int32_t fileLine(const std::string& file) {
        return BNL_FileVersionInfo(VersionReportMode::FileLine, report().c_str(), file.c_str());
    }
};

// 2024-01-05 09:03:07 UTC
constexpr time_t kModified = 1704445387;

// utimensat takes the access time and the modification time in that order; only the second shows
// in the report. The ASSERT ends this helper alone, not the test that called it.
void setModified(const std::filesystem::path& file) {
    const timespec times[2] = {{kModified, 0}, {kModified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Also cuts a string longer than width, so it suits only values that fit their columns.
std::string pad(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

std::string utf8ToReport(const std::string& utf8) { return *platform::utf8ToCp932(utf8); }

TEST_F(VersionReport, SystemBlockStartsTheReportAfresh) {
    testsupport::writeFile(report(), "an older report\r\n");
    ASSERT_EQ(BNL_FileVersionInfo(VersionReportMode::OsBlock, report().c_str(), ""), 0);
    // The system facts come from the same platform calls the report uses, so the comparison does
    // not depend on the machine. The fixed text around them is spelled out byte by byte, trailing
    // blanks included.
    const std::string expected =
        std::string(kFixedStamp) + "  \r\n\r\n" + sj(u8" ◆ ＯＳ情報  ") +
        utf8ToReport(platform::operatingSystemName()) + "  version " +
        utf8ToReport(platform::kernelRelease()) + " \r\n" + std::string(13, ' ') +
        sj(u8" System Directory ⇒ [") + utf8ToReport(platform::systemFolder()) + "] " + " " +
        "  Type Processor: " + utf8ToReport(platform::processorName()) + "  \r\n" + "\r\n" +
        sj(u8" ◆ ファイル情報 ") + "\r\n\r\n" +
        sj(u8" ファイル名称                      ファイルバージョン         更新日時  ") + "\r\n" +
        std::string(86, '-') + " \r\n";
    EXPECT_EQ(read("OSVersion.log"), expected);
}

// A start killed while it writes the report leaves a temporary file that
// the next start's report removes; a running writer's stays.
TEST_F(VersionReport, TheNextReportRemovesWhatAKilledOneLeft) {
    // Must outlive the kill loop: its process id is in the name of the live temporary file, which
    // has to survive the cleaning only while that process runs.
    const testsupport::RunningProcess running;
    const std::string live = testsupport::temporaryName("OSVersion.log", running.id());
    testsupport::writeFile(dir / live, "at work");
    const testsupport::KillLoopCount count = testsupport::expectTheNextRunLeavesNothing(
        [&] { BNL_FileVersionInfo(VersionReportMode::OsBlock, report().c_str(), ""); },
        {{dir.path(), {live}}});
    // Without at least one kill that left a file behind, the cleaning would not have been put to
    // the test.
    EXPECT_GT(count.leftSomething, 0);
}

TEST_F(VersionReport, UnstampedFileShowsItsNameAndTimeWithBlankVersionColumns) {
    testsupport::writeFile(dir / "TZ_HF.ini", "[DIR]\r\n");
    setModified(dir / "TZ_HF.ini");
    ASSERT_EQ(fileLine(path("TZ_HF.ini")), 0);
    // Column 0 is blank and the name starts at 1. With no stamp, blanks run on to the time at
    // column 62, where hour 9 is padded to two places.
    EXPECT_EQ(read("OSVersion.log"), pad(" TZ_HF.ini", 62) + "2024-01-05(Fri)  9:03:07 \r\n");
}

TEST_F(VersionReport, StampedLibraryShowsItsVersion) {
    const char* binDir = std::getenv("TZ_BIN_DIR");
    // The environment may point to another folder of built libraries; otherwise the one compiled
    // into the test is used.
    if (binDir == nullptr) binDir = TZ_TEST_BIN_DIR;
    const std::string library = std::string(binDir) + "/libBrn_Log.so";
    ASSERT_EQ(fileLine(library), 0);
    const std::string line = read("OSVersion.log");
    // Stops the test before substr(62), which throws when the line is shorter than that.
    ASSERT_GT(line.size(), 62u);
    // The inner pad brings the name up to the version column at 35, the outer one fills up to the
    // time at 62.
    EXPECT_EQ(line.substr(0, 62), pad(pad(" libBrn_Log.so", 35) + "[" TZ_TEST_VERSION "]", 62));
    // Its build time, masked.
    EXPECT_TRUE(std::regex_match(line.substr(62), std::regex(R"(\d{4}-\d\d-\d\d\((Sun|Mon|Tue|)"
                                                             R"(Wed|Thu|Fri|Sat)\) [ \d]\d:\d\d:)"
                                                             R"(\d\d \r\n)")))
        << line;
}

TEST_F(VersionReport, WindowsStylePathShowsTheNameWithoutItsFolder) {
    testsupport::writeFile(dir / "a.txt", "x");
    setModified(dir / "a.txt");
    // The backslash has to work twice: as a separator when the file is looked up, and as the end
    // of the folder when the name is cut out.
    ASSERT_EQ(fileLine(dir.str() + "\\a.txt"), 0);
    EXPECT_EQ(read("OSVersion.log"), pad(" a.txt", 62) + "2024-01-05(Fri)  9:03:07 \r\n");
}

TEST_F(VersionReport, MissingFileShowsItsPathAndTheNotFoundWords) {
    const std::string missing = "/no/such/folder/Ostrand";
    ASSERT_EQ(fileLine(missing), 0);
    const std::string notFound = sj(u8"=====>    ファイルは存在しません");
    EXPECT_EQ(read("OSVersion.log"), pad(" " + missing, 52) + notFound + " \r\n");

    // A path longer than its columns is overwritten by the words and the
    // line stays bounded.
    std::filesystem::remove(report());
    // The path has 703 characters. After the blank in column 0, its first 51 fill columns 1 to 51
    // and the note follows at 52.
    const std::string longPath = "/" + std::string(700, 'd') + "/x";
    ASSERT_EQ(fileLine(longPath), 0);
    EXPECT_EQ(read("OSVersion.log"), " " + longPath.substr(0, 51) + notFound + " \r\n");
}

TEST_F(VersionReport, NamesAreCodePage932AndLongNamesAreOverwrittenByTheTime) {
    // The second byte of each of these three characters is 0x5C, the code of a backslash, so the
    // name survives only if separators are told apart from halves of characters. It has 6 + 70 =
    // 76 bytes, and 61 of them fit before column 62.
    const std::string name = sj(u8"表ソ―") + std::string(70, 'n');
    // The file is created under its UTF-8 name, while the call below passes the code page 932
    // bytes.
    testsupport::writeFile(dir / *platform::cp932ToUtf8(name), "x");
    setModified(dir / *platform::cp932ToUtf8(name));
    ASSERT_EQ(fileLine(dir.str() + "/" + name), 0);
    EXPECT_EQ(read("OSVersion.log"), " " + name.substr(0, 61) + "2024-01-05(Fri)  9:03:07 \r\n");
}

TEST_F(VersionReport, SystemBlockThenFileLinesMakeOneReport) {
    testsupport::writeFile(dir / "a.txt", "x");
    setModified(dir / "a.txt");
    ASSERT_EQ(BNL_FileVersionInfo(VersionReportMode::OsBlock, report().c_str(), ""), 0);
    const std::string block = read("OSVersion.log");
    ASSERT_EQ(fileLine(path("a.txt")), 0);
    ASSERT_EQ(fileLine(path("b.txt")), 0);
    EXPECT_EQ(read("OSVersion.log"), block + pad(" a.txt", 62) + "2024-01-05(Fri)  9:03:07 \r\n" +
                                         pad(" " + path("b.txt"), 52) +
                                         sj(u8"=====>    ファイルは存在しません") + " \r\n");
    // A second system block drops both file lines. With the clock fixed it equals the first block
    // byte for byte.
    ASSERT_EQ(BNL_FileVersionInfo(VersionReportMode::OsBlock, report().c_str(), ""), 0);
    EXPECT_EQ(read("OSVersion.log"), block);
}

TEST_F(VersionReport, FailuresLeaveTheReportAsItWas) {
    testsupport::writeFile(report(), "kept\r\n");
    const std::string file = path("a.txt");
    EXPECT_EQ(BNL_FileVersionInfo(0, report().c_str(), file.c_str()), -1);
    EXPECT_EQ(BNL_FileVersionInfo(3, report().c_str(), file.c_str()), -1);
    EXPECT_EQ(BNL_FileVersionInfo(1, nullptr, file.c_str()), -1);
    EXPECT_EQ(BNL_FileVersionInfo(1, report().c_str(), nullptr), -1);
    EXPECT_EQ(BNL_FileVersionInfo(2, report().c_str(), nullptr), -1);
    ::setenv("TZSYS_FIXED_TIME", "x", 1);
    // Mode 1 needs the clock, so an unreadable one ends the call before the report is touched.
    EXPECT_EQ(BNL_FileVersionInfo(1, report().c_str(), ""), -4);
    EXPECT_EQ(read("OSVersion.log"), "kept\r\n");
    ::setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
    // The clock had to be restored first, since with a bad one this call would give -4 before it
    // came to the missing folder.
    EXPECT_EQ(BNL_FileVersionInfo(1, path("no/folder.log").c_str(), ""), -2);
    EXPECT_EQ(BNL_FileVersionInfo(2, path("no/folder.log").c_str(), file.c_str()), -2);
}

}  // namespace
