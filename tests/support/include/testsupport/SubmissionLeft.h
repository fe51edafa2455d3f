// A submission file and its recorded date as a run left them, for the kill
// loops of the runs that withdraw a submission while they change its store:
// what each kill left is told apart and counted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

struct SubmissionLeft {
    std::string date;        // under its key in the configuration file
    ino_t iniFile = 0;       // the configuration file, replaced by each write
    bool atItsPath = false;  // the submission file
    std::string bytes;
    int64_t changedNs = 0;  // its status change time: a rename sets it
    bool aside = false;     // a hidden file beside it

    // Looks at the configuration file `ini` (the date under `dateKey`) and
    // the submission file `file`.
    static SubmissionLeft at(const std::filesystem::path& ini, const std::string& dateKey,
                             const std::filesystem::path& file);

    // What a run did to the submission as `laid`: "untouched", "put back"
    // (the same bytes and date, but moved or rewritten meanwhile),
    // "withdrawn" (the date `noDate` and no file), "aside, date kept" (cut
    // short between the file and the date), or "unknown".
    std::string comparedWith(const SubmissionLeft& laid, const std::string& noDate) const;
};

// The kill points counted by what each left, as "<total> kill points;
// <what> <count>; ...".
std::string killTallyText(const std::map<std::string, int>& left);

}  // namespace testsupport
