/*
 * Rewrites cell texts for editing and computes the age shown for a birth month. The cell's rule in
 * the household cell map decides the form, and an empty optional stands for no rewrite. An amount
 * loses its commas in enteredCellText and gets them back in leftCellText, there only in modify
 * mode.
 */
#include "ostrand/HouseholdCellEdits.h"

#include <algorithm>

#include "entry/FormRecord.h"
#include "ostrand/EraDates.h"
#include "ostrand/HouseholdCellMap.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::household {
namespace {

std::string withoutCommas(std::string_view text) {
    std::string plain(text);
    std::erase(plain, ',');
    return plain;
}

bool isBirthPart(int grid, int column) {
    return grid == kPersonGrid && (column == 7 || column == 8);
}

// Zero-padded to the field's width when not blank.
std::optional<std::string> paddedCode(std::string_view text, int width) {
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) return std::nullopt;
    return tz_SetZero(trimmed, width);
}

}  // namespace

std::optional<std::string> enteredCellText(int grid, int column, int row, std::string_view text) {
    const HouseholdCell* cell = findCell(grid, column, row);
    const bool amount = cell && cell->rule == CellRule::Amount;
    // Only amounts in these columns lose their commas: "1,234" becomes "1234", while a text
    // without a comma gives nullopt because nothing would change.
    const bool entered = (grid == kHouseholdGrid && column >= 11) ||
                         (grid >= kPremiumGridB && grid <= kPremiumGridC) ||
                         (grid == kPersonGrid && column >= kFirstAmountColumn);
    if (!amount || !entered || text.find(',') == std::string_view::npos) return std::nullopt;
    return withoutCommas(text);
}

std::optional<std::string> leftCellText(int grid, int column, int row, std::string_view text,
                                        bool modifyMode) {
    const HouseholdCell* cell = findCell(grid, column, row);
    if (!cell || cell->isCombo() || cell->rule == CellRule::Age ||
        cell->rule == CellRule::PersonNumber || cell->rule == CellRule::KeyNumber)
        return std::nullopt;
    // Padding comes before the mode test, so Number cells are padded in either mode.
    if (cell->rule == CellRule::Number) return paddedCode(text, cell->width());
    if (!modifyMode) return std::nullopt;
    if (isBirthPart(grid, column)) return paddedCode(text, 2);
    const std::string plain = trimBlanks(withoutCommas(text));
    // The count A22 is no amount to group.
    if (cell->rule != CellRule::Amount || cell->item() == "A22") return plain;
    // Measured without commas: at width 4, "12,345" has five digits and gives nullopt, so it is
    // not grouped.
    if (static_cast<int>(plain.size()) > cell->width()) return std::nullopt;
    std::string number = plain;
    return tz_FormatComma(number);
}

std::string personAge(std::string_view era, std::string_view year, std::string_view month) {
    const std::string eraText = trimBlanks(era);
    const std::string yearText = trimBlanks(year);
    const std::string monthText = trimBlanks(month);
    if (eraText.empty() && yearText.empty() && monthText.empty()) return {};
    // Builds era, year, month and day 01 as one seven-character text: era "3", year "5" and month
    // "4" give "3050401". A missing era becomes a space to keep the later digits in position.
    const std::string birth = (eraText.empty() ? std::string(" ") : eraText.substr(0, 1)) +
                              tz_SetZero(yearText, 2) + tz_SetZero(monthText, 2) + "01";
    std::string age;
    if (!tz_GetAge(birth, entry::ageReferenceDate(), age) || age.empty()) return "?";
    return age;
}

}  // namespace ostrand::household
