// The common run-time error handler: one critical box for the operator to
// pass on to the administrator, and one Warning line in the system log.
// Texts are code page 932.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ostrand/RuntimeError.h"

namespace ostrand {

// Shows the report; false (nothing shown) when a text is empty or the
// number is 0.
bool vn_SysErrMsg(const std::string& title, const std::string& procedure,
                  const std::string& process, const std::string& place, int32_t number,
                  const std::string& description);

// The report and its log line (status Warning, the number as message id,
// the description as text); true when both were done.
bool vn_SysErr(const std::string& title, const std::string& logPath, const std::string& procedure,
               const std::string& process, const std::string& place, int32_t number,
               const std::string& description);

// The fixed texts a trapped procedure reports with.
struct TrapTexts {
    std::string_view procedure;
    std::u8string_view process;
    std::u8string_view place;
};

// Reports a trapped run-time error with the program title and the system
// log; `prefix` goes in front of the description.
bool reportRuntimeError(const TrapTexts& where, const RuntimeErrorInfo& error,
                        const std::string& prefix = {});

// Runs `body` (returning bool) under a trap: a run-time error it raises is
// reported and the result is false.
template <typename Body>
bool trapped(const TrapTexts& where, Body&& body) {
    try {
        return body();
    } catch (...) {
        reportRuntimeError(where, currentRuntimeError());
        return false;
    }
}

}  // namespace ostrand
