// The persons of the household, head of household first: relationship and
// sex codes, ages from the birth date, income items. While walking, the
// summaries that the cross rules use are built.
#include <algorithm>
#include <cstring>

#include "SeCheck.h"

namespace se {
namespace {

// Age limits of the survey.
constexpr int kMiddleAgeFrom = 40;
constexpr int kMiddleAgeTo = 64;
constexpr int kPensionAge = 65;
constexpr int kEarlyPensionAge = 55;
constexpr int kHeadAgeFrom = 15;
constexpr int kHeadAgeBelow = 110;

int integerPart(double v) { return static_cast<int>(v); }

// The person in turn: values, age and what its rules found.
struct Person {
    int p;
    PersonValues d;
    // Stays below each age limit while unset. A computation that fails writes 0 here instead of
    // -1, so ageKnown must be asked before the number is taken as a real age.
    int age = -1;           // -1 while the age rule is not active
    bool ageKnown = false;  // computed successfully
    bool failed = false;    // its D02 or D03 rule fired
    int birthMonth = 0;

    double v(PersonItem item) const { return d[item]; }
    bool is(PersonItem item, double x) const { return d[item] == x; }
};

// Older than `limit`, or of that age while born in another month than the
// reference month (the birthday's month counts as reached).
bool beyondAge(const SeCheck& c, const Person& x, int limit) {
    // With limit 65 and reference month 10, a person of 65 born in month 10 is not beyond it, one
    // of 65 born in month 9 is, and so is anyone of 66.
    return x.age > limit || (x.age == limit && x.birthMonth != c.referenceMonth());
}

using PersonRule = bool (*)(const SeCheck&, const Person&);
struct PersonRuleRow {
    const char* key;
    PersonRule fires;
};

// Rules of every person after the relationship and age rules.
const PersonRuleRow kIncomeRules[] = {
    {"139",
     [](const SeCheck& c, const Person& x) {
         // D02 2 is accepted from 55 to 65: 54 fires, 55 and 64 pass, and 65 passes when the birth
         // month equals the reference month.
         return x.is(D02, 2) && (x.age < kEarlyPensionAge || beyondAge(c, x, kPensionAge));
     }},
    {"140", [](const SeCheck& c,
               const Person& x) { return x.is(D02, 3) && beyondAge(c, x, kPensionAge); }},
    {"141",
     [](const SeCheck& c, const Person& x) {
         const bool code = c.isCode("s_syotoku_kind_kbn", "D07", c.personText(x.p, D07));
         // D07 must be a known code when D06 is 1 and must not be one otherwise, so one lookup
         // serves both directions.
         return x.is(D06, 1) ? !code : code;
     }},
    {"142",
     [](const SeCheck& c, const Person& x) {
         const char* t = c.personText(x.p, D07);
         // An empty text is not blank, since its first byte is no space; with D06 2 or 3 it
         // therefore fires the rule.
         const bool blank = t[0] == ' ' && t[1] == ' ';
         const bool noIncome = x.is(D06, 2) || x.is(D06, 3);
         return noIncome ? !blank : blank;
     }},
    {"143", [](const SeCheck&, const Person& x) { return x.v(D12) < 0; }},
    {"144", [](const SeCheck&, const Person& x) { return x.v(D13) < 0; }},
    {"145",
     [](const SeCheck&, const Person& x) {
         return x.is(D06, 1) && x.v(D08) < 1 && x.v(D12) < 1 && x.v(D13) < 1;
     }},
    {"146",
     [](const SeCheck&, const Person& x) {
         return (x.is(D06, 2) || x.is(D06, 3)) && (x.v(D08) > 0 || x.v(D12) != 0 || x.v(D13) != 0);
     }},
    {"147",
     [](const SeCheck& c, const Person& x) { return x.v(D15) != 0 && x.v(D15) != c.caps().kiso; }},
    {"149", [](const SeCheck&, const Person& x) { return x.v(D17) < 0; }},
    {"150", [](const SeCheck&, const Person& x) { return x.is(D07, 7) && x.v(D17) < 1; }},
    {"151", [](const SeCheck& c, const Person& x) { return x.v(D17) >= c.caps().nenkin; }},
    {"152",
     [](const SeCheck&, const Person& x) { return x.v(D17) > 0 && x.age < kEarlyPensionAge; }},
};

class PersonWalk {
  public:
    explicit PersonWalk(SeCheck& c) : c_(c), s_(c.summary()) {}

    // The head goes first because the members' rules compare with headD04 and headAge, which
    // person 0 fills in. Returns 5 as soon as a key is missing and 6 as soon as a person does not
    // convert.
    int run() {
        if (c_.rule("122", [&] { return c_.items().personCount() < 1; }) == RuleRun::Missing)
            return 5;
        for (int p = 0; p < c_.items().personCount(); ++p) {
            Person x{p, {}};
            if (!c_.items().convertPerson(p, x.d)) return 6;
            const char* month = c_.personText(p, D05) + 3;  // after era 1 and year 2
            x.birthMonth = platform::leadingNumber({month, ::strnlen(month, 2)});
            // The order matters: relationship() sets `failed` for the middle-age count in head()
            // and member(), and these set the age that the income rules read.
            if (!relationship(x) || !sex(x) || !(p == 0 ? head(x) : member(x)) || !income(x))
                return 5;
        }
        // The counts are complete only after the last person. One person with D02 3 and none with
        // D02 2 passes 128 and fires 129. The chain stops at the first missing key.
        const bool ok =
            c_.rule("127", [&] { return s_.d03Count[1] > 1; }) != RuleRun::Missing &&
            c_.rule("128", [&] { return s_.d02Count[2] != 0 && s_.d02Count[2] != 1; }) !=
                RuleRun::Missing &&
            c_.rule("129", [&] { return s_.d02Count[3] > 0 && s_.d02Count[2] == 0; }) !=
                RuleRun::Missing;
        return ok ? 0 : 5;
    }

  private:
    RuleRun rule(const char* key, const Person& x, auto&& fires) {
        return c_.personRule(key, x.p, fires);
    }

    // D02 (relationship to the insured) and D03 (relationship to the head).
    bool relationship(Person& x) {
        const bool head = x.p == 0;
        // Counting is part of the test, so an inactive rule neither counts the person nor marks a
        // failure. The range check comes before the cast and keeps the index inside the five
        // counters.
        const auto inRange = [&](PersonItem item, int from, int to, auto& counts) {
            const double v = x.v(item);
            const bool outside = v < from || v > to;
            if (outside)
                x.failed = true;
            else
                ++counts[integerPart(v)];
            return outside;
        };
        const RuleRun d02 = head ? c_.rule("123", [&] { return inRange(D02, 1, 4, s_.d02Count); })
                                 : rule("124", x, [&] { return inRange(D02, 1, 3, s_.d02Count); });
        if (d02 == RuleRun::Missing) return false;
        // Stored whatever rule 123 answered, so headD02 can lie outside 1 to 4.
        if (head) s_.headD02 = integerPart(x.v(D02));
        const RuleRun d03 = head ? c_.rule("125", [&] { return inRange(D03, 0, 0, s_.d03Count); })
                                 : rule("126", x, [&] { return inRange(D03, 1, 4, s_.d03Count); });
        return d03 != RuleRun::Missing;
    }

    bool sex(const Person& x) {
        const RuleRun r =
            rule("130", x, [&] { return !c_.isCode("sex", "D04", c_.personText(x.p, D04)); });
        if (r == RuleRun::Missing) return false;
        // A fired 130 still stores the value; an inactive one leaves headD04 at 0, and rule 131
        // then compares with that.
        if (x.p == 0 && r != RuleRun::Inactive) s_.headD04 = integerPart(x.v(D04));
        return true;
    }

    void countMiddleAge(const Person& x) {
        // Reads `failed` and the age, so both must be settled before the call. The limits are
        // inclusive: 40 and 64 count, 39 and 65 do not. D02 4 adds to neither counter.
        if (x.failed || x.age < kMiddleAgeFrom || x.age > kMiddleAgeTo) return;
        if (x.is(D02, 1))
            ++s_.middleAge1;
        else if (x.is(D02, 2) || x.is(D02, 3))
            ++s_.middleAge2;
    }

    // Computes the age; false when the birth date gives none.
    bool computeAge(Person& x) {
        x.ageKnown = c_.age(x.p, x.age);
        return x.ageKnown;
    }

    bool head(Person& x) {
        // The age is computed inside the rule, so an inactive 132 leaves ageKnown false and the
        // head uncounted.
        const RuleRun r = c_.rule("132", [&] { return !computeAge(x); });
        if (r == RuleRun::Missing) return false;
        if (x.ageKnown) {
            countMiddleAge(x);
            if (x.is(D03, 0)) s_.headAge = x.age;
        }
        if (!x.is(D03, 0)) return true;
        // headAge is still -1 when the age is unknown, so an active 134 fires then too, as it does
        // for 14 and 110; 15 and 109 pass.
        return c_.rule("134", [&] {
            return s_.headAge < kHeadAgeFrom || s_.headAge >= kHeadAgeBelow;
        }) != RuleRun::Missing;
    }

    bool member(Person& x) {
        // relationship() has already counted this person, so one accepted D03 1 is enough here.
        // With 126 inactive the count stays 0 and 131 cannot fire.
        if (rule("131", x, [&] {
                return s_.d03Count[1] > 0 && x.is(D03, 1) && integerPart(x.v(D04)) == s_.headD04;
            }) == RuleRun::Missing)
            return false;
        const RuleRun r = rule("133", x, [&] {
            const char era = c_.personText(x.p, D05)[0];
            // Computed before the era is tested, since a short-circuit would leave the age at -1
            // for the rules below. A wrong era fires even with a good age, and the person is then
            // not counted.
            const bool ok = computeAge(x);
            return (era != '3' && era != '4') || !ok;
        });
        if (r == RuleRun::Missing) return false;
        if (r == RuleRun::Passed) countMiddleAge(x);
        if (!x.is(D03, 0) && rule("135", x, [&] {
                                 return beyondAge(c_, x, c_.caps().roujinAge);
                             }) == RuleRun::Missing)
            return false;
        return rule("136", x, [&] { return x.is(D03, 1) && x.is(D04, 1) && x.age < 18; }) !=
                   RuleRun::Missing &&
               rule("137", x, [&] { return x.is(D03, 1) && x.is(D04, 2) && x.age < 16; }) !=
                   RuleRun::Missing &&
               rule("138", x, [&] { return x.is(D03, 2) && x.age >= s_.headAge; }) !=
                   RuleRun::Missing;
    }

    bool income(const Person& x) {
        if (x.p == 0) s_.headD07 = integerPart(x.v(D07));
        for (const PersonRuleRow& row : kIncomeRules)
            if (rule(row.key, x, [&] { return row.fires(c_, x); }) == RuleRun::Missing)
                return false;

        const double gross = std::max(0.0, x.v(D08) + x.v(D13) + x.v(D12));
        // D08 500000 less D15 430000 gives 70000, which D16 must equal exactly for rule 148; D08
        // 100000 less 430000 is held at 0.
        const double net = std::max(0.0, x.v(D08) + x.v(D13) + x.v(D12) - x.v(D15));
        const double d16 = std::max(0.0, x.v(D16));
        s_.grossIncome += gross;
        s_.d16Total += d16;
        if (x.p == 0) s_.headD16 = d16;
        // The birth month plays no part here, unlike in beyondAge(): 65 is enough.
        if (x.v(D02) >= 1 && x.v(D02) <= 3 && x.age >= kPensionAge && x.v(D17) > 0) ++s_.pensioners;
        return rule("148", x, [&] { return x.v(D16) != net; }) != RuleRun::Missing;
    }

    SeCheck& c_;
    PersonSummary& s_;
};

}  // namespace

int runPersonRules(SeCheck& c) { return PersonWalk(c).run(); }

}  // namespace se
