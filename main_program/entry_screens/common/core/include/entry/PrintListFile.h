// The one-line print list an entry screen hands to the print dispatcher:
// the form on screen as the store would write it, then the names the
// printed sheet shows, in the layout of its form kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "SurveyRecords.h"
#include "entry/StoringStep.h"
#include "ostrand/PrintKinds.h"

namespace ostrand::entry {

// A form is printed once the check run before the print took the grids into
// the record, so that the sheet shows the form on screen. What the checks
// found, or checks that could not run, never stop a print: the sheet shows
// the form, not its findings.
bool printableAfter(const CheckRun& run);

// Code page 932 bytes of the form and of the names shown beside it.
struct PrintListForm {
    std::string_view record;
    std::string_view prefectureName;
    std::string_view insurerName;
};

// The line without its line end: the record in its width, the blanks, and
// each name cut to its field on a character boundary and padded with blanks,
// so that the line is always exactly the layout's line size.
std::string printListLine(const rec::list::ListLayout& layout, const PrintListForm& form);

// Replaces the file at `path` with the one line and CR LF; false when the
// file could not be written, the earlier file then kept.
bool writePrintListFile(const std::string& path, std::string_view line);

struct PrintListResult {
    bool written = false;
    std::string path;  // the list file of the kind, named by the failure message
};

// Writes the list of a survey form to the list file of its report kind; a
// kind other than the three forms writes nothing.
PrintListResult writePrintList(PrintKind kind, const PrintListForm& form);

}  // namespace ostrand::entry
