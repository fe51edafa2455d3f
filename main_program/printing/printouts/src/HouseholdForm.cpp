// The household form: header, household items with their marks, the nine
// premium rows, the head's frame and twelve person frames (each with the
// marks of its own set) and the six person totals, summed exactly.
#include <array>
#include <memory>

#include "FillTable.h"
#include "Fills.h"
#include "SurveyYears.h"
#include "ostrand/TextUtil.h"
#include "printing/FillHelpers.h"

namespace ostrand::printouts {
namespace {

namespace hh = rec::household;
using rec::inLine;

const char* const kThisYearTexts[] = {"WrT01", "WrT05", "WrT06", "WrT07", "WrT08"};
const char* const kPreviousYearTexts[] = {"WrT02", "WrT03", "WrT04", "WrT09"};

struct Amount {
    const char* name;
    rec::Field field;
};
// The person amounts, each with its total in D_FT.
constexpr std::array<Amount, 6> kAmounts{{{"D08-0", hh::kD08},
                                          {"D12-0", hh::kD12},
                                          {"D13-0", hh::kD13},
                                          {"D15-0", hh::kD15},
                                          {"D16-0", hh::kD16},
                                          {"D17-0", hh::kD17}}};

// Person 0, the head, has frame D_F00; person 12 has D_F12.
std::string personFrame(int person) { return "D_F" + twoDigits(person).toStdString(); }

// Lists the objects that take one field of the record as it is or reformatted; the totals need
// several fields and are put by the fill itself. Fields from hh pass through inLine before they
// are used on the list line, while those from lst are used directly.
std::vector<FillStep> pageSteps() {
    namespace lst = rec::list;
    std::vector<FillStep> steps = {
        {"HED_F", "FUKEN_NAME", lst::kHousehold.prefectureName, Shown::Name},
        {"HED_F", "HOKENSYA_NAME", lst::kHousehold.insurerName, Shown::Name},
    };
    const auto a = [&](const char* name, rec::Field field, Shown shown, std::string digits = {}) {
        steps.push_back({"A_F", name, field, shown, std::move(digits)});
    };
    a("A01", inLine(hh::kA01), Shown::AsStored);
    a("A02", inLine(hh::kA02), Shown::AsStored);
    a("A03", inLine(hh::kA03), Shown::AsStored);
    a("A04", inLine(hh::kA04), Shown::AsStored);
    a("A05", inLine(hh::kA05), Shown::AsStored);
    // The digits name the mark objects of the set, here A06_C1 and A06_C2; a blank or any other
    // value leaves both hidden.
    a("A06_C", inLine(hh::kA06), Shown::Mark, "12");
    a("A07_C", inLine(hh::kA07), Shown::Mark, "12");
    a("A08", inLine(hh::kA08), Shown::AsStored);
    a("A09", inLine(hh::kA09), Shown::AsStored);
    a("A11", inLine(hh::kA11), Shown::AsStored);
    for (const auto& [name, field] : {std::pair{"A13", hh::kA13},
                                      {"A14", hh::kA14},
                                      {"A18", hh::kA18},
                                      {"A19", hh::kA19},
                                      {"A15", hh::kA15},
                                      {"A16", hh::kA16}})
        a(name, inLine(field), Shown::Number);
    a("A22", lst::printHeader::kA22, Shown::AsStored);
    a("A23", lst::printHeader::kA23, Shown::Number);
    a("A20_C", inLine(hh::kA20), Shown::Mark, "123");
    a("A21", inLine(hh::kA21), Shown::Number);

    for (const hh::PremiumRow& row : hh::kPremiumRows) {
        // The frame number goes up in twos: rows 1, 2 and 3 of a section lie in the frames ending
        // in 0, 2 and 4.
        const std::string frame =
            std::string(1, row.section) + "_F" + std::to_string(2 * (row.row - 1));
        for (int k = 1; k <= row.items; ++k) {
            // Items count from 1 within the row, but the object carries the number that itemNumber
            // gives, in two digits after the section letter.
            const std::string name =
                std::string(1, row.section) + twoDigits(row.itemNumber(k)).toStdString();
            steps.push_back({frame, name, inLine(row.item(k)), Shown::Number});
        }
    }

    for (int p = 0; p < hh::kPersons; ++p) {
        // The head's frame has other mark sets than the rest. showMark asks for the object of
        // every digit listed, so a set must name just the marks that its frame holds.
        const bool head = p == 0;
        const std::string frame = personFrame(p);
        const auto field = [p](rec::Field f) { return inLine(hh::personField(p, f)); };
        // The birth field is split into fields, not values, so the table can be built before there
        // is a record.
        const rec::BirthParts birth = rec::birthParts(field(hh::kD05));
        steps.push_back({frame, "D02_C", field(hh::kD02), Shown::Mark, head ? "1234" : "123"});
        steps.push_back({frame, "D03_C", field(hh::kD03), Shown::Mark, head ? "0" : "1234"});
        steps.push_back({frame, "D04_C", field(hh::kD04), Shown::Mark, "12"});
        steps.push_back({frame, "D05_C", birth.era, Shown::Mark, head ? "12345" : "345"});
        steps.push_back({frame, "YY", birth.year, Shown::AsStored});
        steps.push_back({frame, "MM", birth.month, Shown::AsStored});
        steps.push_back({frame, "D06-0", field(hh::kD06), Shown::AsStored});
        steps.push_back({frame, "D07-0", field(hh::kD07), Shown::AsStored});
        for (const Amount& amount : kAmounts)
            steps.push_back({frame, amount.name, field(amount.field), Shown::Number});
    }
    return steps;
}

// A sum in ten-thousandths as a decimal text "#,##0" can read.
std::string decimalText(int64_t units) {
    // 12345 units give "1.2345" and -5000 give "-0.5000"; the sign is added apart because the
    // whole part 0 would lose it.
    const int64_t magnitude = units < 0 ? -units : units;
    std::string fraction = std::to_string(magnitude % 10000);
    // The zeros keep the place value: 10050 leaves the remainder 50, which must read "1.0050" and
    // not "1.50".
    fraction.insert(0, 4 - fraction.size(), '0');
    return (units < 0 ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction;
}

struct RunValues {
    SurveyYear thisYear, previousYear;
};

}  // namespace

PrintFillEntry householdFormFill() {
    // The table is built once, when the fill is made, and shared by the copies of the fill; run is
    // shared so that later pages see what page 1 stored.
    auto steps = std::make_shared<const std::vector<FillStep>>(pageSteps());
    auto run = std::make_shared<RunValues>();
    PrintFill fill = [steps, run](const PrintPage& page) {
        // Both years are taken on page 1 and kept for the run, so page 1 has to be filled before
        // the others.
        if (page.pageNumber == 1) *run = {thisSurveyYear(), previousSurveyYear()};
        report_control::ReportLayer layer = page.report.layer(1);
        for (const char* name : kThisYearTexts) putSurveyYear(layer, name, run->thisYear);
        for (const char* name : kPreviousYearTexts) putSurveyYear(layer, name, run->previousYear);
        // A form is one page from one record; further records of the page would be ignored.
        const std::string_view record = page.records.front();
        applyFill(layer, *steps, record);

        // The total adds the exact stored amounts and is rounded once at the end. Three persons
        // with 0.4 each show 0, yet their total is 12000 units, "1.2000", shown as 1; adding the
        // rounded amounts would give 0.
        for (const Amount& amount : kAmounts) {
            int64_t total = 0;
            for (int p = 0; p < hh::kPersons; ++p) {
                const std::string_view value =
                    rec::fieldAt(record, inLine(hh::personField(p, amount.field)));
                // A field that holds no number adds nothing, so a form with no amounts shows the
                // total 0.
                if (const std::optional<int64_t> units = parseLenientNumber(value)) total += *units;
            }
            putText(layer, "D_FT", amount.name, formatThousands(decimalText(total)));
        }
    };
    std::vector<std::string> paths;
    appendSurveyYearPaths(kThisYearTexts, paths);
    appendSurveyYearPaths(kPreviousYearTexts, paths);
    appendObjectPaths(*steps, paths);
    // The totals are not in the steps, so appendObjectPaths cannot supply their paths.
    for (const Amount& amount : kAmounts) paths.push_back(std::string("D_FT/") + amount.name);
    return {std::move(fill), std::move(paths)};
}

}  // namespace ostrand::printouts
