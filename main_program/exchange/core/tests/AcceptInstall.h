// A copy of the laid-out demo installation, started up as the program
// starts, with the work of one form kind chosen as the insurer's menu
// chooses it, and the reception program run as the screen runs it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ReceptionSite.h"
#include "ostrand/DataAcceptRun.h"
#include "testsupport/TempDir.h"

namespace ostrand::test {

class AcceptInstall : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The association's installation (its samples pass only there).
    void becomeAssociation();
    // Starts the program on the installation and chooses form kind 1 to 3.
    void startWith(int kind);

    std::filesystem::path folder(const std::string& name) const { return root_ / name; }
    std::filesystem::path sample(const std::string& group, const std::string& name) const {
        return root_ / "samples" / group / name;
    }
    std::filesystem::path storeFile() const;
    std::filesystem::path readLog() const;
    // Lines of the store without their CR LF.
    std::vector<std::string> storeLines() const;
    // The check status tz_check_record gives each line of the store.
    std::vector<std::string> toolStatuses() const;

    // The kind in work as a submission run left it: `bytes` as its
    // submission file in OUT_DATA and `date` recorded, in memory and in the
    // configuration file.
    void giveSubmission(const std::string& bytes, const std::string& date = "2026/10/20");
    std::filesystem::path submissionFile() const;
    // The kind's submission date as the configuration file records it.
    std::string recordedSubmissionDate() const;

    // The hooks of a screen: the real reception program, a log that shows.
    DataAcceptHooks realProgram();
    int programRuns = 0;

  private:
    ConfiguredScreen screen_;
    testsupport::TempDir temp_;
    std::filesystem::path root_;
    std::filesystem::path cwd_;
};

// The household work on the installation at a fixed clock, so that the
// received and saved lines carry known stamps.
class HouseholdAcceptAtFixedTime : public AcceptInstall {
  protected:
    void SetUp() override {
        ::setenv("TZSYS_FIXED_TIME", "20240102030405", 1);
        AcceptInstall::SetUp();
        if (IsSkipped()) return;
        startWith(2);
    }
    void TearDown() override {
        AcceptInstall::TearDown();
        ::unsetenv("TZSYS_FIXED_TIME");
    }
};

}  // namespace ostrand::test
