/*
 * Turns search hits into grid rows and grid rows back into hit positions. design() has to come
 * first, because fill() and displayOrder() find their columns in the design it stores. fill() puts
 * hit i on row i + 1 and writes i into the SEQ column, so displayOrder() can tell which hit a row
 * shows after any sort. Texts come in code page 932 and are converted on their way into the grid.
 */
#include "lists/HitList.h"

#include <QLabel>
#include <map>

#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/HitRules.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"

namespace ostrand::lists {

HitList::HitList(grid::GridControl& grid, QLabel& legend, QLabel& count, QObject* parent)
    : QObject(parent), grid_(grid), legend_(legend), count_(count) {}

void HitList::design(HitListDesign design) {
    design_ = std::move(design);
    const int cols = static_cast<int>(design_.columns.size());
    grid_.setMaxCols(cols);
    grid_.setMaxRows(design_.minimumRows);
    for (int c = 1; c <= cols; ++c) {
        // The grid counts columns from 1 and the design from 0; row 0 holds the headers.
        const HitColumn& column = design_.columns[static_cast<std::size_t>(c - 1)];
        grid_.setText(c, 0, column.header);
        if (column.widthTwips > 0) grid_.setColumnWidth(c, ui::px(column.widthTwips));
    }
    clear();
}

void HitList::clear() {
    grid_.setReDraw(false);
    // The row count goes back first, so a list grown by many hits is at its minimum before the
    // cells are emptied and recoloured.
    grid_.setMaxRows(design_.minimumRows);
    grid_.clearRange(grid_.allCells());
    grid_.setBackColor(grid_.allCells(), ui::bgr::White);
    grid_.setForeColor(grid_.allCells(), hits::kBlack);
    grid_.setReDraw(true);
    count_.clear();
    legend_.hide();
}

// Gives the grid column, counted from 1, of the first design column with this field, and 0 when
// the design has none; callers test for 0 before using it.
int HitList::columnOf(HitField field) const {
    for (std::size_t i = 0; i < design_.columns.size(); ++i)
        if (design_.columns[i].field == field) return static_cast<int>(i) + 1;
    return 0;
}

// A failed lookup or an empty name falls back to the status itself, so an unlisted code still
// shows as its own text.
QString HitList::statusName(const std::string& status) {
    std::string name, failed;
    int32_t rtn = 0;
    if (tz_GetCodeName(kCodeTableName, "err_kbn", status, 1, name, failed, rtn) && !name.empty())
        return ui::fromCp932(name);
    return ui::fromCp932(status);
}

void HitList::fill(std::span<const rec::CyosaSearchRec> hits, std::span<const HitOrigin> origins) {
    const int cols = grid_.maxCols();
    const int statusCol = columnOf(HitField::Status);
    // Keeps the names found during this fill, so each distinct status is looked up once, however
    // many rows carry it.
    std::map<std::string, QString> statusNames;
    bool anyMismatch = false;
    bool anyBadExtraction = false;

    grid_.setReDraw(false);
    // Rows past the hits are not emptied here, nor are old row colours reset, so a refill relies
    // on clear() having run before.
    grid_.setMaxRows(hits::listRows(static_cast<int>(hits.size()), design_.minimumRows));
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const rec::CyosaSearchRec& hit = hits[i];
        const int row = static_cast<int>(i) + 1;
        const std::string status = hits::hitText(hit.checkStatus);
        bool badExtraction = false;
        for (int c = 1; c <= cols; ++c) {
            QString text;
            switch (design_.columns[static_cast<std::size_t>(c - 1)].field) {
                case HitField::InsurerNo:
                    // Origins run parallel to the hits; a hit without one leaves its insurer cells
                    // empty.
                    if (i < origins.size()) text = ui::fromCp932(origins[i].insurerNo);
                    break;
                case HitField::InsurerName:
                    if (i < origins.size()) text = ui::fromCp932(origins[i].insurerName);
                    break;
                case HitField::NumberingNo:
                    text = ui::fromCp932(hits::hitText(hit.numberingNo));
                    break;
                case HitField::ExtractionNo:
                    // With width 0 the cell stays empty and the number is not judged, so the row
                    // cannot be marked for it.
                    if (design_.extractionWidth > 0) {
                        const std::string listed =
                            hits::extractionText(hit, design_.extractionWidth);
                        badExtraction = hits::extractionInvalid(listed, design_.extractionWidth);
                        text = ui::fromCp932(listed);
                    }
                    break;
                case HitField::Status: {
                    auto known = statusNames.find(status);
                    if (known == statusNames.end())
                        known = statusNames.emplace(status, statusName(status)).first;
                    text = known->second;
                    break;
                }
                case HitField::Updated:
                    text = ui::fromCp932(hits::hitText(hit.updated));
                    break;
                case HitField::Seq:
                    // The position counts from 0 and the row from 1: the hit on row 1 carries SEQ
                    // 0.
                    text = QString::number(i);
                    break;
            }
            grid_.setText(c, row, text);
        }
        if (statusCol > 0)
            grid_.setForeColor({statusCol, row, statusCol, row}, hits::statusColor(status));
        const hits::RowMark mark = hits::rowMark(hit.mismatch, badExtraction);
        anyMismatch = anyMismatch || mark == hits::RowMark::Mismatch;
        anyBadExtraction = anyBadExtraction || mark == hits::RowMark::BadExtraction;
        // Painted after the status cell, so the colour of a marked row also replaces the status
        // colour.
        if (const auto color = hits::rowColor(mark))
            grid_.setForeColor({1, row, cols, row}, *color);
    }
    for (int c = 1; c <= cols; ++c)
        grid_.setHAlign({c, 1, c, grid_.maxRows()},
                        design_.columns[static_cast<std::size_t>(c - 1)].align);
    grid_.setStaticCell(grid_.allCells());

    const hits::Legend legend = hits::legendAfter(
        anyMismatch, anyBadExtraction, design_.mismatchCaption, design_.badExtractionCaption);
    legend_.setText(ui::fromCp932(legend.caption));
    ui::setTextColor(&legend_, ui::fromBgr(legend.color));
    legend_.setVisible(legend.visible);
    grid_.setReDraw(true);
    count_.setText(ui::fromCp932(hits::countText(grid_.lastDataRow())));
}

// Every column becomes a key, so a column decides only between rows that tie in all columns to its
// left. The range ends at the last data row, which keeps the blank filler rows below the hits.
void HitList::sortByAllColumns() {
    const int last = grid_.lastDataRow();
    if (last < 1) return;
    QList<grid::SortKey> keys;
    for (int c = 1; c <= grid_.maxCols(); ++c) keys.append(grid::SortKey{c});
    // The drawing state is put back as found, because a caller may have switched drawing off for
    // more work after the sort.
    const bool drawing = grid_.reDraw();
    grid_.setReDraw(false);
    grid_.sortRows({1, 1, grid_.maxCols(), last}, keys);
    grid_.setReDraw(drawing);
}

// Meant to run once per list: each further call would connect both handlers again.
void HitList::allowHeaderSorts() {
    grid_.setTextTipsEnabled(true);
    grid_.setUserSortEnabled(true);
    connect(&grid_, &grid::GridControl::textTipRequested, this,
            [this](int col, int row, grid::TextTip* tip) {
                tip->multiLine = 2;
                // Starts from no tip, so data cells and blank headers show none.
                tip->show = false;
                tip->text.clear();
                if (row != 0 || col < 1) return;
                const auto header = hits::headerTip(ui::toCp932(grid_.text(col, 0)).value_or(""));
                if (!header) return;
                tip->text = ui::fromCp932(*header);
                tip->show = true;
            });
    connect(&grid_, &grid::GridControl::beforeUserSort, this, [this](int col, bool* cancel) {
        // The test that withholds the tip also cancels the sort; a header that cannot be converted
        // counts as blank.
        if (col >= 1 && !hits::headerTip(ui::toCp932(grid_.text(col, 0)).value_or("")))
            *cancel = true;
    });
}

// Reads the SEQ texts from the top: rows showing hits 2, 0 and 1 give 2, 0, 1. The positions
// belong to the hits of the last fill(), so the caller must still hold that table. Without a SEQ
// column the result is empty.
std::vector<int> HitList::displayOrder() const {
    const int seqCol = columnOf(HitField::Seq);
    std::vector<int> order;
    if (seqCol == 0) return order;
    const int last = grid_.lastDataRow();
    order.reserve(static_cast<std::size_t>(std::max(last, 0)));
    for (int row = 1; row <= last; ++row) order.push_back(grid_.text(seqCol, row).toInt());
    return order;
}

int HitList::dataRows() const { return grid_.lastDataRow(); }

void HitList::showFirstCell() {
    grid_.setActiveCell(1, 1);
    grid_.scrollToCell(1, 1);
}

}  // namespace ostrand::lists
