// Counting of survey records into management-table records.
#pragma once

#include <string_view>

#include "SurveyRecords.h"

namespace tzlh {

// Counts one line of form kind 1..3 into `record` unless it is marked
// deleted: the kind's and the total counts, by check status.
void countRecord(int formKind, std::string_view line, rec::KnrTblRec& record);

}  // namespace tzlh
