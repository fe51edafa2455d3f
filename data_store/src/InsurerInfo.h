// The insurer information table as the exports load it for themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SurveyRecords.h"

namespace tzlh {

// Loads the insurer information file sized by its line count: 0, -2 when
// the lines cannot be counted, -6 when the table fails to load.
int32_t loadInsurerTable(std::string_view cp932Path, std::vector<rec::HokenInfoRec>& table);

// The index of an insurer key in a loaded table (the second line of a key
// listed twice when that line is surveyed for the form kind), or -1.
int32_t findInsurer(const std::vector<rec::HokenInfoRec>& table, std::string_view key,
                    int formKind);

// The target flag of a form kind 1..3 in an insurer table row.
int32_t targetFlag(const rec::HokenInfoRec& row, int formKind);

// Text of a NUL-terminated slot.
template <std::size_t N>
std::string_view slotText(const char (&slot)[N]) {
    std::size_t n = 0;
    while (n < N && slot[n] != '\0') ++n;
    return std::string_view(slot, n);
}

// Copies `text` into a slot and ends it with a NUL (the caller keeps `text`
// within N - 1 bytes).
template <std::size_t N>
void setSlot(char (&slot)[N], std::string_view text) {
    const std::size_t n = text.size() < N ? text.size() : N - 1;
    text.copy(slot, n);
    slot[n] = '\0';
}

// "＊＊＊＊", the name of an insurer missing from the insurer information.
inline constexpr std::string_view kUnknownName = "\x81\x96\x81\x96\x81\x96\x81\x96";

}  // namespace tzlh
