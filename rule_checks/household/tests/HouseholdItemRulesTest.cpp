// Household items A01 to A21.
#include "HouseholdFixture.h"

namespace setest {
namespace {

using ItemRules = HouseholdCheck;

// Captures the pointers, not the text, so pass string literals: the change runs later, inside
// expectCases.
auto set(const char* code, const char* text) {
    return [=](Household& h) { h.set(code, text); };
}
// Both items change before the one run, for rules that compare two amounts.
auto setPair(const char* first, const char* a, const char* second, const char* b) {
    return [=](Household& h) {
        h.set(first, a);
        h.set(second, b);
    };
}

TEST_F(ItemRules, CodesAndInsurerNumber) {
    // The insurer cases bracket the refused range 300 to 399 from both sides. Blank is accepted
    // for A02 and A11, but a blank size class fires 003 just as a wrong one does.
    expectCases({
        {"prefecture not a code", set("A01", "99"), {"001"}},
        {"insurer 299", set("A02", "299"), {}},
        {"insurer 300", set("A02", "300"), {"002"}},
        {"insurer 399", set("A02", "399"), {"002"}},
        {"insurer 400", set("A02", "400"), {}},
        {"insurer blank", set("A02", ""), {}},
        {"size class", set("A04", "9"), {"003"}},
        {"size class blank", set("A04", ""), {"003"}},
        {"A06", set("A06", "9"), {"004"}},
        {"A07", set("A07", "9"), {"005"}},
        {"A08", set("A08", "0"), {"006"}},
        {"A09", set("A09", "9"), {"007"}},
        {"A11 blank skips the lookup", set("A11", ""), {}},
        {"A11 a code", set("A11", "3"), {}},
        {"A11 not a code", set("A11", "9"), {"008"}},
        {"A20", set("A20", "9"), {"018"}},
        {"A21", set("A21", "9"), {"019"}},
    });
}

TEST_F(ItemRules, AmountPairsAndLastYearsCaps) {
    // A13 and A15 are held to iryoLast (610000) and kaigoLast (160000), not to iryo or kaigo, so
    // passing the wrong cap would shift these limits. Any A19 above 0 here brings 189 along, and a
    // set A18 brings 012; 013 and 014 then tell whether A18 is 0 or merely smaller than A19.
    expectCases({
        {"A13 at its cap", set("A13", "610000"), {}},
        {"A13 over its cap", set("A13", "610001"), {"009"}},
        {"A13 negative", setPair("A13", "-1", "A14", "0"), {"009"}},
        {"A13 left-aligned is not set", set("A13", "1     "), {"009"}},
        {"A13 0, A14 blank", setPair("A13", "0", "A14", ""), {}},
        {"A13 0, A14 1", setPair("A13", "0", "A14", "1"), {"010"}},
        {"A14 equal to A13", setPair("A13", "100", "A14", "100"), {}},
        {"A14 above A13", setPair("A13", "100", "A14", "101"), {"011"}},
        {"A14 negative", setPair("A13", "100", "A14", "-1"), {"011"}},
        {"A18 set", set("A18", "1"), {"012"}},
        {"A19 set alone", set("A19", "1"), {"189", "013"}},
        {"A19 above A18", setPair("A18", "5", "A19", "6"), {"012", "189", "014"}},
        {"A19 within A18", setPair("A18", "5", "A19", "5"), {"012", "189"}},
        {"A15 at its cap", set("A15", "160000"), {}},
        {"A15 over its cap", set("A15", "160001"), {"015"}},
        {"A15 0, A16 1", setPair("A15", "0", "A16", "1"), {"016"}},
        {"A16 above A15", setPair("A15", "100", "A16", "101"), {"017"}},
    });
}

TEST_F(ItemRules, RuleRunsBetweenA18AndA19PairRules) {
    // "189" is looked up after "012" and before "013": with "013" missing the
    // call ends having marked "189".
    tables.removeMessage("013");
    // A18 stays 0, so with all messages present this change fires both 189 and 013, as the case
    // "A19 set alone" shows.
    form.set("A19", "1");
    // A finished run with errors returns 4; 5 here tells that the check broke off at the missing
    // message.
    EXPECT_EQ(run(), 5);
    // The mark made before the break stays readable, which is what proves the order. If 013 were
    // looked up first, the set would be empty.
    EXPECT_EQ(fired(), std::set<std::string>{"189"});
}

}  // namespace
}  // namespace setest
