// A reception that finds the kind's submission file aside, as a settings
// save killed before its rewrite leaves it while the date still stands:
// the file is back before the reception withdraws it, so a reception that
// leaves the store as it was leaves the submission as it was.
#include <filesystem>

#include "AcceptInstall.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

using ReceptionAfterASubmissionLeftAsideTest = AcceptInstall;

TEST_F(ReceptionAfterASubmissionLeftAsideTest, OnlyAReceptionThatReplacedTheStoreWithdrawsIt) {
    writeFile(folder("IN_DATA") / "short.txt", "not a record\r\n");
    const struct {
        const char* name;
        fs::path input;
        AcceptEnd end;
    } cases[] = {
        {"refused", folder("IN_DATA") / "short.txt", AcceptEnd::ProgramFailed},
        {"received", sample("municipality", "se_findings.txt"), AcceptEnd::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(2);
        writeFile(storeFile(), readFile(sample("municipality", "se_clean.txt")));
        giveSubmission("submitted\r\n");
        ASSERT_TRUE(setSubmissionAside(submissionFile().string()).has_value());

        EXPECT_EQ(runDataAccept(realProgram(), c.input.string()).end, c.end);
        EXPECT_EQ(testsupport::hiddenFiles(folder("OUT_DATA")), std::vector<std::string>{});
        if (c.end == AcceptEnd::Done) {
            EXPECT_FALSE(fs::exists(submissionFile()));
            EXPECT_EQ(recordedSubmissionDate(), noSubmissionDate());
        } else {
            ASSERT_TRUE(fs::exists(submissionFile()));
            EXPECT_EQ(readFile(submissionFile()), "submitted\r\n");
            EXPECT_EQ(recordedSubmissionDate(), "2026/10/20");
            EXPECT_EQ(state().CurrentNohinDate, "2026/10/20");
        }
    }
}

}  // namespace
}  // namespace ostrand::test
