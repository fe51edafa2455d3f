/*
 * Builds the timestamps and fixed-column lines of the log library. The clock's digit string is
 * checked before it is cut into parts, because its last digit selects the weekday name.
 */
#include "LogText.h"

#include <algorithm>
#include <cstdio>

#include "Brn_Date.h"

namespace brn_log {
namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> clockStamp() {
    char now[BndTimeTextSize] = {};
    if (BND_GetTime(now) != 0) return std::nullopt;
    // "YYYYMMDDhhmmssW", W the weekday digit from 0 (Sunday).
    const std::string_view text(now, sizeof now - 1);
    // text[14] indexes the seven weekday names below, so a digit of 7 to 9 is refused here.
    if (!allDigits(text) || text[14] > '6') return std::nullopt;
    std::string stamp;
    stamp.append(text.substr(0, 4)).append("-").append(text.substr(4, 2)).append("-");
    stamp.append(text.substr(6, 2)).append("(").append(kWeekdays[text[14] - '0']).append(") ");
    stamp.append(text.substr(8, 2)).append(":").append(text.substr(10, 2)).append(":");
    stamp.append(text.substr(12, 2));
    return stamp;
}

std::string fileTimeText(const std::tm& time) {
    char text[64];
    // A weekday outside 0 to 6 is shown as Sun instead of reading past the table.
    const int weekday = time.tm_wday >= 0 && time.tm_wday <= 6 ? time.tm_wday : 0;
    std::snprintf(text, sizeof text, "%d-%02d-%02d(%s) %2d:%02d:%02d", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, kWeekdays[weekday], time.tm_hour, time.tm_min,
                  time.tm_sec);
    return text;
}

void overlay(std::string& line, std::size_t column, std::string_view value) {
    // Leaving early also keeps line.size() - column from wrapping around, as both are unsigned.
    if (column >= line.size()) return;
    const std::size_t n = std::min(value.size(), line.size() - column);
    line.replace(column, n, value.substr(0, n));
}

}  // namespace brn_log
