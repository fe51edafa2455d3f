// The character-class check of a check body: the string library's check,
// byte by byte, with "-" passing whatever classes are chosen.
#include "Brn_String.h"
#include "CheckFrame.h"

namespace checkframe {

int32_t CharChk(int32_t flags, const char* text, int32_t length) {
    if (flags == 0 || length < 1 || text == nullptr) return -1;
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] == '-') continue;
        if (const int32_t status = BNS_ChkString(flags, text + i, 1); status != 0) return status;
    }
    return 0;
}

}  // namespace checkframe
