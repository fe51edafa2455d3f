/*
 * Converts between a fixed-width record line and the cell texts of the grids, walking the same
 * insurerCells table in both directions and choosing the form by each cell's rule. Reading fills
 * the texts out to their field widths over a base line, so whatever no cell covers keeps its base
 * value. The first value that is too wide ends the reading with a finding that names its cell.
 */
#include "ostrand/InsurerRecordText.h"

#include "ostrand/CodeLists.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::insurer {
namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string withoutCommas(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

Finding tooWide(const InsurerCell& cell) {
    return {"B0100",
            std::string(cell.code()),
            std::to_string(cell.width()) + sjis(u8"桁まで入力できます。"),
            {},
            entry::CellPlace{cell.grid, cell.column, cell.row}};
}

}  // namespace

std::string categoryText(const std::string& code) {
    std::string name;
    std::string failed;
    int32_t rtn = 0;
    if (tz_GetCodeName(kCodeTableName, "s_hokensya_kbn", code, 1, name, failed, rtn)) return name;
    // The code stays in front of the marker, so "99 ＊＊＊" is read back as 99.
    return code + sjis(u8" ＊＊＊");
}

void displayInsurer(std::string_view line, GridTexts& grids) {
    for (const InsurerCell& cell : insurerCells()) {
        std::string stored(rec::fieldAt(line, cell.lineField()));
        std::string shown;
        switch (cell.rule) {
            case CellRule::Code:
                shown = stored;
                break;
            case CellRule::Category:
                shown = categoryText(stored);
                break;
            case CellRule::Count:
                shown = tz_FormatComma(stored);
                break;
        }
        grids.setText(cell.grid, cell.column, cell.row, shown);
    }
}

ReadResult readInsurer(const GridTexts& grids, std::string_view baseLine) {
    ReadResult out{std::string(baseLine), std::nullopt};
    out.line.resize(kLineSize, ' ');
    // Values go into a copy, so a finding in a later cell returns the base line without the values
    // already read.
    std::string line = out.line;
    for (const InsurerCell& cell : insurerCells()) {
        const std::string text = trimBlanks(grids.text(cell.grid, cell.column, cell.row));
        const rec::Field field = cell.lineField();
        std::string value;
        switch (cell.rule) {
            case CellRule::Code:
                // An empty text becomes zeros, "00" for a width of 2.
                value = tz_SetZero(text, cell.width());
                break;
            case CellRule::Category:
                // Only a leading two-digit code is one; anything else keeps
                // the code the record holds.
                if (text.size() < 2 || !isAsciiDigit(text[0]) || !isAsciiDigit(text[1])) continue;
                value = text.substr(0, 2);
                break;
            case CellRule::Count:
                value = tz_SetSpace(text, cell.width());
                break;
        }
        // Commas do not count towards the width: "9,999,999" fits a field of 7, while
        // "1,2,3,4,5,6,7,8" has eight digits and does not.
        if (withoutCommas(value).size() > static_cast<std::size_t>(cell.width())) {
            out.finding = tooWide(cell);
            return out;
        }
        rec::putField(line.data(), line.size(), field, value);
    }
    out.line = std::move(line);
    return out;
}

}  // namespace ostrand::insurer
