// The insurer form: the two survey-year texts, the insurer's numbers, the
// 51 counts and four amounts in storage order, and the two names.
#include <memory>

#include "FillTable.h"
#include "Fills.h"
#include "SurveyYears.h"

namespace ostrand::printouts {
namespace {

// Builds the table that applyFill works through on each page: one step per item of kItems in
// record order, then the two names. The index picks the format, so the three numbers have to stay
// the first items.
std::vector<FillStep> pageSteps() {
    std::vector<FillStep> steps;
    for (std::size_t i = 0; i < rec::insurer::kItems.size(); ++i) {
        const rec::Item& item = rec::insurer::kItems[i];
        // H01 to H03, the insurer's numbers, keep their leading zeros.
        steps.push_back({{},
                         std::string(item.name()),
                         rec::inLine(item.field),
                         i < 3 ? Shown::AsStored : Shown::Number});
    }
    steps.push_back({{}, "FUKEN_NAME", rec::list::kInsurer.prefectureName, Shown::Name});
    steps.push_back({{}, "HOKENSYA_NAME", rec::list::kInsurer.insurerName, Shown::Name});
    return steps;
}

const char* const kThisYearTexts[] = {"WrT01"};
const char* const kPreviousYearTexts[] = {"WrT02"};

// Both years are read when page 1 is filled and kept for the later pages, so one run prints one
// pair of years.
struct RunValues {
    SurveyYear thisYear, previousYear;
};

}  // namespace

PrintFillEntry insurerFormFill() {
    auto steps = std::make_shared<const std::vector<FillStep>>(pageSteps());
    auto run = std::make_shared<RunValues>();
    // The lambda's call operator is const, so the years sit behind the shared pointer, where page
    // 1 can overwrite those of an earlier run.
    PrintFill fill = [steps, run](const PrintPage& page) {
        if (page.pageNumber == 1) *run = {thisSurveyYear(), previousSurveyYear()};
        report_control::ReportLayer layer = page.report.layer(1);
        for (const char* name : kThisYearTexts) putSurveyYear(layer, name, run->thisYear);
        for (const char* name : kPreviousYearTexts) putSurveyYear(layer, name, run->previousYear);
        applyFill(layer, *steps, page.records.front());
    };
    // The paths come from the same two year tables and the same steps that the fill writes from.
    std::vector<std::string> paths;
    appendSurveyYearPaths(kThisYearTexts, paths);
    appendSurveyYearPaths(kPreviousYearTexts, paths);
    appendObjectPaths(*steps, paths);
    return {std::move(fill), std::move(paths)};
}

}  // namespace ostrand::printouts
