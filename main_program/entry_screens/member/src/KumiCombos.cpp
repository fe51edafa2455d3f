/*
 * Fills the combo lists of the household table, one column after another from a fixed table of
 * columns. For each column the full list is loaded first, then cut down differently for the
 * member's row and the entry rows, and then given its final cell settings. The first list that
 * fails stops the run with a message, so later columns stay unfilled.
 */
#include "KumiCombos.h"

#include <cstdint>
#include <string>

#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/MemberCells.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/WorkMode.h"
#include "ui/ComboCells.h"

namespace ostrand::member {
namespace {

using grid::CellRange;

// How the member's row and the entry rows take a column's list down.
enum class Shortening { None, MemberKeepsFirstOnly, EntriesLoseFirstTwo };

struct ComboColumn {
    int column;
    const char* codeKind;  // empty: the calendar's eras
    const char* firstCode;
    std::u8string_view caption;
    Shortening shortening;
    bool insuredFlag;  // its out-of-range item is "0(範囲外)"
};

constexpr ComboColumn kColumns[] = {
    {member::kRelationshipColumn, "k_zoku_kbn", "0", u8"組合員との続柄",
     Shortening::MemberKeepsFirstOnly, false},
    {member::kSexColumn, "sex", "1", u8"性別", Shortening::None, false},
    {member::kEraColumn, "", "", u8"生年月(年号)", Shortening::EntriesLoseFirstTwo, false},
    {member::kInsuredColumn, "k_hihokensya_kbn", "1", u8"当該当組合の国保被保険者",
     Shortening::None, true},
};

void shorten(grid::GridControl& g, int col, Shortening shortening) {
    const CellRange entries{col, 2, col, kTableRows};
    if (shortening == Shortening::MemberKeepsFirstOnly) {
        // From a list A, B, C the entry rows keep B and C, while the member's row is cut to A by
        // removing item 1 until one item is left.
        g.removeComboItem(entries, 0);
        while (g.comboCount(col, 1) > 1) g.removeComboItem(CellRange::cell(col, 1), 1);
    } else if (shortening == Shortening::EntriesLoseFirstTwo) {
        // Items renumber after each removal, so removing item 0 twice drops the first two: A, B,
        // C, D becomes C, D.
        g.removeComboItem(entries, 0);
        g.removeComboItem(entries, 0);
    }
    // Each row's list is its own block for the settings that follow.
    g.setAllowMultiBlocks(true);
    for (int row = 1; row <= kTableRows; ++row) g.selectBlock(CellRange::cell(col, row));
}

}  // namespace

bool SetCmb(grid::GridControl& g) {
    ProgramState& s = state();
    try {
        for (const ComboColumn& c : kColumns) {
            // An empty code kind switches the source from the code table to the calendar.
            const bool eras = *c.codeKind == '\0';
            // The insured flag is the member's alone: one cell.
            if (c.insuredFlag) g.selectBlock(CellRange::cell(c.column, 1));
            std::string failed;
            int32_t rtn = 0;
            if (!ui::tz_SetSsObject(eras ? kCalendarTableName : kCodeTableName, c.codeKind,
                                    c.firstCode, 1, g, c.column, 1, true, failed, rtn)) {
                s.LastRtn = rtn;
                setPendingMessage("B0010", sjis(c.caption), failed, "");
                tz_DispMsgBox();
                return false;
            }
            // Shortening has to precede the cell settings: cutting the member's list to one item
            // would also remove an item appended to it earlier.
            if (!c.insuredFlag) shorten(g, c.column, c.shortening);
            ui::tz_SetSsComboCell(g, 1, 1, currentWorkMode() != WorkMode::New, false, false,
                                  c.insuredFlag);
        }
        g.setActiveCell(0, 0);
        return true;
    } catch (...) {
        // A message prepared before the exception is dropped, so that only the runtime error is
        // reported.
        s.clearPendingMessage();
        reportRuntimeError({"frmKumiHyo.SetCmb", u8"コンボボックス初期表示", u8"SetCmb"},
                           currentRuntimeError());
        return false;
    }
}

}  // namespace ostrand::member
