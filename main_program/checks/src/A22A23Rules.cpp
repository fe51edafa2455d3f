// Stage 5 of the household check: the count A22 and the amount A23, which
// the household form keeps in the record header: their ranges, the amount
// against thresholds that grow with the count and depend on the reduced
// household kind A08, and whether both are filled in as the persons' D06
// asks.
#include <limits>

#include "HouseholdPersons.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/RuntimeError.h"

namespace ostrand {
namespace {

using namespace household;

// A22 as a 16-bit integer; a text that is no number is a run-time error.
int32_t countOf(std::string_view a22) {
    const int32_t n = toInt32(a22);
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        throw RuntimeError(rterr::Overflow);
    return n;
}

// The rows 562 to 564 that A08 selects: slots of A08 and A22, and whether
// the amount x lies outside the range of the class for the count n.
struct AmountClass {
    int32_t row;
    int32_t a08Slot;
    bool (*outside)(double x, int64_t n);
};

int64_t lowerThreshold(int64_t n) { return 330000 + 280000 * n; }
int64_t upperThreshold(int64_t n) { return 330000 + 510000 * n; }

const AmountClass* amountClassOf(double a08) {
    static constexpr AmountClass kReduced{
        562, 2, [](double x, int64_t n) { return x <= 330000 || x > lowerThreshold(n); }};
    static constexpr AmountClass kTwo{563, 2, [](double x, int64_t n) {
                                          return x <= lowerThreshold(n) || x > upperThreshold(n);
                                      }};
    static constexpr AmountClass kOne{564, 1,
                                      [](double x, int64_t n) { return x <= upperThreshold(n); }};
    if (a08 == 3 || a08 == 4 || a08 == 5) return &kReduced;
    if (a08 == 2) return &kTwo;
    if (a08 == 1) return &kOne;
    return nullptr;
}

// Rows 565 and 566: a person whose D06 is "3" wants the item blank; without
// one, a person whose D06 is "1", "2" or "4" wants it filled in.
void incomeKindRules(RuleRows& rows, bool a22Blank, bool a23Blank) {
    const std::optional<int32_t> count = personCount();
    bool first = false, second = false;
    for (int p = 0; count && p < *count; ++p) {
        const std::string_view d06 = personItem(p, hh::kD06);
        first = first || d06 == "3";
        second = second || oneOf(d06, "124");
    }
    const auto wrong = [&](bool blank) { return blank ? !first && second : first; };
    if (wrong(a22Blank)) rows.fire(565, level::Warning, {"A22"});
    if (wrong(a23Blank)) rows.fire(566, level::Warning, {"A23"});
}

}  // namespace

void householdStage5Rules(HouseholdCheckInput&, RuleRows& rows) {
    const std::string_view a22 = headerItem(rec::header::kA22);
    const std::string_view a23 = headerItem(rec::header::kA23);
    const bool a22Blank = isBlank(a22), a23Blank = isBlank(a23);
    const int32_t n = a22Blank ? 0 : countOf(a22);
    if (!a22Blank && (n < 1 || n > 99)) rows.fire(559, level::Error, {"A22"});
    const double x = a23Blank ? 0 : numericValue(a23).toDouble();
    if (!a23Blank && (x < 0 || x > 99999999999.0)) rows.fire(560, level::Error, {"A23"});

    const double a08 = tz_ValNum(partItem(hh::kA08));
    if (!a23Blank && (a08 == 6 || a08 == 7 || a08 == 8) && x > 330000)
        rows.fire(561, level::Warning, {"A23", "A08"});
    const AmountClass* amountClass = amountClassOf(a08);
    if (amountClass && !a22Blank && !a23Blank && amountClass->outside(x, n)) {
        rows.fire(amountClass->row, level::Warning, {"A23"});
        rows.putCode(amountClass->row, amountClass->a08Slot, "A08");
        rows.putCode(amountClass->row, amountClass->a08Slot + 1, "A22");
    }
    incomeKindRules(rows, a22Blank, a23Blank);
}

}  // namespace ostrand
