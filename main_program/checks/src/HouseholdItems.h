// The household record in work as the rules of the household items, the
// premium blocks and the persons read it: the items of the household part
// and of the 13 persons, as stored or trimmed, tested as numbers of the
// checks' grammar, and the item codes the rules report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SurveyRecords.h"
#include "ostrand/CheckNumbers.h"

namespace ostrand::household {

// The text without leading and trailing ASCII blanks.
std::string_view trimmed(std::string_view text);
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

// An item of the household part (CurSetai) as stored.
std::string_view partItem(rec::Field field);
// An item of person `person` (CurSetaiin) as stored; a person outside 0 to
// 12 raises SubscriptOutOfRange.
std::string_view personItem(int32_t person, rec::Field field);

// The person count D00 when it is numeric (rounded half to even).
std::optional<int32_t> personCount();

// "D02-0", "D05-12": an item and a person.
std::string personCode(std::string_view item, int32_t person);

}  // namespace ostrand::household
