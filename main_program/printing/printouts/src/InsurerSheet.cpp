// The insurer's attachment sheet of the household or the member form: the
// survey year twice, the group, the two counts, the prefecture and the
// insurer. Both forms fill the same objects from the same line.
#include <memory>

#include "FillTable.h"
#include "Fills.h"
#include "SurveyYears.h"

namespace ostrand::printouts {
namespace {

const char* const kYearTexts[] = {"WrT1", "WrT2"};

}  // namespace

PrintFillEntry insurerSheetFill() {
    const rec::list::TenpuLayout& line = rec::list::kTenpu;
    auto steps = std::make_shared<const std::vector<FillStep>>(
        std::vector<FillStep>{{{}, "GUNBETU", line.group, Shown::Number},
                              {{}, "SETAI_CNT", line.currentCount, Shown::Number},
                              {{}, "DENSI_B", line.surveyedCount, Shown::Number},
                              {{}, "FUKEN", line.prefecture, Shown::Prefecture},
                              {{}, "HOKENSYA_NO", line.insurerNo, Shown::AsStored},
                              {{}, "HOKENSYA_NAME", line.insurerName, Shown::Name}});
    PrintFill fill = [steps](const PrintPage& page) {
        report_control::ReportLayer layer = page.report.layer(1);
        const SurveyYear year = thisSurveyYear();
        for (const char* name : kYearTexts) putSurveyYear(layer, name, year);
        applyFill(layer, *steps, page.records.front());
    };
    std::vector<std::string> paths;
    appendSurveyYearPaths(kYearTexts, paths);
    appendObjectPaths(*steps, paths);
    return {std::move(fill), std::move(paths)};
}

}  // namespace ostrand::printouts
