// End-to-end runs of the built Tz_Data_Read_HF in a temporary installation:
// its BIN folder is the current folder, the clock is fixed, the tables are
// small ones written here, and the survey records are made from a few items.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Installation.h"
#include "testsupport/InstallRoot.h"

namespace rtest {

class Reception : public ::testing::Test {
  protected:
    Reception();

    // Runs the program with `args` from BIN; `fault` sets TZSYS_FAULT.
    int run(const std::vector<std::string>& args, const std::string& fault = "");
    // What the last run wrote on standard error.
    std::string errors() const;
    // Starts it the same way without waiting; its standard error goes to
    // `stderrFd` when one is given. The process id, or -1.
    pid_t start(const std::vector<std::string>& args, const std::string& fault = "",
                int stderrFd = -1);
    // Starts it the same way for this process to trace (PTRACE_TRACEME):
    // it stops at its start for the tracer to let it go on.
    pid_t startTraced(const std::vector<std::string>& args);
    // Why this process may not trace a child the way startTraced's callers
    // do (Yama's ptrace_scope 2 or 3, no CAP_SYS_PTRACE, a seccomp profile),
    // found by trying it on a child of its own; nullopt when it may.
    static std::optional<std::string> whyTracingIsRefused();
    // Writes an input file into IN_DATA and receives it as `kind`.
    int receive(int kind, const std::string& bytes, const std::string& name = "input.txt");
    std::string inputPath(const std::string& name = "input.txt") const;

    void writeTable(const std::string& name, const std::string& utf8Lines) {
        rtest::writeTable(root_, name, utf8Lines);
    }
    void writeCheckMessages(const RuleSet& rules) { rtest::writeCheckMessages(root_, rules); }

    std::filesystem::path storeFile(int kind) const;
    std::filesystem::path readLogFile(int kind) const;
    std::string store(int kind) const;  // "" when the store file does not exist
    std::vector<std::string> storeLines(int kind) const;
    std::string readLog(int kind) const;  // converted to UTF-8
    // System log lines converted to UTF-8, without their line ends.
    std::vector<std::string> sysLog() const;
    std::string sysLogBytes() const;

    testsupport::InstallRoot root_;
    // When set, a run still going after that many seconds is ended (the
    // run then gives -1): for runs that could block.
    unsigned deadlineSeconds_ = 0;

  private:
    pid_t launch(const std::vector<std::string>& args, const std::string& fault, int stderrFd,
                 bool traced);
};

// The expected system log line (UTF-8) at the fixed time.
std::string sysLogLine(const std::string& status, const std::string& id, const std::string& text);

}  // namespace rtest
