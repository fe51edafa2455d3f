// The record check tool on the demo installation's samples, laid out to
// code page 932 by the lay-out script for the test run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "testsupport/DemoRoot.h"

namespace {

std::string demoRoot() { return testsupport::demoRoot().string(); }

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool; the output without the message texts (the last column).
ToolRun runTool(const std::string& args) {
    const std::string command =
        std::string(TZ_BIN_DIR_PATH) + "/tz_check_record " + args + " 2>/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string raw;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) raw.append(buffer, n);
    run.status = WEXITSTATUS(pclose(pipe));
    std::istringstream lines(raw);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t lastTab = line.rfind('\t');
        run.out += (lastTab == std::string::npos ? line : line.substr(0, lastTab)) + "\n";
    }
    return run;
}

std::string sample(const std::string& name) {
    return demoRoot() + "/BIN/TZ_HF.ini " + name.substr(name.find('/') + 1, 1) + " " + demoRoot() +
           "/samples/" + name.substr(name.find(':') + 1);
}

TEST(CheckRecordTool, DemoSamples) {
    ASSERT_FALSE(demoRoot().empty());
    const struct {
        const char* file;  // kind:path
        const char* expected;
    } cases[] = {
        {"x/1:municipality/hs_clean.txt", "record 1 0000000001\ncount 0\nstatus 0\n"},
        {"x/1:association/hs_clean.txt", "record 1 0000000001\ncount 0\nstatus 0\n"},
        {"x/1:municipality/hs_findings.txt",
         "record 1 0000000001\n"
         "5\t06\t1\tK01 K02 K03 K04 K05 K06 K07 K08 K09 K10 K11 K12 K13 K14 K15 K16\n"
         "15\t16\t1\tI01 I02 I03 I04 I05 I06 I07 I08 I09 I10 I11 I12 I13 I14 I15 I16\n"
         "23\t24\t1\tK05 I05 T05\n"
         "34\t35\t1\tK16 I16 T16\n"
         "40\t41\t1\tH04 H05 H06\n"
         "count 5\nstatus 1\n"},
        {"x/1:association/hs_findings.txt",
         "record 1 0000000001\n"
         "7\t08\t1\tK17 K16\n"
         "18\t19\t1\tT01 T02 T03 T04 T05 T06 T07 T08 T09 T10 T11 T12 T13 T14 T16\n"
         "21\t22\t1\tK03 I03 T03\n"
         "36\t37\t1\tH03 T01 T02 T03 T04 T05 T06 T07 T08 T09 T10 T11 T12 T13 T14 T16\n"
         "42\t43\t1\tH07 H06\n"
         "43\t44\t1\tH03\n"
         "count 6\nstatus 1\n"},
        {"x/3:association/ki_clean.txt",
         "record 1 0000000001\ncount 0\nstatus 0\n"
         "record 2 0000000002\ncount 0\nstatus 0\n"
         "record 3 0000000003\ncount 0\nstatus 0\n"},
        {"x/3:association/ki_findings.txt",
         "record 1 0000000001\n"
         "7\t08\t1\tK11 K12 K13\n"
         "51\t25-1\t1\tK51-1 K52-1\n"
         "130\t33\t1\tK54\n"
         "count 3\nstatus 1\n"
         "record 2 0000000002\n"
         "118\t32-1\t2\tK51-1 K53-1\n"
         "count 1\nstatus 2\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(sample(c.file));
        EXPECT_EQ(run.status, 0) << c.file;
        EXPECT_EQ(run.out, c.expected) << c.file;
    }
}

TEST(CheckRecordTool, OneLineAndBadArguments) {
    ASSERT_FALSE(demoRoot().empty());
    const ToolRun second = runTool(sample("x/3:association/ki_findings.txt") + " 2");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, "record 2 0000000002\n118\t32-1\t2\tK51-1 K53-1\ncount 1\nstatus 2\n");

    EXPECT_EQ(runTool(sample("x/3:association/ki_findings.txt") + " 9").status, 2);
    EXPECT_EQ(runTool(sample("x/1:association/ki_clean.txt")).status,
              2);  // member lines as insurer forms
    EXPECT_EQ(runTool(demoRoot() + "/BIN/TZ_HF.ini 4 x").status, 2);
    EXPECT_EQ(runTool("").status, 2);
}

}  // namespace
