#include "SysLog.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "Files.h"
#include "RunState.h"
#include "Text.h"
#include "Texts.h"
#include "platform/ConfiguredNames.h"
#include "platform/LogAppend.h"
#include "platform/Paths.h"

namespace reception {
namespace {

constexpr std::string_view kProgramName = "Tz_Data_Read_HF_V09";
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Status words of the statuses 1 to 6, twelve characters each.
constexpr std::array<std::string_view, 6> kStatusWords{
    "Successful  ", "Unsuccessful", "Warning     ", "Start       ", "End         ", "Cancel      "};
constexpr int kWarning = 3, kStart = 4, kEnd = 5, kCancel = 6;
constexpr std::size_t kSysMsgSize = 400, kMsgIdWidth = 6, kMsgTextOffset = 9, kMsgTextWidth = 128;

// "..\<[DIR]LOG>\<[LOG]SYS_LOG>", read afresh for every line; a folder
// missing or leading out of the installation is "..\log", such a name
// "tzi_system_log.log".
std::string sysLogPath() {
    const Config config;
    std::string folder, name;
    const bool hasFolder = config.get("DIR", "LOG", folder) == 0 && platform::staysBelow(folder);
    const bool hasName = config.get("LOG", "SYS_LOG", name) == 0 && platform::isPlainFileName(name);
    return platform::joinPath(hasFolder ? platform::joinPath("..", folder) : "..\\log",
                              hasName ? name : "tzi_system_log.log");
}

// The first loaded system message whose id begins with `id`.
const char* findMessage(const RunState& state, std::string_view id) {
    const std::vector<char>& rows = state.tables.rows[kSysMsgTable];
    for (int32_t i = 0; i < state.tables.loaded[kSysMsgTable]; ++i) {
        const char* row = rows.data() + i * kSysMsgSize;
        if (std::memcmp(row, id.data(), id.size()) == 0) return row;
    }
    return nullptr;
}

void putSysLogLine(RunState& state, int status, std::string_view messageId, std::string_view text) {
    const std::tm t = now();
    std::string line =
        format("%04d-%02d-%02d(%s) %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
               std::string(kDays[t.tm_wday % 7]).c_str(), t.tm_hour, t.tm_min, t.tm_sec);
    line += "  ";
    line += kStatusWords[status - 1];
    line += ' ';
    line += kProgramName;
    line += ' ';
    line += platform::blankControlBytes(messageId);
    line += "    ";
    line += platform::blankControlBytes(text);
    line += "\r\n";
    const std::string native = nativeFile(sysLogPath());
    int error = EACCES;  // a read-only log, as on Windows
    if (!platform::isReadOnly(native)) {
        errno = 0;
        if (platform::appendToFile(native, line) == platform::AppendStatus::Ok) return;
        error = errno != 0 ? errno : ENOSPC;  // a write that stopped short ran out of room
    }
    if (!std::exchange(state.sysLogLossTold, true)) tellUnwritableLog("system log", native, error);
}

}  // namespace

void writeSysLog(RunState& state, SysLogLine type, int exitCode, std::string_view message) {
    if (state.kind < 0 || state.kind > 3) state.kind = 0;
    const std::string kindName(text::kKindNames[state.kind]);
    if (type == SysLogLine::Start) {
        putSysLogLine(state, kStart, "C0010",
                      format(text::kStartText, std::string(text::kReceptionProcess).c_str(),
                             kindName.c_str()));
        return;
    }
    // The End line and the warning take the reception's message C0010, a
    // Cancel line the message C0011 of its stop.
    const std::string_view id = type == SysLogLine::Cancel ? "C0011" : "C0010";
    std::string head(text::kReceptionProcess);
    std::string messageId(id);
    if (const char* row = findMessage(state, id)) {
        head = slotText(row + kMsgTextOffset, kMsgTextWidth);
        messageId = slotText(row, kMsgIdWidth);
    }
    if (type == SysLogLine::End) {
        putSysLogLine(state, kEnd, messageId,
                      format(text::kEndText, head.c_str(), kindName.c_str(),
                             std::string(text::kExitTexts[exitCode]).c_str()));
    } else {
        putSysLogLine(state, type == SysLogLine::Cancel ? kCancel : kWarning, messageId,
                      format(text::kCancelText, head.c_str(), kindName.c_str(),
                             std::string(message).c_str()));
    }
}

}  // namespace reception
