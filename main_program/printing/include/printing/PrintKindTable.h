// The eight report kinds of the print dispatcher: procedure, log and run
// names, layout key, record length, how the records make pages, and
// whether the list text loses its final line end before it is split. The
// list file of a kind is the foundation's printListPath.
#pragma once

#include <cstdint>
#include <string_view>

#include "ostrand/PrintKinds.h"

namespace ostrand {

enum class PageMode {
    SinglePage,     // one record, filled before the printer dialog
    PagePerRecord,  // the list read, the printer dialog, then one page per record
    HundredPerPage  // the list read, the printer dialog, then 100 records a page
};

struct PrintKindInfo {
    PrintKind kind;
    std::string_view procedure;  // as the system log names it
    std::u8string_view logName;  // in the system log lines
    std::u8string_view runName;  // in the print log
    std::string_view layoutKey;  // [WR]
    std::size_t recordBytes;
    PageMode pages;
    bool cutsFinalLineEnd;

    bool manyPages() const { return pages != PageMode::SinglePage; }
    std::size_t recordsPerPage() const { return pages == PageMode::HundredPerPage ? 100 : 1; }
};

// The row of a kind.
const PrintKindInfo& printKindInfo(PrintKind kind);

}  // namespace ostrand
