// The basic settings of the installation as the settings screen shows them,
// taken apart into the values that are stored, with their checks and their
// saving. No widgets here: the screen hands over what it shows. Texts are
// code page 932.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ostrand/SettingsMirror.h"
#include "platform/IniFile.h"

namespace ostrand::nav {

// What the screen shows; an empty list stands as empty texts.
struct ShownSettings {
    std::string userKbn;         // first character of the user entry
    std::string eraCode;         // first character of the era entry
    std::string eraName;         // the era entry from its third character, trimmed
    std::string nendo;           // survey year within the era, trimmed
    std::string prefectureNo;    // first two characters of the prefecture entry
    std::string prefectureName;  // the prefecture entry from its fourth character, trimmed
    std::string insurerNo;       // trimmed
    std::string insurerName;     // trimmed
    std::string insurerKbn;      // first two characters of the category entry
    std::string group;           // first character of the group entry
    std::string insurerFlag;     // target flags, trimmed
    std::string householdFlag;
    std::string memberFlag;
};

// Era, year and prefecture given, and for an insurer number, name and
// category too.
bool isComplete(const ShownSettings& shown);
// The seven values the menu works from equal the stored ones.
bool equalsStored(const ShownSettings& shown, const SettingsMirror& mirror);

// Where the screen puts the focus after a finding.
enum class Focus { None, Era, Year };

// A message for the operator: id and the three texts.
struct Finding {
    std::string msgId;
    std::string x;
    std::string y;
    std::string z;
    Focus focus = Focus::None;
};

// The survey year and prefecture must be usable; an insurer's number, name,
// category and group too. The first problem found, or the western survey
// year.
struct Checked {
    std::optional<Finding> finding;
    std::string westernYear;
};
Checked checkSettings(const ShownSettings& shown);

// Everything one save does, worked out before anything is touched.
struct SavePlan {
    std::vector<std::string> withdrawnFiles;                  // submission files to delete
    std::vector<platform::IniAssignment> writes;              // in the order of the file's keys
    std::vector<std::pair<std::string, std::string>> mirror;  // key, new mirror value
    std::optional<std::string> shownEraName;                  // when the era changed
};

// Works out a save of checked settings against the stored ones; a finding
// when a value cannot be stored (an era without an era mark).
std::optional<Finding> planSave(const ShownSettings& shown, const std::string& westernYear,
                                SavePlan& plan);

// Saves checked settings under the locks of the three stores that the
// stored settings name, deciding by the configuration file: when another
// program changed the settings the stores and submission files depend on
// (settingsAsRead) nothing is written and B0900 says so; the submission
// dates are taken from the file; then planSave and carryOut. A finding
// without a message id when the user stopped waiting for a store.
std::optional<Finding> saveSettings(const ShownSettings& shown, const std::string& westernYear);

// Withdraws the submission files (aside, then their dates with the rest of
// the configuration in one replacement of the file, under its lock, then
// removed) and renews the mirror. A file that cannot be moved or a failed
// write stops it with a finding: nothing is written, the files are back and
// the mirror stays as it was; a finding without a message id when the user
// stopped waiting for the configuration file.
std::optional<Finding> carryOut(const SavePlan& plan);

}  // namespace ostrand::nav
