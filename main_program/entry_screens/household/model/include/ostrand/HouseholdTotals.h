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

namespace ostrand::setai {

// The value of a cell in ten-thousandths: nullopt when the cell holds no
// number (blank, not numeric, or beyond plus or minus 10^14).
std::optional<int64_t> cellAmount(std::string_view text);

// The plain decimal text of an amount: sign, no separators, no trailing
// zeros of the fraction ("-12.5", "300").
std::string plainAmountText(int64_t tenThousandths);

// The display form "###,###,##0" of the amount's whole part (rounded down).
std::string shownAmount(int64_t tenThousandths);

// The basic deduction configured as VAL_KISO_KOUJYO: a whole number of at
// most six digits, in yen; otherwise a B0010 finding naming the key.
struct BasicDeduction {
    int64_t yen = 0;
    std::optional<ModelFinding> finding;
};
BasicDeduction basicDeduction(std::string_view configured);

// The recalculation button: row sums and column totals of the premium grids,
// then GetKisoKazei.
void recalculateTotals(GridTexts& grids, int64_t deductionYen);

// Deduction (column 15) and tax base (column 16) of every person row.
void GetKisoKazei(GridTexts& grids, int64_t deductionYen);

// The person totals of columns 12 to 17 in row 14: empty when 0; a sum
// beyond the fixed-point range shows as a total too long, "0".
void GetGoukei(GridTexts& grids);

// Totals that no longer fit their field become "0", measured on their plain
// decimal text (sign, no separators): the premium total rows and the tax
// bases.
void ChkGoukeiLen(GridTexts& grids);

}  // namespace ostrand::setai
