// A test installation for the reception program: its settings, small
// master tables and check-message tables, and survey records made from a few
// items. Shared by the tests and the benchmark.
#pragma once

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
    bool everyRule = false;                      // every rule enabled as an error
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

// The settings the reception needs beyond the installation's defaults.
std::vector<testsupport::IniSetting> receptionSettings();

// An installation with the settings, the master tables and the standard
// check messages of every kind.
void writeTables(const testsupport::InstallRoot& root);
// One table of TXT_DB from UTF-8 lines (written as code page 932, CR LF).
void writeTable(const testsupport::InstallRoot& root, const std::string& name,
                const std::string& utf8Lines);
void writeCheckMessages(const testsupport::InstallRoot& root, const RuleSet& rules);

}  // namespace rtest
