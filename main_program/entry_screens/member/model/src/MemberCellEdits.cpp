/*
 * Decides what a cell's text becomes when the cursor leaves or enters it, and which age a
 * household row shows. The cell table gives the rule of each place, and places without an input
 * cell stay as they are. Commas live only in the shown text of amounts: entering strips them and
 * leaving puts them back.
 */
#include "ostrand/MemberCellEdits.h"

#include "entry/FormRecord.h"
#include "ostrand/MemberCells.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::member {
namespace {

std::string withoutCommas(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

bool premiumGrid(int grid) { return grid >= 1 && grid <= 4; }

}  // namespace

std::optional<std::string> leftCellText(int grid, int column, int row, const std::string& text,
                                        bool modify) {
    const MemberCell* cell = findCell(grid, column, row);
    if (!cell || cell->isCombo() || cell->rule == CellRule::Age) return std::nullopt;
    const std::string trimmed = trimBlanks(text);
    // Stands before the mode test, so it holds in new mode too: "12" becomes "00012", while an
    // empty cell stays empty instead of turning into zeros.
    if (cell->rule == CellRule::Extraction)
        return trimmed.empty() ? trimmed : tz_SetZero(trimmed, 5);
    if (!modify) return std::nullopt;
    std::string bare = withoutCommas(trimmed);
    if (premiumGrid(grid)) return tz_FormatComma(bare);
    if (cell->rule == CellRule::BirthPart && !bare.empty()) return tz_SetZero(bare, 2);
    return bare;
}

std::optional<std::string> enteredCellText(int grid, int column, int row, const std::string& text) {
    if (!premiumGrid(grid) || !findCell(grid, column, row)) return std::nullopt;
    return withoutCommas(text);
}

std::string rowAge(const std::string& era, const std::string& year, const std::string& month) {
    const std::string e = trimBlanks(era);
    const std::string y = trimBlanks(withoutCommas(year));
    const std::string m = trimBlanks(withoutCommas(month));
    if (e.empty() && y.empty() && m.empty()) return {};
    const auto two = [](const std::string& part) {
        // A longer part is passed on uncut, so a year "105" makes a birth text of six bytes and
        // the row shows "?".
        return part.size() >= 2 ? part : tz_SetZero(part, 2);
    };
    const std::string birth = (e.empty() ? std::string(" ") : e.substr(0, 1)) + two(y) + two(m);
    if (birth.size() != 5) return "?";
    return ageOf(birth, entry::ageReferenceDate());
}

}  // namespace ostrand::member
