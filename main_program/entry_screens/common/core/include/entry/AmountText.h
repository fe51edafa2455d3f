// Amounts in the cells of the entry grids: exact decimals with four places
// in checked 64-bit fixed point (ten-thousandths), never floating point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrand::entry {

// The value of a cell in ten-thousandths: nullopt when the cell holds no
// number (blank, not numeric, or beyond plus or minus 10^14).
std::optional<int64_t> cellAmount(std::string_view text);

// The plain decimal text of an amount: sign, no separators, no trailing
// zeros of the fraction ("-12.5", "300").
std::string plainAmountText(int64_t tenThousandths);

// The display form "###,###,##0" of the amount's whole part (rounded down).
std::string shownAmount(int64_t tenThousandths);

}  // namespace ostrand::entry
