// The persons' incomes in stage 3 of the household check: whether a person
// has income and of which kind, the income amounts, the basic deduction, the
// tax base and the pension income; then the codes of the income and of the
// insured category.
#include "HouseholdPersons.h"
#include "ostrand/CheckPredicates.h"

namespace ostrand::household {
namespace {

namespace hh = rec::household;

constexpr char E = level::Error;
constexpr char W = level::Warning;

// The basic deduction is either not granted or granted in full.
constexpr int64_t kBasicDeduction = 330000;
constexpr int64_t kPensionPlausible = 10000000;
constexpr int32_t kPensionAge = 55;

Fixed4 amount(int32_t p, rec::Field field) { return valueOrZero(item(p, field)); }

// An entered amount is read as a number: letters there are a run-time error.
bool enteredBelowZero(int32_t p, rec::Field field) {
    const std::string_view text = item(p, field);
    return !isBlank(text) && valueOf(text) < Fixed4{};
}

bool hasIncome(int32_t p) { return itemIs(p, hh::kD06, "1") || itemIs(p, hh::kD06, "4"); }
bool noIncome(int32_t p) { return itemIs(p, hh::kD06, "2") || itemIs(p, hh::kD06, "3"); }

const PersonRule kIncomeRules[] = {
    // A kind of income exactly when the person has income.
    {265, Examines::FromHead, E, "D07",
     [](HouseholdCheckInput& check, int32_t p) {
         return hasIncome(p) != check.isCode(codekind::IncomeKind, item(p, hh::kD07));
     }},
    {278, Examines::FromHead, E, "D07",
     [](HouseholdCheckInput&, int32_t p) { return noIncome(p) && !isBlank(item(p, hh::kD07)); }},
    {291, Examines::FromHead, E, "D12",
     [](HouseholdCheckInput&, int32_t p) { return enteredBelowZero(p, hh::kD12); }},
    {304, Examines::FromHead, E, "D13",
     [](HouseholdCheckInput&, int32_t p) { return enteredBelowZero(p, hh::kD13); }},
    {317, Examines::FromHead, W, "D06",
     [](HouseholdCheckInput&, int32_t p) {
         return itemIs(p, hh::kD06, "1") && amount(p, hh::kD08) <= Fixed4{} &&
                amount(p, hh::kD12) <= Fixed4{} && amount(p, hh::kD13) <= Fixed4{};
     }},
    {330, Examines::FromHead, E, "D06",
     [](HouseholdCheckInput&, int32_t p) {
         return noIncome(p) && (amount(p, hh::kD08) >= yen(1) || amount(p, hh::kD12) != Fixed4{} ||
                                amount(p, hh::kD13) != Fixed4{});
     }},
    {343, Examines::FromHead, E, "D15",
     [](HouseholdCheckInput&, int32_t p) {
         const std::string_view d15 = item(p, hh::kD15);
         return isNumeric(d15) && valueOf(d15) != Fixed4{} && valueOf(d15) != yen(kBasicDeduction);
     }},
    // The tax base is the income less the deduction, floored at 0.
    {356, Examines::FromHead, E, "D16",
     [](HouseholdCheckInput&, int32_t p) {
         const Fixed4 income = amount(p, hh::kD08) + amount(p, hh::kD12) + amount(p, hh::kD13);
         const Fixed4 deduction = amount(p, hh::kD15);
         const Fixed4 base = amount(p, hh::kD16);
         return base != income - deduction && !(base == Fixed4{} && income <= deduction);
     }},
    {369, Examines::FromHead, E, "D17",
     [](HouseholdCheckInput&, int32_t p) { return enteredBelowZero(p, hh::kD17); }},
    // Pension income ("07") comes with the pension amount.
    {448, Examines::FromHead, E, "D17",
     [](HouseholdCheckInput&, int32_t p) {
         return itemIs(p, hh::kD07, "07") && amount(p, hh::kD17) <= Fixed4{};
     }},
    {383, Examines::FromHead, W, "D17",
     [](HouseholdCheckInput&, int32_t p) {
         const std::string_view d17 = item(p, hh::kD17);
         return !isBlank(d17) && valueOf(d17) >= yen(kPensionPlausible);
     }},
    {396, Examines::FromHead, W, "D17",
     [](HouseholdCheckInput& check, int32_t p) {
         const std::string_view d17 = item(p, hh::kD17);
         if (!isNumeric(d17) || valueOf(d17) <= Fixed4{}) return false;
         const std::optional<int32_t> age = check.ageAt(p, check.referenceDate()).years;
         return age && *age < kPensionAge;
     }},
};

const PersonRule kIncomeCodeRules[] = {
    {461, Examines::FromHead, E, "D06",
     [](HouseholdCheckInput& check, int32_t p) {
         return !check.isCode(codekind::Income, item(p, hh::kD06));
     }},
    {474, Examines::FromHead, W, "D08",
     [](HouseholdCheckInput&, int32_t p) {
         return itemIs(p, hh::kD06, "4") && amount(p, hh::kD08) <= Fixed4{};
     }},
    {499, Examines::FromHead, E, "D02",
     [](HouseholdCheckInput& check, int32_t p) {
         return check.isCode(codekind::InsuredKind, item(p, hh::kD02)) &&
                !check.isCode(codekind::Income, item(p, hh::kD06));
     }},
};

}  // namespace

std::span<const PersonRule> personIncomeRules() { return kIncomeRules; }
std::span<const PersonRule> personIncomeCodeRules() { return kIncomeCodeRules; }

}  // namespace ostrand::household
