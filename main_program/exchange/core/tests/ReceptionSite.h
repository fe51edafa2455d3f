// The reception screen's run on a copy of the laid-out demo installation:
// the program started up on it, the work of one form kind chosen as the
// insurer's menu chooses it, and the real reception program run as the
// screen runs it. Shared by the tests and the benchmarks.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ostrand/CheckHost.h"
#include "ostrand/DataAcceptRun.h"

namespace ostrand::test {

// The settings screen showing the configured prefecture and insurer, as
// tz_check_record shows them.
class ConfiguredScreen final : public CheckHost {
  public:
    std::string shownPrefecture() const override;
    std::string shownInsurerNo() const override;
    void setWaitCursor(bool) override {}
};

// Starts the program on the installation at `root` and chooses form kind 1
// to 3; false when start-up fails.
bool startProgramWith(const std::filesystem::path& root, int kind);

// Starts a program in `workingFolder`, with this process's environment but
// the fault seam's variable TZSYS_FAULT set to `fault` (or inherited as it
// is, when absent): its process id, -1 when it did not start.
pid_t startProgram(const std::vector<std::string>& argv, const std::filesystem::path& workingFolder,
                   const std::optional<std::string>& fault = std::nullopt);

// Runs a program so to its end: its exit code, 128 when a signal ended it,
// -1 when it did not start.
int runAndWait(const std::vector<std::string>& argv, const std::filesystem::path& workingFolder,
               const std::optional<std::string>& fault = std::nullopt);

// The reception program of `root` on `input` for the kind digit, as the
// screen starts it.
std::vector<std::string> receptionCommand(const std::filesystem::path& root,
                                          const std::string& kind, const std::string& input);

// The hooks of the screen: the reception program of `root` (its TZSYS_FAULT
// as runAndWait sets it), counted in `runs` when given, and a log that shows.
DataAcceptHooks realReception(const std::filesystem::path& root, int* runs = nullptr,
                              const std::optional<std::string>& fault = std::nullopt);

// The store file of the kind in work.
std::filesystem::path storeFileOf(const std::filesystem::path& root);

}  // namespace ostrand::test
