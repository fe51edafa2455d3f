/*
 * Builds the text of the reception log, writes it, and keeps the message that goes into it.
 * putReadLogLine stores a message in the run state, and a later writeReadLog puts it in the file
 * through body. The log is written in one go with kFullLog, or in steps: kOpenPreCheck,
 * kPutMessage for each finding, then kClosePreCheck. Between the steps state.readLog holds the
 * descriptor; while it is -1 the later steps do nothing, so callers need not check that the
 * opening worked.
 */
#include "ReadLog.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "Files.h"
#include "RunState.h"
#include "SysLog.h"
#include "Text.h"
#include "Texts.h"
#include "platform/AtomicFile.h"
#include "platform/ConfiguredNames.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace reception {
namespace {

constexpr std::string_view kEol = "\r\n";
// A calendar row as title reads it: the era number in the first 4 bytes, the era name in the 11
// bytes from offset 10, the next row 56 bytes on.
constexpr std::size_t kCalendarSize = 56, kEraNameOffset = 10, kEraNameWidth = 11;
// The longest copy of a message that goes to the system log.
constexpr std::size_t kCancelTextLimit = 511;

// The log folder, "\" and the kind's [LOG] name, read when the log is opened.
std::string readLogPath(const RunState& state) {
    static constexpr std::array<std::string_view, 3> kKeys{"DATA_READ_HS_LOG", "DATA_READ_SE_LOG",
                                                           "DATA_READ_KI_LOG"};
    std::string name = "tz_data_read_HF.log";
    // A run that failed on its command line can arrive with kind 0 or another number outside 1 to
    // 3, which must not index kKeys; it gets the default name, as does a configured name that is
    // not a plain file name.
    if (state.kind >= 1 && state.kind <= 3) {
        std::string configured;
        if (Config().get("LOG", kKeys[state.kind - 1], configured) == 0 &&
            platform::isPlainFileName(configured))
            name = configured;
    }
    // The folder is still empty when the run failed before [DIR] LOG was read; the default lets
    // that failure be logged too.
    return platform::joinPath(state.logFolder.empty() ? "..\\log" : state.logFolder, name);
}

std::string kindName(const RunState& state) { return std::string(text::kKindNames[state.kind]); }

std::string dayName(const std::tm& t) { return std::string(text::kWeekdays[t.tm_wday % 7]); }

// Line 4: the era name and era year when the calendar knows the configured
// era, else the western year of the run's start.
std::string title(const RunState& state) {
    const MasterTables& tables = state.tables;
    const std::array<char, 48>& date = state.referenceDate;
    const int32_t era = platform::leadingNumber(slotText(date.data(), date.size()));
    // Goes by the rows loaded, not the line count the buffer was sized for, as the rest of the
    // buffer is zeros. With no calendar loaded the loop is skipped and the western year is used.
    for (int32_t i = 0; i < tables.loaded[kCalendarTable]; ++i) {
        const char* row = tables.rows[kCalendarTable].data() + i * kCalendarSize;
        int32_t number = 0;
        // Copied out because the row lies in a char buffer, which promises no alignment for an
        // int32_t.
        std::memcpy(&number, row, sizeof number);
        if (number != era) continue;
        return format(text::kTitleEra, kindName(state).c_str(),
                      std::string(slotText(row + kEraNameOffset, kEraNameWidth)).c_str(),
                      std::string(slotText(date.data() + 2, date.size() - 2)).c_str());
    }
    return format(text::kTitleYear, kindName(state).c_str(), state.startTime.tm_year + 1900);
}

std::string header(const RunState& state, bool preCheck) {
    const std::tm& s = state.startTime;
    const std::tm& e = state.endTime;
    std::string out;
    out.append(text::kRule).append(kEol);
    out.append(text::kSystemTitle).append(kEol);
    out.append(text::kRule).append(kEol).append(kEol);
    out.append(title(state)).append(kEol).append(kEol);
    out.append(
           format(text::kRunDate, s.tm_year + 1900, s.tm_mon + 1, s.tm_mday, dayName(s).c_str()))
        .append(kEol);
    // The pre-check header is written before the run's end time is set, so it leaves the run time
    // out.
    if (!preCheck) {
        out.append(format(text::kRunTime, s.tm_year + 1900, s.tm_mon + 1, s.tm_mday,
                          dayName(s).c_str(), s.tm_hour, s.tm_min, s.tm_sec, e.tm_year + 1900,
                          e.tm_mon + 1, e.tm_mday, dayName(e).c_str(), e.tm_hour, e.tm_min,
                          e.tm_sec))
            .append(kEol)
            .append(kEol);
    }
    out.append(format(text::kInputFileName, state.inputText.c_str())).append(kEol).append(kEol);
    if (preCheck) out.append(text::kPreCheckBanner).append(kEol).append(kEol);
    return out;
}

// Line 9: the kept message, or the counts when none was kept.
std::string body(const RunState& state) {
    if (state.messageKept) return state.keptMessage + std::string(kEol);
    const bool household = state.kind == 2;
    std::string out = format(text::kReadCount, kindName(state).c_str(), state.readCount);
    out.append(kEol);
    out.append(format(household ? text::kErrorSE : text::kErrorOther, state.findingCount));
    out.append(kEol);
    out.append(format(household ? text::kWarningSE : text::kWarningOther, state.warningOnlyCount));
    out.append(kEol);
    return out;
}

std::string endLine() {
    return std::string(kEol) + std::string(text::kEndLine) + std::string(kEol) + std::string(kEol);
}

// Says that the reception log cannot be written, on standard error and as a
// warning in the system log.
void tellLost(RunState& state, const std::string& native, int error) {
    // Standard error gets the native name, the system log the code page 932 path.
    tellUnwritableLog("reception log", native, error);
    writeSysLog(state, SysLogLine::Warning, 0,
                format(text::kLogWriteError, readLogPath(state).c_str(), std::strerror(error)));
}

}  // namespace

ReadLog::~ReadLog() {
    if (fd_ >= 0) ::close(fd_);
}

void writeReadLog(RunState& state, int mode) {
    ReadLog& log = state.readLog;
    // A log that failed is dropped: nothing more is written to it.
    auto fail = [&](int error) {
        // The error was passed in as a value, so this close cannot overwrite it. With fd_ at -1
        // the later steps return early.
        if (log.isOpen()) ::close(log.fd_);
        log.fd_ = -1;
        tellLost(state, log.native_, error);
    };
    // Opening again starts the file afresh: when a read error ends the pre-check after some
    // findings, the kFullLog that follows replaces the half-written log.
    if (mode == kFullLog || mode == kOpenPreCheck) {
        if (log.isOpen()) ::close(log.fd_);
        log.native_ = nativeFile(readLogPath(state));
        // The main program writes this log through a temporary file too.
        platform::removeLeftoverTemporaries(log.native_);
        log.fd_ = createForWriting(log.native_);
        if (!log.isOpen()) return fail(errno);
    }
    if (!log.isOpen()) return;  // not created: nothing until a later opening
    std::string bytes;
    switch (mode) {
        case kFullLog:
            bytes = header(state, false) + body(state) + endLine();
            break;
        case kOpenPreCheck:
            bytes = header(state, true);
            break;
        case kPutMessage:
            bytes = body(state);
            break;
        case kClosePreCheck:
            bytes = endLine();
            break;
        default:
            return;
    }
    if (const int error = writeAll(log.fd_, bytes); error != 0) return fail(error);
    // close can report a write error that came late, so its result counts. fd_ is already -1 by
    // then, which keeps fail from closing the same descriptor twice.
    if ((mode == kFullLog || mode == kClosePreCheck) && ::close(std::exchange(log.fd_, -1)) != 0)
        fail(errno);
}

void putReadLogLine(RunState& state, std::string_view fmt, std::string_view argument) {
    state.messageKept = true;
    state.keptMessage = format(fmt, std::string(argument).c_str());
    // Only the system log copy is shortened; the reception log gets the whole message. The length
    // comes from cp932PrefixLength and not from a plain cut at 511, since a code page 932
    // character can take two bytes.
    const std::size_t cut = platform::cp932PrefixLength(state.keptMessage, kCancelTextLimit);
    writeSysLog(state, SysLogLine::Cancel, 0, std::string_view(state.keptMessage).substr(0, cut));
}

}  // namespace reception
