// Stage 4 of the household check: household items against one another,
// against the persons, against this year's levy caps and against the other
// households of the store file (OtherSetaiList, prepared by the caller).
// Every number is taken through tz_ValNum, so that a blank item or a text
// that is no number counts as 0 and taking a number never fails.
#include "HouseholdPersons.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"

namespace ostrand {
namespace {

using namespace household;

double item(Field field) { return tz_ValNum(partItem(field)); }
double prem(char block, int number) { return tz_ValNum(partItem(premium(block, number))); }
double personNumber(int person, Field field) { return tz_ValNum(personItem(person, field)); }

constexpr char kBlocks[] = {'B', 'E', 'C'};
constexpr const char* kCaps[] = {"VAL_IRYO_FUKA", "VAL_KOUKI_FUKA", "VAL_KAIGO_FUKA"};

// One of two amounts is 0 while the other is above 0.
bool oneSided(double a, double b) { return (a == 0 && b > 0) || (a > 0 && b == 0); }

// Rows 512 to 514: the two amounts of A13 and A18, and a household under a
// levy special measure that is reduced.
void householdItemRules(RuleRows& rows) {
    const double a13 = item(hh::kA13), a18 = item(hh::kA18);
    if (a13 > 0 && a18 == 0) rows.fire(512, level::Warning, {"A18", "A13"});
    if (a18 > 0 && a13 == 0) rows.fire(513, level::Warning, {"A13", "A18"});
    const double a21 = item(hh::kA21);
    if (a21 != 2 && a21 != 5 && a21 != 6) return;
    const bool a08 = item(hh::kA08) == 1, b46 = prem('B', 46) == 0;
    if (a08 && b46) rows.fire(514, level::Error, {"A08", "B46", "A21"});
    if (a08 && !b46) rows.fire(514, level::Error, {"A08", "A21"});
    if (!a08 && b46) rows.fire(514, level::Error, {"B46", "A21"});
}

// Rows 515 to 518: households of the same levy special measure (3 or 5, or
// 1) share their per-household levies B44 and E44.
void otherHouseholdRules(const HouseholdCheckInput& check, RuleRows& rows) {
    const double a21 = item(hh::kA21);
    const bool threeOrFive = a21 == 3 || a21 == 5;
    if (!threeOrFive && a21 != 1) return;
    const OtherHouseholdList& others = state().OtherSetaiList;
    if (others.empty()) throw RuntimeError(rterr::SubscriptOutOfRange);  // never prepared
    const std::vector<OtherHouseholdNumbers>& numbers = check.otherNumbers();
    const int32_t row = threeOrFive ? 515 : 517;
    const double b44 = prem('B', 44), e44 = prem('E', 44);
    bool b44Fired = false, e44Fired = false;
    for (std::size_t i = 1; i < others.size() && !(b44Fired && e44Fired); ++i) {
        const OtherHouseholdNumbers& other = numbers[others.positionOf(i)];
        if (threeOrFive ? other.a21 != 3 && other.a21 != 5 : other.a21 != 1) continue;
        if (other.b44 != b44) {
            rows.fire(row, level::Warning, {"B44", "A21"});
            b44Fired = true;
        }
        if (other.e44 != e44) {
            rows.fire(row + 1, level::Warning, {"E44", "A21"});
            e44Fired = true;
        }
    }
}

// Row 519: a household of special measure 7 has a reduction in item 47.
void specialMeasureRule(RuleRows& rows) {
    if (item(hh::kA21) == 7 && !(prem('B', 47) + prem('E', 47) + prem('C', 47) > 0))
        rows.fire(519, level::Error, {"A21", "B47", "E47", "C47"});
}

// Rows 521 to 532: the levies of the first line (items 05 and 09) need a
// general person (D02 1), those of the second line (25 and 29) a retired
// person (D02 2 or 3).
void personKindRules(RuleRows& rows, int32_t count) {
    bool general = false, retired = false;
    for (int p = 0; p < count; ++p) {
        const double d02 = personNumber(p, hh::kD02);
        general = general || d02 == 1;
        retired = retired || d02 == 2 || d02 == 3;
    }
    const struct {
        bool missing;
        int32_t rows[2];
        int numbers[2];
    } kinds[] = {{!general, {521, 527}, {5, 9}}, {!retired, {524, 530}, {25, 29}}};
    for (const auto& kind : kinds) {
        if (!kind.missing) continue;
        for (int k = 0; k < 2; ++k)
            for (int b = 0; b < 3; ++b)
                if (prem(kBlocks[b], kind.numbers[k]) > 0)
                    rows.fire(kind.rows[k] + b, level::Error,
                              {premiumCode(kBlocks[b], kind.numbers[k])});
    }
}

// Rows 533 to 539: the blocks' third lines against one another and the
// excess item 48 against this year's caps.
void thirdLineRules(RuleRows& rows) {
    if (oneSided(prem('B', 41), prem('E', 41))) rows.fire(533, level::Warning, {"B41", "E41"});
    if (prem('B', 43) == 0 || prem('E', 43) == 0) rows.fire(534, level::Error, {"B43", "E43"});
    const double b47 = prem('B', 47), e47 = prem('E', 47);
    if (oneSided(b47, e47)) rows.fire(535, level::Warning, {"B47", "E47"});
    if (prem('C', 47) > 0 && (b47 == 0 || e47 == 0))
        rows.fire(536, level::Warning, {"B47", "E47", "C47"});
    for (int b = 0; b < 3; ++b) {
        const char x = kBlocks[b];
        if (prem(x, 45) < tz_ValNum(state().Settings[kCaps[b]]) && prem(x, 48) > 0)
            rows.fire(537 + b, level::Warning, {premiumCode(x, 48), premiumCode(x, 45)});
    }
}

// Sums over the visited persons.
struct PersonTotals {
    double income = 0;         // D08 + D12 + D13
    double insuredIncome = 0;  // the same without a head of category 4
    double taxBase = 0;        // D16
};

// Rows 541 to 553: a person with income has the basic deduction; then the
// totals.
PersonTotals deductionRules(RuleRows& rows, int32_t count) {
    PersonTotals totals;
    const bool headNotInsured = personNumber(0, hh::kD02) == 4;
    for (int p = 0; p < count; ++p) {
        const double income =
            personNumber(p, hh::kD08) + personNumber(p, hh::kD12) + personNumber(p, hh::kD13);
        if (income > 0 && personNumber(p, hh::kD15) != 330000)
            rows.fire(541 + p, level::Error,
                      {personCode("D08", p), personCode("D12", p), personCode("D13", p),
                       personCode("D15", p)});
        totals.income += income;
        if (p != 0 || !headNotInsured) totals.insuredIncome += income;
        totals.taxBase += personNumber(p, hh::kD16);
    }
    return totals;
}

// Row 555: a household with a care levy has a person aged 39 to 66; the
// persons are visited until the first such person.
void careAgeRule(HouseholdCheckInput& check, RuleRows& rows, int32_t count) {
    if (!(prem('C', 45) > 0)) return;
    PersonAges ages(check, check.referenceDate());
    int p = 0;
    for (; p < count; ++p) {
        const std::optional<int32_t> age = ages.of(p);
        if (age && *age >= 39 && *age <= 66) break;
    }
    if (p == count) rows.fire(555, level::Warning, {"D05-0"});
}

}  // namespace

void householdStage4Rules(HouseholdCheckInput& check, RuleRows& rows) {
    householdItemRules(rows);
    otherHouseholdRules(check, rows);
    specialMeasureRule(rows);
    const std::optional<int32_t> count = personCount();
    if (count) personKindRules(rows, *count);
    thirdLineRules(rows);
    if (item(hh::kA06) == 2 && count && personNumber(0, hh::kD02) == 4)
        rows.fire(540, level::Error, {"D02-0", "A06"});
    const PersonTotals totals = count ? deductionRules(rows, *count) : PersonTotals{};
    if (totals.taxBase < 0) rows.fire(520, level::Error, {"D16-0"});
    if (totals.income < 330000 && totals.taxBase != 0) rows.fire(554, level::Warning, {"D08-0"});
    if (count) careAgeRule(check, rows, *count);
    if (prem('C', 45) > 0 && prem('C', 43) == 0) rows.fire(556, level::Warning, {"C43", "C45"});
    if (count && oneOf(personItem(0, hh::kD02), "123") && totals.taxBase == 0 && prem('B', 41) > 0)
        rows.fire(557, level::Warning, {"B41"});
    if (totals.insuredIncome > 20000000 && prem('B', 48) == 0)
        rows.fire(558, level::Warning, {"B48"});
}

}  // namespace ostrand
