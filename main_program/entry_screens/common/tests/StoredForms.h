// The stores the round tools on the entry forms read and hold: the
// installation's sample household, the store of the form being entered
// and its last line, a field of a stored line.
#pragma once

#include <QString>
#include <string>

#include "SurveyRecords.h"

namespace ostrand::test {

// The first household of the installation's clean samples (beside the BIN
// folder): a form that may be stored as it stands.
std::string sampleHousehold(const QString& binFolder);

// The store of the form kind being entered, as the file system names it.
std::string currentStore();

// The last line of the current store; "" when it holds none.
std::string lastStoredLine();

// The text of `field` in `line`, without its padding; "" where the line is
// too short.
QString fieldText(const std::string& line, rec::Field field);

}  // namespace ostrand::test
