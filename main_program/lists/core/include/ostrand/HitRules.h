// The rules of the hit lists (the registered-form list, the prefecture's
// CSV list and the search screen): how a search hit reads in a list, which
// colours its row and status cell take, what the legend says and how many
// rows the grid keeps. Window-free, so that the rules are tested as tables.
// Texts are code page 932; colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SurveyRecords.h"

namespace ostrand::hits {

inline constexpr uint32_t kBlack = 0;
inline constexpr uint32_t kStatusError = 255;       // check status "1"
inline constexpr uint32_t kStatusWarning = 33023;   // check status "2"
inline constexpr uint32_t kMismatchRow = 16711680;  // not the configured insurer or group
inline constexpr uint32_t kBadExtractionRow = 16711935;

// A text field of a hit: up to its first NUL, trimmed of blanks.
std::string hitText(const char* slot, std::size_t width);
template <std::size_t N>
std::string hitText(const char (&slot)[N]) {
    return hitText(slot, N);
}

// The extraction number as listed: left-filled with "0" to `width`.
std::string extractionText(const rec::CyosaSearchRec& hit, int width);
// A listed extraction number no form may carry: empty, all zeros of its
// width, or not a plain string of ASCII digits.
bool extractionInvalid(std::string_view listed, int width);

// The text colour of the check-status cell.
uint32_t statusColor(std::string_view status);

// What marks a whole row: the mismatch flag first, then an invalid
// extraction number (only where the kind has one).
enum class RowMark { None, Mismatch, BadExtraction };
RowMark rowMark(int32_t mismatchFlag, bool badExtraction);
// The text colour of a marked row; nullopt leaves the cell colours.
std::optional<uint32_t> rowColor(RowMark mark);

// The colour legend after a fill: shown in the mismatch colour with its
// caption when any row was a mismatch; else, when any row had an invalid
// extraction number, in that colour with `badExtractionCaption` (the
// mismatch caption when that is empty); hidden otherwise.
struct Legend {
    bool visible = false;
    uint32_t color = kMismatchRow;
    std::string caption;
};
Legend legendAfter(bool anyMismatch, bool anyBadExtraction, const std::string& mismatchCaption,
                   const std::string& badExtractionCaption);

// The grid's rows: one per hit, at least `minimum`.
int listRows(int hits, int minimum);

// A count with thousands separators, "#,###": empty for 0.
std::string countText(int count);

// "RTN = " and a status in the number form that leaves a blank in place of
// a plus sign ("RTN =  0", "RTN = -3").
std::string rtnText(int32_t code);

// The notice (B0140) that a kind holds more forms than a search gives
// (kSearchMaximum): the kind's caption ("調査票" when empty), the maximum,
// and what the user may do (`remedy`, ending before "して下さい").
struct Notice {
    const char* id;
    std::string x, y, z;
};
Notice overMaximumNotice(std::string_view caption, std::string_view remedy);

// The tip of a column header: its text and "にてソート"; none for a
// header that is blank after trimming (nor may a click on it sort).
std::optional<std::string> headerTip(std::string_view header);

}  // namespace ostrand::hits
