// The main program rewrites the reception log through a temporary file: a
// run of it killed midway leaves one, which the next reception removes
// unless its writer still runs.
#include <vector>

#include "ReceptionFixture.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"

namespace rtest {
namespace {

TEST_F(Reception, TheLogsTemporariesOfEndedWritersGo) {
    const std::filesystem::path log = readLogFile(2);
    const std::string name = log.filename().string();
    const testsupport::RunningProcess running;
    const std::string atWork = testsupport::temporaryName(name, running.id());
    testsupport::writeFile(log.parent_path() / atWork, "at work");
    testsupport::writeFile(
        log.parent_path() / testsupport::temporaryName(name, testsupport::endedProcessId()),
        "left");
    EXPECT_EQ(receive(2, file({record(2)})), 0);
    EXPECT_EQ(testsupport::hiddenFiles(log.parent_path()), std::vector<std::string>{atWork});
}

}  // namespace
}  // namespace rtest
