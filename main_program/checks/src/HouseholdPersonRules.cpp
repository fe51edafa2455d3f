// The household items held against each other and against the persons of
// the household, one block of stage 3: the reductions of the premium blocks
// against the reduced-household kind A08, the levy totals against the caps,
// the levies of the first and second lines against the insured categories
// and ages of the persons, the household's income against the limit of its
// reduction class, and the head's insured category against A06 and his age.
#include <algorithm>

#include "HouseholdPersons.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace ostrand {
namespace {

using namespace household;

bool reduced() { return oneOf(partItem(hh::kA08), "2345678"); }

Fixed4 v(char block, int number) { return valueOrZero(partItem(premium(block, number))); }
bool numeric(char block, int number) { return isNumericText(partItem(premium(block, number))); }

constexpr char kBlocks[] = {'B', 'E', 'C'};

// This year's levy cap of a block; a setting that is no number is a
// run-time error.
Fixed4 cap(char block) {
    const char* key = block == 'B'   ? "VAL_IRYO_FUKA"
                      : block == 'E' ? "VAL_KOUKI_FUKA"
                                     : "VAL_KAIGO_FUKA";
    return numericValue(state().Settings[key]);
}

// Who must be present for a levy of the first or second line.
enum class Who { General, GeneralCareAge, Retired, RetiredCareAge };

// What the rules count over the present persons, worked out on first use.
struct PersonFacts {
    int32_t general = 0;  // D02 "1"
    int32_t retired = 0;  // D02 "2" or "3"
    bool generalCareAge = false;
    bool retiredCareAge = false;
    Fixed4 income;           // D08 + D12 + D13
    int32_t pensioners = 0;  // 65 or older with a pension income above 0
    Fixed4 taxBase;          // D16

    bool present(Who who) const {
        switch (who) {
            case Who::General:
                return general > 0;
            case Who::GeneralCareAge:
                return generalCareAge;
            case Who::Retired:
                return retired > 0;
            case Who::RetiredCareAge:
                return retiredCareAge;
        }
        return false;
    }
};

class Household {
  public:
    explicit Household(HouseholdCheckInput& check)
        : count_(personCount()), ages_(check, check.referenceDate()) {}

    // D00 is numeric.
    bool counted() const { return count_.has_value(); }
    int32_t count() const { return count_.value_or(0); }

    const PersonFacts& persons() {
        if (!facts_) facts_ = gather();
        return *facts_;
    }

  private:
    PersonFacts gather() {
        PersonFacts f;
        for (int p = 0; p < count(); ++p) {
            const std::string_view d02 = personItem(p, hh::kD02);
            const bool general = d02 == "1";
            const bool retired = d02 == "2" || d02 == "3";
            f.general += general;
            f.retired += retired;
            const std::string_view d17 = personItem(p, hh::kD17);
            const bool pension = isNumericText(d17) && valueOrZero(d17) > Fixed4{};
            if (general || retired || pension) {
                const std::optional<int32_t> age = ages_.of(p);
                const bool careAge = age && *age >= 40 && *age <= 64;
                f.generalCareAge = f.generalCareAge || (general && careAge);
                f.retiredCareAge = f.retiredCareAge || (retired && careAge);
                f.pensioners += pension && age && *age >= 65;
            }
            for (Field income : {hh::kD08, hh::kD12, hh::kD13})
                f.income += valueOrZero(personItem(p, income));
            f.taxBase += valueOrZero(personItem(p, hh::kD16));
        }
        return f;
    }

    std::optional<int32_t> count_;
    PersonAges ages_;
    std::optional<PersonFacts> facts_;
};

// The expected reduction of a line against its reduction item: a line whose
// item is blank and whose expected reduction is below 0 is not examined;
// otherwise the expected reduction must lie strictly between 0.9 and 1.1
// times the item, unless both are 0.
bool reductionOff(Fixed4 levied, double ratio, std::string_view reductionItem) {
    const Fixed4 expected = fixedFromDouble(levied.toDouble() * ratio);
    const std::optional<Fixed4> item = parseNumericText(reductionItem);
    if (!item && expected < Fixed4{}) return false;
    const Fixed4 actual = item.value_or(Fixed4{});
    if (expected == Fixed4{} && actual == Fixed4{}) return false;
    const double e = expected.toDouble();
    return e <= 0.9 * actual.toDouble() || e >= 1.1 * actual.toDouble();
}

// Rows 409 to 411: items 03 + 04 of each line times the ratio of A08
// against item 06 of the line.
void reductionRules(RuleRows& rows) {
    if (!reduced()) return;
    const char a08 = partItem(hh::kA08).front();
    const double ratio = a08 == '8' ? 0.5 : (a08 - '0') / 10.0;
    for (int b = 0; b < 3; ++b)
        for (int line = 0; line < 3; ++line) {
            const char x = kBlocks[b];
            const Fixed4 levied = v(x, 3 + 20 * line) + v(x, 4 + 20 * line);
            if (reductionOff(levied, ratio, partItem(premium(x, 6 + 20 * line)))) {
                rows.fire(409 + b, level::Error, {"A08"});
                break;
            }
        }
}

// Rows 412 to 414: a reduction in the total line goes with a reduced household.
void reductionKindRules(RuleRows& rows) {
    const bool isReduced = reduced();
    for (int b = 0; b < 2; ++b) {
        const Fixed4 v46 = v(kBlocks[b], 46);
        if ((v46 > Fixed4{} && !isReduced) || (isReduced && v46 <= Fixed4{}))
            rows.fire(412 + b, level::Error, {"A08"});
    }
    const Fixed4 c45 = v('C', 45), c46 = v('C', 46), zero{};
    const bool oneSided = (c45 == zero && c46 > zero) || (c45 > zero && c46 == zero);
    if ((isReduced && oneSided) || (c46 > zero && !isReduced))
        rows.fire(414, level::Error, {"A08"});
}

// Row 415: a household of work kind 5 whose head has an income of another kind.
void workKindRule(RuleRows& rows) {
    if (partItem(hh::kA09) != "5") return;
    const std::string_view d07 = trimmed(personItem(0, hh::kD07));
    constexpr std::string_view kKinds[] = {"04", "05", "07", "08", "09", "10", "11"};
    if (d07.empty() || std::find(std::begin(kKinds), std::end(kKinds), d07) != std::end(kKinds))
        return;
    rows.fire(415, level::Warning, {"A09"});
}

// Rows 416 to 421: the levied total of the third line within the cap unless
// the excess item 48 is filled in, and item 49 within the cap when item 48 is.
void capRules(RuleRows& rows) {
    for (int b = 0; b < 3; ++b) {
        const char x = kBlocks[b];
        const Fixed4 limit = cap(x);
        if (v(x, 45) - v(x, 46) - v(x, 47) > limit && v(x, 48) <= Fixed4{})
            rows.fire(416 + b, level::Error, {premiumCode(x, 45)});
    }
    for (int b = 0; b < 3; ++b) {
        const char x = kBlocks[b];
        if (numeric(x, 48) && numeric(x, 49) && v(x, 48) > Fixed4{} && v(x, 49) > cap(x))
            rows.fire(419 + b, level::Error, {premiumCode(x, 48)});
    }
}

// Row 422: A06 "1" goes with a head of insured category "4".
void headCategoryRule(RuleRows& rows) {
    const std::string_view a06 = partItem(hh::kA06);
    const std::string_view d02 = personItem(0, hh::kD02);
    if ((a06 == "1" && d02 != "4") || (d02 == "4" && a06 != "1"))
        rows.fire(422, level::Error, {"A06"});
}

// Rows 423 to 425: with a general person present, item 24 of the second
// line is 0 (a blank or other text passes).
void secondLineReductionRules(RuleRows& rows, Household& household) {
    const struct {
        int32_t row;
        char level;
        char block;
        Who who;
    } rules[] = {{423, level::Warning, 'B', Who::General},
                 {424, level::Error, 'E', Who::General},
                 {425, level::Warning, 'C', Who::GeneralCareAge}};
    for (const auto& r : rules)
        if (household.persons().present(r.who) && numeric(r.block, 24) &&
            v(r.block, 24) != Fixed4{})
            rows.fire(r.row, r.level, {premiumCode(r.block, 24)});
}

// Rows 426 to 431: the levy of a line is above 0 when a qualifying person is
// present, and 0 when none is (for a counted household).
void levyRules(RuleRows& rows, Household& household) {
    const struct {
        int32_t row;
        char level;
        char block;
        int number;
        Who who;
        bool blankFires;  // only a blank or a number of 0 or less fires
    } rules[] = {{426, level::Error, 'B', 5, Who::General, false},
                 {427, level::Error, 'E', 5, Who::General, true},
                 {428, level::Warning, 'C', 5, Who::GeneralCareAge, true},
                 {429, level::Error, 'B', 25, Who::Retired, false},
                 {430, level::Error, 'E', 25, Who::Retired, false},
                 {431, level::Warning, 'C', 25, Who::RetiredCareAge, false}};
    for (const auto& r : rules) {
        const std::string_view text = partItem(premium(r.block, r.number));
        const Fixed4 amount = valueOrZero(text);
        const bool present = household.persons().present(r.who);
        const bool missing = r.blankFires
                                 ? isBlank(text) || (isNumericText(text) && amount <= Fixed4{})
                                 : amount <= Fixed4{};
        if ((present && missing) || (household.counted() && amount > Fixed4{} && !present))
            rows.fire(r.row, r.level, {premiumCode(r.block, r.number)});
    }
}

// The insured persons of rows 432 and 433: D00 converted without the
// numeric test, so that a blank D00 is a run-time error.
int64_t insuredCount() {
    const std::string_view a06 = partItem(hh::kA06);
    if (a06 == "1") return int64_t{toInt32(partItem(hh::kD00))} - 1;
    if (a06 == "2") return toInt32(partItem(hh::kD00));
    return 0;
}

// Rows 432 to 434: the household's income, less 150,000 per pensioner,
// within the limit of its reduction class.
void incomeLimitRules(RuleRows& rows, Household& household) {
    const std::string_view a08 = partItem(hh::kA08);
    if (!oneOf(a08, "2345678")) return;
    const PersonFacts& f = household.persons();
    const Fixed4 income = f.income - times(yen(150000), f.pensioners);
    if (a08 == "2") {
        if (income > yen(330000 + 510000 * insuredCount())) rows.fire(432, level::Warning, {"A08"});
    } else if (oneOf(a08, "345")) {
        const int64_t m = insuredCount();
        if (m <= 0 || income > yen(330000 + 280000 * m)) rows.fire(433, level::Warning, {"A08"});
    } else if (income > yen(330000)) {
        rows.fire(434, level::Warning, {"A08"});
    }
}

// Rows 435 and 446: the first line per general person equals the second
// line per retired person.
void perPersonLevyRule(RuleRows& rows, Household& household, int32_t row, char block) {
    const PersonFacts& f = household.persons();
    if (times(v(block, 23), f.general) != times(v(block, 3), f.retired))
        rows.fire(row, level::Error, {premiumCode(block, 3)});
}

// Rows 436 and 437: the income levy of the third line at most half the tax
// base of the persons.
void taxBaseRules(RuleRows& rows, Household& household) {
    const std::string_view headD02 = personItem(0, hh::kD02);
    const Fixed4 b41 = v('B', 41);
    const Fixed4 s = household.persons().taxBase;
    const bool aboveHalf = times(b41, 2) > s;
    if (headD02 != "4" && s != Fixed4{} && aboveHalf) rows.fire(436, level::Warning, {"B41"});
    if (headD02 == "4" && household.counted() && numeric('B', 41) &&
        s - valueOrZero(personItem(0, hh::kD16)) != Fixed4{} && aboveHalf)
        rows.fire(437, level::Warning, {"B41"});
}

// Rows 438 to 440: a levy of the first line needs a general person when the
// second line's reduction is 0.
void firstLineLevyRules(RuleRows& rows, Household& household) {
    const struct {
        int32_t row;
        char block;
        Who who;
    } rules[] = {
        {438, 'B', Who::General}, {439, 'E', Who::General}, {440, 'C', Who::GeneralCareAge}};
    for (const auto& r : rules)
        if (v(r.block, 24) == Fixed4{} && v(r.block, 4) > Fixed4{} && household.counted() &&
            !household.persons().present(r.who))
            rows.fire(r.row, level::Warning, {premiumCode(r.block, 4)});
}

// Row 441: a head of category "4" is not alone in the household.
void aloneRule(RuleRows& rows, const Household& household) {
    if (household.counted() && personItem(0, hh::kD02) == "4" && household.count() < 2)
        rows.fire(441, level::Error, {"A06"});
}

// Rows 442 to 444: an income levy of a line goes with its item 10.
void levyTotalRules(RuleRows& rows) {
    for (int line = 0; line < 3; ++line)
        if (v('B', 2 + 20 * line) > Fixed4{} && v('B', 10 + 20 * line) <= Fixed4{})
            rows.fire(442 + line, level::Warning, {premiumCode('B', 2 + 20 * line)});
}

// Row 447: the head's age at the previous month fits his insured category.
void headAgeRule(HouseholdCheckInput& check, RuleRows& rows) {
    if (personItem(0, hh::kD03) != "0") return;
    const std::optional<int32_t> age = PersonAges(check, check.previousMonthReference()).of(0);
    if (!age) return;
    const std::string_view d02 = personItem(0, hh::kD02);
    const bool fits = (oneOf(d02, "123") && *age < 75) || (d02 == "4" && *age <= 110);
    if (!fits) rows.fire(447, level::Error, {"D03-0"});
}

}  // namespace

void householdVersusPersonRules(HouseholdCheckInput& check, RuleRows& rows) {
    Household household(check);
    reductionRules(rows);
    reductionKindRules(rows);
    workKindRule(rows);
    capRules(rows);
    headCategoryRule(rows);
    secondLineReductionRules(rows, household);
    levyRules(rows, household);
    incomeLimitRules(rows, household);
    perPersonLevyRule(rows, household, 435, 'B');
    taxBaseRules(rows, household);
    firstLineLevyRules(rows, household);
    aloneRule(rows, household);
    levyTotalRules(rows);
    perPersonLevyRule(rows, household, 446, 'E');
    headAgeRule(check, rows);
}

}  // namespace ostrand
