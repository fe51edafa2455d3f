// The registered-form lists: 100 rows a page under a head taken from the
// page's first record, running numbers across pages, the status words;
// rows after the last record keep what clear data left them.
#include <memory>

#include "FillTable.h"
#include "Fills.h"
#include "SurveyYears.h"

namespace ostrand::printouts {
namespace {

constexpr int kRows = 100;
const char* const kYearTexts[] = {"WrT01"};

// Row 7 gives "F007" and row 100 "F100". The row must stay below 1000, because 3 - name.size() is
// unsigned and would wrap for a longer number.
std::string rowFrame(int row) {
    std::string name = std::to_string(row);
    name.insert(0, 3 - name.size(), '0');
    return "F" + name;
}

// The check status with its word; nothing for a status without one.
QString statusText(std::string_view status) {
    if (status == "0") return QStringLiteral("0 正常");
    if (status == "1") return QStringLiteral("1 エラー");
    if (status == "2") return QStringLiteral("2 警告");
    // An empty text is still put into A04, so a status without a word overwrites what the object
    // held.
    return {};
}

std::vector<FillStep> headSteps(const rec::list::EntryAllLayout& layout) {
    return {{{}, "FUKEN_NO", layout.prefectureNo, Shown::AsStored},
            {{}, "FUKEN_NAME", layout.prefectureName, Shown::Name},
            {{}, "HOKEN_NO", layout.insurerNo, Shown::AsStored},
            {{}, "HOKEN_NAME", layout.insurerName, Shown::Name}};
}

// The steps carry their frame's name, so each row needs its own pair; index 0 holds the steps of
// F001. A01 and A04 are missing here because the fill computes them instead of copying a field.
std::vector<std::vector<FillStep>> rowSteps(const rec::list::EntryAllLayout& layout) {
    std::vector<std::vector<FillStep>> rows;
    for (int row = 1; row <= kRows; ++row) {
        const std::string frame = rowFrame(row);
        rows.push_back({{frame, "A02", layout.numberingNo, Shown::AsStored},
                        {frame, "A03", layout.extractionNo, Shown::AsStored}});
    }
    return rows;
}

struct Tables {
    rec::list::EntryAllLayout layout;
    std::vector<FillStep> head;
    std::vector<std::vector<FillStep>> rows;
};

}  // namespace

PrintFillEntry entryListFill(FormKind formKind) {
    // The result is dereferenced at once, so formKind must be one that entryAllLayout has a layout
    // for.
    const rec::list::EntryAllLayout& layout =
        *rec::list::entryAllLayout(static_cast<int>(formKind));
    auto tables =
        std::make_shared<const Tables>(Tables{layout, headSteps(layout), rowSteps(layout)});
    // std::function copies its captures along with itself; through the shared pointer, the copies
    // see the year that page 1 stored.
    auto year = std::make_shared<SurveyYear>();
    PrintFill fill = [tables, year](const PrintPage& page) {
        // Read once a run, so that its pages agree on the year even if the setting changes
        // meanwhile. Page 1 must therefore be filled first.
        if (page.pageNumber == 1) *year = thisSurveyYear();
        report_control::ReportLayer layer = page.report.layer(1);
        putSurveyYear(layer, kYearTexts[0], *year);
        // The page needs at least one record, since the head is read from the first.
        applyFill(layer, tables->head, page.records.front());
        putText(layer, {}, "N_NUM", QString::number(page.pageNumber));
        putText(layer, {}, "T_NUM", QString::number(page.pageCount));
        // On page 3 first is 200, so the rows are numbered from 201.
        const int64_t first = (page.pageNumber - 1) * kRows;
        // A page may hold at most kRows records, as r also indexes tables->rows. With 250 records,
        // page 3 fills F001 to F050 and does not touch the frames after them.
        for (std::size_t r = 0; r < page.records.size(); ++r) {
            const std::string_view record = page.records[r];
            const std::string frame = rowFrame(static_cast<int>(r) + 1);
            putText(layer, frame, "A01", QString::number(first + static_cast<int64_t>(r) + 1));
            applyFill(layer, tables->rows[r], record);
            putText(layer, frame, "A04",
                    statusText(rec::fieldAt(record, tables->layout.checkStatus)));
        }
    };
    // The paths must name the same objects as the fill above. Those put outside the tables are
    // listed by hand, so an object added there needs its path here too.
    std::vector<std::string> paths;
    appendSurveyYearPaths(kYearTexts, paths);
    appendObjectPaths(tables->head, paths);
    paths.insert(paths.end(), {"N_NUM", "T_NUM"});
    for (int row = 1; row <= kRows; ++row) {
        const std::string frame = rowFrame(row) + "/";
        paths.insert(paths.end(), {frame + "A01", frame + "A02", frame + "A03", frame + "A04"});
    }
    return {std::move(fill), std::move(paths)};
}

}  // namespace ostrand::printouts
