/*
 * Converts text between UTF-16 and UTF-8 one code point at a time. The two directions treat bad
 * input differently: an unpaired surrogate makes the whole UTF-16 conversion fail, while a
 * malformed UTF-8 sequence is replaced and decoding goes on.
 */
#include "Utf16.h"

#include <cstdint>

namespace report_layout {

std::optional<std::string> utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // A lower bound, since each UTF-16 unit yields at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            // Joins the pair and steps over its low half: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; a stray continuation byte or one
        // from 0xF8 up gives -1.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        std::uint32_t c = extra == 0   ? b
                          : extra == 1 ? (b & 0x1F)
                          : extra == 2 ? (b & 0x0F)
                                       : (b & 0x07);
        // Keeps the loop below from reading past the end when a sequence is cut short.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        // Only one byte is skipped, so the bytes after a bad lead are tried again: E3 81 41 gives
        // U+FFFD, U+FFFD, then "A".
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        i += extra + 1;
        if (c >= 0x10000) {
            // 0x1F600 less 0x10000 is 0xF600; its upper bits 0x3D and lower ten 0x200 give D83D
            // DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

}  // namespace report_layout
