// The WRREPORT30 chunk: the report's properties as items, then the trailer
// that names the format version.
#pragma once

#include "ReportProperties.h"
#include "report_layout/Storage.h"

namespace report_layout {

inline constexpr char16_t kReportChunk[] = u"WRREPORT30";

// Reads the items into `properties` (reset first); kNewerVersion for a
// trailer above format 3.0.
Status readReportChunk(Storage& storage, ReportProperties& properties);
Status writeReportChunk(Storage& storage, const ReportProperties& properties, bool printOutput);

}  // namespace report_layout
