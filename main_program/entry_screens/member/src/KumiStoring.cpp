// The member screen's writes and paging: "登　録", "削　除", the previous
// and next listed form, all through the entry screens' storing step.
#include <QLabel>
#include <string>

#include "SurveyRecords.h"
#include "common/ErrorListFrame.h"
#include "common/StoringStep.h"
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

std::string listedNumberingNo(const rec::CyosaSearchRec& key) {
    return trimBlanks(beforeNul(key.numberingNo, sizeof key.numberingNo));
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

    const int32_t shownPos = s.SelectedKeyPos;
    const std::string shownRecNo = s.CurrentRecNo;
    const int32_t pos = shownPos + (index == 0 ? -1 : 1);
    const int32_t listed =
        std::min(s.SelectedKeyCount, static_cast<int32_t>(s.SelectedKeys.rows.size()));
    if (pos < 1 || pos > listed) return;
    s.SelectedKeyPos = pos;
    s.CurrentRecNo = listedNumberingNo(s.SelectedKeys.rows[static_cast<std::size_t>(pos - 1)]);

    const kumi::MemberRecord shown = kumi::currentMember();
    int32_t rtn = 0;
    const bool read =
        tz_TZLH_CyosaDataGet(s.CurrentChosahyoKbn, s.CurrentDataFile, s.CurrentRecNo, rtn);
    s.LastRtn = rtn;
    if (!read) {
        if (rtn == -1)
            setPendingMessage("B0030", sjis(u8"データ"), "", "");
        else
            setPendingMessage("B0010", sjis(u8"登録"), "TZLH_CyosaDataGet",
                              "RTN = " + std::to_string(rtn));
        tz_DispMsgBox();
        kumi::setCurrentMember(shown);
        s.SelectedKeyPos = shownPos;
        s.CurrentRecNo = shownRecNo;
        return;
    }
    if (rec::fieldAt(s.CurHeader, rec::header::kDeletedFlag) == "1") {
        setPendingMessage("B0900",
                          sjis(u8"ナンバリング番号 = ") + s.CurrentRecNo +
                              sjis(u8" は削除済みの為、データが存在しません。") + "\r" +
                              sjis(u8"再検索して下さい。"),
                          "", "");
        tz_DispMsgBox();
        // The form read is the baseline, so that closing asks nothing.
        KumiBaseline = kumi::currentMember();
        BaselineAgeTexts = EntryAgeTexts;
        closeScreen();
        return;
    }
    s.resetHistory();
    if (!Form_Load()) return closeScreen();
    s.clearPendingMessage();
}

}  // namespace ostrand::member
