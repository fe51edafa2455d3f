/*
 * Builds the table that ties each input cell to its record field and rule, and answers lookups in
 * it. The table is made once, on first use, and every lookup hands out pointers or views into that
 * one copy. Display and read-back walk the same table, so a cell added here reaches both.
 */
#include "ostrand/MemberCells.h"

#include <vector>

namespace ostrand::member {
namespace {

namespace mem = rec::member;

// The pushes run by grid, then row, then column, the order in which memberCells() promises its
// cells. Row 1 of the household table takes its fields from the member part, rows 2 to 13 from
// entries 1 to 12.
std::vector<MemberCell> makeCells() {
    std::vector<MemberCell> cells;
    cells.push_back({kKeyGrid, 1, 1, CellRule::KeyNumber, mem::kK01});
    cells.push_back({kKeyGrid, 2, 1, CellRule::KeyNumber, mem::kK02});
    cells.push_back({kKeyGrid, 3, 1, CellRule::Group, mem::kK03});
    cells.push_back({kKeyGrid, 4, 1, CellRule::Extraction, mem::kK04});
    const rec::Field premiums[4][3] = {{mem::kK11, mem::kK12, mem::kK13},
                                       {mem::kK21, mem::kK22, mem::kK23},
                                       {mem::kK31, mem::kK32, mem::kK33},
                                       {mem::kK41, mem::kK42, mem::kK43}};
    for (int block = 1; block <= 4; ++block)
        for (int col = 1; col <= 3; ++col)
            cells.push_back({block, col, 1, CellRule::Amount, premiums[block - 1][col - 1]});
    for (int row = 1; row <= kTableRows; ++row) {
        const int n = entryOfRow(row);
        const rec::Field relationship = n == 0 ? mem::kK51Member : mem::entryRelationship(n);
        const rec::Field sex = n == 0 ? mem::kK52Member : mem::entrySex(n);
        const rec::Field birth = n == 0 ? mem::kK53Member : mem::entryBirth(n);
        cells.push_back({kHouseholdGrid, kRelationshipColumn, row, CellRule::Code, relationship,
                         ComboList::Relationship});
        cells.push_back({kHouseholdGrid, kSexColumn, row, CellRule::Code, sex, ComboList::Sex});
        cells.push_back(
            {kHouseholdGrid, kEraColumn, row, CellRule::EraCode, birth, ComboList::BirthEra});
        cells.push_back({kHouseholdGrid, kYearColumn, row, CellRule::BirthPart, birth});
        cells.push_back({kHouseholdGrid, kMonthColumn, row, CellRule::BirthPart, birth});
        // The birth field here only fills the slot: the text of an age cell comes from the
        // computed ages, and a read never writes it into the body.
        cells.push_back({kHouseholdGrid, kAgeColumn, row, CellRule::Age, birth});
        if (n == 0)
            cells.push_back({kHouseholdGrid, kInsuredColumn, row, CellRule::Code, mem::kK54,
                             ComboList::Insured});
    }
    return cells;
}

const std::vector<MemberCell>& cellTable() {
    // The vector must not change after this, because shown cells and kept codes hold pointers into
    // it and kept codes are matched by address.
    static const std::vector<MemberCell> cells = makeCells();
    return cells;
}

}  // namespace

rec::Field MemberCell::part() const {
    // A birth field is five bytes: era at 0, year at 1 and 2, month at 3 and 4. In "30512" the era
    // is "3", the year "05" and the month "12".
    if (rule == CellRule::EraCode) return {field.offset, 1};
    if (rule == CellRule::BirthPart)
        return {static_cast<uint16_t>(field.offset + (column == kYearColumn ? 1 : 3)), 2};
    return field;
}

std::span<const MemberCell> memberCells() { return cellTable(); }

const MemberCell* findCell(int grid, int column, int row) {
    for (const MemberCell& c : cellTable())
        if (c.grid == grid && c.column == column && c.row == row) return &c;
    return nullptr;
}

std::string itemCodeAt(int grid, int column, int row) {
    // The number column has no entry in the cell table, so it is answered before the lookup, which
    // would give an empty code.
    if (grid == kHouseholdGrid && column == kNumberColumn && row >= 1 && row <= kTableRows)
        return std::to_string(entryOfRow(row));
    const MemberCell* cell = findCell(grid, column, row);
    if (!cell) return {};
    if (grid != kHouseholdGrid) return "K" + std::to_string(grid) + std::to_string(column);
    if (column == kInsuredColumn) return "K54";
    // Era, year, month and age share item 53: the year cell in row 4 gives "K53-3", as does the
    // month beside it. On the other grids the code is grid and column, so grid 1, column 2 is
    // "K12".
    const int item = column == kRelationshipColumn ? 51 : column == kSexColumn ? 52 : 53;
    return "K" + std::to_string(item) + "-" + std::to_string(entryOfRow(row));
}

}  // namespace ostrand::member
