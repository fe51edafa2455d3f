// The derived amounts of the household grids: premium row sums and column
// totals, each person's basic deduction and tax base, the person totals and
// the width guard of the totals. Exact decimals with four places in checked
// 64-bit fixed point (ten-thousandths), never floating point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ostrand/HouseholdGrids.h"

namespace ostrand::household {

// The basic deduction configured as VAL_KISO_KOUJYO: a whole number of at
// most six digits, in yen; otherwise a B0010 finding naming the key.
struct BasicDeduction {
    int64_t yen = 0;
    std::optional<entry::Finding> finding;
};
BasicDeduction basicDeduction(std::string_view configured);

// The recalculation button: row sums and column totals of the premium grids,
// then GetKisoKazei.
void recalculateTotals(entry::GridTexts& grids, int64_t deductionYen);

// Deduction (column 15) and tax base (column 16) of every person row.
void GetKisoKazei(entry::GridTexts& grids, int64_t deductionYen);

// The person totals of columns 12 to 17 in row 14: empty when 0; a sum
// beyond the fixed-point range shows as a total too long, "0".
void GetGoukei(entry::GridTexts& grids);

// Totals that no longer fit their field become "0", measured on their plain
// decimal text (sign, no separators): the premium total rows and the tax
// bases.
void ChkGoukeiLen(entry::GridTexts& grids);

}  // namespace ostrand::household
