// What the household screen asks before its form is stored or left: the
// required items and the change test.
#include <algorithm>
#include <string>
#include <string_view>

#include "SurveyRecords.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/WorkMode.h"
#include "ui/QtText.h"

namespace ostrand::household {
namespace {

// One required item: its cell, its caption in the messages and whether a
// code "9" (not applicable) is refused as well as an empty cell.
struct RequiredItem {
    int grid;
    int col;
    const char8_t* caption;
    bool refusesNine;
};
constexpr RequiredItem kRequiredChoices[] = {
    {1, 4, u8"擬制世帯であるか", true}, {1, 5, u8"市町村民税", true},
    {1, 6, u8"軽減世帯", false},        {1, 9, u8"世帯主職業区分", true},
    {5, 3, u8"被保険者区分", false},    {5, 4, u8"世帯主との続柄", false},
};

// The extraction number: one to six ASCII digits, not all zeros.
bool extractionNumberGiven(std::string_view a05) {
    return a05.find_first_not_of('0') != std::string_view::npos;
}
bool extractionNumberValid(std::string_view a05) {
    return a05.size() <= 6 && a05.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool frmSetai::ChkHissuItem() {
    ProgramState& s = state();
    const auto fail = [&](int gridIndex, int col, const char* msgId, const char8_t* caption,
                          const char8_t* verb) {
        setPendingMessage(msgId, sjis(caption), sjis(verb), "");
        tz_DispMsgBox();
        s.ErrJumpTarget[0] = gridIndex;
        grid::GridControl& g = ssSetai(gridIndex);
        g.setActiveCell(col, 1);
        ssSetai_LeaveCell(gridIndex, -1, -1, col, 1);
        g.setFocus();
        return false;
    };
    try {
        const auto cell = [this](int gridIndex, int col) {
            return trimBlanks(ui::toCp932(ssSetai(gridIndex).text(col, 1)).value_or("?"));
        };
        const std::string a05 = cell(1, 3);
        if (!extractionNumberGiven(a05)) return fail(1, 3, "B0120", u8"抽出番号", u8"入力");
        if (!extractionNumberValid(a05)) return fail(1, 3, "B0100", u8"抽出番号", u8"");
        for (const RequiredItem& item : kRequiredChoices) {
            const std::string text = cell(item.grid, item.col);
            if (item.refusesNine && text.starts_with('9'))
                return fail(item.grid, item.col, "B0100", item.caption, u8"選択");
            if (text.empty()) return fail(item.grid, item.col, "B0120", item.caption, u8"選択");
        }
        s.clearPendingMessage();
        return true;
    } catch (...) {
        s.clearPendingMessage();
        reportRuntimeError({"frmSetai.ChkHissuItem", u8"必須項目入力チェック", u8"ChkHissuItem"},
                           currentRuntimeError());
        return false;
    }
}

bool frmSetai::ChangeChk() {
    try {
        if (currentWorkMode() == WorkMode::Modify && PersonsRenumbered) return false;
        if (currentWorkMode() != WorkMode::Modify) PersonsRenumbered = false;
        // The header's own items A22 and A23 end it; the stamps and the check
        // status before them are no change of the form.
        const std::size_t from = rec::header::kA22.offset;
        const entry::FormSnapshot now = shownForm();
        return now.line.substr(from) == Baseline.line.substr(from) && now.ages == Baseline.ages;
    } catch (...) {
        reportRuntimeError(
            {"frmSetai.ChangeChk", u8"変更チェック", u8"画面修正しているかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

}  // namespace ostrand::household
