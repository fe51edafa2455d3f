/*
 * Paints the entry cells that check messages refer to and counts the painted cells. A message
 * carries item codes; each code is looked up in the item-number grids, and a match at some grid
 * index, column and row is applied to the entry and count grids at the same place. The first cells
 * worth moving to are left in the shared ErrJumpTarget. The count is read back from the cell
 * colours alone, so it is meaningful only after a marking has run.
 */
#include "ui/ErrorCells.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "grid/GridControl.h"
#include "ostrand/FormKind.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ui/QtText.h"

namespace ostrand::ui {
namespace {

// Positions in ErrJumpTarget. Cell rows start at 1, so a 0 in ErrorRow or RelatedRow means that no
// cell is recorded yet.
enum Jump { ErrorGrid, ErrorCol, ErrorRow, RelatedGrid, RelatedCol, RelatedRow };

// A block of input cells whose colour a reset restores. A bound of 0 or
// less counts back from the grid's last column or row (0 the last itself).
struct ResetBlock {
    FormKind formKind;
    int grid;
    int col, row, col2, row2;
    grid::Bgr color;
};
constexpr grid::Bgr kWhite = grid::colors::White;
// Insurer grid 1 leaves out column 3, row 15, which therefore keeps its colour. In the last
// Insurer line both column bounds are 0, so it covers just the last column, from row 1 down. The
// two Member lines spare the last column below row 1.
constexpr ResetBlock kResetBlocks[] = {
    {FormKind::Household, 5, 2, 1, 2, -1, grid::colors::ButtonFace},
    {FormKind::Household, 5, 3, 1, 0, -1, kWhite},
    {FormKind::Insurer, 1, 1, 1, 1, 0, kWhite},
    {FormKind::Insurer, 1, 2, 1, 2, 16, kWhite},
    {FormKind::Insurer, 1, 3, 1, 3, 14, kWhite},
    {FormKind::Insurer, 1, 3, 16, 3, 16, kWhite},
    {FormKind::Insurer, 2, 1, 1, 3, 0, kWhite},
    {FormKind::Insurer, 2, 0, 1, 0, 0, kWhite},
    {FormKind::Member, 5, 3, 1, 0, 1, kWhite},
    {FormKind::Member, 5, 3, 2, -1, 0, kWhite},
};

// Restores the input cells of grid `index` for the form kind: the blocks
// listed for it, or every cell white; cells outside the blocks keep their
// colour.
void resetColours(grid::GridControl& g, int index, std::optional<FormKind> formKind) {
    // With 20 rows, a bound of 16 stays 16, 0 gives 20 and -1 gives 19.
    const auto bound = [](int value, int last) { return value > 0 ? value : last + value; };
    bool listed = false;
    for (const ResetBlock& b : kResetBlocks) {
        // Without a form kind the comparison differs for every block, so nothing is listed and the
        // whole grid turns white.
        if (b.formKind != formKind || b.grid != index) continue;
        listed = true;
        const grid::CellRange r{bound(b.col, g.maxCols()), bound(b.row, g.maxRows()),
                                bound(b.col2, g.maxCols()), bound(b.row2, g.maxRows())};
        // A grid too small for a block yields a reversed range, which is skipped. The block still
        // counts as listed, so the grid is not whitened as a whole.
        if (r.col <= r.col2 && r.row <= r.row2) g.setBackColor(r, b.color);
    }
    if (!listed) g.setBackColor(g.allCells(), kWhite);
}

std::string slotText(const char* bytes, std::size_t width) {
    return trimBlanks(beforeNul(bytes, width));
}

// The character at a 1-based position of a flag field; 0 when there is none.
char flagAt(const std::string& field, int32_t position) {
    // The lower bound is tested first, so the cast never sees a negative position. A position
    // outside the field gives 0, which callers comparing with '1' take as not set.
    return position >= 1 && static_cast<std::size_t>(position) <= field.size()
               ? field[static_cast<std::size_t>(position - 1)]
               : '\0';
}

// The item codes of a message row; a count beyond the slots is clamped to
// them or a run-time error.
std::vector<QString> itemCodes(const ErrMsgRec& rec, bool clamped = false) {
    int32_t n = rec.head.itemCodeCount;
    if (clamped) n = std::clamp<int32_t>(n, 0, kErrMsgItemSlots);
    // Can fire only for an unclamped count: clamping turns -1 into 0 and anything above
    // kErrMsgItemSlots into that number.
    if (n < 0 || n > kErrMsgItemSlots) throw RuntimeError(rterr::SubscriptOutOfRange);
    std::vector<QString> codes;
    for (int32_t j = 0; j < n; ++j)
        codes.push_back(fromCp932(slotText(rec.itemCodes[j], kErrMsgItemCodeSize)));
    return codes;
}

// Calls `hit` for every cell whose item-number cell holds the code; false
// when there is none.
bool forEachCell(const ErrorGrids& grids, const QString& code,
                 const std::function<void(int, int, int)>& hit) {
    bool found = false;
    for (std::size_t i = 0; i < grids.items.size(); ++i) {
        const grid::GridControl& items = *grids.items[i];
        // The search does not stop at the first match: a code standing in three cells calls `hit`
        // three times, by grid, then row, then column.
        for (int r = 1; r <= items.maxRows(); ++r)
            for (int c = 1; c <= items.maxCols(); ++c)
                if (items.text(c, r) == code) {
                    hit(static_cast<int>(i), c, r);
                    found = true;
                }
    }
    return found;
}

void redrawAll(const ErrorGrids& grids) {
    for (grid::GridControl* g : grids.entry) g->setReDraw(true);
}

}  // namespace

bool tz_GetSsItemNo(MarkedMessages messages, int32_t row, int32_t userType, const ErrorGrids& grids,
                    std::string& missingCode, const ChkErrMsgTable& table, RowMarking marking) {
    ProgramState& s = state();
    missingCode.clear();
    s.ErrJumpTarget.fill(0);
    try {
        // The three families are indexed with one grid number below, so their sizes must agree.
        if (grids.counts.size() != grids.entry.size() || grids.items.size() != grids.entry.size())
            throw RuntimeError(rterr::SubscriptOutOfRange);
        for (std::size_t i = 0; i < grids.entry.size(); ++i) {
            // Painting stays off while cells change; each way out from here has to go through
            // redrawAll to turn it on again.
            grids.entry[i]->setReDraw(false);
            resetColours(*grids.entry[i], static_cast<int>(i), currentFormKind());
            grids.counts[i]->clearRange(grids.counts[i]->allCells());
        }
        // Ends the marking at the first code found nowhere. Cells already coloured and a jump
        // target already recorded stay as they are; a code that has no CP932 form leaves
        // missingCode empty.
        auto fail = [&](const QString& code) {
            missingCode = toCp932(code).value_or("");
            redrawAll(grids);
            return false;
        };
        if (messages == MarkedMessages::One) {
            // `row` counts from 0 and must lie within both the table's count and the rows actually
            // held.
            if (row < 0 || row >= table.count || row >= static_cast<int32_t>(table.rows.size()))
                throw RuntimeError(rterr::SubscriptOutOfRange);
            const ErrMsgRec& rec = table.rows[static_cast<std::size_t>(row)];
            const bool error = flagAt(slotText(rec.head.severity, 6), userType) == '1';
            const bool outsideKeyGrid = marking == RowMarking::FirstOutsideKeyGrid;
            for (const QString& code : itemCodes(rec, outsideKeyGrid)) {
                const bool found = forEachCell(grids, code, [&](int i, int c, int r) {
                    grids.entry[static_cast<std::size_t>(i)]->setBackColor(
                        grid::CellRange::cell(c, r), error ? ErrorCellColor : WarningCellColor);
                    const bool taken = s.ErrJumpTarget[ErrorRow] != 0;
                    // For FirstOutsideKeyGrid a target in grid 0 stays replaceable. Hits in grids
                    // 0, 0, 4 and 5 record the first, replace it with the second, then with the
                    // one in grid 4, and leave the last alone; FirstCell would keep the very
                    // first.
                    if (!taken || (outsideKeyGrid && s.ErrJumpTarget[ErrorGrid] == 0))
                        s.ErrJumpTarget = {i, c, r, 0, 0, 0};
                });
                if (!found) return fail(code);
            }
        } else {
            int maximum = 0;
            const int32_t rows =
                std::min<int32_t>(table.count, static_cast<int32_t>(table.rows.size()));
            for (int32_t k = 0; k < rows; ++k) {
                const ErrMsgRec& rec = table.rows[static_cast<std::size_t>(k)];
                const std::string level = slotText(rec.head.checkLevel, 2);
                const std::string severity = slotText(rec.head.severity, 6);
                // Passed over are messages whose check level is blank or "0", those not enabled
                // for this user type, and those whose severity field does not read as a number.
                if (level.empty() || level == "0" ||
                    flagAt(slotText(rec.head.enableFlags, 6), userType) != '1' ||
                    !parseLenientNumber(severity))
                    continue;
                const bool error = flagAt(severity, userType) == '1';
                for (const QString& code : itemCodes(rec)) {
                    const bool found = forEachCell(grids, code, [&](int i, int c, int r) {
                        grid::GridControl& entry = *grids.entry[static_cast<std::size_t>(i)];
                        // An error colour replaces a warning but not the reverse, so the outcome
                        // does not depend on the order of the messages.
                        if (error)
                            entry.setBackColor(grid::CellRange::cell(c, r), ErrorCellColor);
                        else if (entry.backColor(c, r) != ErrorCellColor)
                            entry.setBackColor(grid::CellRange::cell(c, r), WarningCellColor);
                        grid::GridControl& counts = *grids.counts[static_cast<std::size_t>(i)];
                        // A cleared count cell reads as 0, so the first hit writes 1. Hits are
                        // counted per item code, so a message listing one code twice adds 2.
                        const int n = counts.text(c, r).trimmed().toInt() + 1;
                        counts.setText(c, r, QString::number(n));
                        maximum = std::max(maximum, n);
                    });
                    if (!found) return fail(code);
                }
            }
            // Counts of 1, 3 and 3 mark the two cells with 3 as related; if no cell was hit more
            // than once, nothing is marked. This runs after all messages because the maximum is
            // final only then, and its colour covers the error or warning colour.
            if (maximum > 1) {
                const QString most = QString::number(maximum);
                for (std::size_t i = 0; i < grids.counts.size(); ++i) {
                    const grid::GridControl& counts = *grids.counts[i];
                    for (int r = 1; r <= counts.maxRows(); ++r)
                        for (int c = 1; c <= counts.maxCols(); ++c) {
                            if (counts.text(c, r).trimmed() != most) continue;
                            grids.entry[i]->setBackColor(grid::CellRange::cell(c, r),
                                                         RelatedCellColor);
                            // The first match in order of grid, row and column is kept; later ones
                            // are coloured but not recorded.
                            if (s.ErrJumpTarget[RelatedRow] == 0) {
                                s.ErrJumpTarget[RelatedGrid] = static_cast<int32_t>(i);
                                s.ErrJumpTarget[RelatedCol] = c;
                                s.ErrJumpTarget[RelatedRow] = r;
                            }
                        }
                }
            }
        }
        redrawAll(grids);
        return true;
    } catch (...) {
        reportRuntimeError(
            {"tz_GetSsItemNo", u8"関連番号表示", u8"該当する関連番号ｾﾙの背面色を変更"},
            currentRuntimeError());
        redrawAll(grids);
        return false;
    }
}

bool tz_GetErrCnt(const std::vector<grid::GridControl*>& entry, int32_t& count) {
    count = 0;
    const std::optional<FormKind> kind = currentFormKind();
    try {
        for (std::size_t i = 0; i < entry.size(); ++i) {
            const grid::GridControl& g = *entry[i];
            for (int r = 1; r <= g.maxRows(); ++r)
                for (int c = 1; c <= g.maxCols(); ++c) {
                    // In grid 5 these columns are left out by position, whatever colour they have:
                    // 5 to 7 for Member, 7 to 9 for Household.
                    if (i == 5 && ((kind == FormKind::Member && c >= 5 && c <= 7) ||
                                   (kind == FormKind::Household && c >= 7 && c <= 9)))
                        continue;
                    // A cell counts once however many messages name it, since only its final
                    // colour is looked at.
                    const grid::Bgr color = g.backColor(c, r);
                    if (color == WarningCellColor || color == ErrorCellColor ||
                        color == RelatedCellColor)
                        ++count;
                }
        }
        return true;
    } catch (...) {
        reportRuntimeError({"tz_GetErrCnt", u8"関連項目件数取得", u8"ｴﾗｰ全部表示の場合のみ取得"},
                           currentRuntimeError());
        // Drops the partial count, so a failed call hands back 0.
        count = 0;
        return false;
    }
}

}  // namespace ostrand::ui
