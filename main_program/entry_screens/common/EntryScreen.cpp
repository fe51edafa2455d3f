#include "common/EntryScreen.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>
#include <stdexcept>
#include <string>

#include "common/ErrorListFrame.h"
#include "entry/Answer.h"
#include "entry/ListedForms.h"
#include "entry/PrintListFile.h"
#include "grid/GridControl.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FileOps.h"
#include "ostrand/Messages.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ui/ControlLock.h"
#include "ui/PrintSeam.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::entry {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

namespace bc = baseControls;

// The controls whose enabling follows one state of the button rules; a
// screen without an optional one skips it.
struct Switch {
    const BaseControl& control;
    bool ButtonStates::*on;
};
constexpr Switch kSwitches[] = {
    {bc::cmdPrint, &ButtonStates::print},    {bc::cmdHistory0, &ButtonStates::undo},
    {bc::cmdHistory1, &ButtonStates::redo},  {bc::cmdList, &ButtonStates::list},
    {bc::cmdChk, &ButtonStates::chk},        {bc::cmdSave, &ButtonStates::save},
    {bc::cmdDel, &ButtonStates::del},        {bc::cmdCancel, &ButtonStates::cancel},
    {bc::cmdPage0, &ButtonStates::previous}, {bc::lblBefore, &ButtonStates::previous},
    {bc::cmdPage1, &ButtonStates::next},     {bc::lblNext, &ButtonStates::next},
    {bc::cmdCal, &ButtonStates::cal},        {bc::cmdErrList, &ButtonStates::errList},
};

bool needed(BaseControl::Need need, const EntryForm& form) {
    switch (need) {
        case BaseControl::Need::Always:
            return true;
        case BaseControl::Need::Listing:
            return form.buttons.list;
        case BaseControl::Need::PrintedNames:
            return form.printsNames;
        case BaseControl::Need::Optional:
            break;
    }
    return false;
}

bool isKind(ui::ControlKind kind, BaseControl::Kind wanted) {
    switch (wanted) {
        case BaseControl::Kind::Any:
            return true;
        case BaseControl::Kind::Label:
            return kind == ui::ControlKind::Label;
        case BaseControl::Kind::Button:
            return kind == ui::ControlKind::Button || kind == ui::ControlKind::PictureButton;
    }
    return false;
}

const char* kindText(BaseControl::Kind kind) {
    switch (kind) {
        case BaseControl::Kind::Label:
            return "a label";
        case BaseControl::Kind::Button:
            return "a push button";
        case BaseControl::Kind::Any:
            break;
    }
    return "a control";
}

const ui::ControlRow* rowOf(std::span<const ui::ControlRow> rows, std::string_view name) {
    for (const ui::ControlRow& row : rows)
        if (name == row.name) return &row;
    return nullptr;
}

// Another screen of the program has the keyboard: neither a box nor a
// window of another program.
bool anotherScreenActive(const QWidget& screen) {
    const QWidget* active = QApplication::activeWindow();
    return active != &screen && qobject_cast<const ui::ModalScreen*>(active) != nullptr;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : "; ") + text;
    return all;
}

}  // namespace

std::vector<std::string> controlTableFaults(const EntryForm& form) {
    std::vector<std::string> faults;
    const std::string screen = std::string(form.name) + ": ";
    for (const BaseControl* control : bc::kAll) {
        const ui::ControlRow* row = rowOf(form.controls, control->name);
        if (row == nullptr && needed(control->need, form))
            faults.push_back(screen + "the control table lacks " + control->name + " (" +
                             kindText(control->kind) + ")");
        else if (row != nullptr && !isKind(row->kind, control->kind))
            faults.push_back(screen + control->name + " is not " + kindText(control->kind) +
                             " in the control table");
    }
    if (rowOf(form.controls, form.inputFrame) == nullptr)
        faults.push_back(screen + "the control table lacks " + form.inputFrame +
                         " (the input frame)");
    return faults;
}

EntryScreen::EntryScreen(QWidget* opener, const EntryForm& form)
    : ModalScreen(opener),
      form_(form),
      history_({state().HistorySlot, state().HistorySeq, state().HistoryEmpty}) {
    setObjectName(QString::fromLatin1(form.name));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::screenFont(9));
    setAccessibleName(u("調査票登録"));
    // The keyboard may reach another screen by way of a box, or of no
    // window of the program: whichever window has it while this one is
    // inactive counts.
    connect(qApp, &QGuiApplication::focusWindowChanged, &handlers_, [this] {
        if (!isActiveWindow() && anotherScreenActive(*this)) firstCellDue_ = true;
    });
    if (const std::vector<std::string> faults = controlTableFaults(form); !faults.empty())
        throw std::logic_error(joined(faults));
    controls_ = ui::buildControls(*this, form.controls);
}

ErrorListFrame& EntryScreen::buildErrorList(ErrorListParams params) {
    params.screenName = form_.name;
    errorList_ = new ErrorListFrame(*this, controls_, std::move(params));
    return *errorList_;
}

void EntryScreen::completeScreen() {
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    statusBar->setGeometry(0, ui::px(form_.heightTwips - 315), ui::px(form_.widthTwips),
                           ui::px(315));
    setFixedSize(formSize());

    for (const char* name : form_.errorTools)
        if (controls_[u(name)] == nullptr)
            throw std::logic_error(std::string(form_.name) + ": no control " + name +
                                   " (an error tool) in the control table or the error list");

    control(bc::lblHistory)->hide();
    control(bc::lblUpdate)->setAccessibleName(u("更新日"));
    control(bc::lblBango)->setAccessibleName(u("ナンバリング番号"));

    // Every button here works on the form with the typing in an open cell,
    // as a click that takes the keyboard from the cell gives it; a press
    // that leaves the keyboard in the cell (an assistive technology's, the
    // program's own) would leave the typing out. The error list's own
    // buttons read no cell.
    const auto onClick = [this](const BaseControl& button, auto handler) {
        if (auto* pushButton = control<QPushButton>(button))
            connect(pushButton, &QPushButton::clicked, this, [this, handler] {
                commitTyping();
                handler();
            });
    };
    // 戻る, Esc and the window's close take the typing in the leave procedure.
    ui::pressedByEsc(control<QPushButton>(bc::cmdCancel));
    connect(control<QPushButton>(bc::cmdCancel), &QPushButton::clicked, this, [this] { reject(); });
    onClick(bc::cmdChk, [this] { cmdChk_Click(); });
    onClick(bc::cmdPrint, [this] { cmdPrint_Click(); });
    onClick(bc::cmdSave, [this] { cmdSave_Click(); });
    onClick(bc::cmdDel, [this] { cmdDel_Click(); });
    onClick(bc::cmdCal, [this] { cmdCal_Click(); });
    onClick(bc::cmdHistory0, [this] { cmdHistory_Click(0); });
    onClick(bc::cmdHistory1, [this] { cmdHistory_Click(1); });
    onClick(bc::cmdPage0, [this] { cmdPage_Click(0); });
    onClick(bc::cmdPage1, [this] { cmdPage_Click(1); });
    // A screen that lists no forms keeps its list button without a task.
    if (form_.buttons.list) onClick(bc::cmdList, [this] { cmdList_Click(); });
}

QSize EntryScreen::formSize() const {
    return {ui::px(form_.widthTwips), ui::px(form_.heightTwips)};
}

bool EntryScreen::firstDisplay() {
    // Fitted to its screen, and again with the window's own frame once it
    // is known, before it is centred.
    ui::centreFitted(*this, formSize());
    return Form_Load();
}

bool EntryScreen::event(QEvent* event) {
    const bool handled = ModalScreen::event(event);
    // The screen becoming the active window again after another screen of
    // the program, as when a list opened from it closes, puts the cursor on
    // the first input cell. After a box of the program the cursor stays
    // where the code behind the box put it, or where it was: the window
    // manager gives the screen the keyboard back only once that code has
    // run. The keyboard coming back from another program, or from the window
    // system as it rearranges the screen, leaves it where the clerk was.
    if (event->type() == QEvent::WindowDeactivate) firstCellDue_ = anotherScreenActive(*this);
    if (event->type() == QEvent::WindowActivate) toFirstCellIfDue();
    return handled;
}

void EntryScreen::toFirstCellIfDue() {
    // While busy the controls are locked: the move waits for the end of the
    // work that held the screen, which the window manager may give the
    // keyboard back before.
    if (!firstCellDue_ || ScreenBusy || !isActiveWindow()) return;
    firstCellDue_ = false;
    SSSetFocus();
}

bool EntryScreen::Form_Load() {
    ui::setWaitCursor(true);
    // Print mode never shows a form.
    const WorkMode mode = currentWorkMode();
    if (mode < WorkMode::New || mode > WorkMode::Inquiry) return openingFailed(true);
    if (mode != WorkMode::New) FormAsRead = currentRecordLine(state().CurrentChosahyoKbn);
    if (!OpeningDone) {
        if (!readSettings()) return openingFailed(false);
        if (!InitDisp() || !SetCmb()) return openingFailed(true);
    }
    if (mode == WorkMode::New) {
        CreateGrids(!OpeningDone);
        BtnCtrl();
    } else {
        CreateGrids(false);
        prepareStoredForm();
        if (!DispData()) return openingFailed(true);
        // The baseline is the record as read, so that a failed opening
        // check counts as no change; the check's first snapshot renews it.
        ClearType();
        cmdChk_Click();
        BtnCtrl();
    }
    formOpened();
    ui::setWaitCursor(false);
    OpeningDone = true;
    return true;
}

bool EntryScreen::openingFailed(bool report) {
    ui::setWaitCursor(false);
    if (report) {
        setPendingMessage("B0080", sjis(u8"調査票画面表示"), std::string(form_.name) + ".form_Load",
                          sjis(u8"フォーム初期処理"));
        tz_DispMsgBox();
    }
    CloseConfirmed = true;
    return false;
}

bool EntryScreen::BtnCtrl() {
    const ProgramState& s = state();
    try {
        ButtonInputs in;
        in.mode = currentWorkMode();
        in.busy = ScreenBusy;
        in.errListShown = errorList_->isShown();
        in.errListRows = errorList_->listedRows();
        in.selectedKeyPos = s.SelectedKeyPos;
        in.selectedKeyCount = s.SelectedKeyCount;
        if (form_.storedForms && s.KnrTable.count > 0 && !s.KnrTable.rows.empty())
            in.storedForms = (s.KnrTable.rows.front().*form_.storedForms).records;
        in.historyEmpty = s.HistoryEmpty;
        in.historySeq = s.HistorySeq;
        in.ring = history_.buttons();
        const ButtonStates b = entry::BtnCtrl(in, form_.buttons);

        const auto enable = [this](const char* name, bool on) {
            if (QWidget* control = controls_[u(name)]) control->setEnabled(on);
        };
        ui::tz_CtlRock(b.inputs, *this);
        // Outside new and modify mode the grids stay read-only in an enabled
        // frame.
        enable(form_.inputFrame, b.inputFrame);
        for (const Switch& sw : kSwitches) enable(sw.control.name, b.*sw.on);
        if (QWidget* cal = control(bc::cmdCal)) cal->setVisible(b.calVisible);
        if (b.errTools) {
            for (const char* name : form_.errorTools) enable(name, *b.errTools);
            errorList_->list().setEnabled(*b.errTools);
        }
        if (b.errAll) enable(bc::cmdErrALL.name, *b.errAll);
        return true;
    } catch (...) {
        reportRuntimeError(
            {std::string(form_.name) + ".BtnCtrl", u8"ﾎﾞﾀﾝ制御", u8"各種ﾎﾞﾀﾝの制御を行う"},
            currentRuntimeError());
        return false;
    }
}

bool EntryScreen::ClearType() {
    state().resetHistory();
    Baseline = shownForm();
    return true;
}

CheckRun EntryScreen::cmdChk_Click() {
    ProgramState& s = state();
    ui::WaitCursor wait;
    CheckRun run;
    try {
        if (!SetData()) return run;
        run.gridsTaken = true;
        int32_t fired = 0;
        int32_t rtn = 0;
        const bool checked =
            tz_DataCheck(kindDigit(form_.kind), 1, tz_CheckReferenceDate(), fired, rtn);
        s.LastRtn = rtn;
        if (!checked) return run;
        FiredRowCount = fired;
        // The run counts as complete once the list has set the check status
        // the form is stored with.
        if (!DispErrList()) return run;
        run.checked = true;
        pushHistory();
        if (!BtnCtrl()) return run;
        if (!SilentCheck) {
            // One repaint, when control returns to the event loop, shows the
            // list with the cells select-all colours.
            update();
            errorList_->selectAll();
        }
        checkRunEnded();
    } catch (...) {
        reportRuntimeError({std::string(form_.name) + ".cmdChk_Click",
                            u8"エラーリスト表示・履歴格納", u8"cmdChk_Click"},
                           currentRuntimeError());
    }
    return run;
}

bool EntryScreen::DispErrList() { return errorList_->fill(FiredRowCount); }

void EntryScreen::pushHistory() {
    const FormSnapshot shown = shownForm();
    if (history_.push(shown) && currentWorkMode() != WorkMode::New) Baseline = shown;
    control<QLabel>(bc::lblHistory)->setNum(state().HistorySeq);
}

void EntryScreen::cmdHistory_Click(int index) {
    ui::WaitCursor wait;
    const FormSnapshot* shown = history_.step(index == 1);
    if (!shown) return;
    control<QLabel>(bc::lblHistory)->setNum(history_.shownSeq().value_or(0));
    restoreForm(*shown);
    if (DispData()) BtnCtrl();
}

void EntryScreen::cmdPrint_Click() {
    const std::u8string listName(form_.printList);
    const PrintKind kind = formPrintKind(form_.kind);
    ui::WaitCursor wait;
    ScreenBusy = true;
    try {
        if (printableAfter(cmdChk_Click())) {
            const std::string record = shownForm().line;
            std::string prefecture;
            std::string insurer;
            if (form_.printsNames) {
                // The insurer name is printed with its first 15 characters.
                prefecture = ui::toCp932(control<QLabel>(bc::lblPrefecture)->text()).value_or("");
                insurer = ui::toCp932(control<QLabel>(bc::lblAssoc)->text().left(15)).value_or("");
            }
            const PrintListResult list = writePrintList(kind, {record, prefecture, insurer});
            if (!list.written) {
                setPendingMessage("B0080", sjis(listName + u8"OPEN"), "vn_FileOpen",
                                  "FILE = " + list.path);
                tz_DispMsgBox();
            } else if (tz_ChkLstFile(sjis(listName), list.path)) {
                tz_PrintReport(kind, this);
            }
        }
    } catch (...) {
        reportRuntimeError(
            {std::string(form_.name) + ".cmdPrint_Click", listName, u8"cmdPrint_Click"},
            currentRuntimeError());
    }
    ScreenBusy = false;
    BtnCtrl();
}

void EntryScreen::cmdSave_Click() {
    if (!ChkHissuItem()) return;
    if (!confirmWrite(u8"登録")) return;
    ui::WaitCursor wait;
    // What the checks found never stops the write: it goes with the record
    // as its check status, once a check run set it.
    const bool stored = checkRunCompleted(cmdChk_Click()) && storeShownForm();
    registerTried();
    if (!stored) return;
    if (currentWorkMode() == WorkMode::New && form_.nextNewForm) {
        CreateGrids(false);
        BtnCtrl();
        return;
    }
    ClearType();
    nextListedOrClose();
}

void EntryScreen::cmdDel_Click() {
    if (!confirmWrite(u8"削除")) return;
    ui::WaitCursor wait;
    if (!storeShownForm()) return;
    ClearType();
    nextListedOrClose();
}

void EntryScreen::cmdList_Click() {
    ui::WaitCursor wait;
    ScreenBusy = true;
    BtnCtrl();
    ui::openScreen("frmList", this, control(bc::cmdList)->toolTip());
    ScreenBusy = false;
    BtnCtrl();
    toFirstCellIfDue();
}

CheckRun EntryScreen::silentCheck() {
    SilentCheck = true;
    const CheckRun run = cmdChk_Click();
    repaint();
    SilentCheck = false;
    return run;
}

bool EntryScreen::askToStoreChanges() {
    errorList_->selectAll();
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
    if (!work || !storeForm(s.CurrentChosahyoKbn, *work, shownForm().line, FormAsRead))
        return false;
    FormAsRead = currentRecordLine(s.CurrentChosahyoKbn);
    formStored();
    return true;
}

void EntryScreen::closeConfirmed() {
    CloseConfirmed = true;
    reject();
}

void EntryScreen::nextListedOrClose() {
    // Only the screens that page show "次"; it is enabled where a next
    // listed form exists.
    const QWidget* next = control(bc::lblNext);
    if (next && next->isEnabled())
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

void EntryScreen::commitTyping() {
    for (grid::GridControl* grid : findChildren<grid::GridControl*>()) grid->commitTyping();
}

void EntryScreen::cmdCancel_Click() {
    // The typing goes with the form however the screen is closed: the
    // window's close box or the window manager's close takes no keyboard
    // from the cell, as a click on 戻る does.
    commitTyping();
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

    const FormSnapshot shown = shownForm();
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
