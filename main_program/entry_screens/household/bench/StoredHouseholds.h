// What the household store benchmarks share: the installation they work in,
// started as the program starts, and stores of full households that the
// checks compare with one another.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "HouseholdLines.h"
#include "benchsupport/BenchInstallation.h"
#include "entry/StoringStep.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"
#include "platform/Paths.h"

namespace householdbench {

// A full household numbered `number` whose A21 lists it for the checks.
inline std::string storedHousehold(int number) {
    using namespace ostrand;
    std::string line = household::test::demoLine();
    rec::putField(line.data(), line.size(), rec::header::kNumberingNo,
                  tz_SetZero(std::to_string(number), 10));
    household::test::putAt(line, rec::household::kA21, "3");
    return line;
}

// The installation a benchmark works in (a copy of the one whose BIN folder
// `bin` names, or the demo's when null), started on, with the household form
// and the household store in work; removed at the end.
class StartedInstallation {
  public:
    explicit StartedInstallation(const char* bin)
        : install_(bin, benchsupport::BenchInstallation::Given::BinFolder) {
        using namespace ostrand;
        msgbox::setHeadless(true);
        started_ = install_.ready() &&
                   tz_Startup(install_.bin().string()) == StartupOutcome::Ready &&
                   tz_GetChkErrTxt(tablekind::ErrMsgHousehold);
        if (!started_) std::fprintf(stderr, "start-up failed on %s\n", install_.bin().c_str());
        ProgramState& s = state();
        s.CurrentChosahyoKbn = "2";
        s.CurrentDataFile = s.Settings["CYOSA_DATA_SE"];
        storePath_ = platform::nativePath(entry::currentStorePath()).value_or("");
    }
    StartedInstallation(const StartedInstallation&) = delete;
    StartedInstallation& operator=(const StartedInstallation&) = delete;

    bool started() const { return started_; }

    // Writes the store with the households numbered 1..households.
    void writeStore(int households) const {
        std::ofstream store(storePath_, std::ios::binary | std::ios::trunc);
        for (int n = 1; n <= households; ++n) store << storedHousehold(n) << "\r\n";
    }
    const std::string& storePath() const { return storePath_; }

  private:
    benchsupport::BenchInstallation install_;
    bool started_ = false;
    std::string storePath_;
};

}  // namespace householdbench
