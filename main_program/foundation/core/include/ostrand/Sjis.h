// The program's texts are code page 932 bytes in std::string; these helpers
// make the fixed texts of the source (UTF-8 literals) into such bytes and do
// the small byte-level chores every procedure needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrand {

// Code page 932 bytes of a UTF-8 literal. Every literal of the program is
// encodable; one that is not is a programming error and aborts.
std::string sjis(std::u8string_view utf8);

// Removes leading and trailing ASCII blanks only: full-width blanks and tabs
// are data.
std::string trimBlanks(std::string_view text);
// The same, viewed in the text (inline: the checks trim every item they read).
inline std::string_view blankTrimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The text of a fixed slot: its bytes before the first NUL, never past the
// slot.
std::string_view beforeNul(const char* slot, std::size_t width);

// Number of characters of a code page 932 text (a double-byte character
// counts once; a lone lead byte at the end counts once).
std::size_t cp932CharCount(std::string_view text);

}  // namespace ostrand
