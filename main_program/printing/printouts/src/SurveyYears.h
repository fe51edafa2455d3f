// The survey-year texts of the forms and their eras, taken from the
// settings once per run.
#pragma once

#include <QString>
#include <span>
#include <string>
#include <vector>

#include "report_control/ReportControl.h"

namespace ostrand::printouts {

// A survey year as the forms print it: the era name, the year within it.
struct SurveyYear {
    QString era, year;
};

// [VAL]VAL_NENDO as stored, in the era the screens' titles show
// (ShownEraName, from the calendar).
SurveyYear thisSurveyYear();

// The previous survey year: "30" in 2019, the first year of the era after
// the thirtieth of the one before; otherwise [VAL]VAL_NENDO less one in two
// digits. Its era is the calendar's for the western year before
// [VAL]VAL_YEAR. A VAL_NENDO that is no whole number raises (result 5).
SurveyYear previousSurveyYear();

// Puts the year into a year object ("WrT01") and the era into the era
// object of the same number ("NENGO01") where the layout has one: a layout
// that prints the era as a fixed label has none.
void putSurveyYear(report_control::ReportLayer& layer, const std::string& yearObject,
                   const SurveyYear& year);

// The year objects and their era objects, as a fill's object paths.
void appendSurveyYearPaths(std::span<const char* const> yearObjects,
                           std::vector<std::string>& paths);

}  // namespace ostrand::printouts
