// The one-line list files of the attachment sheets: the line each sheet
// screen builds from its cells and the settings, its atomic write, and the
// earlier line the prefecture's screen restores its entries from. Texts
// are code page 932.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ostrand::sheets {

// The prefecture as the sheets show it: its number, one blank, its name.
std::string prefectureText();

// A count cell's text as its field: separators removed, zero-filled in
// front to 8 digits ("1,234" gives "00001234", an empty cell "00000000").
std::string countField(const std::string& cellText);

// True for a group name the insurer's line can hold: one single-byte
// character that is not a blank.
bool isOneByteGroup(std::string_view group);

struct InsurerSheetValues {
    std::string group;          // the name of the insurer's group
    std::string currentCount;   // the entry cell's text
    std::string surveyedCount;  // the surveyed count as shown
    std::string prefecture;     // prefectureText()
    std::string insurerNo;
    std::string insurerName;
};

// The insurer's sheet line (60 bytes when the group is one byte wide).
// Fixed fields are cut on a character boundary and blank-filled; the
// insurer name keeps at most its first 15 characters.
std::string insurerSheetLine(const InsurerSheetValues& values);

// The prefecture's sheet line of 298 bytes from the texts of its 36 count
// cells in record order.
std::string prefectureSheetLine(const std::array<std::string, 36>& countTexts,
                                const std::string& prefecture);

enum class ListWrite { Written, NotOpened, NotWritten };

// Replaces the list file with the line and CR LF: written to a temporary
// file and renamed over the old one, which stays whole on any failure. A
// read-only list file or folder is not opened.
ListWrite writeListLine(const std::string& path, std::string_view line);

// The first line of a list file without its line end; nullopt when the
// file is missing or cannot be read.
std::optional<std::string> firstListLine(const std::string& path);

}  // namespace ostrand::sheets
