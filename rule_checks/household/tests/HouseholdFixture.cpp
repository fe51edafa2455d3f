/*
 * Runs the rule check on one form and turns the marks left in the tables into a set of rule keys.
 * Each run clears those marks first, so fired() speaks only of the latest run.
 */
#include "HouseholdFixture.h"

#include "tz_SE_DataChk.h"

namespace setest {

HouseholdCheck::HouseholdCheck() { setHouseholdTables(tables); }

int32_t HouseholdCheck::run(int32_t mode) { return run(form.body(), mode); }

int32_t HouseholdCheck::run(const std::string& body, int32_t mode) {
    tables.clearLevels();
    // A call that leaves the count unwritten then shows as -1, not as the previous run's count.
    hits = -1;
    return tz_SE_DataChk(mode, &tables.info(), caps.iryo, caps.iryoLast, caps.kouki, caps.koukiLast,
                         caps.kaigo, caps.kaigoLast, caps.kiso, caps.roujinAge, caps.nenkin,
                         body.c_str(), &hits);
}

std::set<std::string> HouseholdCheck::fired() const {
    const std::vector<std::string> keys = tables.fired();
    return {keys.begin(), keys.end()};
}

void HouseholdCheck::expectCases(const std::vector<Case>& cases,
                                 const std::function<bool(const std::string&)>& within) {
    const Household clean = form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form = clean;
        c.change(form);
        const int32_t result = run();
        std::set<std::string> got = fired();
        if (within) std::erase_if(got, [&](const std::string& k) { return !within(k); });
        EXPECT_EQ(got, c.expected);
        if (!within) {
            // These two speak of the whole run, so they hold only when no key was filtered out.
            EXPECT_EQ(result, c.expected.empty() ? 0 : 4);
            EXPECT_EQ(hits, static_cast<int32_t>(c.expected.size()));
        }
    }
    form = clean;
}

}  // namespace setest
