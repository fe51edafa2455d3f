// Checks 10,000 household records with every rule enabled and prints the
// records checked per second (goal: 20,000 on one core).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "HouseholdForm.h"
#include "tz_SE_DataChk.h"

int main() {
    constexpr int kRecords = 10000;
    checktest::TestTables tables;
    setest::setHouseholdTables(tables);
    const setest::CapValues caps;

    // Ten persons each, so that every per-person rule runs ten times; every
    // tenth record breaks a few rules.
    std::vector<std::string> bodies;
    for (int i = 0; i < kRecords; ++i) {
        setest::Household form;
        for (int p = 2; p < 10; ++p) form.addChild(p);
        form.set("D00", "10");
        if (i % 10 == 0) {
            form.set("A02", "300");
            form.set("D17-3", "-1");
        }
        bodies.push_back(form.body());
    }

    TzMasterTblInfo& info = tables.info();
    int fired = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& body : bodies) {
        tables.clearLevels();
        int32_t hits = 0;
        tz_SE_DataChk(1, &info, caps.iryo, caps.iryoLast, caps.kouki, caps.koukiLast, caps.kaigo,
                      caps.kaigoLast, caps.kiso, caps.roujinAge, caps.nenkin, body.c_str(), &hits);
        fired += hits;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%d household records in %.3f s: %.0f records per second (%d rules fired, %d "
        "check-message rows)\n",
        kRecords, seconds, kRecords / seconds, fired, info.errMsgCount);
    return 0;
}
