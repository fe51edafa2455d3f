// The system log line: fixed columns over a template of blanks, written
// whole with one append.
#include <algorithm>
#include <string>
#include <string_view>

#include "Brn_Log.h"
#include "LogText.h"
#include "platform/Cp932.h"
#include "platform/LogAppend.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kStatusWords[] = {"Successful", "Unsuccessful", "Warning",
                                        "Start",      "End",          "Cancel"};
constexpr std::size_t kStatusWidth = 13;

constexpr std::size_t kStatusColumn = 26;
constexpr std::size_t kProgramColumn = 39;
constexpr std::size_t kIdColumn = 59;
constexpr std::size_t kTextColumn = 68;
// A line is never shorter than its template.
constexpr std::size_t kTemplateWidth = 70;
// Characters before the line end: 511 with the line feed of the text file.
constexpr std::size_t kLineMax = 510;

std::string field(const char* value) {
    return value == nullptr ? std::string() : platform::blankControlBytes(value);
}

}  // namespace

TZ_EXPORT int32_t BNL_SysLog(int32_t status, const char* logPath, const char* msgId,
                             const char* programName, const char* text) {
    if (status < SysLogStatus::Successful || status > SysLogStatus::Cancel) return -1;
    const auto native = logPath == nullptr ? std::nullopt : platform::nativePath(logPath);
    if (!native) return -2;
    const auto stamp = brn_log::clockStamp();
    if (!stamp) return -4;

    // Each value is laid in order over the ones before it: one too long for
    // its columns runs into the next and is overwritten there.
    std::string line(kLineMax, ' ');
    std::string statusWord = kStatusWords[status - 1];
    statusWord.resize(kStatusWidth, ' ');
    brn_log::overlay(line, 0, *stamp);
    brn_log::overlay(line, kStatusColumn, statusWord);
    brn_log::overlay(line, kProgramColumn, field(programName));
    brn_log::overlay(line, kIdColumn, field(msgId));
    std::string message = field(text);
    if (message.size() > kLineMax - kTextColumn)
        message.resize(platform::cp932PrefixLength(message, kLineMax - kTextColumn));
    brn_log::overlay(line, kTextColumn, message);
    line.resize(std::max(kTemplateWidth, kTextColumn + message.size()));
    line += "\r\n";

    return platform::appendToFile(*native, line) == platform::AppendStatus::Ok ? 0 : -2;
}
