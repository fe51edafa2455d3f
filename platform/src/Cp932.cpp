/*
 * Converts whole texts between CP932 and UTF-8, giving either the complete result or nothing, and
 * cuts or pads CP932 text to a width counted in bytes.
 */
#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// One conversion through glibc iconv; nullopt on any invalid or
// unconvertible sequence (no transliteration, no replacement).
std::optional<std::string> convert(const char* to, const char* from, std::string_view input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(input.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t produced = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = out.data() + produced;
        std::size_t outLeft = out.size() - produced;
        std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        produced = out.size() - outLeft;
        if (rc == static_cast<std::size_t>(-1)) {
            // The output is full, but iconv has already advanced the input and `produced` holds
            // what was written, so the loop goes on from there. The output pointer is taken anew
            // each round because resizing may move the string.
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            ok = false;
            break;
        }
        if (rc != 0) {  // irreversible conversions count as failures
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace

std::optional<std::string> cp932ToUtf8(std::string_view cp932) {
    return convert("UTF-8", "CP932", cp932);
}

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
    return convert("CP932", "UTF-8", utf8);
}

// Two double-byte characters at width 3 give 2, as the second would end at byte 4. A lead byte at
// the very end without its partner is left out as well.
std::size_t cp932PrefixLength(std::string_view text, std::size_t width) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t charLen = isLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
        if (pos + charLen > width || pos + charLen > text.size()) break;
        pos += charLen;
    }
    return pos;
}

// In that example the result is the first character and one space.
std::string cp932FitToWidth(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, cp932PrefixLength(text, width)));
    out.resize(width, ' ');
    return out;
}

}  // namespace platform
