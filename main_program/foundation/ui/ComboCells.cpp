/*
 * Turns blocks of grid cells into combo cells in two steps. tz_SetSsObject reads a code list and
 * gives its items to the selected blocks, or to one column when nothing is selected;
 * tz_SetSsComboCell then sets list width, search, alignment and an extra entry. As the first step
 * clears the selection, it stores its block as a property of the grid, where the second finds it.
 */
#include "ui/ComboCells.h"

#include <QVariant>
#include <vector>

#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/SysErr.h"
#include "ui/QtText.h"

namespace ostrand::ui {
namespace {

// The block tz_SetSsObject last set on a grid, kept with the grid.
constexpr const char* kLastBlockProperty = "ostrandComboBlock";

void rememberBlock(grid::GridControl& grid, const grid::CellRange& block) {
    // lastBlock reads the four numbers back by position, so both must keep this order.
    grid.setProperty(kLastBlockProperty,
                     QVariantList{block.col, block.row, block.col2, block.row2});
}

grid::CellRange lastBlock(const grid::GridControl& grid) {
    const QVariantList v = grid.property(kLastBlockProperty).toList();
    // A grid without a stored block gives an empty list here, and the settings then go to all its
    // cells.
    if (v.size() != 4) return grid.allCells();
    return {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()};
}

// The blocks the settings go to: the selected ones, else `fallback`.
QList<grid::CellRange> targetBlocks(const grid::GridControl& grid,
                                    const grid::CellRange& fallback) {
    QList<grid::CellRange> blocks = grid.selectedBlocks();
    if (blocks.isEmpty()) blocks.append(fallback);
    return blocks;
}

void endBlockWork(grid::GridControl& grid) {
    // Without a new selection the next call falls back on its own default block.
    grid.clearSelection();
    grid.setReDraw(true);
    grid.setAllowMultiBlocks(false);
}

}  // namespace

bool tz_SetSsObject(const std::string& tableName, const std::string& codeKind,
                    const std::string& code, int32_t nameForm, grid::GridControl& grid, int32_t col,
                    int32_t row, bool noBlank, std::string& failed, int32_t& rtn) {
    failed.clear();
    rtn = 0;
    if (!codeListArgumentsGiven(tableName, codeKind, code)) return false;
    try {
        std::vector<std::string> entries;
        // A failed read returns before redrawing is held, so the grid is unchanged.
        if (!codeListEntries(tableName, codeKind, code, nameForm, ListUse::ComboCells, entries,
                             failed, rtn))
            return false;
        const QStringList items =
            grid::CellSheet::splitList(fromCp932(comboListText(entries, noBlank)));
        grid.setReDraw(false);
        // From `row` down to the last row of one column: column 3 from row 1 in a grid of 50 rows
        // is {3, 1, 3, 50}.
        const grid::CellRange column{col, row, col, grid.maxRows()};
        for (const grid::CellRange& block : targetBlocks(grid, column)) {
            grid.updateFormat(block, [&](grid::CellFormat& f) {
                f.kind = grid::CellKind::Combo;
                f.editable = false;
                f.listWidth = 1;
                f.items = items;
            });
            // With several selected blocks each overwrites the one before, so the last is
            // remembered.
            rememberBlock(grid, block);
        }
        endBlockWork(grid);
        return true;
    } catch (...) {
        reportRuntimeError({"tz_SetSsObject", u8"ｵﾌﾞｼﾞｪｸﾄ設定", u8"ｺｰﾄﾞ情報を取得、ｵﾌﾞｼﾞｪｸﾄに出力"},
                           currentRuntimeError());
        grid.setAllowMultiBlocks(false);
        return false;
    }
}

void tz_SetSsComboCell(grid::GridControl& grid, int16_t comboWidth, int16_t autoSearch,
                       bool addEntry, bool flag99, bool vAlignBottom, bool flag0) {
    grid.setReDraw(false);
    const QString extra = fromCp932(outOfRangeEntry(flag99, flag0));
    for (const grid::CellRange& block : targetBlocks(grid, lastBlock(grid))) {
        // The entry is added to the items already in the cells, so the list must have been set
        // before.
        if (addEntry) grid.appendComboItem(block, extra);
        grid.setVAlign(block, vAlignBottom ? grid::VAlign::Bottom : grid::VAlign::Center);
        grid.updateFormat(block, [&](grid::CellFormat& f) {
            f.listWidth = comboWidth;
            f.autoSearch = autoSearch != 0;
        });
    }
    endBlockWork(grid);
}

}  // namespace ostrand::ui
