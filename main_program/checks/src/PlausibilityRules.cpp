// Stage 7 of the household check: warnings on values that are unlikely
// rather than invalid: the group against the insurer chosen on the settings
// screen, the reductions of the premium blocks, the special measure 8, the
// count A22 and amount A23, the income levy against the persons' tax base,
// A23 against their incomes, and income of a child under 15.
#include <cstring>

#include "HouseholdPersons.h"
#include "ostrand/CheckHost.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace ostrand {
namespace {

using namespace household;

// The amount of an item: its value when numeric, else 0.
Fixed4 amount(std::string_view text) { return valueOrZero(text); }

// Row 571: the group the insurer information gives the insurer shown on the
// settings screen; empty when it is not there.
std::string expectedGroup() {
    const CheckHost& host = checkHost();
    const std::string shown = host.shownPrefecture();
    const std::string_view prefecture = trimmed(std::string_view(shown).substr(0, 2));
    const std::string insurerShown = host.shownInsurerNo();
    const std::string_view insurer = trimmed(insurerShown);
    const HokenInfoTableT& table = state().HokenInfoTable;
    for (int32_t i = 0; i < table.count && static_cast<std::size_t>(i) < table.rows.size(); ++i) {
        const rec::HokenInfoRec& row = table.rows[static_cast<std::size_t>(i)];
        const std::string_view key(row.key, strnlen(row.key, sizeof row.key));
        if (key.substr(0, 2) == prefecture &&
            trimmed(key.substr(std::min<std::size_t>(2, key.size()))) == insurer)
            return std::to_string(row.group);
    }
    return {};
}

// Row 572: item 46 of a block against items 43 and 44 times the reduction
// fraction of A08.
bool reductionOff(double fraction) {
    for (char x : {'B', 'E', 'C'}) {
        const std::string_view x46 = partItem(premium(x, 46));
        if (!isNumericText(x46)) continue;
        const Fixed4 levied = amount(partItem(premium(x, 43))) + amount(partItem(premium(x, 44)));
        const double d =
            fixedFromDouble(levied.toDouble() * fraction).toDouble() - valueOrZero(x46).toDouble();
        if (d <= -100 || d >= 100) return true;
    }
    return false;
}

std::vector<std::string> personCodes(std::vector<std::string> codes,
                                     std::initializer_list<std::string_view> items) {
    for (std::string_view item : items)
        for (int p = 0; p < hh::kPersons; ++p) codes.push_back(personCode(item, p));
    return codes;
}

// Rows 576 to 578, for n persons.
void personRules(HouseholdCheckInput& check, RuleRows& rows, int32_t n) {
    Fixed4 taxBase;
    if (personItem(0, hh::kD02) != "4") taxBase += amount(personItem(0, hh::kD16));
    for (int p = 1; p < n; ++p) taxBase += amount(personItem(p, hh::kD16));
    if (taxBase > Fixed4{} &&
        amount(partItem(premium('B', 41))).toDouble() / taxBase.toDouble() * 100 >= 30)
        rows.fire(576, level::Warning, personCodes({"B41", "D02-0"}, {"D16"}));

    Fixed4 difference = amount(headerItem(rec::header::kA23));
    for (int p = 0; p < n; ++p)
        difference = difference - amount(personItem(p, hh::kD08)) - amount(personItem(p, hh::kD13));
    const Fixed4 limit = Fixed4::fromInt(20000000);
    if (difference >= limit || difference <= Fixed4{} - limit)
        rows.fire(577, level::Warning, personCodes({"A23"}, {"D08", "D13"}));

    PersonAges ages(check, check.referenceDate());
    for (int p = 0; p < n; ++p) {
        const std::string_view d08 = personItem(p, hh::kD08);
        if (!isNumericText(d08) || !(valueOrZero(d08) > Fixed4{})) continue;
        const std::optional<int32_t> age = ages.of(p);
        if (age && *age < 15) {
            rows.fire(578, level::Warning, personCodes({}, {"D05", "D08"}));
            break;
        }
    }
}

}  // namespace

void householdStage7Rules(HouseholdCheckInput& check, RuleRows& rows) {
    if (partItem(hh::kA04) != expectedGroup()) rows.fire(571, level::Warning, {"A04"});

    const std::string_view a08 = partItem(hh::kA08);
    if (oneOf(a08, "2345678") && reductionOff(a08 == "8" ? 0.5 : (a08.front() - '0') / 10.0))
        rows.fire(572, level::Warning,
                  {"A08", "B43", "B44", "B46", "E43", "E44", "E46", "C43", "C44", "C46"});

    const std::string_view a21 = partItem(hh::kA21);
    if (isNumericText(a21) && valueOrZero(a21) == Fixed4::fromInt(8))
        rows.fire(573, level::Warning, {"A21"});

    const std::string_view a22 = headerItem(rec::header::kA22);
    if ((isNumericText(a22) && valueOrZero(a22) == Fixed4{}) || (isBlank(a22) && a08 != "1"))
        rows.fire(574, level::Warning, {"A08", "A22"});

    const std::string_view a23 = headerItem(rec::header::kA23);
    if (isNumericText(a23) && valueOrZero(a23) <= Fixed4::fromInt(330000) && !oneOf(a08, "678"))
        rows.fire(575, level::Warning, {"A08", "A23"});

    const std::string_view d00 = partItem(hh::kD00);
    if (isNumericText(d00) && valueOrZero(d00) >= Fixed4::fromInt(1))
        personRules(check, rows, *personCount());
}

}  // namespace ostrand
