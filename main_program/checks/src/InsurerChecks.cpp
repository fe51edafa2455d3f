/*
 * Checks the current insurer record against one table of rules and reports each rule that fires in
 * its own row, with a level and the item codes concerned. InsurerForm reads the fields, the small
 * lambdas in insurerRules hold the comparisons that several rules share, and tz_DataChk_HS resets
 * the result table and then runs all the rules. The rules are independent of each other: each one
 * reads only the form, so one that fires does not stop the next.
 */
#include "ostrand/InsurerChecks.h"

#include <functional>
#include <string>
#include <vector>

#include "SurveyRecords.h"
#include "ostrand/CheckNumbers.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/CheckResults.h"
#include "ostrand/CheckRows.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

namespace ins = rec::insurer;

// The insurer form as the rules read it.
class InsurerForm {
  public:
    // Keeps a view and no copy, so the record must outlive the form and stay unchanged while rules
    // run.
    explicit InsurerForm(std::string_view record) : record_(record) {}

    // The field's characters as they stand.
    std::string_view stored(rec::Field f) const { return rec::fieldAt(record_, f); }
    std::string_view trimmed(rec::Field f) const { return blankTrimmed(stored(f)); }
    bool numeric(rec::Field f) const { return isNumericText(trimmed(f)); }
    // Callers establish first that the field is numeric; where blank or other text may stand,
    // amount is used instead.
    Fixed4 value(rec::Field f) const { return numericValue(trimmed(f)); }
    // The value of a numeric item, 0 for any other.
    Fixed4 amount(rec::Field f) const { return parseNumericText(trimmed(f)).value_or(Fixed4{}); }
    // Fields that are not numeric add 0, so with K01 at 10 and K02 blank the sum is 10.
    Fixed4 sum(const std::vector<rec::Field>& fields) const {
        Fixed4 total;
        for (rec::Field f : fields) total += amount(f);
        return total;
    }
    // Compares H03 as stored, without trimming, so a category must match character for character.
    bool categoryIn(std::initializer_list<std::string_view> categories) const {
        for (std::string_view c : categories)
            if (stored(ins::kH03) == c) return true;
        return false;
    }
    // Blank or other text is not negative, so such a field leaves the rule silent.
    bool negative(rec::Field f) const { return numeric(f) && value(f) < Fixed4{}; }

  private:
    std::string_view record_;
};

std::vector<rec::Field> kFields(int from, int to) {
    std::vector<rec::Field> fields;
    for (int n = from; n <= to; ++n) fields.push_back(ins::kCount(n));
    return fields;
}
std::vector<rec::Field> iFields(int from, int to) {
    std::vector<rec::Field> fields;
    for (int n = from; n <= to; ++n) fields.push_back(ins::iCount(n));
    return fields;
}
std::vector<rec::Field> tFields(int from, int to) {
    std::vector<rec::Field> fields;
    for (int n = from; n <= to; ++n) fields.push_back(ins::tCount(n));
    return fields;
}

// Two digits, so n runs from 0 to 99: 7 gives "K07". The closing 0 ends the text for the
// conversion to a string.
std::string code(char letter, int n) {
    char text[4] = {letter, static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), 0};
    return text;
}
std::vector<std::string> codes(char letter, int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n) out.push_back(code(letter, n));
    return out;
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The retired count of age class n; class 15 has none.
std::vector<rec::Field> retiredOf(int n) {
    // With no retired part, K15 is compared with I15 alone.
    if (n == 15) return {};
    return {n == 16 ? ins::kT16 : ins::tCount(n)};
}

// One row of the check: when fires returns true, the level and the codes are reported in that row.
struct InsurerRule {
    int32_t row;
    char level;
    std::vector<std::string> codes;
    std::function<bool(const InsurerForm&)> fires;
};

// The table is built on the first call and kept for the rest of the run. The lambdas that need the
// local fields and helpers capture them by copy, because those locals are gone once the builder
// has returned.
const std::vector<InsurerRule>& insurerRules() {
    static const std::vector<InsurerRule> rules = [] {
        const auto E = level::Error;
        const auto W = level::Warning;
        const rec::Field K16 = ins::kCount(16), K17 = ins::kCount(17), K18 = ins::kCount(18),
                         K19 = ins::kCount(19), K20 = ins::kCount(20), I16 = ins::iCount(16),
                         T16 = ins::kT16, H03 = ins::kH03, H04 = ins::kH04, H05 = ins::kH05,
                         H06 = ins::kH06, H07 = ins::kH07;
        const auto municipal = [](const InsurerForm& f) {
            return f.categoryIn({"01", "02", "03", "04"});
        };
        const auto association = [](const InsurerForm& f) {
            return f.categoryIn({"05", "06", "07"});
        };
        // Fires only when both fields are numeric; a blank on either side leaves the comparison
        // out.
        const auto above = [](const InsurerForm& f, rec::Field a, rec::Field b) {
            return f.numeric(a) && f.numeric(b) && f.value(a) > f.value(b);
        };
        // Only the total has to be numeric. Parts that are not count as 0, so a total of 10 over
        // blank parts fires.
        const auto total = [](const InsurerForm& f, rec::Field t,
                              const std::vector<rec::Field>& parts) {
            return f.numeric(t) && f.value(t) != f.sum(parts);
        };
        const auto positive = [](const InsurerForm& f, rec::Field x) {
            return f.numeric(x) && f.value(x) > Fixed4{};
        };
        // Income in thousands of yen per insured person.
        const auto perPerson = [](const InsurerForm& f) {
            // K16 is the divisor, so callers test that it is positive first. H06 at 50000 and K16
            // at 10 give 5000, above the limit of 4000 in row 45.
            return f.amount(ins::kH06).toDouble() / f.value(ins::kCount(16)).toDouble();
        };

        // Rows 0 to 18; the loop below adds 19 to 34 and the tail 35 to 48, so the rules run in
        // row order.
        std::vector<InsurerRule> r = {
            {0,
             E,
             {"H01"},
             [](const InsurerForm& f) { return !tz_ChkTodoufukenCd(f.stored(ins::kH01)); }},
            {1,
             E,
             {"H02"},
             [](const InsurerForm& f) {
                 // A comparison of text, not of numbers: "000" fires, and so does a blank field,
                 // since a space sorts before "0".
                 return f.stored(ins::kH02) < "001" || f.stored(ins::kH02) > "999";
             }},
            {2,
             E,
             {"H03"},
             [](const InsurerForm& f) { return !tz_ChkCodeHokensyaKbn(f.stored(ins::kH03)); }},
            {3, E, codes('K', 1, 15),
             [](const InsurerForm& f) { return f.sum(kFields(1, 15)) < Fixed4{}; }},
            {4, E, {"K16"}, [=](const InsurerForm& f) { return f.negative(K16); }},
            {5, E, codes('K', 1, 16),
             [=](const InsurerForm& f) { return total(f, K16, kFields(1, 15)); }},
            {6, E, {"K17"}, [=](const InsurerForm& f) { return f.negative(K17); }},
            {7, E, {"K17", "K16"}, [=](const InsurerForm& f) { return above(f, K17, K16); }},
            {8, E, {"K18"}, [=](const InsurerForm& f) { return f.negative(K18); }},
            {9, E, {"K18", "K16"}, [=](const InsurerForm& f) { return above(f, K18, K16); }},
            {10, E, {"K19"}, [=](const InsurerForm& f) { return f.negative(K19); }},
            {11, E, {"K20"}, [=](const InsurerForm& f) { return f.negative(K20); }},
            {12, E, {"K20", "K19"}, [=](const InsurerForm& f) { return above(f, K20, K19); }},
            {13, E, codes('I', 1, 15),
             [](const InsurerForm& f) { return f.sum(iFields(1, 15)) < Fixed4{}; }},
            {14, E, {"I16"}, [=](const InsurerForm& f) { return f.negative(I16); }},
            {15, E, codes('I', 1, 16),
             [=](const InsurerForm& f) { return total(f, I16, iFields(1, 15)); }},
            {16, E, codes('T', 1, 14),
             [=](const InsurerForm& f) {
                 // Categories 05 to 07 are left to row 36, which demands that their retired counts
                 // sum to 0.
                 return !association(f) && f.sum(tFields(1, 14)) < Fixed4{};
             }},
            {17,
             W,
             {"T16"},
             [=](const InsurerForm& f) {
                 // The limit depends on the category: a T16 of 0 warns for 01 to 04 but not for 05
                 // to 07, where only a negative value does. Any other category stays silent.
                 if (!f.numeric(T16)) return false;
                 if (municipal(f)) return f.value(T16) < Fixed4::fromInt(1);
                 return association(f) && f.value(T16) < Fixed4{};
             }},
            {18, E, codes('T', 1, 14) + std::vector<std::string>{"T16"},
             [=](const InsurerForm& f) { return total(f, T16, tFields(1, 14)); }},
        };
        // Each age class and the total: K equals I plus T.
        for (int n = 1; n <= 16; ++n) {
            std::vector<std::string> c = {code('K', n), code('I', n)};
            // Class 15 has no T item, so no code is reported for it.
            if (n != 15) c.push_back(code('T', n));
            // Class 1 reports in row 19 and class 16, the total, in row 34. n is captured by copy,
            // since each rule must keep its own class. With K05 at 12, I05 at 9 and T05 at 2, the
            // sum is 11 and row 23 fires.
            r.push_back({18 + n, E, c, [n](const InsurerForm& f) {
                             std::vector<rec::Field> parts = {ins::iCount(n)};
                             for (rec::Field t : retiredOf(n)) parts.push_back(t);
                             return f.amount(ins::kCount(n)) != f.sum(parts);
                         }});
        }
        // Taken from the same item list that row 44 walks, so the codes reported match the fields
        // tested.
        std::vector<std::string> allCodes;
        for (const rec::Item& it : ins::kItems) allCodes.emplace_back(it.name());
        const std::vector<InsurerRule> tail = {
            {35,
             E,
             {"H03", "K17", "K18", "K19", "K20"},
             [=](const InsurerForm& f) {
                 return municipal(f) && f.sum({K17, K18, K19, K20}) != Fixed4{};
             }},
            {36, E,
             std::vector<std::string>{"H03"} + codes('T', 1, 14) + std::vector<std::string>{"T16"},
             [=](const InsurerForm& f) {
                 std::vector<rec::Field> t = tFields(1, 14);
                 t.push_back(T16);
                 return association(f) && f.sum(t) != Fixed4{};
             }},
            {37, E, {"H04"}, [=](const InsurerForm& f) { return f.negative(H04); }},
            {38, E, {"H05"}, [=](const InsurerForm& f) { return f.negative(H05); }},
            {39, E, {"H06"}, [=](const InsurerForm& f) { return f.negative(H06); }},
            {40,
             E,
             {"H04", "H05", "H06"},
             [=](const InsurerForm& f) { return f.amount(H06) != f.amount(H04) + f.amount(H05); }},
            {41, E, {"H07"}, [=](const InsurerForm& f) { return f.negative(H07); }},
            {42,
             E,
             {"H07", "H06"},
             [=](const InsurerForm& f) { return f.amount(H07) > f.amount(H06); }},
            {43,
             E,
             {"H03"},
             [=](const InsurerForm& f) {
                 // For these categories K17 and K18 must make up the whole of K16: 100 against 60
                 // and 40 is silent, against 60 and 30 it fires.
                 return f.numeric(K16) && f.stored(H03) >= "05" && f.stored(H03) <= "07" &&
                        f.value(K16) != f.sum({K17, K18});
             }},
            {44, E, allCodes,
             [](const InsurerForm& f) {
                 // The first field that fails settles it: the row fires once and names all items,
                 // not the one at fault.
                 for (const rec::Item& it : ins::kItems)
                     if (!tz_ChkDot(f.trimmed(it.field))) return true;
                 return false;
             }},
            {45,
             W,
             {"K16", "H06"},
             [=](const InsurerForm& f) { return positive(f, K16) && perPerson(f) > 4000; }},
            {46,
             W,
             {"K16", "H06"},
             [=](const InsurerForm& f) { return positive(f, K16) && perPerson(f) < 200; }},
            {47,
             W,
             {"T16", "H05", "I16", "H04"},
             [=](const InsurerForm& f) {
                 // Leaves the rule out unless T16, I16 and H04 are all above 0, which also keeps
                 // every divisor below from being 0. H05 is not tested: when blank it counts as 0,
                 // the ratio is 0 and the warning fires.
                 if (!positive(f, T16) || !positive(f, I16) || !positive(f, H04)) return false;
                 const double retired = f.amount(H05).toDouble() / f.value(T16).toDouble();
                 const double general = f.value(H04).toDouble() / f.value(I16).toDouble();
                 // Retired income per head against general income per head, in percent. H05 at 300
                 // over T16 at 10 is 30, H04 at 2000 over I16 at 100 is 20, so the ratio is 150
                 // and lies within 45 to 222.
                 const double quotient = retired / general;
                 const double ratio = quotient * 100;
                 return ratio < 45 || ratio > 222;
             }},
            {48,
             W,
             {"H06", "H07"},
             [=](const InsurerForm& f) {
                 // A blank H07 is not compared at all.
                 if (f.trimmed(H07).empty()) return false;
                 // Catches 0 as well as text that is no number, and must precede the division.
                 if (f.amount(H07) == Fixed4{}) return true;
                 // Fires from a quotient of exactly 4 upwards: 800 over 200 warns, 799 over 200
                 // does not.
                 return f.amount(H06).toDouble() / f.amount(H07).toDouble() >= 4;
             }},
        };
        r.insert(r.end(), tail.begin(), tail.end());
        return r;
    }();
    return rules;
}

}  // namespace

bool tz_DataChk_HS() {
    ProgramState& s = state();
    // The reset precedes the rules, so rows from an earlier record do not mix with this one's.
    resetCheckTable(s.ChkErrMsgTableHS);
    RuleRows rows(s.ChkErrMsgTableHS);
    const InsurerForm form(s.CurHokensha);
    for (const InsurerRule& rule : insurerRules())
        if (rule.fires(form)) rows.fire(rule.row, rule.level, rule.codes);
    return rows.clean();
}

}  // namespace ostrand
