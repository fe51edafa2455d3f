// The member form: five survey-year texts, the main part, the member's
// frame and the frames of all twelve household entries, whatever the
// household count says.
#include <memory>

#include "FillTable.h"
#include "Fills.h"
#include "SurveyYears.h"

namespace ostrand::printouts {
namespace {

namespace mb = rec::member;
using rec::inLine;

const char* const kYearTexts[] = {"WrT01", "WrT02", "WrT03", "WrT04", "WrT05"};

// Steps for one record: the items in record order, then the member's frame, then the entries'
// frames. The table is the same for every record, so it is built once and shared by all pages.
std::vector<FillStep> pageSteps() {
    std::vector<FillStep> steps;
    for (std::size_t i = 0; i < mb::kRecordItems.size(); ++i) {
        const rec::Item& item = mb::kRecordItems[i];
        // K01 to K04 are numbers that keep their leading zeros.
        steps.push_back({{},
                         std::string(item.name()),
                         inLine(item.field),
                         i < 4 ? Shown::AsStored : Shown::Number});
    }
    // Five steps for one person's frame. The last two arguments list the digits that have a mark:
    // relationship 2 with the set "1234" shows K51_C2, while a digit outside the set shows no
    // mark.
    const auto person = [&](const std::string& frame, rec::Field relationship, rec::Field sex,
                            rec::Field birthField, const char* relationships, const char* eras) {
        // Era, year and month are parts of one birth field.
        const rec::BirthParts birth = rec::birthParts(inLine(birthField));
        steps.push_back({frame, "K51_C", inLine(relationship), Shown::Mark, relationships});
        steps.push_back({frame, "K52_C", inLine(sex), Shown::Mark, "12"});
        steps.push_back({frame, "K53_C", birth.era, Shown::Mark, eras});
        steps.push_back({frame, "YY", birth.year, Shown::AsStored});
        steps.push_back({frame, "MM", birth.month, Shown::AsStored});
    };
    // The member's own frame has other sets than the entries: its one relationship mark is 0, and
    // eras 1 to 5 have marks where the entries have only 3 to 5.
    person("K_F00", mb::kK51Member, mb::kK52Member, mb::kK53Member, "0", "12345");
    steps.push_back({"K_F00", "K54_C", inLine(mb::kK54), Shown::Mark, "12"});
    // Entries count from 1, since K_F00 is the member's frame; entry 1 goes to K_F01.
    for (int k = 1; k <= mb::kEntries; ++k)
        person("K_F" + twoDigits(k).toStdString(), mb::entryRelationship(k), mb::entrySex(k),
               mb::entryBirth(k), "1234", "345");
    return steps;
}

}  // namespace

PrintFillEntry memberFormFill() {
    auto steps = std::make_shared<const std::vector<FillStep>>(pageSteps());
    auto year = std::make_shared<SurveyYear>();
    PrintFill fill = [steps, year](const PrintPage& page) {
        // Read on page 1 and kept for the run's following pages, so page 1 has to be filled first.
        if (page.pageNumber == 1) *year = thisSurveyYear();
        report_control::ReportLayer layer = page.report.layer(1);
        for (const char* name : kYearTexts) putSurveyYear(layer, name, *year);
        applyFill(layer, *steps, page.records.front());
    };
    std::vector<std::string> paths;
    appendSurveyYearPaths(kYearTexts, paths);
    appendObjectPaths(*steps, paths);
    return {std::move(fill), std::move(paths)};
}

}  // namespace ostrand::printouts
