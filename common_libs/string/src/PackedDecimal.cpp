// Packed decimal (two digits a byte, sign in the last half-byte) to a double.
#include <cstdlib>

#include "Brn_String.h"

namespace {

// The longest packed field, in half-bytes: 127 digits and the sign.
constexpr int32_t kMaxHalfBytes = 128;

int halfByte(const char* packed, int32_t index) {
    const auto byte = static_cast<unsigned char>(packed[index / 2]);
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

}  // namespace

TZ_EXPORT int32_t BNS_PackToBin(int32_t length, const char* packed, double* value) {
    if (length < 2 || length > kMaxHalfBytes || packed == nullptr || value == nullptr) return -1;
    char digits[kMaxHalfBytes];
    const int32_t digitCount = length - 1;
    for (int32_t i = 0; i < digitCount; ++i) {
        const int half = halfByte(packed, i);
        if (half > 9) return -7;
        digits[i] = static_cast<char>('0' + half);
    }
    digits[digitCount] = '\0';
    // The sign is the low half of the byte that holds the last digit's
    // successor; with an even digit count the high half of that byte is unused.
    const auto signByte = static_cast<unsigned char>(packed[digitCount / 2]);
    double sign = 0.0;
    switch (signByte & 0x0F) {
        case 0x0C:
        case 0x0F:
            sign = 1.0;
            break;
        case 0x0D:
            sign = -1.0;
            break;
        default:
            return -7;
    }
    *value = std::strtod(digits, nullptr) * sign;
    return 0;
}
