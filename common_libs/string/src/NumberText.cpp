// Numeric text to a double and back. The reader is the number reader of the
// whole system: whole numbers, leading blanks, one minus sign, nothing else.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Brn_String.h"

namespace {

// Work buffer of the reader: texts of up to 127 characters.
constexpr size_t kReadBuffer = 128;
// Work buffer of the writer: numbers of up to 31 characters.
constexpr size_t kWriteBuffer = 32;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TZ_EXPORT int32_t BNS_AscToBin(int32_t size, const char* text, double* value) {
    if (size < 1 || text == nullptr || value == nullptr) return -1;
    const size_t fieldSize = static_cast<size_t>(size);
    const size_t length = strnlen(text, fieldSize);
    if (length >= fieldSize || length >= kReadBuffer) return -1;
    char work[kReadBuffer];
    std::memcpy(work, text, length + 1);

    size_t pos = 0;
    while (work[pos] == ' ') ++pos;
    if (length == 0 || pos >= fieldSize - 1) {
        *value = 0.0;
        return 0;
    }
    size_t minusAt = length;
    for (size_t i = pos; i < length; ++i) {
        if (work[i] == '-') {
            if (minusAt != length) return -7;
            minusAt = i;
        } else if (!isDigit(work[i])) {
            return -7;
        }
    }
    if (minusAt == length - 1) return -7;
    // Digits written ahead of the minus sign do not count: "12-3" is -3.
    if (minusAt != length) std::memset(work, ' ', minusAt);
    *value = std::strtod(work, nullptr);
    return 0;
}

TZ_EXPORT int32_t BNS_BinToAsc(double value, int32_t size, char* output) {
    if (size < 1 || output == nullptr) return -1;
    char work[kWriteBuffer];
    const int length = std::snprintf(work, sizeof work, "%0.f", value);
    if (length < 0 || static_cast<size_t>(length) >= sizeof work) return -1;
    if (size < length + 1) return -1;
    std::memcpy(output, work, static_cast<size_t>(length) + 1);
    return 0;
}
