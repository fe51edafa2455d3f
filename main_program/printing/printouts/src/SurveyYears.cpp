#include "SurveyYears.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "FillTable.h"
#include "ostrand/ProgramState.h"
#include "printing/FillHelpers.h"

namespace ostrand::printouts {

QString thisSurveyYear() { return fieldText(state().Settings["VAL_NENDO"]); }

QString previousSurveyYear() {
    const ProgramState& s = state();
    if (s.Settings["VAL_YEAR"] == "2019") return QStringLiteral("30");
    std::string_view year = s.Settings["VAL_NENDO"];
    while (!year.empty() && year.front() == ' ') year.remove_prefix(1);
    while (!year.empty() && year.back() == ' ') year.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), value);
    if (year.empty() || error != std::errc() || end != year.data() + year.size())
        throw std::runtime_error("survey year is no whole number");
    return twoDigits(value - 1);
}

}  // namespace ostrand::printouts
