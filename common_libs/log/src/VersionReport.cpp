// The version report: the operating-system block that starts it afresh, and
// one line per file with its version stamp and last-modified time.
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <string_view>

#include "Brn_Log.h"
#include "LogText.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/LogAppend.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "platform/VersionStamp.h"

namespace {

// Texts of the report, code page 932.
constexpr std::string_view kOsHeading = " \x81\x9F \x82n\x82r\x8F\xEE\x95\xF1  ";  // ◆ ＯＳ情報
// The literal is split before the C because a hex escape takes in every hex digit that follows:
// "\x83C" would be read as one escape instead of two bytes. The other texts with this byte pair
// are split for the same reason.
constexpr std::string_view kFileHeading =
    " \x81\x9F \x83t\x83@\x83"
    "C\x83\x8B\x8F\xEE\x95\xF1 ";  // ◆ ファイル情報
constexpr std::string_view kSystemFolder = " System Directory \x81\xCB [";  // ⇒
constexpr std::string_view kNameHead =
    "\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\x8F\xCC";  // ファイル名称
constexpr std::string_view kVersionHead =
    "\x83t\x83@\x83"
    "C\x83\x8B\x83o\x81[\x83W\x83\x87\x83\x93";                       // ファイルバージョン
constexpr std::string_view kTimeHead = "\x8DX\x90V\x93\xFA\x8E\x9E";  // 更新日時
constexpr std::string_view kNotFound =
    "=====>    \x83t\x83@\x83"
    "C\x83\x8B\x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1";  // ファイルは存在しません

constexpr std::string_view kCrLf = "\r\n";

// Columns of the file lines and of their heads.
constexpr std::size_t kNameColumn = 1;
constexpr std::size_t kVersionColumn = 35;
constexpr std::size_t kNotFoundColumn = 52;
constexpr std::size_t kTimeColumn = 62;
// The time head is four double-byte characters, so it ends at 62 + 8 = 70 and two blanks follow
// it.
constexpr std::size_t kHeadsWidth = 72;
// A time text is 24 characters, so a file line reaches 62 + 24 = 86, the same width as the rule.
constexpr std::size_t kRuleWidth = 86;
// The timestamp takes 24 columns, which leaves two blanks before the line end.
constexpr std::size_t kOsColumn = 26;  // of the timestamp line
// Characters of a file line before its closing blank and line end.
constexpr std::size_t kFileLineMax = 511;

// A fact of the system as report text: code page 932, one line.
std::string reportText(const std::string& utf8) {
    auto text = platform::utf8ToCp932(utf8);
    if (!text) {
        // Text without a code page 932 form keeps its ASCII bytes. The replacement works on UTF-8
        // bytes, not characters, so one three-byte character becomes three question marks.
        text = utf8;
        for (char& c : *text) {
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        }
    }
    return platform::blankControlBytes(*text);
}

std::string columnHeads() {
    std::string heads(kHeadsWidth, ' ');
    brn_log::overlay(heads, kNameColumn, kNameHead);
    brn_log::overlay(heads, kVersionColumn, kVersionHead);
    brn_log::overlay(heads, kTimeColumn, kTimeHead);
    return heads;
}

int32_t writeSystemBlock(const char* reportPath) {
    // The clock and the path are settled before anything is written, so either failure leaves the
    // previous report in place. The clock comes first: with both bad the result is -4.
    const auto stamp = brn_log::clockStamp();
    if (!stamp) return -4;
    const auto native = platform::nativePath(reportPath);
    if (!native) return -2;

    const std::string system = reportText(platform::operatingSystemName()) + "  version " +
                               reportText(platform::kernelRelease());
    const std::string folder =
        std::string(kSystemFolder) + reportText(platform::systemFolder()) + "] ";
    const std::string processor = "  Type Processor: " + reportText(platform::processorName());

    std::string report(kOsColumn, ' ');
    brn_log::overlay(report, 0, *stamp);
    report.append(kCrLf).append(kCrLf).append(kOsHeading).append(system).append(" ").append(kCrLf);
    report.append(13, ' ').append(folder).append(" ").append(processor).append("  ").append(kCrLf);
    report.append(kCrLf).append(kFileHeading).append(kCrLf).append(kCrLf);
    report.append(columnHeads()).append(kCrLf);
    report.append(kRuleWidth, '-').append(" ").append(kCrLf);
    platform::removeLeftoverTemporaries(*native);  // of a start killed while it wrote the report
    return platform::replaceFileContents(*native, report) ? 0 : -2;
}

// The file's name and extension, without its folder; a configured path may
// separate its folders with backslashes.
std::string fileName(std::string_view path) {
    // Once the separators are unified a plain byte search for '/' is enough: the second byte of a
    // double-byte character is 0x40 or above, and '/' is 0x2F.
    const std::string slashed = platform::toSlashes(path);
    const auto slash = slashed.rfind('/');
    return slash == std::string::npos ? slashed : slashed.substr(slash + 1);
}

std::string fileLine(const char* filePath) {
    // The blanked copy is for display only. The lookup below uses filePath as given, since a
    // changed byte would name another file.
    const std::string path = platform::blankControlBytes(filePath);
    std::string line(kFileLineMax, ' ');
    brn_log::overlay(line, kNameColumn, fileName(path));

    const auto native = platform::nativePath(filePath);
    const auto existing = native ? platform::resolveExisting(*native) : std::nullopt;
    struct stat status;
    std::tm modified{};
    // The order matters: status is filled only by a successful stat, and localtime_r reads it.
    if (!existing || ::stat(existing->c_str(), &status) != 0 ||
        localtime_r(&status.st_mtime, &modified) == nullptr) {
        // The full path goes over the bare name laid earlier. From column 1 it has 51 columns
        // before the note at 52, which overwrites the rest of a longer path.
        brn_log::overlay(line, kNameColumn, path);
        brn_log::overlay(line, kNotFoundColumn, kNotFound);
        line.resize(kNotFoundColumn + kNotFound.size());
        return line;
    }
    // A file without a version stamp is no failure; its version columns simply stay as they are.
    if (const auto version = platform::readVersionStamp(*existing)) {
        brn_log::overlay(line, kVersionColumn, "[" + platform::formatVersion(*version) + "]");
    }
    const std::string time = brn_log::fileTimeText(modified);
    brn_log::overlay(line, kTimeColumn, time);
    // The time fixes the end of the line, so a long name is overwritten from column 62 on and
    // cannot lengthen it.
    line.resize(kTimeColumn + time.size());
    return line;
}

// A file that is not found still gives 0, because its note is a valid report line. Only the
// report's own path or the append can give -2.
int32_t appendFileLine(const char* reportPath, const char* filePath) {
    const auto native = platform::nativePath(reportPath);
    if (!native) return -2;
    const std::string line = fileLine(filePath) + " " + std::string(kCrLf);
    return platform::appendToFile(*native, line) == platform::AppendStatus::Ok ? 0 : -2;
}

}  // namespace

TZ_EXPORT int32_t BNL_FileVersionInfo(int32_t mode, const char* reportPath, const char* filePath) {
    // Mode 1 does not use filePath but refuses null all the same; an empty string will do.
    if (reportPath == nullptr || filePath == nullptr) return -1;
    if (mode == VersionReportMode::OsBlock) return writeSystemBlock(reportPath);
    if (mode == VersionReportMode::FileLine) return appendFileLine(reportPath, filePath);
    return -1;
}
