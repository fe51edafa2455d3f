#include "common/EntryScreen.h"

#include "entry/Answer.h"
#include "entry/ListedForms.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ui/WaitCursor.h"

namespace ostrand::entry {

EntryScreen::EntryScreen(QWidget* opener) : ModalScreen(opener) {}

CheckRun EntryScreen::silentCheck() {
    SilentCheck = true;
    const CheckRun run = checkRun();
    repaint();
    SilentCheck = false;
    return run;
}

bool EntryScreen::askToStoreChanges() {
    selectAllFindings();
    if (personsRenumbered())
        setPendingMessage("B0130", sjis(u8"内部の世帯員番号"),
                          sjis(u8"不正の為、自動番号振替を行ってます"), sjis(u8"｢登録｣処理を実行"));
    else
        setPendingMessage("B0110", sjis(u8"変更箇所"), sjis(u8"｢登録｣処理"), "");
    tz_DispMsgBox();
    return answeredYes();
}

bool EntryScreen::confirmWrite(std::u8string_view action) {
    setPendingMessage("B0090", sjis(action), "", "");
    tz_DispMsgBox();
    return answeredYes();
}

bool EntryScreen::storeShownForm() {
    const ProgramState& s = state();
    const std::optional<StoreWork> work = storeWorkOf(currentWorkMode());
    if (!work || !storeForm(s.CurrentChosahyoKbn, *work, shownFormLine())) return false;
    formStored();
    return true;
}

void EntryScreen::closeConfirmed() {
    CloseConfirmed = true;
    reject();
}

void EntryScreen::nextListedOrClose(bool nextListed) {
    if (nextListed)
        cmdPage_Click(1);
    else
        closeConfirmed();
}

bool EntryScreen::settleChanges(LeaveFacts facts) {
    LeaveDecision decision = decideLeaving(facts);
    if (decision.step == LeaveStep::Ask) {
        facts.answeredYes = askToStoreChanges();
        decision = decideLeaving(facts);
    }
    if (decision.requiredItemsFirst && !ChkHissuItem()) return false;
    switch (decision.step) {
        case LeaveStep::Go:
            return true;
        case LeaveStep::StoreAndGo:
            if (!storeShownForm()) return false;
            ClearType();
            return true;
        case LeaveStep::Ask:
        case LeaveStep::Stay:
            break;
    }
    return false;
}

void EntryScreen::cmdCancel_Click() {
    LeaveFacts facts{currentWorkMode(), {}, false, std::nullopt, false};
    if (facts.mode == WorkMode::Modify) {
        facts.run = silentCheck();
    } else if (facts.mode == WorkMode::New) {
        // A new form is checked only when it was changed.
        facts.run.gridsTaken = SetData();
        if (facts.run.gridsTaken && !ChangeChk()) facts.run = silentCheck();
    }
    if (editable(facts.mode)) {
        facts.changed = !ChangeChk();
        facts.renumbered = personsRenumbered();
    }
    if (settleChanges(facts)) CloseConfirmed = true;
}

void EntryScreen::cmdPage_Click(int index) {
    ProgramState& s = state();
    ui::WaitCursor wait;
    LeaveFacts facts{currentWorkMode(), {}, false, std::nullopt, false};
    if (editable(facts.mode)) {
        facts.run = silentCheck();
        facts.changed = !ChangeChk();
        facts.renumbered = personsRenumbered();
    }
    if (!settleChanges(facts)) return;

    const std::string shown = shownFormLine();
    switch (readListedForm(index)) {
        case ListedFormRead::OutsideList:
            return;
        case ListedFormRead::Failed:
            restoreForm(shown);
            return;
        case ListedFormRead::Deleted:
            // The form read is the baseline, so the closing asks nothing.
            ClearType();
            return closeConfirmed();
        case ListedFormRead::Read:
            break;
    }
    s.resetHistory();
    if (!Form_Load()) return closeConfirmed();
    s.clearPendingMessage();
}

void EntryScreen::reject() {
    if (ScreenBusy) return;
    if (!CloseConfirmed) cmdCancel_Click();
    if (!CloseConfirmed) return;
    ModalScreen::reject();
}

}  // namespace ostrand::entry
