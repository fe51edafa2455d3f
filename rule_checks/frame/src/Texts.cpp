// Reading a check body and its texts.
#include <cstdint>
#include <cstring>

#include "CheckFrame.h"

namespace checkframe {

BodyText::BodyText(const char* body, std::size_t layoutSize)
    : text_(body, ::strnlen(body, layoutSize)) {}

int32_t intValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) break;  // atoi has no defined result past int range; stop there
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace checkframe
