// The insurer totals of the recalculation button over plain cell texts.
#include "ostrand/InsurerTotals.h"

#include <gtest/gtest.h>

#include "InsurerTestGrids.h"

namespace ostrand::insurer::test {
namespace {

TEST(InsurerTotals, RecalculationSumsRowsColumnsAndIncome) {
    struct Cell {
        int grid, column, row;
        const char* text;
    };
    // Only the cells listed under expected are compared; the others a recalculation writes go
    // unchecked.
    struct Case {
        const char* name;
        std::vector<Cell> entered;
        std::vector<Cell> expected;
    };
    // In the first case the 9 in column 3 of row 15 is ignored, so the grand total is 7 + 1,000 =
    // 1,007. In the second, row 2 comes to 10000000, eight digits against a width of 7, and the
    // grand total to 10000005, so both show "0". The last income sum has 13 digits against 12.
    const Case cases[] = {
        {"rows and columns",
         {{1, 2, 1, "3"}, {1, 3, 1, "4"}, {1, 2, 15, "1,000"}, {1, 3, 15, "9"}, {1, 1, 17, "50"}},
         {{1, 1, 1, "7"},
          {1, 1, 3, "0"},       // an empty row
          {1, 1, 15, "1,000"},  // no retired column in row 15
          {1, 1, 16, "1,007"},
          {1, 2, 16, "1,003"},
          {1, 3, 16, "4"},
          {1, 1, 17, "50"}}},  // entered, never summed
        {"a row too long shows 0 but counts in the grand total",
         {{1, 2, 2, "9999999"}, {1, 3, 2, "1"}, {1, 2, 3, "5"}},
         {{1, 1, 2, "0"}, {1, 1, 3, "5"}, {1, 1, 16, "0"}, {1, 2, 16, "0"}, {1, 3, 16, "1"}}},
        {"texts that are no numbers take no part",
         {{1, 2, 4, "abc"}, {1, 3, 4, "2"}},
         {{1, 1, 4, "2"}, {1, 2, 16, "0"}, {1, 1, 16, "2"}}},
        {"income",
         {{2, 1, 1, "1,500"}, {2, 2, 1, "500"}, {2, 4, 1, "7"}},
         {{2, 3, 1, "2,000"}, {2, 4, 1, "7"}}},
        {"income of zero is empty",
         {{2, 1, 1, "0"}, {2, 2, 1, "0"}, {2, 3, 1, "5"}},
         {{2, 3, 1, ""}}},
        {"income too long", {{2, 1, 1, "999999999999"}, {2, 2, 1, "1"}}, {{2, 3, 1, "0"}}},
    };
    for (const Case& c : cases) {
        // Fresh grids for each case, since leftover cells would enter the next sums.
        PlainGrids grids;
        // Entered cells may include a computed one: the 5 in H06 must be replaced by an empty
        // text.
        for (const Cell& e : c.entered) grids.setText(e.grid, e.column, e.row, e.text);
        recalculateTotals(grids);
        for (const Cell& e : c.expected)
            EXPECT_EQ(grids.text(e.grid, e.column, e.row), e.text)
                << c.name << " (" << e.grid << "," << e.column << "," << e.row << ")";
    }
}

}  // namespace
}  // namespace ostrand::insurer::test
