// Household items A01 to A21: codes, the insurer number's range and the
// three pairs of amounts against each other and last year's caps.
#include "SeCheck.h"

namespace se {
namespace {

// The second of a pair may not exceed the first, nor be negative.
bool pairBroken(double first, double second) { return first > 0 && (second > first || second < 0); }

const Rule kItemRules[] = {
    {"001", [](const SeCheck& c) { return !c.isPrefectureCode(c.textA(1)); }},
    {"002", [](const SeCheck& c) { return 300 <= c.A(2) && c.A(2) <= 399; }},
    {"003", [](const SeCheck& c) { return !c.isCode("hihokensya_kibo", "A04", c.textA(4)); }},
    {"004", [](const SeCheck& c) { return !c.isCode("s_gisei_setai_kbn", "A06", c.textA(6)); }},
    {"005", [](const SeCheck& c) { return !c.isCode("s_city_tax_kbn", "A07", c.textA(7)); }},
    {"006", [](const SeCheck& c) { return !c.isCode("s_keigen_setai_kbn2", "A08", c.textA(8)); }},
    {"007", [](const SeCheck& c) { return !c.isCode("s_work_kbn2", "A09", c.textA(9)); }},
    {"008",
     [](const SeCheck& c) {
         return c.textA(11)[0] != ' ' && !c.isCode("s_work_kbn2", "A11", c.textA(11));
     }},
    {"009", [](const SeCheck& c) { return c.A(13) < 0 || c.A(13) > c.caps().iryoLast; }},
    {"010", [](const SeCheck& c) { return c.A(13) == 0 && c.A(14) != 0; }},
    {"011", [](const SeCheck& c) { return pairBroken(c.A(13), c.A(14)); }},
    {"012", [](const SeCheck& c) { return c.A(18) != 0; }},
    {"189", [](const SeCheck& c) { return c.A(19) != 0; }},
    {"013", [](const SeCheck& c) { return c.A(18) == 0 && c.A(19) != 0; }},
    {"014", [](const SeCheck& c) { return pairBroken(c.A(18), c.A(19)); }},
    {"015", [](const SeCheck& c) { return c.A(15) < 0 || c.A(15) > c.caps().kaigoLast; }},
    {"016", [](const SeCheck& c) { return c.A(15) == 0 && c.A(16) != 0; }},
    {"017", [](const SeCheck& c) { return pairBroken(c.A(15), c.A(16)); }},
    {"018", [](const SeCheck& c) { return !c.isCode("s_tanki_koufu_kbn", "A20", c.textA(20)); }},
    {"019", [](const SeCheck& c) { return !c.isCode("s_fuka_keika_kbn", "A21", c.textA(21)); }},
};

}  // namespace

int runHouseholdItemRules(SeCheck& c) { return c.runRules(kItemRules); }

}  // namespace se
