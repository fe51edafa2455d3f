// What the member screen asks before its form is stored or left (the
// required items and the change test), and the household count a register
// leaves behind.
#include <algorithm>
#include <optional>
#include <string>

#include "KumiGridLayout.h"
#include "KumiGridTexts.h"
#include "SurveyRecords.h"
#include "member/frmKumiHyo.h"
#include "ostrand/MemberRequiredItems.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SysErr.h"

namespace ostrand::member {

bool frmKumiHyo::ChkHissuItem() {
    try {
        const ScreenGridTexts texts(ssKumi_);
        const std::optional<member::Finding> finding = member::ChkHissuItem(
            texts.text(0, 4, 1), texts.text(kHouseholdGrid, member::kRelationshipColumn, 1));
        if (!finding) {
            state().clearPendingMessage();
            return true;
        }
        entry::showFinding(ssKumi_, *finding);
        HouseholdTabJump = false;
        return false;
    } catch (...) {
        reportRuntimeError({"frmKumiHyo.ChkHissuItem", u8"必須項目入力チェック", u8"ChkHissuItem"},
                           currentRuntimeError());
        state().clearPendingMessage();
        return false;
    }
}

bool frmKumiHyo::ChangeChk() {
    try {
        member::EntryAges baseAges;
        std::copy_n(Baseline.ages.begin(), std::min(Baseline.ages.size(), baseAges.size()),
                    baseAges.begin());
        return member::unchangedFrom(member::currentMember(), EntryAgeTexts,
                                     member::memberRecord(Baseline.line), baseAges);
    } catch (...) {
        reportRuntimeError(
            {"frmKumiHyo.ChangeChk", u8"変更チェック", u8"画面修正しているかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

void frmKumiHyo::registerTried() {
    // The next read-back finds the count empty and sets no count marker.
    state().CurKumi.replace(rec::member::kPersonCount.offset, rec::member::kPersonCount.width,
                            std::string("\0 ", 2));
}

}  // namespace ostrand::member
