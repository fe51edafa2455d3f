// The forms of a prefecture's CSV run, read from the received files: each
// file is read once, on the first form asked of it, and every later form
// of the run comes from memory. A fetch gives what the data store's fetch
// of one record gives for that file as it stood at the first read: the
// first line of the numbering number (lines marked deleted included),
// older shorter lines read as blank-filled, and the same status when the
// file is missing (-1), cannot be read (-2) or holds a line of a foreign
// length before the form (-3). Texts are code page 932.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace ostrand::csv {

class RunFormReader {
  public:
    // Makes the form current (CurHeader and the body of the kind) as
    // tz_TZLH_CyosaDataGet does; `rtn` 0 on success or when the arguments
    // were refused, else the fetch's status.
    bool fetch(const std::string& formKind, const std::string& dataFileName,
               const std::string& numberingNo, int32_t& rtn);

    // How often the run read a file (0 or 1).
    int readsOf(const std::string& formKind, const std::string& dataFileName) const;

  private:
    struct FileForms {
        std::unordered_map<std::string, std::string> lines;  // numbering number -> line
        int32_t beyond = 0;  // the status of a number that no line before it carries
        int reads = 0;
    };
    FileForms& load(const std::string& formKind, const std::string& dataFileName);

    std::map<std::string, FileForms> files_;  // by form kind and file name
};

}  // namespace ostrand::csv
