/*
 * Takes a snapshot of a submission, its date in an ini file and the file itself, and names what
 * became of it by comparing a later snapshot with the one first laid. A tally of such outcomes is
 * put into one line of text.
 */
#include "testsupport/SubmissionLeft.h"

#include <sys/stat.h>

#include "testsupport/Files.h"
#include "testsupport/Processes.h"

namespace testsupport {

namespace fs = std::filesystem;

SubmissionLeft SubmissionLeft::at(const fs::path& ini, const std::string& dateKey,
                                  const fs::path& file) {
    SubmissionLeft left;
    const std::string text = readFile(ini);
    // The leading newline keeps a longer key that merely ends in `dateKey` from matching; a key on
    // the very first line is not found.
    const std::string key = "\n" + dateKey + "=";
    if (const std::size_t found = text.find(key); found != std::string::npos) {
        const std::size_t value = found + key.size();
        left.date = text.substr(value, text.find('\r', value) - value);
    }
    struct stat st {};
    if (::stat(ini.c_str(), &st) == 0) left.iniFile = st.st_ino;
    if (::stat(file.c_str(), &st) == 0) {
        left.atItsPath = true;
        left.bytes = readFile(file);
        // Widened before multiplying, so the nanoseconds are computed in 64 bits.
        left.changedNs = int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
    }
    for (const std::string& name : hiddenFiles(file.parent_path()))
        left.aside = left.aside || name.find(file.filename().string()) != std::string::npos;
    return left;
}

std::string SubmissionLeft::comparedWith(const SubmissionLeft& laid,
                                         const std::string& noDate) const {
    const bool sameDate = date == laid.date;
    // Equal contents can still have been rewritten: a new inode or change time turns "untouched"
    // into "put back".
    if (sameDate && atItsPath == laid.atItsPath && bytes == laid.bytes && !aside)
        return iniFile == laid.iniFile && changedNs == laid.changedNs ? "untouched" : "put back";
    if (date == noDate && !atItsPath) return "withdrawn";
    if (sameDate && !atItsPath && aside) return "aside, date kept";
    return "unknown";
}

// {"untouched": 3, "withdrawn": 2} gives "5 kill points; untouched 3; withdrawn 2".
std::string killTallyText(const std::map<std::string, int>& left) {
    int kills = 0;
    std::string counts;
    for (const auto& [what, count] : left) {
        kills += count;
        counts += "; " + what + " " + std::to_string(count);
    }
    return std::to_string(kills) + " kill points" + counts;
}

}  // namespace testsupport
