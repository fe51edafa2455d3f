#include "SetaiCombos.h"

#include <cstdint>
#include <string>

#include "SetaiGridLayout.h"
#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ui/ComboCells.h"

namespace ostrand::household {
namespace {

enum class Shortening { None, LastItemBelowRow1, OnlyFirstInRow1, FirstTwoBelowRow1 };

struct ComboColumn {
    int grid;
    int col;
    const char* codeKind;  // empty: the calendar's eras
    const char* firstCode;
    bool emptyItem;
    Shortening shortening;
    const char8_t* name;  // the column, as its message names it
};

constexpr ComboColumn kCombos[] = {
    {1, 2, "hihokensya_kibo", "1", false, Shortening::None, u8"群別"},
    {1, 4, "s_gisei_setai_kbn", "1", false, Shortening::None, u8"擬制世帯主であるか"},
    {1, 5, "s_city_tax_kbn", "1", false, Shortening::None, u8"市町村民税"},
    {1, 6, "s_keigen_setai_kbn2", "1", false, Shortening::None, u8"軽減世帯"},
    {1, 9, "s_work_kbn2", "1", false, Shortening::None, u8"世帯主の職業区分"},
    {1, 10, "s_work_kbn2", "1", true, Shortening::None, u8"主たる所得者の職業区分"},
    {1, 17, "s_tanki_koufu_kbn", "1", true, Shortening::None, u8"短期被保険者証等交付状況"},
    {1, 18, "s_fuka_keika_kbn", "1", true, Shortening::None, u8"保険料（税）賦課特例措置"},
    {5, 3, "s_hiho_kbn", "1", false, Shortening::LastItemBelowRow1, u8"被保険者区分"},
    {5, 4, "s_zoku_kbn", "0", false, Shortening::OnlyFirstInRow1, u8"世帯主との続柄"},
    {5, 5, "sex", "1", false, Shortening::None, u8"性別"},
    {5, 6, "", "", false, Shortening::FirstTwoBelowRow1, u8"生年月(年号)"},
    {5, 10, "s_syotoku_umu", "1", false, Shortening::None, u8"所得の有無"},
    {5, 11, "s_syotoku_kind_kbn", "01", true, Shortening::None, u8"所得の種類"},
};

// Takes each person row's list down to what that row may hold.
void shorten(grid::GridControl& g, int col, Shortening shortening) {
    const grid::CellRange below{col, 2, col, kTotalRow};
    switch (shortening) {
        case Shortening::None:
            return;
        case Shortening::LastItemBelowRow1:
            for (int row = 2; row <= kTotalRow; ++row)
                g.removeComboItem(grid::CellRange::cell(col, row), g.comboCount(col, row) - 1);
            break;
        case Shortening::OnlyFirstInRow1: {
            g.removeComboItem(below, 0);
            const int rest = g.comboCount(col, kTotalRow);
            for (int i = 0; i < rest; ++i) g.removeComboItem(grid::CellRange::cell(col, 1), 1);
            break;
        }
        case Shortening::FirstTwoBelowRow1:
            g.removeComboItem(below, 0);
            g.removeComboItem(below, 0);
            break;
    }
    // Each row's list is its own block for the settings that follow.
    g.setAllowMultiBlocks(true);
    for (int row = 1; row <= kTotalRow; ++row) g.selectBlock(grid::CellRange::cell(col, row));
}

}  // namespace

bool SetCmb(const std::array<grid::GridControl*, 6>& grids) {
    ProgramState& s = state();
    try {
        s.MsgId = "B0010";
        for (const ComboColumn& c : kCombos) {
            grid::GridControl& g = *grids[static_cast<std::size_t>(c.grid)];
            const bool eras = *c.codeKind == '\0';
            std::string failed;
            int32_t rtn = 0;
            if (!ui::tz_SetSsObject(eras ? kCalendarTableName : kCodeTableName, c.codeKind,
                                    c.firstCode, 1, g, c.col, 1, !c.emptyItem, failed, rtn)) {
                s.MsgParamX = sjis(c.name);
                s.MsgParamY = failed;
                tz_DispMsgBox();
                return false;
            }
            shorten(g, c.col, c.shortening);
            const bool outOfRange = s.CurrentSagyoKbn != 1;
            const bool incomeKinds = c.grid == 5 && c.col == 11;
            ui::tz_SetSsComboCell(g, 1, 1, outOfRange, incomeKinds, false, false);
        }
        grids[5]->setActiveCell(0, 0);
        s.MsgId.clear();
        return true;
    } catch (...) {
        s.clearPendingMessage();
        reportRuntimeError({"frmSetai.SetCmb", u8"コンボボックス初期表示", u8"SetCmb"},
                           currentRuntimeError());
        return false;
    }
}

}  // namespace ostrand::household
