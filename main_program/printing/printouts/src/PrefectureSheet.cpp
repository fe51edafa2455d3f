// The prefecture's attachment sheet: the survey year in four places, the
// 36 counts of the line, the prefecture, and for the household and the
// member survey the totals of the groups A to E, column by column.
#include <charconv>
#include <memory>

#include "FillTable.h"
#include "Fills.h"
#include "SurveyYears.h"
#include "printing/FillHelpers.h"

namespace ostrand::printouts {
namespace {

const char* const kYearObjects[] = {"WrT01", "WrT02", "WrT03", "WrT04"};
// The order of surveys, groups and columns is the order of the count fields in the line; moving an
// element would pair its name with another field.
const char* const kSurveys[] = {"SE_", "KI_"};
const char* const kGroups[] = {"A_", "B_", "C_", "D_", "E_"};
const char* const kColumns[] = {"DENSI", "CNT", "DENSI_H"};

std::vector<FillStep> pageSteps() {
    const rec::list::TenpuKenLayout& line = rec::list::kTenpuKen;
    std::vector<FillStep> steps;
    // Runs through the counts in storage order: 0 to 5 for the single names, then 6 to 35 for 2
    // surveys of 5 groups with 3 columns. KI_C_CNT, for example, is 6 + 15 + 6 + 1 = 28.
    std::size_t count = 0;
    for (const char* name : {"CNT", "SHICHOSON", "KOKUHO", "S_DENSI", "CITY_DENSI", "KOKUHO_DENSI"})
        steps.push_back({{}, name, line.count(count++), Shown::Number});
    // The loop variables are std::string because two character pointers cannot be joined with +.
    for (const std::string survey : kSurveys)
        for (const std::string group : kGroups)
            for (const char* column : kColumns)
                steps.push_back({{}, survey + group + column, line.count(count++), Shown::Number});
    steps.push_back({{}, "FUKEN", line.prefecture, Shown::Prefecture});
    return steps;
}

// Gives a total's object name to both the fill and the path list, so the two agree: survey 1 and
// column 1 make KI_SUM_CNT.
std::string totalObject(std::size_t survey, std::size_t column) {
    return std::string(kSurveys[survey]) + "SUM_" + kColumns[column];
}

// A count field as a number; a field that holds no number counts as 0.
long long countValue(std::string_view field) {
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number has to reach the field's end: "12X" stops at the X and gives 0, as do a blank
    // field and a number too large for the type.
    return error == std::errc() && end == field.data() + field.size() ? value : 0;
}

}  // namespace

PrintFillEntry prefectureSheetFill() {
    auto steps = std::make_shared<const std::vector<FillStep>>(pageSteps());
    PrintFill fill = [steps](const PrintPage& page) {
        const std::string_view record = page.records.front();
        report_control::ReportLayer layer = page.report.layer(1);
        const SurveyYear year = thisSurveyYear();
        for (const char* name : kYearObjects) putSurveyYear(layer, name, year);
        applyFill(layer, *steps, record);
        // The totals are added up from the record's fields, not from the texts just shown, so
        // separators in those texts do not matter.
        for (std::size_t survey = 0; survey < std::size(kSurveys); ++survey) {
            for (std::size_t column = 0; column < std::size(kColumns); ++column) {
                long long total = 0;
                for (std::size_t group = 0; group < std::size(kGroups); ++group)
                    total += countValue(rec::fieldAt(
                        record, rec::list::kTenpuKen.groupCount(survey, group, column)));
                putText(layer, {}, totalObject(survey, column),
                        formatThousands(std::to_string(total)));
            }
        }
    };
    std::vector<std::string> paths;
    appendSurveyYearPaths(kYearObjects, paths);
    appendObjectPaths(*steps, paths);
    // The totals are no part of the steps, so their names are added here.
    for (std::size_t survey = 0; survey < std::size(kSurveys); ++survey)
        for (std::size_t column = 0; column < std::size(kColumns); ++column)
            paths.push_back(totalObject(survey, column));
    return {std::move(fill), std::move(paths)};
}

}  // namespace ostrand::printouts
