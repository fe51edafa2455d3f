// The household record in work as the household rules read it: the items
// of the header, the household part, the premium blocks and the 13
// persons, as stored or trimmed, tested as numbers of the checks' grammar,
// exact products, and the item codes the rules report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SurveyRecords.h"
#include "ostrand/CheckNumbers.h"
#include "ostrand/Sjis.h"

namespace ostrand::household {

using rec::Field;
namespace hh = rec::household;

// The text without leading and trailing ASCII blanks.
inline std::string_view trimmed(std::string_view text) { return blankTrimmed(text); }
inline bool isBlank(std::string_view text) { return trimmed(text).empty(); }
inline bool isNumeric(std::string_view text) { return isNumericText(trimmed(text)); }
// Exactly the text "0" once trimmed ("00" and "0.0" are not).
inline bool isZeroText(std::string_view text) { return trimmed(text) == "0"; }
// The value of a text that must be a number (raises TypeMismatch otherwise).
inline Fixed4 valueOf(std::string_view text) { return numericValue(trimmed(text)); }
// The value of a numeric text, 0 for any other.
inline Fixed4 valueOrZero(std::string_view text) {
    return parseNumericText(trimmed(text)).value_or(Fixed4{});
}
inline Fixed4 yen(int64_t whole) { return Fixed4::fromInt(whole); }
// A one-character item as stored is one of `chars`.
inline bool oneOf(std::string_view stored, std::string_view chars) {
    return stored.size() == 1 && chars.find(stored.front()) != std::string_view::npos;
}

// a × k, exact; Overflow past the range.
Fixed4 times(Fixed4 a, int64_t k);
// A double brought back to four decimals: rounded to 15 significant digits,
// then to four decimals half to even.
Fixed4 fixedFromDouble(double value);

// An item of the record header (CurHeader) as stored.
std::string_view headerItem(rec::Field field);

// An item of the household part (CurSetai) as stored.
std::string_view partItem(rec::Field field);
// Item `number` of premium block 'B', 'E' or 'C' (B03 is premium('B', 3)).
constexpr rec::Field premium(char block, int number) {
    const int line = (number - 1) / 20;
    const int rowIndex = (block == 'B' ? 0 : block == 'E' ? 3 : 6) + line;
    return rec::household::kPremiumRows[static_cast<std::size_t>(rowIndex)].item(number -
                                                                                 20 * line);
}
static_assert(premium('B', 5).offset == 99 && premium('E', 44).offset == 591 &&
              premium('C', 49).offset == 923);
// An item of person `person` (CurSetaiin) as stored; a person outside 0 to
// 12 raises SubscriptOutOfRange.
std::string_view personItem(int32_t person, rec::Field field);

// The person count D00 when it is numeric (rounded half to even).
std::optional<int32_t> personCount();

// "D02-0", "D05-12": an item and a person.
std::string personCode(std::string_view item, int32_t person);
// "B03", "E44": a premium item.
std::string premiumCode(char block, int number);

}  // namespace ostrand::household
