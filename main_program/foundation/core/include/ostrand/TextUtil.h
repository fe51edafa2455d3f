// Small text and number procedures over code page 932 texts: key filtering
// by character class, replacing, filling to a byte width or by a count of
// characters, numeric record fields and the display form of amounts. Byte
// widths are code page 932 bytes; counts are 32-bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrand {

// Filters one key typed into a text box. The switches (half-width kana,
// digits, letters, symbols) refuse their class when "0". A refused key is
// set to 0 and the result is false.
bool vn_ChkKeyAscii(int32_t& keyAscii, const std::string& kana, const std::string& digits,
                    const std::string& letters, const std::string& symbols);

// Replaces the first occurrence (mode "0") or every occurrence of `search`.
// Searching goes on behind each replacement, so a replacement that holds
// the search text is not replaced again.
bool vn_Replace(std::string& text, std::string_view search, std::string_view replacement,
                std::string_view mode);

// Pads with a one-byte character to `width` bytes, in front (mode "1") or
// behind ("2"); false and an empty text otherwise.
bool vn_SetStrB(std::string& text, std::string_view pad, int32_t width, std::string_view mode);

// Adds `count` pad characters (one character, maybe double-byte), in front
// (mode "1") or behind ("2"); false and an empty text otherwise.
bool vn_SetStr(std::string& text, std::string_view pad, int32_t count, std::string_view mode);

// The text without commas, zero- or blank-filled in front to `width` bytes;
// the text as received when it does not fit; the text without commas when
// the width is 0 or less.
std::string tz_SetZero(const std::string& text, int32_t width);
std::string tz_SetSpace(const std::string& text, int32_t width);

// The display form "###,###,##0" of a number. A numeric text is replaced
// by its whole part rounded down. Never raises: a text that is no number,
// or a number beyond the fixed-point range, is returned trimmed as it
// stands (the caller's text unchanged).
std::string tz_FormatComma(std::string& text);

// A numeric text in the lenient form (blanks around, a sign, thousands
// separators, a decimal point) as ten-thousandths, rounded half to even at
// the fourth decimal; nullopt when it is not a number. Raises Overflow past
// the fixed-point range.
std::optional<int64_t> parseLenientNumber(std::string_view text);

// The whole number that a text begins with, as a 32-bit value: leading
// blanks, one sign and the digits up to the first other character; 0 when
// there are none. Raises Overflow past the 32-bit range.
int32_t valInt(std::string_view text);

}  // namespace ostrand
