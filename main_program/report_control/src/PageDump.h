// The page dump of the TZSYS_PRINT_DUMP seam: for each printed page, every
// text object of layer 1 that is no label (its frame path, text and
// visibility) and every other object whose visibility the run has put.
#pragma once

#include <QString>
#include <cstdint>

namespace report_control {

class LoadedReport;

// The lines of one page, each ended by LF, UTF-8 when written:
//   page 2
//   D_F05/D08-0 "text" visible
//   MARK_1 hidden
QString dumpPage(LoadedReport& report, int32_t page);

}  // namespace report_control
