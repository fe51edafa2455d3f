#include "platform/Clock.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// "YYYYMMDDhhmmss" as a broken-down time with its weekday; nullopt for
// anything that is not exactly such a valid date and time.
std::optional<std::tm> fixedTime(std::string_view text) {
    if (text.size() != 14) return std::nullopt;
    int fields[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        for (int d = 0; d < widths[i]; ++d, ++pos) {
            if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
            fields[i] = fields[i] * 10 + (text[pos] - '0');
        }
    }
    std::tm tm{};
    tm.tm_year = fields[0] - 1900;
    tm.tm_mon = fields[1] - 1;
    tm.tm_mday = fields[2];
    tm.tm_hour = fields[3];
    tm.tm_min = fields[4];
    tm.tm_sec = fields[5];
    tm.tm_isdst = -1;
    std::tm normalized = tm;
    if (std::mktime(&normalized) == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime moves a 31 April or a 25th hour on; such a text is no time.
    if (normalized.tm_year != tm.tm_year || normalized.tm_mon != tm.tm_mon ||
        normalized.tm_mday != tm.tm_mday) {
        return std::nullopt;
    }
    tm.tm_wday = normalized.tm_wday;
    tm.tm_yday = normalized.tm_yday;
    tm.tm_isdst = normalized.tm_isdst;
    if (tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59) return std::nullopt;
    return tm;
}

}  // namespace

std::optional<std::tm> localNow() {
    if (const char* fixed = std::getenv("TZSYS_FIXED_TIME"); fixed != nullptr && *fixed != '\0') {
        return fixedTime(fixed);
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &tm) == nullptr) {
        return std::nullopt;
    }
    return tm;
}

}  // namespace platform
