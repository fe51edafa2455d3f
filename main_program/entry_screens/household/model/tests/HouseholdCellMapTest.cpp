// The cell map against the record layout: every field a grid shows is
// covered once, nothing overlaps, widths and item codes agree with the
// record's own item tables.
#include "ostrand/HouseholdCellMap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace ostrand::household;

namespace {

// The field of an item code in the whole line, from the record's tables.
std::optional<rec::Field> recordField(std::string_view code) {
    // A22 and A23 lie in the record header, so their fields already count from the start of the
    // line. The other items count from the start of the body and are shifted by lineField.
    if (code == "A22") return rec::header::kA22;
    if (code == "A23") return rec::header::kA23;
    if (const rec::Item* it = rec::findItem(rec::household::kPartItems, code))
        return detail::lineField(it->field);
    if (const rec::Item* it = rec::findItem(rec::household::kAllPersonItems, code))
        return detail::lineField(it->field);
    // An item code that no table knows ends here, and the layout test then stops at its
    // ASSERT_TRUE.
    return std::nullopt;
}

TEST(HouseholdCellMap, CellsLieInsideTheirGridsOncePerPosition) {
    // Inserting a position a second time returns false, which is how two cells at the same place
    // are found.
    std::set<std::tuple<int, int, int>> seen;
    for (const HouseholdCell& c : kHouseholdCells) {
        // These two must stop the test, because the grid number is used as an index into
        // kGridShapes just below.
        ASSERT_GE(c.grid, 0);
        ASSERT_LT(c.grid, kGridCount);
        EXPECT_GE(c.column, 1) << c.item();
        EXPECT_LE(c.column, kGridShapes[c.grid].columns) << c.item();
        EXPECT_GE(c.row, 1) << c.item();
        EXPECT_LE(c.row, kGridShapes[c.grid].rows) << c.item();
        EXPECT_TRUE(seen.insert({c.grid, c.column, c.row}).second) << c.item();
        // Comparing addresses shows that the lookup returns the table's own entry, not merely one
        // with equal contents.
        EXPECT_EQ(findCell(c.grid, c.column, c.row), &c);
    }
    EXPECT_EQ(findCell(kPersonGrid, 1, 1), nullptr);  // the close-up button
    EXPECT_EQ(findCell(kPersonGrid, 12, kPersonTotalRow), nullptr);
}

TEST(HouseholdCellMap, FieldsMatchTheRecordLayoutWithoutOverlap) {
    // One counter for each byte of the whole line, header included. The loop below raises it for
    // every cell that shows the byte, and the checks at the end read it again.
    std::vector<int> owner(kLineSize, 0);
    for (const HouseholdCell& c : kHouseholdCells) {
        // The age is worked out from the birth date and has no bytes in the record, so it is left
        // out before its item's field is looked up.
        if (c.rule == CellRule::Age) {
            EXPECT_EQ(c.width(), 0);
            continue;
        }
        const std::optional<rec::Field> field = recordField(c.item());
        ASSERT_TRUE(field) << c.item();
        // D05 is split over three cells; every other item is its whole field.
        EXPECT_GE(c.field.offset, field->offset) << c.item();
        // Lying inside the item's field is all that can be asked of D05: "40203" is era 4, year 02
        // and month 03, each in its own cell.
        EXPECT_LE(c.field.end(), field->end()) << c.item();
        if (!c.item().starts_with("D05")) {
            EXPECT_EQ(c.field, *field) << c.item();
        }
        EXPECT_GT(c.width(), 0);
        for (std::size_t b = c.field.offset; b < c.field.end(); ++b) {
            // The value before the increment is compared, so the first cell to claim a byte sees 0
            // and a second one sees 1 and fails.
            EXPECT_EQ(owner[b]++, 0) << c.item();
        }
        // Persons are counted from 0 and rows from 1; cells that belong to no person have a
        // negative number here.
        if (c.person >= 0) {
            EXPECT_EQ(c.row, c.person + 1);
        }
    }
    // Every byte of the household items, A22, A23 and the persons is shown,
    // except A17 and D00, which the persons decide.
    auto expectCovered = [&](std::string_view code, rec::Field field) {
        for (std::size_t b = field.offset; b < field.end(); ++b)
            EXPECT_EQ(owner[b], 1) << code << " byte " << b;
    };
    for (const rec::Item& it : rec::household::kPartItems)
        if (it.name() != "A17" && it.name() != "D00")
            expectCovered(it.name(), detail::lineField(it.field));
    for (const rec::Item& it : rec::household::kAllPersonItems)
        expectCovered(it.name(), detail::lineField(it.field));
    expectCovered("A22", rec::header::kA22);
    expectCovered("A23", rec::header::kA23);
}

TEST(HouseholdCellMap, TwinItemCodesAsTheGridsName) {
    struct Case {
        int grid, column, row;
        std::string_view item;
        CellRule rule;
    };
    // The number after the dash is the person's place from 0, so row 4 holds D05-3 and row 13
    // holds D07-12.
    const Case cases[] = {
        {0, 1, 1, "A01", CellRule::KeyNumber},      {0, 2, 1, "A02", CellRule::KeyNumber},
        {1, 1, 1, "A03", CellRule::Number},         {1, 7, 1, "A22", CellRule::Amount},
        {1, 8, 1, "A23", CellRule::Amount},         {1, 13, 1, "A18", CellRule::Amount},
        {1, 18, 1, "A21", CellRule::Code},          {2, 10, 3, "B50", CellRule::Amount},
        {2, 7, 2, "B27", CellRule::Amount},         {4, 9, 3, "C49", CellRule::Amount},
        {3, 1, 1, "E01", CellRule::Amount},         {5, 2, 1, "D01-0", CellRule::PersonNumber},
        {5, 3, 1, "D02-0", CellRule::Code},         {5, 6, 4, "D05-3", CellRule::EraCode},
        {5, 8, 4, "D05-3", CellRule::BirthPart},    {5, 9, 4, "D05-3", CellRule::Age},
        {5, 11, 13, "D07-12", CellRule::CodeOfTwo}, {5, 15, 13, "D15-12", CellRule::Amount},
    };
    for (const Case& c : cases) {
        const HouseholdCell* cell = findCell(c.grid, c.column, c.row);
        ASSERT_NE(cell, nullptr) << c.item;
        EXPECT_EQ(cell->item(), c.item);
        EXPECT_EQ(cell->rule, c.rule) << c.item;
    }
    // Era, year and month, plus the age, which carries the same item code although it has no bytes
    // of its own.
    EXPECT_EQ(cellsOfItem("D05-3").size(), 4u);
    EXPECT_EQ(cellsOfItem("B27").size(), 1u);
    EXPECT_TRUE(cellsOfItem("A17").empty());
}

TEST(HouseholdCellMap, ComboColumnsAreTheCodeCellsAndRangesFollowWidths) {
    for (const HouseholdCell& c : kHouseholdCells) {
        const bool code = c.rule == CellRule::Code || c.rule == CellRule::CodeOfTwo ||
                          c.rule == CellRule::EraCode;
        EXPECT_EQ(c.isCombo(), code) << c.item();
        if (!code) continue;
        // Reached for code cells only. The list found through the cell must name the same grid and
        // column, so a cell tied to another column's list fails here.
        const ComboColumn& list = comboColumn(c.combo);
        EXPECT_EQ(list.list, c.combo);
        EXPECT_EQ(list.grid, c.grid) << c.item();
        EXPECT_EQ(list.column, c.column) << c.item();
    }
    // The limits follow from the width. D08 has ten places, which gives ten nines upwards but only
    // nine downwards, because the minus sign takes one.
    EXPECT_EQ(findCell(5, 12, 1)->minimum(), -999999999);
    EXPECT_EQ(findCell(5, 12, 1)->maximum(), 9999999999);
    EXPECT_EQ(findCell(5, 13, 1)->minimum(), 0);
    EXPECT_EQ(findCell(1, 8, 1)->maximum(), 99999999999);
    // The text length leaves room for commas: eight digits such as 12,345,678 need ten characters.
    EXPECT_EQ(findCell(2, 6, 1)->textLength(), 10);
    EXPECT_EQ(findCell(2, 5, 1)->textLength(), 15);
}

}  // namespace
