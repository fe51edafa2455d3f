// The survey-year texts of the forms, taken from the settings once per run.
#pragma once

#include <QString>

namespace ostrand::printouts {

// [VAL]VAL_NENDO as stored.
QString thisSurveyYear();

// The previous survey year: "30" in 2019, the first year of the era after
// the thirtieth of the one before; otherwise [VAL]VAL_NENDO less one in two
// digits. A VAL_NENDO that is no whole number raises (result 5).
QString previousSurveyYear();

}  // namespace ostrand::printouts
