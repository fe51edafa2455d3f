// The fill of a report kind: what the printout of that kind puts into the
// layout's objects from the records of one page. The printouts register
// their fills here, each with the object paths it fills (a frame's child
// as "FRAME/CHILD"), so that tests can hold a layout against them. A kind
// without a fill cannot be printed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ostrand/PrintKinds.h"

namespace report_control {
class LoadedReport;
}

namespace ostrand {

struct PrintPage {
    report_control::LoadedReport& report;
    // The page's list records, code page 932 bytes of the kind's length.
    std::vector<std::string_view> records;
    int64_t pageNumber = 1;
    int64_t pageCount = 1;  // the pages of the run
};

// Fills the page's objects; a failure raises (the run ends with result 5).
using PrintFill = std::function<void(const PrintPage&)>;

struct PrintFillEntry {
    PrintFill fill;
    std::vector<std::string> objectPaths;
};

// Registers (or replaces) the fill of a kind.
void registerPrintFill(PrintKind kind, PrintFill fill, std::vector<std::string> objectPaths);
void unregisterPrintFill(PrintKind kind);
// The registered fill of a kind; nullptr when none.
const PrintFillEntry* printFill(PrintKind kind);

// The object paths of a kind's fill that the report does not hold on
// layer 1 (none when the kind has no fill).
std::vector<std::string> missingFillObjects(PrintKind kind, report_control::LoadedReport& report);

}  // namespace ostrand
