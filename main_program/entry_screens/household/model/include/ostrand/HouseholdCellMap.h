// The one table of the household form's input cells: for every input cell of
// the six grids ssSetai(0)..ssSetai(5), its item code (the text of the hidden
// twin ssSeqSetai), the record field it shows, the field's width in code page
// 932 bytes, the rule that turns field and cell text into each other and the
// code list of a combo cell. The twins, the display of a record, the reading
// of the grids and the cell tips all read this table.
//
// Record fields are given as offsets in the whole record line (the 50-byte
// header followed by the 1805-byte household body), so that one table reaches
// A22 and A23 in the header, the household part and the 13 persons alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "SurveyRecords.h"

namespace ostrand::household {

inline constexpr int kGridCount = 6;
// Grid indices of the control array ssSetai.
inline constexpr int kKeyGrid = 0;        // A01, A02
inline constexpr int kHouseholdGrid = 1;  // A03 .. A23
inline constexpr int kPremiumGridB = 2;   // medical portion
inline constexpr int kPremiumGridE = 3;   // elderly-support portion
inline constexpr int kPremiumGridC = 4;   // care portion
inline constexpr int kPersonGrid = 5;     // persons 0..12 and the total row

// Data columns and rows of each grid (headers not counted).
struct GridShape {
    int columns;
    int rows;
};
inline constexpr std::array<GridShape, kGridCount> kGridShapes{
    {{2, 1}, {18, 1}, {10, 3}, {9, 3}, {9, 3}, {17, 14}}};
// Row 14 of the persons grid holds the totals of columns 12 to 17.
inline constexpr int kPersonTotalRow = 14;
inline constexpr int kFirstAmountColumn = 12;  // D08
inline constexpr int kDeductionColumn = 15;    // D15
inline constexpr int kTaxBaseColumn = 16;      // D16
inline constexpr int kAgeColumn = 9;

inline constexpr std::size_t kLineSize = rec::header::kSize + rec::household::kBodySize;
static_assert(kLineSize == 1855);

// How a field and its cell text turn into each other.
enum class CellRule : uint8_t {
    KeyNumber,     // A01, A02: shown as stored; read zero-filled (empty: zeros)
    Number,        // A03, A05: shown as stored; read zero-filled, empty: blanks
    BirthPart,     // D05 year, month: shown trimmed; read as Number
    PersonNumber,  // D01: the row's fixed number; read zero-filled
    Amount,        // counts and amounts: shown "###,###,##0"; read blank-filled right-aligned
    Code,          // a one-character code chosen from a list
    CodeOfTwo,     // D07: a two-character code chosen from a list
    EraCode,       // D05 era: the first character, chosen from the era list
    Age,           // the person's age text; no record field
};

// Code lists of the combo columns, in the order the lists are made.
enum class ComboList : uint8_t {
    None,
    Group,             // A04
    DeemedHousehold,   // A06
    CityTax,           // A07
    Reduction,         // A08
    HeadOccupation,    // A09
    EarnerOccupation,  // A11
    ShortTermCard,     // A20
    LevyMeasure,       // A21
    InsuredKind,       // D02
    Relationship,      // D03
    Sex,               // D04
    BirthEra,          // D05 era, from the calendar table
    IncomePresent,     // D06
    IncomeKind,        // D07
};

// One code list: where its items come from and what a failure names.
struct ComboColumn {
    ComboList list;
    int grid;
    int column;
    std::string_view codeKind;  // of the code table; empty for the era list
    std::string_view firstCode;
    bool leadingEmptyItem;
    std::u8string_view caption;     // the column named in B0010 (sjis() for CP932)
    std::u8string_view outOfRange;  // the item appended outside new mode
};
// Defined in HouseholdCellMap.cpp, in list order (14 entries).
extern const std::array<ComboColumn, 14> kComboColumns;
// The list of a combo cell (any list but None).
const ComboColumn& comboColumn(ComboList list);

struct HouseholdCell {
    int grid = 0;
    int column = 0;
    int row = 0;
    std::array<char, 8> itemCode{};  // "A01", "B27", "D05-12", NUL-ended
    rec::Field field{};              // in the whole line; width 0 for the age
    int person = -1;                 // 0..12 for a person cell
    CellRule rule = CellRule::Number;
    ComboList combo = ComboList::None;

    constexpr std::string_view item() const { return std::string_view(itemCode.data()); }
    constexpr int width() const { return field.width; }
    constexpr bool isCombo() const { return combo != ComboList::None; }
    // The designed text length of the cell: amounts leave room for commas.
    constexpr int textLength() const {
        if (rule == CellRule::Age) return 3;
        return rule == CellRule::Amount ? width() + (width() - 1) / 3 : width();
    }
    // The range of a new-mode number cell: 0 .. 10^width - 1; total income
    // (D08) also takes negatives one digit shorter than its field.
    constexpr int64_t maximum() const {
        int64_t m = 1;
        for (int i = 0; i < width(); ++i) m *= 10;
        return m - 1;
    }
    constexpr int64_t minimum() const { return item().starts_with("D08") ? -(maximum() / 10) : 0; }
};

namespace detail {
constexpr rec::Field lineField(rec::Field bodyField) {
    return bodyField.shifted(rec::header::kSize);
}
constexpr std::array<char, 8> code(std::string_view text) {
    std::array<char, 8> c{};
    for (std::size_t i = 0; i < text.size() && i < 7; ++i) c[i] = text[i];
    return c;
}
constexpr std::array<char, 8> code(const rec::Item& item) { return item.code; }

struct HouseholdColumn {
    const char* item;
    rec::Field field;  // line offset
    CellRule rule;
    ComboList combo;
};

// Grid 1, columns 1 to 18.
inline constexpr std::array<HouseholdColumn, 18> kHouseholdColumns{{
    {"A03", lineField(rec::household::kA03), CellRule::Number, ComboList::None},
    {"A04", lineField(rec::household::kA04), CellRule::Code, ComboList::Group},
    {"A05", lineField(rec::household::kA05), CellRule::Number, ComboList::None},
    {"A06", lineField(rec::household::kA06), CellRule::Code, ComboList::DeemedHousehold},
    {"A07", lineField(rec::household::kA07), CellRule::Code, ComboList::CityTax},
    {"A08", lineField(rec::household::kA08), CellRule::Code, ComboList::Reduction},
    {"A22", rec::header::kA22, CellRule::Amount, ComboList::None},
    {"A23", rec::header::kA23, CellRule::Amount, ComboList::None},
    {"A09", lineField(rec::household::kA09), CellRule::Code, ComboList::HeadOccupation},
    {"A11", lineField(rec::household::kA11), CellRule::Code, ComboList::EarnerOccupation},
    {"A13", lineField(rec::household::kA13), CellRule::Amount, ComboList::None},
    {"A14", lineField(rec::household::kA14), CellRule::Amount, ComboList::None},
    {"A18", lineField(rec::household::kA18), CellRule::Amount, ComboList::None},
    {"A19", lineField(rec::household::kA19), CellRule::Amount, ComboList::None},
    {"A15", lineField(rec::household::kA15), CellRule::Amount, ComboList::None},
    {"A16", lineField(rec::household::kA16), CellRule::Amount, ComboList::None},
    {"A20", lineField(rec::household::kA20), CellRule::Code, ComboList::ShortTermCard},
    {"A21", lineField(rec::household::kA21), CellRule::Code, ComboList::LevyMeasure},
}};

struct PersonColumn {
    const char* item;
    rec::Field field;  // within one person
    CellRule rule;
    ComboList combo;
};
// Grid 5, columns 2 to 17 (column 1 holds the row's close-up button).
inline constexpr std::array<PersonColumn, 16> kPersonColumns{{
    {"D01", rec::household::kD01, CellRule::PersonNumber, ComboList::None},
    {"D02", rec::household::kD02, CellRule::Code, ComboList::InsuredKind},
    {"D03", rec::household::kD03, CellRule::Code, ComboList::Relationship},
    {"D04", rec::household::kD04, CellRule::Code, ComboList::Sex},
    {"D05", {rec::household::kD05.offset, 1}, CellRule::EraCode, ComboList::BirthEra},
    {"D05",
     {static_cast<uint16_t>(rec::household::kD05.offset + 1), 2},
     CellRule::BirthPart,
     ComboList::None},
    {"D05",
     {static_cast<uint16_t>(rec::household::kD05.offset + 3), 2},
     CellRule::BirthPart,
     ComboList::None},
    {"D05", {0, 0}, CellRule::Age, ComboList::None},
    {"D06", rec::household::kD06, CellRule::Code, ComboList::IncomePresent},
    {"D07", rec::household::kD07, CellRule::CodeOfTwo, ComboList::IncomeKind},
    {"D08", rec::household::kD08, CellRule::Amount, ComboList::None},
    {"D12", rec::household::kD12, CellRule::Amount, ComboList::None},
    {"D13", rec::household::kD13, CellRule::Amount, ComboList::None},
    {"D15", rec::household::kD15, CellRule::Amount, ComboList::None},
    {"D16", rec::household::kD16, CellRule::Amount, ComboList::None},
    {"D17", rec::household::kD17, CellRule::Amount, ComboList::None},
}};

inline constexpr std::size_t kPremiumCells = 3 * (10 + 9 + 9);
inline constexpr std::size_t kCellCount = 2 + 18 + kPremiumCells + rec::household::kPersons * 16;

constexpr std::array<HouseholdCell, kCellCount> makeCells() {
    std::array<HouseholdCell, kCellCount> cells{};
    std::size_t i = 0;
    cells[i++] = {
        kKeyGrid,       1, 1, code("A01"), lineField(rec::household::kA01), -1, CellRule::KeyNumber,
        ComboList::None};
    cells[i++] = {
        kKeyGrid,       2, 1, code("A02"), lineField(rec::household::kA02), -1, CellRule::KeyNumber,
        ComboList::None};
    for (int c = 0; c < 18; ++c) {
        const HouseholdColumn& col = kHouseholdColumns[c];
        cells[i++] = {kHouseholdGrid, c + 1, 1, code(col.item), col.field, -1, col.rule, col.combo};
    }
    // Premium rows lie B1 B2 B3 E1 E2 E3 C1 C2 C3 in the record.
    for (const rec::household::PremiumRow& row : rec::household::kPremiumRows) {
        const int grid = row.section == 'B'   ? kPremiumGridB
                         : row.section == 'E' ? kPremiumGridE
                                              : kPremiumGridC;
        for (int k = 1; k <= row.items; ++k) {
            const rec::Item it = rec::detail::item(row.section, row.itemNumber(k), row.item(k));
            cells[i++] = {
                grid,           k, row.row, it.code, lineField(it.field), -1, CellRule::Amount,
                ComboList::None};
        }
    }
    for (int p = 0; p < rec::household::kPersons; ++p) {
        for (int c = 0; c < 16; ++c) {
            const PersonColumn& col = kPersonColumns[c];
            std::array<char, 8> name = code(col.item);
            name[3] = '-';
            if (p >= 10) {
                name[4] = '1';
                name[5] = static_cast<char>('0' + p - 10);
            } else {
                name[4] = static_cast<char>('0' + p);
            }
            const rec::Field field = col.rule == CellRule::Age
                                         ? rec::Field{0, 0}
                                         : lineField(rec::household::personField(p, col.field));
            cells[i++] = {kPersonGrid, c + 2, p + 1, name, field, p, col.rule, col.combo};
        }
    }
    return cells;
}
}  // namespace detail

// Every input cell: grid 0, grid 1, the premium grids in record order (B, E,
// C; row by row), then the persons row by row (columns 2 to 17).
inline constexpr std::array<HouseholdCell, detail::kCellCount> kHouseholdCells =
    detail::makeCells();

// The input cell at a grid position; nullptr for a cell without an item
// (the close-up buttons, the total row, headers, positions off the grid).
const HouseholdCell* findCell(int grid, int column, int row);

// The cells that show an item ("D05-3" names four cells, every other item
// one); empty for an unknown item.
std::span<const HouseholdCell> cellsOfItem(std::string_view itemCode);

}  // namespace ostrand::household
