#include "insurer/frmHokenshaHyo.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "HokenshaControls.h"
#include "HokenshaGridLayout.h"
#include "SurveyRecords.h"
#include "common/EntryGrid.h"
#include "common/ErrorListFrame.h"
#include "common/FocusWatch.h"
#include "common/ScreenGridTexts.h"
#include "common/ScreenHeader.h"
#include "common/TabWalk.h"
#include "common/WorkModeControls.h"
#include "entry/PrintListFile.h"
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/Configuration.h"
#include "ostrand/FileOps.h"
#include "ostrand/FormKind.h"
#include "ostrand/InsurerButtons.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/InsurerTotals.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"
#include "ui/ControlLock.h"
#include "ui/PrintSeam.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::insurer {
namespace {

using grid::CellRange;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QString fromSettings(const char* key) { return ui::fromCp932(state().Settings[key]); }

// The last input cell of grids 1 and 2, and their first (grid 1's in new
// mode is I01, K01 being a sum there).
CellRange lastInputCell(int index) {
    return index == kCountGrid ? CellRange::cell(1, 20) : CellRange::cell(4, 1);
}
CellRange firstInputCell(int index) {
    return index == kCountGrid && currentWorkMode() == WorkMode::New ? CellRange::cell(2, 1)
                                                                     : CellRange::cell(1, 1);
}

}  // namespace

frmHokenshaHyo::frmHokenshaHyo(QWidget* opener)
    : EntryScreen(opener),
      history_({state().HistorySlot, state().HistorySeq, state().HistoryEmpty}) {
    setObjectName(QStringLiteral("frmHokenshaHyo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::screenFont(9));
    setAccessibleName(u("調査票登録"));
    controls_ = ui::buildControls(*this, frameControls());

    QWidget* fraHokensha = controls_["fraHokensha"];
    QWidget* fraSeq = controls_["fraSeqKumi"];
    QWidget* fraErrCnt = controls_["fraErrCntKumi"];
    for (int i = 0; i < kGridCount; ++i) {
        ssHokensha_[i] =
            entry::makeEntryGrid(i == kKeyGrid ? static_cast<QWidget*>(this) : fraHokensha,
                                 QStringLiteral("ssHokensha%1").arg(i), 9);
        designGrid(i, *ssHokensha_[i]);
        ssSeqHokensha_[i] =
            entry::makeEntryGrid(fraSeq, QStringLiteral("ssSeqHokensha%1").arg(i), 9);
        designTwin(i, *ssSeqHokensha_[i], true);
        ssErrCntHokensha_[i] =
            entry::makeEntryGrid(fraErrCnt, QStringLiteral("ssErrCntHokensha%1").arg(i), 9);
        designTwin(i, *ssErrCntHokensha_[i], false);
    }
    // The twins are read, never seen.
    fraSeq->hide();
    fraErrCnt->hide();
    ssHeader_ = entry::makeEntryGrid(fraHokensha, QStringLiteral("ssHeader"), 9);
    designTitleGrid(*ssHeader_, u("年齢階級別被保険者等数"), *ssHokensha_[kCountGrid]);
    ssTitle_ = entry::makeEntryGrid(fraHokensha, QStringLiteral("ssTitle"), 9);
    designTitleGrid(*ssTitle_, u("令和元年所得"), *ssHokensha_[kIncomeGrid]);
    layOutInputArea();

    for (int i = 0; i < kGridCount; ++i) {
        grid::GridControl* g = ssHokensha_[i];
        connect(g, &grid::GridControl::leaveCell, handlers(),
                [this, i](int col, int row, int newCol, int newRow, bool*) {
                    leaveCell(i, col, row, newCol, newRow);
                });
        connect(g, &grid::GridControl::keyDown, handlers(),
                [this, i](int keyCode, int shift, bool* swallow) {
                    keyDown(i, keyCode, shift, swallow);
                });
        connect(g, &grid::GridControl::clicked, handlers(), [this, i](int col, int row) {
            const WorkMode mode = currentWorkMode();
            if (editable(mode) && col >= 1 && row >= 1) leaveCell(i, 0, 0, col, row);
        });
        // A cell's tip is its item code, read from the hidden twin.
        connect(g, &grid::GridControl::textTipRequested, handlers(),
                [this, i](int col, int row, grid::TextTip* tip) {
                    tip->text.clear();
                    tip->show = false;
                    if (col <= 0 || row <= 0) return;
                    tip->text = ssSeqHokensha_[i]->text(col, row).trimmed();
                    tip->show = true;
                    tip->multiLine = 2;
                });
        connect(g, &grid::GridControl::gotFocus, handlers(), [this, i] { gotFocus(i); });
        connect(g, &grid::GridControl::lostFocus, handlers(), [this, i] { lostFocus(i); });
    }

    // The error list always shows beside the form; its detail texts are
    // shown as written, and a pick outside new and modify mode only colours.
    entry::ErrorListParams errList;
    errList.screenName = "frmHokenshaHyo";
    errList.table = &state().ChkErrMsgTableHS;
    errList.grids = {{ssHokensha_.begin(), ssHokensha_.end()},
                     {ssErrCntHokensha_.begin(), ssErrCntHokensha_.end()},
                     {ssSeqHokensha_.begin(), ssSeqHokensha_.end()}};
    errList.statusLabel = controls_.get<QLabel>("lblErrKbn");
    errList.replacePlaceholders = false;
    errList.readOnlyPick = entry::ReadOnlyPick::KeepCursor;
    // Only the cells that carry an item turn white again; the
    // not-applicable ones keep the button face.
    errList.resetEntryCells = [this] {
        grid::GridControl& counts = *ssHokensha_[kCountGrid];
        for (const CellRange& cells : {CellRange{1, 1, 1, 20}, CellRange{2, 1, 2, kTotalRow},
                                       CellRange{3, 1, 3, 14}, CellRange::cell(3, kTotalRow)})
            counts.setBackColor(cells, grid::colors::White);
        ssHokensha_[kIncomeGrid]->setBackColor(ssHokensha_[kIncomeGrid]->allCells(),
                                               grid::colors::White);
    };
    errList_ = new entry::ErrorListFrame(*this, controls_, std::move(errList));
    connect(errList_, &entry::ErrorListFrame::picking, handlers(),
            [this] { BackTabToLastCell = false; });
    connect(errList_, &entry::ErrorListFrame::enteringCell, handlers(),
            [this](int index, int col, int row) { leaveCell(index, -1, -1, col, row); });

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    statusBar->setGeometry(0, ui::px(kWindowHeight - 315), ui::px(kWindowWidth), ui::px(315));
    setFixedSize(ui::px(kWindowWidth), ui::px(kWindowHeight));

    controls_["lblHistory"]->hide();
    controls_["lblUpdate"]->setAccessibleName(u("更新日"));
    controls_["lblBango"]->setAccessibleName(u("ナンバリング番号"));
    auto* cmdCancel = controls_.get<QPushButton>("cmdCancel");
    ui::pressedByEsc(cmdCancel);
    connect(cmdCancel, &QPushButton::clicked, this, &frmHokenshaHyo::reject);
    connect(controls_.get<QPushButton>("cmdCal"), &QPushButton::clicked, this,
            &frmHokenshaHyo::cmdCal_Click);
    connect(controls_.get<QPushButton>("cmdChk"), &QPushButton::clicked, this,
            &frmHokenshaHyo::cmdChk_Click);
    connect(controls_.get<QPushButton>("cmdPrint"), &QPushButton::clicked, this,
            &frmHokenshaHyo::cmdPrint_Click);
    connect(controls_.get<QPushButton>("cmdSave"), &QPushButton::clicked, this,
            &frmHokenshaHyo::cmdSave_Click);
    connect(controls_.get<QPushButton>("cmdDel"), &QPushButton::clicked, this,
            &frmHokenshaHyo::cmdDel_Click);
    for (int index : {0, 1})
        connect(controls_.get<QPushButton>(index == 0 ? "cmdHistory0" : "cmdHistory1"),
                &QPushButton::clicked, this, [this, index] { cmdHistory_Click(index); });
    entry::chainTabWalk(controls_, std::span(ssHokensha_).subspan(1));
    // Leaving the check button arms the jump of the income grid, which
    // precedes it in the walk, to its last cell, or disarms it when armed;
    // leaving the buttons after it disarms the jump.
    controls_["cmdChk"]->installEventFilter(
        new entry::FocusWatch(handlers(), [this] { BackTabToLastCell = !BackTabToLastCell; }));
    for (const char* name : {"cmdSave", "cmdCancel", "cmdErrALL"})
        controls_[u(name)]->installEventFilter(
            new entry::FocusWatch(handlers(), [this] { BackTabToLastCell = false; }));
}

void frmHokenshaHyo::layOutInputArea() {
    grid::GridControl& key = *ssHokensha_[kKeyGrid];
    grid::GridControl& counts = *ssHokensha_[kCountGrid];
    grid::GridControl& incomes = *ssHokensha_[kIncomeGrid];
    key.move(ui::px(120), ui::px(780));
    auto* fraHokensha = controls_.get<QGroupBox>("fraHokensha");
    QWidget* countUnit = controls_["lblCountUnit"];
    QWidget* incomeTitle = controls_["lblIncomeTitle"];
    QWidget* incomeUnit = controls_["lblIncomeUnit"];
    int y = ui::px(240);
    countUnit->move(counts.width() - countUnit->width(), y - countUnit->height());
    ssHeader_->move(0, y);
    y += ssHeader_->height();
    counts.move(0, y);
    y += counts.height() + ui::px(240);
    incomeTitle->move(0, y - incomeTitle->height());
    incomeUnit->move(incomes.width() - incomeUnit->width(), y - incomeUnit->height());
    ssTitle_->move(0, y);
    y += ssTitle_->height();
    incomes.move(0, y);
    fraHokensha->resize(std::max(counts.width(), incomes.width()), y + incomes.height());
}

bool frmHokenshaHyo::firstDisplay() {
    ui::centreOnScreen(*this);
    return Form_Load();
}

bool frmHokenshaHyo::event(QEvent* event) {
    const bool handled = EntryScreen::event(event);
    if (event->type() == QEvent::WindowActivate) SSSetFocus();
    return handled;
}

bool frmHokenshaHyo::Form_Load() {
    ui::setWaitCursor(true);
    const auto fail = [this] {
        ui::setWaitCursor(false);
        setPendingMessage("B0080", sjis(u8"調査票画面表示"), "frmHokenshaHyo.form_Load",
                          sjis(u8"フォーム初期処理"));
        tz_DispMsgBox();
        CloseConfirmed = true;
        return false;
    };
    // Print mode never shows a form.
    const WorkMode mode = currentWorkMode();
    if (mode < WorkMode::New || mode > WorkMode::Inquiry) return fail();
    if (!OpeningDone && !InitDisp()) return fail();
    if (currentWorkMode() == WorkMode::New) {
        CreateGrids(!OpeningDone);
        BtnCtrl();
    } else {
        CreateGrids(false);
        if (!DispData()) return fail();
        // The baseline is the record as read, so that a failed opening
        // check counts as no change; the check's first snapshot renews it.
        BaseLine = currentInsurerLine();
        cmdChk_Click();
        BtnCtrl();
    }
    ui::setWaitCursor(false);
    OpeningDone = true;
    return true;
}

bool frmHokenshaHyo::InitDisp() {
    entry::showScreenHeader(*this, controls_);
    const ProgramState& s = state();

    entry::showWorkModeControls(controls_, currentWorkMode(), false);

    SSReDraw(false);
    auto* fraHokensha = controls_.get<QGroupBox>("fraHokensha");
    fraHokensha->setFlat(true);
    fraHokensha->setTitle(QString());
    const bool readOnly =
        currentWorkMode() == WorkMode::Delete || currentWorkMode() == WorkMode::Inquiry;
    for (int i = 0; i < kGridCount; ++i) {
        grid::GridControl& g = *ssHokensha_[i];
        g.setSelection(grid::GridControl::Selection::None);
        g.setEditModePermanent(true);
        g.setActiveCell(-1, -1);
        g.setReadOnly(i == kKeyGrid || readOnly);
        g.setTextTipsEnabled(true);
    }
    const std::optional<std::string> title = incomeTitle(s.Settings["VAL_YEAR"]);
    SSReDraw(true);
    if (!title) return false;
    ssTitle_->setText(0, 0, ui::fromCp932(*title));
    return true;
}

bool frmHokenshaHyo::BtnCtrl() {
    const ProgramState& s = state();
    entry::ButtonInputs in;
    in.mode = currentWorkMode();
    in.busy = ScreenBusy;
    in.errListShown = true;  // its error list controls follow the print alone
    in.errListRows = errList_->listedRows();
    in.historyEmpty = s.HistoryEmpty;
    in.historySeq = s.HistorySeq;
    in.ring = history_.buttons();
    const entry::ButtonStates b = entry::BtnCtrl(in, kButtonRules);

    const auto enable = [this](const char* name, bool on) { controls_[u(name)]->setEnabled(on); };
    ui::tz_CtlRock(b.inputs, *this);
    enable("fraHokensha", b.inputFrame);
    enable("cmdPrint", b.print);
    enable("cmdHistory0", b.undo);
    enable("cmdHistory1", b.redo);
    enable("cmdList", b.list);
    enable("cmdChk", b.chk);
    enable("cmdSave", b.save);
    enable("cmdDel", b.del);
    enable("cmdCancel", b.cancel);
    enable("cmdCal", b.cal);
    controls_["cmdCal"]->setVisible(b.calVisible);
    enable("fraErr", *b.errTools);
    enable("vsbErrMsg", *b.errTools);
    errList_->list().setEnabled(*b.errTools);
    enable("cmdErrALL", *b.errAll);
    return true;
}

void frmHokenshaHyo::SSSetFocus() {
    if (!OpeningDone || currentWorkMode() != WorkMode::Modify) return;
    ssHokensha_[kCountGrid]->setActiveCell(1, 1);
    ssHokensha_[kCountGrid]->setFocus();
}

void frmHokenshaHyo::SSReDraw(bool i_blnReDraw) {
    for (grid::GridControl* g : ssHokensha_) g->setReDraw(i_blnReDraw);
}

bool frmHokenshaHyo::ClearType() {
    state().resetHistory();
    BaseLine = currentInsurerLine();
    return true;
}

bool frmHokenshaHyo::CreateGrids(bool i_blnSSAllClear) {
    ProgramState& s = state();
    try {
        for (const char* name : {"lblUpdate", "lblBango"}) controls_.get<QLabel>(name)->clear();
        errList_->clear();
        if (i_blnSSAllClear) {
            controls_.get<QLabel>("lblPrefecture")->clear();
            controls_.get<QLabel>("lblAssoc")->clear();
        }
        const WorkMode mode = currentWorkMode();
        for (int i = 0; i < kGridCount; ++i) {
            grid::GridControl& g = *ssHokensha_[i];
            g.setReDraw(false);
            g.setFocusPolicy(i != kKeyGrid && editable(mode) ? Qt::StrongFocus : Qt::NoFocus);
            g.clearRange(g.allCells());
            g.setBackColor(g.allCells(), grid::colors::White);
            g.setLocked(g.allCells(), false);
            g.setProtected(true);
            if (mode == WorkMode::New) SetGoukeiCell(i, g);
            if (i == kCountGrid) lockNotApplicable(g);
            g.setReDraw(true);
        }
        if (i_blnSSAllClear && mode == WorkMode::New) {
            controls_.get<QLabel>("lblPrefecture")->setText(fromSettings("VAL_TODOUFUKEN_NAME"));
            controls_.get<QLabel>("lblAssoc")->setText(fromSettings("VAL_HOKENSYA_NAME"));
            grid::GridControl& key = *ssHokensha_[kKeyGrid];
            key.setText(1, 1, fromSettings("VAL_TODOUFUKEN_NO"));
            key.setText(2, 1, fromSettings("VAL_HOKENSYA_NO"));
            key.setText(3, 1, ui::fromCp932(categoryText(s.Settings["VAL_HOKENSYA_KBN"])));
        }
        controls_["fraHokensha"]->raise();
        if (mode == WorkMode::New) {
            // The empty form as the check run will read it (its sums show
            // 0) is both the record and the baseline, so that an untouched
            // form is unchanged; SetData makes the header.
            const std::string empty = std::string(rec::header::kSize, '\0') + newInsurerBody();
            setCurrentInsurer(readInsurer(entry::ScreenGridTexts(ssHokensha_), empty).line);
            ClearType();
        }
        return true;
    } catch (...) {
        reportRuntimeError(
            {"frmHokenshaHyo.CreateGrids", u8"未入力ﾁｪｯｸ", u8"未入力が存在するかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

bool frmHokenshaHyo::DispData() {
    try {
        SSReDraw(false);
        for (int i : {kCountGrid, kIncomeGrid})
            ssHokensha_[i]->clearRange(ssHokensha_[i]->allCells());
        const std::string line = currentInsurerLine();
        const auto body = [&line](rec::Field field) {
            return std::string(rec::fieldAt(line, field.shifted(rec::header::kSize)));
        };
        entry::showFormLabels(
            controls_, entry::formLabels(line.substr(0, rec::header::kSize),
                                         body(rec::insurer::kH01), body(rec::insurer::kH02)));
        entry::ScreenGridTexts texts(ssHokensha_);
        displayInsurer(line, texts);
        SSReDraw(true);
        return true;
    } catch (...) {
        SSReDraw(true);
        reportRuntimeError({"frmHokenshaHyo.DispData", u8"データ表示", u8"DispData"},
                           currentRuntimeError());
        return false;
    }
}

bool frmHokenshaHyo::SetData() {
    try {
        const std::optional<Finding> finding = storeGrids(entry::ScreenGridTexts(ssHokensha_));
        if (!finding) return true;
        entry::showFinding(ssHokensha_, *finding);
        return false;
    } catch (...) {
        reportRuntimeError(
            {"frmHokenshaHyo.SetData", u8"データ編集", u8"画面上のデータを構造体へ格納"},
            currentRuntimeError());
        return false;
    }
}

bool frmHokenshaHyo::ChangeChk() {
    return currentInsurerLine().substr(rec::header::kSize) == BaseLine.substr(rec::header::kSize);
}

void frmHokenshaHyo::pushHistory() {
    if (history_.push(currentInsurerLine()) && currentWorkMode() != WorkMode::New)
        BaseLine = currentInsurerLine();
    controls_.get<QLabel>("lblHistory")->setNum(state().HistorySeq);
}

entry::CheckRun frmHokenshaHyo::cmdChk_Click() {
    ProgramState& s = state();
    ui::WaitCursor wait;
    entry::CheckRun run;
    try {
        if (!SetData()) return run;
        run.gridsTaken = true;
        int32_t fired = 0;
        int32_t rtn = 0;
        const bool checked =
            tz_DataCheck(kindDigit(FormKind::Insurer), 1, tz_CheckReferenceDate(), fired, rtn);
        s.LastRtn = rtn;
        if (!checked) return run;
        CheckHitCount = fired;
        if (!errList_->fill(fired)) return run;
        run.checked = true;
        pushHistory();
        if (BtnCtrl() && !SilentCheck) {
            repaint();
            errList_->selectAll();
        }
    } catch (...) {
        reportRuntimeError(
            {"frmHokenshaHyo.cmdChk_Click", u8"エラーリスト表示・履歴格納", u8"cmdChk_Click"},
            currentRuntimeError());
    }
    return run;
}

void frmHokenshaHyo::cmdCal_Click() {
    SSReDraw(false);
    entry::ScreenGridTexts texts(ssHokensha_);
    recalculateTotals(texts);
    SSReDraw(true);
}

void frmHokenshaHyo::cmdPrint_Click() {
    static constexpr std::u8string_view kListName = u8"調査票（保険者票）リスト";
    constexpr PrintKind kInsurerPrint = PrintKind::InsurerForm;
    ui::WaitCursor wait;
    ScreenBusy = true;
    try {
        if (entry::printableAfter(cmdChk_Click())) {
            // The insurer name is printed with its first 15 characters.
            const std::string record = currentInsurerLine();
            const std::string prefecture =
                ui::toCp932(controls_.get<QLabel>("lblPrefecture")->text()).value_or("");
            const std::string insurer =
                ui::toCp932(controls_.get<QLabel>("lblAssoc")->text().left(15)).value_or("");
            const entry::PrintListResult list =
                entry::writePrintList(kInsurerPrint, {record, prefecture, insurer});
            if (!list.written) {
                setPendingMessage("B0080", sjis(u8"調査票（保険者票）リストOPEN"), "vn_FileOpen",
                                  "FILE = " + list.path);
                tz_DispMsgBox();
            } else if (tz_ChkLstFile(sjis(kListName), list.path)) {
                tz_PrintReport(kInsurerPrint, this);
            }
        }
    } catch (...) {
        reportRuntimeError({"frmHokenshaHyo.cmdPrint_Click", kListName, u8"cmdPrint_Click"},
                           currentRuntimeError());
    }
    ScreenBusy = false;
    BtnCtrl();
}

void frmHokenshaHyo::cmdHistory_Click(int index) {
    ui::WaitCursor wait;
    const std::string* shown = history_.step(index == 1);
    if (!shown) return;
    controls_.get<QLabel>("lblHistory")->setNum(history_.shownSeq().value_or(0));
    setCurrentInsurer(*shown);
    if (DispData()) BtnCtrl();
}

void frmHokenshaHyo::leaveCell(int index, int col, int row, int newCol, int newRow) {
    // New mode keeps its totals within their width in the sum cells.
    if (currentWorkMode() == WorkMode::New) return;
    entry::ScreenGridTexts texts(ssHokensha_);
    // The user edits bare digits; the separators come back on leaving.
    if (index != kKeyGrid && newCol >= 1 && newRow >= 1)
        texts.setText(index, newCol, newRow, tz_SetZero(texts.text(index, newCol, newRow), 0));
    if (col < 1 || row < 1) return;
    std::string plain = tz_SetZero(trimBlanks(texts.text(index, col, row)), 0);
    texts.setText(index, col, row, index == kKeyGrid ? plain : tz_FormatComma(plain));
}

void frmHokenshaHyo::keyDown(int index, int keyCode, int shift, bool* swallow) {
    if (index == kKeyGrid) return;
    grid::GridControl& g = *ssHokensha_[static_cast<std::size_t>(index)];
    const CellRange at = CellRange::cell(g.activeCol(), g.activeRow());
    const bool tab = keyCode == 9;
    if (at == lastInputCell(index)) {
        if (!((tab && shift == 0) || keyCode == 13)) return;
        *swallow = true;
        if (index == kIncomeGrid) {
            controls_["cmdChk"]->setFocus(Qt::TabFocusReason);
            return;
        }
        grid::GridControl& next = *ssHokensha_[kIncomeGrid];
        next.setActiveCell(1, 1);
        next.setFocus(Qt::TabFocusReason);
        leaveCell(kIncomeGrid, -1, -1, 1, 1);
        return;
    }
    if (!tab || shift != grid::keys::ShiftMask || at != firstInputCell(index)) return;
    *swallow = true;
    if (index == kCountGrid) {
        QWidget* all = controls_["cmdErrALL"];
        (all->isEnabled() ? all : controls_["cmdCancel"])->setFocus(Qt::BacktabFocusReason);
        return;
    }
    grid::GridControl& counts = *ssHokensha_[kCountGrid];
    counts.setActiveCell(1, 20);
    counts.setFocus(Qt::BacktabFocusReason);
    leaveCell(kCountGrid, -1, -1, 1, 20);
}

void frmHokenshaHyo::gotFocus(int index) {
    ProgramState& s = state();
    if (index == kKeyGrid || !editable(currentWorkMode())) return;
    grid::GridControl& g = *ssHokensha_[static_cast<std::size_t>(index)];
    if (index == kIncomeGrid) {
        if (BackTabToLastCell) g.setActiveCell(4, 1);
        BackTabToLastCell = false;
    } else {
        if (s.ErrJumpTarget[0] == 0 && g.activeCol() <= 0 && g.activeRow() <= 0)
            g.setActiveCell(1, 1);
        leaveCell(index, -1, -1, g.activeCol(), g.activeRow());
    }
    s.ErrJumpTarget[0] = s.ErrJumpTarget[1] = s.ErrJumpTarget[2] = 0;
}

void frmHokenshaHyo::lostFocus(int index) {
    ssHokensha_[static_cast<std::size_t>(index)]->setActiveCell(-1, -1);
    BackTabToLastCell = false;
}

void frmHokenshaHyo::cmdSave_Click() {
    if (!confirmWrite(u8"登録")) return;
    ui::WaitCursor wait;
    const WorkMode mode = currentWorkMode();
    if (!entry::checkRunCompleted(cmdChk_Click()) || !storeShownForm()) return;
    // The stored form is the new baseline, so the leave procedure that the
    // closing runs finds no change.
    ClearType();
    if (mode == WorkMode::New) CloseConfirmed = true;
    reject();
}

void frmHokenshaHyo::cmdDel_Click() {
    if (!confirmWrite(u8"削除")) return;
    ui::WaitCursor wait;
    if (!storeShownForm()) return;
    ClearType();
    closeConfirmed();
}

std::string frmHokenshaHyo::shownFormLine() const { return currentInsurerLine(); }

void frmHokenshaHyo::restoreForm(const std::string& line) { setCurrentInsurer(line); }

void frmHokenshaHyo::selectAllFindings() { errList_->selectAll(); }

void registerInsurerScreens() {
    ui::registerScreen("frmHokenshaHyo", [](QWidget* opener) {
        frmHokenshaHyo screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::insurer
