/*
 * Turns the text of a cell into a fixed-point amount counted in ten-thousandths, and such an
 * amount back into text. Blank, unreadable or too large input becomes nullopt, so callers see no
 * exception for an amount out of range.
 */
#include "entry/AmountText.h"

#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::entry {

namespace {

constexpr int64_t kScale = 10000;
// 10^14 in ten-thousandths: the largest amount a cell may hold.
constexpr int64_t kCellLimit = 100'000'000'000'000 * kScale;

}  // namespace

std::optional<int64_t> cellAmount(std::string_view text) {
    if (blankTrimmed(text).empty()) return std::nullopt;
    try {
        const std::optional<int64_t> units = parseLenientNumber(text);
        if (!units || *units > kCellLimit || *units < -kCellLimit) return std::nullopt;
        return units;
    } catch (const RuntimeError&) {
        return std::nullopt;  // beyond the 64-bit range
    }
}

std::string plainAmountText(int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Negated as unsigned, because the positive of the smallest int64_t does not fit in an
    // int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths)
                                        : static_cast<uint64_t>(tenThousandths);
    std::string text = std::to_string(magnitude / kScale);
    // Adding 10000 keeps the leading zeros: 1 gives 10001 and then "0001", 5000 gives 15000 and
    // then "5000".
    std::string fraction = std::to_string(magnitude % kScale + kScale).substr(1);
    // For "0000" the search finds nothing and npos + 1 wraps to 0, so the whole fraction goes and
    // 3000000 reads "300".
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) text += "." + fraction;
    return negative ? "-" + text : text;
}

std::string shownAmount(int64_t tenThousandths) {
    std::string plain = plainAmountText(tenThousandths);
    return tz_FormatComma(plain);
}

}  // namespace ostrand::entry
