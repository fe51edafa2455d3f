// The 43 rules of the insurer form in three groups.
#include <cstdio>
#include <span>

#include "CheckFrame.h"
#include "InsurerForm.h"

namespace insurer {
namespace {

// A rule's test returns true when the form breaks the rule, so true means that the key is marked.
struct Rule {
    const char* key;
    bool (*holds)(const InsurerForm&);
};

// Plain sum of items first..last, in item order.
template <std::size_t N>
double sum(const std::array<double, N>& v, int first, int last) {
    double s = 0;
    for (int n = first; n <= last; ++n) s += v[n];
    return s;
}

template <std::size_t N>
bool anyOf(const std::array<double, N>& v, int first, int last, bool (*test)(double)) {
    // Looks at each item by itself, unlike a test on the sum, where one negative count can be
    // outweighed by the others.
    for (int n = first; n <= last; ++n)
        if (test(v[n])) return true;
    return false;
}

bool negative(double v) { return v < 0; }
bool notZero(double v) { return v != 0; }

const Rule kIdentification[] = {
    {"01",
     [](const InsurerForm& f) { return !checkframe::codeExists(f.prefecture, "todoufuken_cd"); }},
    {"02", [](const InsurerForm& f) { return f.h02 < 1 || f.h02 > 999; }},
    {"03",
     [](const InsurerForm& f) {
         return !checkframe::itemCodeExists(f.category, "tz_hokensya_tbl", "s_hokensya_kbn", "H03");
     }},
};

// Keys "04" to "19". The count rules are split in two tables so that runClassTotals can add "20"
// to "33" between them and keys are looked up in ascending order. Rule "04" tests the sum only:
// K01 changed from 3 to -400 takes the test form's 320 to -83 and fires it.
const Rule kCountsBefore[] = {
    {"04", [](const InsurerForm& f) { return sum(f.k, 1, 15) < 0; }},
    {"05", [](const InsurerForm& f) { return f.k[16] < 0; }},
    {"06", [](const InsurerForm& f) { return sum(f.k, 1, 15) != f.k[16]; }},
    {"07", [](const InsurerForm& f) { return f.k[17] < 0; }},
    {"08", [](const InsurerForm& f) { return f.k[17] > f.k[16]; }},
    {"09", [](const InsurerForm& f) { return f.k[18] < 0; }},
    {"10", [](const InsurerForm& f) { return f.k[18] > f.k[16]; }},
    {"11", [](const InsurerForm& f) { return f.k[19] < 0; }},
    {"12", [](const InsurerForm& f) { return f.k[20] < 0; }},
    {"13", [](const InsurerForm& f) { return f.k[20] > f.k[19]; }},
    {"14", [](const InsurerForm& f) { return anyOf(f.i, 1, 15, negative); }},
    {"15", [](const InsurerForm& f) { return f.i[16] < 0; }},
    {"16", [](const InsurerForm& f) { return sum(f.i, 1, 15) != f.i[16]; }},
    {"17", [](const InsurerForm& f) { return anyOf(f.t, 1, 14, negative); }},
    {"18", [](const InsurerForm& f) { return f.t[16] < 0; }},
    {"19", [](const InsurerForm& f) { return sum(f.t, 1, 14) != f.t[16]; }},
};

// Rule "34" covers class 15, which has no T item, so K15 must equal I15 alone. Rules "36" and "37"
// depend on the category: 1 to 4 must have K17 to K20 at 0, 5 to 7 must have the T counts at 0,
// and 8 is bound by neither.
const Rule kCountsAfter[] = {
    {"34", [](const InsurerForm& f) { return f.k[15] != f.i[15]; }},
    {"35", [](const InsurerForm& f) { return f.t[16] + f.i[16] != f.k[16]; }},
    {"36",
     [](const InsurerForm& f) { return f.h03 >= 1 && f.h03 <= 4 && anyOf(f.k, 17, 20, notZero); }},
    {"37",
     [](const InsurerForm& f) {
         return f.h03 >= 5 && f.h03 <= 7 && (anyOf(f.t, 1, 14, notZero) || f.t[16] != 0);
     }},
};

// With H04 = 100 and H05 = 50, H06 must be 150 and H07 may be anything from 0 to 150.
const Rule kAmounts[] = {
    {"38", [](const InsurerForm& f) { return f.h04 < 0; }},
    {"39", [](const InsurerForm& f) { return f.h05 < 0; }},
    {"40", [](const InsurerForm& f) { return f.h06 < 0; }},
    {"41", [](const InsurerForm& f) { return f.h04 + f.h05 != f.h06; }},
    {"42", [](const InsurerForm& f) { return f.h07 < 0; }},
    {"43", [](const InsurerForm& f) { return f.h07 > f.h06; }},
};

// 0, or 5 at the first missing key.
int32_t run(std::span<const Rule> rules) {
    // A rule that fires does not end the loop; only a missing key does, and the marks made before
    // it stay.
    for (const Rule& rule : rules)
        if (const int32_t status =
                checkframe::checkRule(rule.key, [&] { return rule.holds(form()); });
            status != 0)
            return status;
    return 0;
}

// "20" to "33": the men and women of each age class add up to its total.
int32_t runClassTotals() {
    const InsurerForm& f = form();
    for (int n = 1; n <= 14; ++n) {
        char key[checkframe::kKeySize];
        // Class 1 gives "20" and class 14 gives "33". For class 3 of the test form, key "22"
        // compares 3 + 6 with 9.
        std::snprintf(key, sizeof key, "%02d", 19 + n);
        if (const int32_t status =
                checkframe::checkRule(key, [&] { return f.t[n] + f.i[n] != f.k[n]; });
            status != 0)
            return status;
    }
    return 0;
}

// A group converts its items, then runs its rules: 4 or 0 by the call's
// hits, 5 at a missing key, 6 when an item does not convert.
template <typename Rules>
int32_t runGroup(int32_t (*convert)(), Rules&& rules) {
    // A misfit skips all rules of this group, since its later items would still be not set.
    if (convert() != 0) return datachk::kBadNumber;
    if (const int32_t status = rules(); status != 0) return status;
    return checkframe::groupResult();
}

}  // namespace

int32_t runRules() {
    // The first non-zero group result is kept. If the first group gives 6 and the second 4, the
    // call returns 6, though the marks of the second group are made all the same.
    int32_t result = 0;
    // The first group that found something gives the result; all groups run.
    auto step = [&result](int32_t groupResult) {
        // A missing key outranks an earlier result: even after a 4 or 6 the call returns 5 at
        // once, and the remaining groups do not run.
        if (groupResult == datachk::kMissingRule) return false;
        if (result == 0) result = groupResult;
        return true;
    };
    if (!step(runGroup(convertIdentification, [] { return run(kIdentification); })))
        return datachk::kMissingRule;
    if (!step(runGroup(convertCounts, [] {
            if (const int32_t s = run(kCountsBefore); s != 0) return s;
            if (const int32_t s = runClassTotals(); s != 0) return s;
            return run(kCountsAfter);
        })))
        return datachk::kMissingRule;
    if (!step(runGroup(convertAmounts, [] { return run(kAmounts); }))) return datachk::kMissingRule;
    return result;
}

}  // namespace insurer
