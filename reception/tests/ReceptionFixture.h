// End-to-end runs of the built Tz_Data_Read_HF in a temporary installation:
// its BIN folder is the current folder, the clock is fixed, the tables are
// small ones written here, and the survey records are made from a few items.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/InstallRoot.h"

namespace rtest {

// The fixed clock of every run: Sunday, 5 March 2023, 9:07:03.
inline constexpr const char* kFixedTime = "20230305090703";
inline constexpr const char* kStampDate = "20230305";
inline constexpr const char* kStampTime = "090703";

// Check-message rows of one form kind: every rule the library may ask for,
// disabled, except the ones named here with their severity ("1" error, "2"
// warning). The household's character rule "000" fires whatever its flags.
struct RuleSet {
    int kind;
    std::map<std::string, std::string> enabled;  // key -> severity digit
    std::vector<std::string> leftOut;            // keys missing from the table
};
std::string checkMessageTable(const RuleSet& rules);

// Rules that tests turn on: an error and a warning per kind, each fired by
// one item of the record made by `record`.
RuleSet standardRules(int kind);

// One survey record line of `kind` (without line end): the installation's
// year, prefecture, insurer, category and group, a valid person count, and
// `items` placed at line offsets.
std::string record(int kind, const std::map<int, std::string>& items = {});
// The same record with an item that fires the kind's error or warning rule.
std::string recordWithError(int kind);
std::string recordWithWarning(int kind);
// Lines joined with CR LF after each.
std::string file(const std::vector<std::string>& lines);

class Reception : public ::testing::Test {
  protected:
    Reception();

    // Runs the program with `args` from BIN; `fault` sets TZSYS_FAULT.
    int run(const std::vector<std::string>& args, const std::string& fault = "");
    // Writes an input file into IN_DATA and receives it as `kind`.
    int receive(int kind, const std::string& bytes, const std::string& name = "input.txt");
    std::string inputPath(const std::string& name = "input.txt") const;

    void writeTable(const std::string& name, const std::string& utf8Lines);
    void writeCheckMessages(const RuleSet& rules);

    std::filesystem::path storeFile(int kind) const;
    std::filesystem::path readLogFile(int kind) const;
    std::string store(int kind) const;  // "" when the store file does not exist
    std::vector<std::string> storeLines(int kind) const;
    std::string readLog(int kind) const;  // converted to UTF-8
    // System log lines converted to UTF-8, without their line ends.
    std::vector<std::string> sysLog() const;
    std::string sysLogBytes() const;

    testsupport::InstallRoot root_;
};

// The expected system log line (UTF-8) at the fixed time.
std::string sysLogLine(const std::string& status, const std::string& id, const std::string& text);

}  // namespace rtest
