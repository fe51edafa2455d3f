// The local time as the system log stamps it.
#include <cstdio>
#include <cstring>

#include "Brn_Date.h"
#include "platform/Clock.h"

TZ_EXPORT int32_t BND_GetTime(char* text) {
    if (text == nullptr) return -1;
    const auto now = platform::localNow();
    if (!now) return -1;
    char work[32];
    // The work buffer is larger than the result, so an overlong text is measured and refused, not
    // cut.
    const int length = std::snprintf(work, sizeof work, "%4d%02d%02d%02d%02d%02d%d",
                                     now->tm_year + 1900, now->tm_mon + 1, now->tm_mday,
                                     now->tm_hour, now->tm_min, now->tm_sec, now->tm_wday);
    // The usual length is 4 + 5 * 2 + 1 = 15 characters, which with the terminator fills the 16
    // bytes exactly.
    if (length < 0 || length >= BndTimeTextSize) return -1;
    std::memcpy(text, work, static_cast<size_t>(length) + 1);
    return 0;
}
