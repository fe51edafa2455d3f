/*
 * Works out this and the previous survey year from the program state and writes them into a report
 * layer. A form's fill asks for a year first, then hands it to putSurveyYear for each of its year
 * objects, and the form lists the same objects through appendSurveyYearPaths. Writing and listing
 * derive the era object's name in one place, so they agree.
 */
#include "SurveyYears.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "FillTable.h"
#include "ostrand/EraDates.h"
#include "ostrand/ProgramState.h"
#include "ostrand/TextUtil.h"
#include "printing/FillHelpers.h"

namespace ostrand::printouts {
namespace {

// WrT01 gives NENGO01 and WrT1 gives NENGO1. A name without a digit makes substr throw.
std::string eraObjectOf(const std::string& yearObject) {
    return "NENGO" + yearObject.substr(yearObject.find_first_of("0123456789"));
}

}  // namespace

SurveyYear thisSurveyYear() {
    const ProgramState& s = state();
    return {trimmedName(s.ShownEraName), fieldText(s.Settings["VAL_NENDO"])};
}

SurveyYear previousSurveyYear() {
    const ProgramState& s = state();
    const QString era = trimmedName(eraNameOfYear(valInt(s.Settings["VAL_YEAR"]) - 1));
    // Returns before the number is parsed, so in 2019 VAL_NENDO may hold any text.
    if (s.Settings["VAL_YEAR"] == "2019") return {era, QStringLiteral("30")};
    std::string_view year = s.Settings["VAL_NENDO"];
    while (!year.empty() && year.front() == ' ') year.remove_prefix(1);
    while (!year.empty() && year.back() == ' ') year.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(year.data(), year.data() + year.size(), value);
    // The number has to fill the trimmed text: "0X" stops at the X and raises.
    if (year.empty() || error != std::errc() || end != year.data() + year.size())
        throw std::runtime_error("survey year is no whole number");
    return {era, twoDigits(value - 1)};
}

void putSurveyYear(report_control::ReportLayer& layer, const std::string& yearObject,
                   const SurveyYear& year) {
    putText(layer, {}, yearObject, year.year);
    const std::string eraObject = eraObjectOf(yearObject);
    report_layout::LayoutObject* found = nullptr;
    if (layer.objects().find(nullptr, QString::fromLatin1(eraObject).toStdU16String(), found) ==
        report_layout::status::kOk)
        putText(layer, {}, eraObject, year.era);
}

void appendSurveyYearPaths(std::span<const char* const> yearObjects,
                           std::vector<std::string>& paths) {
    for (const char* name : yearObjects) {
        paths.emplace_back(name);
        paths.push_back(eraObjectOf(name));
    }
}

}  // namespace ostrand::printouts
