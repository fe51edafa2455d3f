// The household samples of the demo installation through the record check
// tool: all seven stages, with the configured insurer on the settings
// screen and the sample file as the store of the other households.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "testsupport/DemoRoot.h"

namespace {

// The demo installation laid out (to code page 932) for the test run.
std::string demoRoot() { return testsupport::demoRoot().string(); }

// The tool's output on a household sample, without the message texts.
std::string checkSample(const std::string& name, int& status) {
    const std::string command = std::string(TZ_BIN_DIR_PATH) + "/tz_check_record " + demoRoot() +
                                "/BIN/TZ_HF.ini 2 " + demoRoot() + "/samples/municipality/" + name +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string raw;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) raw.append(buffer, n);
    status = WEXITSTATUS(pclose(pipe));
    std::istringstream lines(raw);
    std::string out;
    for (std::string line; std::getline(lines, line);)
        out += line.substr(0, line.rfind('\t')) + "\n";
    return out;
}

TEST(HouseholdCrossSamples, AllSevenStagesOnTheDemoSamples) {
    ASSERT_FALSE(demoRoot().empty());
    const struct {
        const char* file;
        const char* expected;
    } cases[] = {
        {"se_clean.txt",
         "record 1 0000000001\ncount 0\nstatus 0\n"
         "record 2 0000000002\ncount 0\nstatus 0\n"
         "record 3 0000000003\ncount 0\nstatus 0\n"},
        {"se_findings.txt",
         "record 1 0000000001\n"
         "18\t018\t1\tA20\n"
         "46\t046\t1\tB49 B09 B29\n"
         "51\t051\t1\tB05 B06 B07 B08 B09\n"
         "138\t126-2\t1\tD03-2\n"
         "count 4\nstatus 1\n"
         "record 2 0000000002\n"
         "396\t152-0\t2\tD17-0\n"
         "count 1\nstatus 2\n"
         "record 3 0000000003\ncount 0\nstatus 0\n"},
    };
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(checkSample(c.file, status), c.expected) << c.file;
        EXPECT_EQ(status, 0) << c.file;
    }
}

}  // namespace
