// The persons: relationship and sex codes, ages from the birth date, income
// items, each rule under the key of its person.
#include "HouseholdFixture.h"

namespace setest {
namespace {

using PersonRules = HouseholdCheck;

// Person p's item set to `text` ("D05", 1, "35005").
auto person(const char* item, int p, const char* text) {
    // Persons count from 0: 0 is the head, 1 the spouse.
    return [=](Household& h) { h.set(personItem(item, p), text); };
}
// Applies the changes from left to right, so a later one wins where two set the same item.
template <class... Changes>
auto all(Changes... changes) {
    return [=](Household& h) { (changes(h), ...); };
}

// The reference date is 令和6年10月 (2024-10); the head was born 昭和50年5月
// (aged 49), the spouse 昭和52年7月 (47). Birth texts: era, year, month.
TEST_F(PersonRules, RelationshipAndSex) {
    // A suffix in an expected key is the person's index, so "124-1" is the spouse; keys without
    // one are reported once for the form. With D03 1 on the head and 2 on the spouse nobody is
    // left as head, so 138-1 fires although the spouse, at 47, is younger than the first person.
    expectCases({
        {"no person", [](Household& h) { h.set("D00", "0"); }, {"122", "170", "182", "183", "184"}},
        {"head insured himself (D02 4)", person("D02", 0, "4"), {"166"}},
        {"head D02 4 with A06 1",
         all(person("D02", 0, "4"), [](Household& h) { h.set("A06", "1"); }),
         {}},
        {"spouse D02 4", person("D02", 1, "4"), {"124-1"}},
        {"head D03 1", person("D03", 0, "1"), {"125"}},
        {"head D03 1, the spouse a child: head's age unknown",
         all(person("D03", 0, "1"), person("D03", 1, "2")),
         {"125", "138-1"}},
        {"spouse D03 0", person("D03", 1, "0"), {"126-1"}},
        {"head sex not a code", person("D04", 0, "3"), {"130-0"}},
        {"spouse of the head's sex", person("D04", 1, "1"), {"131-1"}},
        {"two spouses",
         [](Household& h) {
             // addChild fills every item a person needs; the next lines turn that child into a
             // second spouse. Sex 2 differs from the head's, which keeps 131 quiet.
             h.addChild(2);
             h.set("D03-2", "1");
             h.set("D04-2", "2");
             h.set("D05-2", "35207");
             // The count must follow the added person, since the clean form says 2.
             h.set("D00", "3");
         },
         {"127"}},
    });
}

TEST_F(PersonRules, Ages) {
    // Ages are counted by month, with the birth month already counting as reached. 42110 is
    // 平成21年10月 (2009-10), so 15 in 2024-10, while 42111 is still 14. The upper limit for the
    // spouse is looser: 32410 turns 75 this month and passes, 32409 turned 75 a month earlier and
    // fires 135. The husband cases swap both sexes, because changing only the spouse's would fire
    // 131 as well.
    expectCases({
        {"head aged 14", person("D05", 0, "42111"), {"134"}},
        {"head aged 15 this month", person("D05", 0, "42110"), {}},
        {"head aged 109", person("D05", 0, "20311"), {}},
        {"head aged 110", person("D05", 0, "20310"), {"134"}},
        {"head's birth month 13", person("D05", 0, "35013"), {"132", "134"}},
        {"spouse born in 大正", person("D05", 1, "21507"), {"133-1", "135-1"}},
        {"spouse born in an unknown era (age 0)", person("D05", 1, "95207"), {"133-1", "137-1"}},
        {"spouse 74", person("D05", 1, "32411"), {}},
        {"spouse 75 this month", person("D05", 1, "32410"), {}},
        {"spouse 75 last month", person("D05", 1, "32409"), {"135-1"}},
        {"spouse 76", person("D05", 1, "32309"), {"135-1"}},
        {"husband 17",
         all(person("D04", 0, "2"), person("D04", 1, "1"), person("D05", 1, "41905")),
         {"136-1"}},
        {"husband 18",
         all(person("D04", 0, "2"), person("D04", 1, "1"), person("D05", 1, "41810")),
         {}},
        {"wife 15", person("D05", 1, "42110"), {"137-1"}},
        {"wife 16", person("D05", 1, "42010"), {}},
        {"child as old as the head",
         all(person("D03", 1, "2"), person("D05", 1, "35005")),
         {"138-1"}},
        {"child younger than the head", all(person("D03", 1, "2"), person("D05", 1, "35105")), {}},
    });
}

TEST_F(PersonRules, RetirementAges) {
    // The spouse with D02 2 or 3 is set against the head's D02 1 by "179"; D02
    // 3 without anyone of D02 2 fires "129".
    const auto early = [](const char* birth) {
        // Only the birth date varies, so 139 alone moves: it is quiet from 55 up to and including
        // the month in which 65 is reached.
        return all(person("D02", 1, "2"), person("D05", 1, birth));
    };
    // Nobody has D02 2 in these cases, hence 129 in each of them.
    const auto old = [](const char* birth) {
        return all(person("D02", 1, "3"), person("D05", 1, birth));
    };
    // For example 33410 is 昭和34年10月 (1959-10), 65 in the reference month: D02 2 is still accepted.
    // One month older, 33409, fires 139 for D02 2 and 140 for D02 3.
    expectCases({
        {"D02 2 aged 54", early("34510"), {"139-1", "179"}},
        {"D02 2 aged 55", early("34410"), {"179"}},
        {"D02 2 aged 64", early("33510"), {"179"}},
        {"D02 2 aged 65 this month", early("33410"), {"179"}},
        {"D02 2 aged 65 last month", early("33409"), {"139-1", "179"}},
        {"D02 2 aged 66", early("33310"), {"139-1", "179"}},
        {"D02 3 aged 64", old("33510"), {"129", "179"}},
        {"D02 3 aged 65 this month", old("33410"), {"129", "179"}},
        {"D02 3 aged 65 last month", old("33409"), {"140-1", "129", "179"}},
        {"D02 3 aged 66", old("33310"), {"140-1", "129", "179"}},
        {"two with D02 2",
         all(early("33510"),
             [](Household& h) {
                 h.addChild(2);
                 h.set("D02-2", "2");
                 h.set("D03-2", "4");
                 // Aged 64 like the spouse, inside the range for D02 2, so that 139 stays quiet
                 // and 128 shows the pair.
                 h.set("D05-2", "33510");
                 h.set("D00", "3");
             }),
         {"128", "179"}},
    });
}

TEST_F(PersonRules, IncomeItems) {
    // D16 must be D08 plus D12 and D13 less D15, and not below 0. So D12 -1 needs D16 2569999 to
    // leave 143 alone, and a deduction of 430000 without income passes with D16 blank. D15 may be
    // 0 or exactly the 430000 in caps.kiso. The pension limit cases make the head 60 (33910),
    // since at 49 any pension would fire 152 too; 5000000 itself already fires 151.
    expectCases({
        {"income kind missing though earning",
         all(person("D06", 1, "1"), person("D08", 1, "100"), person("D16", 1, "100")),
         {"141-1", "142-1"}},
        {"income kind given without income", person("D07", 1, "01"), {"141-1", "142-1"}},
        {"D12 negative", all(person("D12", 0, "-1"), person("D16", 0, "2569999")), {"143-0"}},
        {"D13 negative", all(person("D13", 0, "-1"), person("D16", 0, "2569999")), {"144-0"}},
        {"earning without income", all(person("D08", 0, "0"), person("D16", 0, "0")), {"145-0"}},
        {"income without earning",
         all(person("D06", 1, "3"), person("D08", 1, "1"), person("D16", 1, "1")),
         {"146-1"}},
        {"deduction not the basic one",
         all(person("D15", 0, "430001"), person("D16", 0, "2569999")),
         {"147-0"}},
        {"no deduction", all(person("D15", 0, "0"), person("D16", 0, "3000000")), {}},
        {"D16 off by one", person("D16", 0, "2570001"), {"148-0"}},
        {"deduction above income leaves 0", person("D15", 1, "430000"), {}},
        {"negative D16", all(person("D15", 1, "430000"), person("D16", 1, "-1")), {"148-1"}},
        {"pension negative", person("D17", 1, "-1"), {"149-1"}},
        {"pensioner kind without pension", person("D07", 0, "07"), {"150-0"}},
        {"pension at its limit",
         all(person("D05", 0, "33910"), person("D17", 0, "5000000")),
         {"151-0"}},
        {"pension below its limit",
         all(person("D05", 0, "33910"), person("D17", 0, "4999999")),
         {}},
        {"pension at 49", person("D17", 0, "1"), {"152-0"}},
        {"pension at 55", all(person("D05", 0, "34410"), person("D17", 0, "1")), {}},
    });
}

}  // namespace
}  // namespace setest
