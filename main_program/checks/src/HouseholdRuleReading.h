// The household record in work as the household rules of the later stages
// read it: items of the header, the household part and the persons by their
// fields, item codes, values, the person count and the ages at the survey's
// reference dates. Reading never changes the record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SurveyRecords.h"
#include "ostrand/CheckNumbers.h"

namespace ostrand::hhread {

using rec::Field;
namespace hh = rec::household;

std::string_view trimmed(std::string_view text);
inline bool isBlank(std::string_view text) { return trimmed(text).empty(); }
// A one-character item as stored is one of `chars`.
inline bool oneOf(std::string_view stored, std::string_view chars) {
    return stored.size() == 1 && chars.find(stored.front()) != std::string_view::npos;
}

// Items as stored, blanks included.
std::string_view headerItem(Field field);
std::string_view partItem(Field field);
// Person 0 (the head) to 12; any other person is the run-time error
// SubscriptOutOfRange.
std::string_view personItem(int person, Field field);

// Item `number` of premium block 'B', 'E' or 'C' (B03 is premium('B', 3)).
constexpr Field premium(char block, int number) {
    const int line = (number - 1) / 20;
    const int rowIndex = (block == 'B' ? 0 : block == 'E' ? 3 : 6) + line;
    return hh::kPremiumRows[static_cast<std::size_t>(rowIndex)].item(number - 20 * line);
}
static_assert(premium('B', 5).offset == 99 && premium('E', 44).offset == 591 &&
              premium('C', 49).offset == 923);

// "B03", "E44".
std::string premiumCode(char block, int number);
// "D08-3": the item and the person number without leading zero.
std::string personCode(std::string_view item, int person);

// The exact value of a numeric text, 0 for any other text.
inline Fixed4 valueOr0(std::string_view text) { return parseNumericText(text).value_or(Fixed4{}); }
// a - b and a × k, exact; Overflow past the range.
Fixed4 minus(Fixed4 a, Fixed4 b);
Fixed4 times(Fixed4 a, int64_t k);
// A double brought back to four decimals: rounded to 15 significant digits,
// then to four decimals half to even.
Fixed4 fixedFromDouble(double value);

// D00 as a whole number (half to even) when its trimmed text is numeric.
std::optional<int32_t> personCount();

// The survey's reference date in era form: [VAL]VAL_NENGO, VAL_NENDO as two
// digits, the month of VAL_USED_YEAR as two digits and "30". The previous
// month's date takes the month minus 1 ("01" gives "00", at which no age is
// determined); a month that is no number is then the run-time error
// TypeMismatch.
std::string referenceDate();
std::string previousMonthReferenceDate();

// The ages of the persons at one reference date, each worked out once: the
// birth date is D05 as stored followed by "01"; an age is determined when
// tz_GetAge succeeds with a whole number.
class PersonAges {
  public:
    explicit PersonAges(std::string reference) : reference_(std::move(reference)) {}
    std::optional<int32_t> of(int person);

  private:
    std::string reference_;
    std::array<std::optional<std::optional<int32_t>>, hh::kPersons> ages_{};
};

}  // namespace ostrand::hhread
