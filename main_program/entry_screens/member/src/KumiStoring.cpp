// The member screen's writes and paging: "登　録", "削　除", the previous
// and next listed form, all through the entry screens' storing step.
#include <QLabel>
#include <string>

#include "SurveyRecords.h"
#include "common/ErrorListFrame.h"
#include "entry/ListedForms.h"
#include "entry/StoringStep.h"
#include "member/frmKumiHyo.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ui/WaitCursor.h"

namespace ostrand::member {
namespace {

// The household count a save leaves behind: the next read-back finds it
// empty and sets no count marker.
void markCountUnread() {
    state().CurKumi.replace(rec::member::kPersonCount.offset, rec::member::kPersonCount.width,
                            std::string("\0 ", 2));
}

bool answeredYes() {
    const int32_t answer = state().MsgAnswer;
    return answer == msgbox::AnswerYes || answer == msgbox::AnswerOk;
}

}  // namespace

bool frmKumiHyo::storeRecord() {
    const ProgramState& s = state();
    const std::optional<entry::StoreWork> work = entry::storeWorkOf(s.CurrentSagyoKbn);
    if (!work) return false;
    return entry::storeForm(s.CurrentChosahyoKbn, *work, kumi::memberLine(kumi::currentMember()));
}

void frmKumiHyo::cmdSave_Click() {
    if (!ChkHissuItem()) return;
    setPendingMessage("B0090", sjis(u8"登録"), "", "");
    tz_DispMsgBox();
    if (!answeredYes()) return;
    ui::WaitCursor wait;
    QuietCheck = false;
    const bool stored = cmdChk_Click() && storeRecord();
    markCountUnread();
    if (!stored) return;
    if (state().CurrentSagyoKbn == 1) {
        CreateGrids(false);
        BtnCtrl();
        markCountUnread();
        return;
    }
    ClearType();
    if (controls_["lblNext"]->isEnabled())
        cmdPage_Click(1);
    else
        closeScreen();
}

void frmKumiHyo::cmdDel_Click() {
    setPendingMessage("B0090", sjis(u8"削除"), "", "");
    tz_DispMsgBox();
    if (!answeredYes()) return;
    ui::WaitCursor wait;
    if (!storeRecord()) return;
    ClearType();
    if (controls_["lblNext"]->isEnabled())
        cmdPage_Click(1);
    else
        closeScreen();
}

void frmKumiHyo::cmdPage_Click(int index) {
    ProgramState& s = state();
    ui::WaitCursor wait;
    const int32_t mode = s.CurrentSagyoKbn;
    if (mode == 1 || mode == 2) {
        QuietCheck = true;
        const bool completed = cmdChk_Click();
        repaint();
        QuietCheck = false;
        if (!ChangeChk()) {
            errorList_->selectAll();
            setPendingMessage("B0110", sjis(u8"変更箇所"), sjis(u8"｢登録｣処理"), "");
            tz_DispMsgBox();
            if (answeredYes()) {
                if (!ChkHissuItem()) return;
                // Any failed store stops the paging with the form kept.
                if (!completed || !storeRecord()) return;
                ClearType();
            }
        }
    }

    const kumi::MemberRecord shown = kumi::currentMember();
    switch (entry::readListedForm(index)) {
        case entry::ListedFormRead::OutsideList:
            return;
        case entry::ListedFormRead::Failed:
            kumi::setCurrentMember(shown);
            return;
        case entry::ListedFormRead::Deleted:
            // The form read is the baseline, so that closing asks nothing.
            KumiBaseline = kumi::currentMember();
            BaselineAgeTexts = EntryAgeTexts;
            closeScreen();
            return;
        case entry::ListedFormRead::Read:
            break;
    }
    s.resetHistory();
    if (!Form_Load()) return closeScreen();
    s.clearPendingMessage();
}

}  // namespace ostrand::member
