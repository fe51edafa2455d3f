/*
 * Walks a table of person rules against the household record in work and fires a check row for
 * each rule that finds something. The person count is read from the record and bounds the
 * per-person rules, while the head and household rules do without it. The other functions answer
 * what rules ask: whether an item lies in a range, and how old a person is.
 */
#include "HouseholdPersons.h"

#include <algorithm>

namespace ostrand::household {

int32_t examinedPersons() { return std::max(personCount().value_or(0), 0); }

void runPersonRules(HouseholdCheckInput& check, RuleRows& rows, std::span<const PersonRule> rules) {
    const std::optional<int32_t> count = personCount();
    for (const PersonRule& rule : rules) {
        switch (rule.examines) {
            case Examines::Head:
                if (rule.fires(check, 0))
                    rows.fire(rule.row, rule.level, {personCode(rule.item, 0)});
                break;
            case Examines::Household:
                if (rule.fires(check, 0)) rows.fire(rule.row, rule.level, {rule.item});
                break;
            case Examines::FromHead:
            case Examines::FromSecond:
                // Leaves only the switch, so head and household rules further down the table still
                // run.
                if (!count) break;
                // The row offset is p for both kinds: with row 40, person 2 reports in row 42, and
                // a FromSecond rule never uses row 40.
                for (int32_t p = rule.examines == Examines::FromHead ? 0 : 1; p < *count; ++p)
                    if (rule.fires(check, p))
                        rows.fire(rule.row + p, rule.level, {personCode(rule.item, p)});
                break;
        }
    }
}

bool outsideRange(int32_t person, rec::Field field, int32_t from, int32_t to) {
    const std::string_view text = item(person, field);
    // Tested before the conversion, so text that is no number counts as outside.
    if (!isNumeric(text)) return true;
    const int32_t value = toInt32(trimmed(text));
    return value < from || value > to;
}

std::optional<int32_t> PersonAges::of(int person) {
    personItem(person, hh::kD05);  // a person outside 0 to 12 is refused here
    std::optional<std::optional<int32_t>>& known = ages_[static_cast<std::size_t>(person)];
    // The outer optional records that the age was asked for, the inner one the answer, which may
    // be empty.
    if (!known) known = check_.ageAt(person, reference_).years;
    return *known;
}

}  // namespace ostrand::household
