// What the household store benchmarks share: a copy of an installation
// started as the program starts, and stores of full households that the
// checks compare with one another.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "HouseholdLines.h"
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

// The installation of a BIN folder copied to a temporary folder and started
// on, with the household form and the household store in work; removed at
// the end, so that the installation's own store stays as it is.
class CopiedInstallation {
  public:
    explicit CopiedInstallation(const char* bin)
        : copy_(std::filesystem::temp_directory_path() /
                ("household-bench-" + std::to_string(::getpid()))) {
        using namespace ostrand;
        std::filesystem::copy(std::filesystem::path(bin).parent_path(), copy_,
                              std::filesystem::copy_options::recursive);
        msgbox::setHeadless(true);
        started_ = tz_Startup((copy_ / "BIN").string()) == StartupOutcome::Ready &&
                   tz_GetChkErrTxt(tablekind::ErrMsgHousehold);
        if (!started_) std::fprintf(stderr, "start-up failed on a copy of %s\n", bin);
        ProgramState& s = state();
        s.CurrentChosahyoKbn = "2";
        s.CurrentDataFile = s.Settings["CYOSA_DATA_SE"];
        storePath_ = platform::nativePath(entry::currentStorePath()).value_or("");
    }
    ~CopiedInstallation() { std::filesystem::remove_all(copy_); }
    CopiedInstallation(const CopiedInstallation&) = delete;
    CopiedInstallation& operator=(const CopiedInstallation&) = delete;

    bool started() const { return started_; }

    // Writes the store with the households numbered 1..households.
    void writeStore(int households) const {
        std::ofstream store(storePath_, std::ios::binary | std::ios::trunc);
        for (int n = 1; n <= households; ++n) store << storedHousehold(n) << "\r\n";
    }
    const std::string& storePath() const { return storePath_; }

  private:
    std::filesystem::path copy_;
    bool started_ = false;
    std::string storePath_;
};

}  // namespace householdbench
