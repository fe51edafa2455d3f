// The member form's input cells on its six grids ssKumi(0)..ssKumi(5): for
// every cell its item code (the text of the hidden twin ssSeqKumi), the
// record field it shows and the rule that turns field and cell text into
// each other. The twins, the display, the read-back and the tips all read
// this one table.
//
// Fields are offsets in the 237-byte member body (member record, member
// part, 12 household entries), as SurveyRecords.h gives them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "SurveyRecords.h"

namespace ostrand::member {

inline constexpr int kGridCount = 6;
inline constexpr int kKeyGrid = 0;        // K01 .. K04
inline constexpr int kHouseholdGrid = 5;  // the member (row 1) and entries 1..12 (rows 2..13)
inline constexpr int kTableRows = 13;
inline constexpr int kFirstEntryRow = 2;
// Columns of the household table.
inline constexpr int kNumberColumn = 2;
inline constexpr int kRelationshipColumn = 3;
inline constexpr int kSexColumn = 4;
inline constexpr int kEraColumn = 5;
inline constexpr int kYearColumn = 6;
inline constexpr int kMonthColumn = 7;
inline constexpr int kAgeColumn = 8;
inline constexpr int kInsuredColumn = 9;

struct GridShape {
    int columns;
    int rows;
};
inline constexpr std::array<GridShape, kGridCount> kGridShapes{
    {{4, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {9, kTableRows}}};

enum class CellRule : uint8_t {
    KeyNumber,   // K01, K02: shown as stored; read zero-filled
    Group,       // K03: shown as stored; read as its first character
    Extraction,  // K04: shown as stored; read blank-filled in front
    Amount,      // premiums: shown "###,###,##0"; read blank-filled in front
    Code,        // relationship, sex, insured flag: chosen from a list
    EraCode,     // the birth era: the first character of the birth field
    BirthPart,   // birth year, month: shown trimmed; read zero-filled to two
    Age,         // the age text: no record field
};

// The lists of the combo columns.
enum class ComboList : uint8_t { None, Relationship, Sex, BirthEra, Insured };

struct MemberCell {
    int grid;
    int column;
    int row;
    CellRule rule;
    rec::Field field;  // in the body; the whole birth field for the birth cells
    ComboList list = ComboList::None;

    bool isCombo() const { return list != ComboList::None; }
    // The bytes of the cell's part of its field (a birth cell's era, year or month).
    rec::Field part() const;
};

// Every input cell, grid by grid, row by row, column by column.
std::span<const MemberCell> memberCells();
// The cell at a place; nullptr when no input cell stands there.
const MemberCell* findCell(int grid, int column, int row);

// The item code of a cell as the twin holds it: "K04", "K53-3", "K54"; the
// bare entry number in column 2 of the household table; empty elsewhere.
std::string itemCodeAt(int grid, int column, int row);

// Entry number n of a household table row (0 the member, 1..12 the entries).
constexpr int entryOfRow(int row) { return row - 1; }

}  // namespace ostrand::member
