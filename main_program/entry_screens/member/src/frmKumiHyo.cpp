#include "member/frmKumiHyo.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <string>

#include "KumiCombos.h"
#include "KumiControls.h"
#include "KumiGridLayout.h"
#include "KumiGridTexts.h"
#include "SurveyRecords.h"
#include "common/EntryGrid.h"
#include "common/ErrorListFrame.h"
#include "common/ScreenHeader.h"
#include "common/WorkModeControls.h"
#include "entry/PrintListFile.h"
#include "grid/GridControl.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/Configuration.h"
#include "ostrand/FileOps.h"
#include "ostrand/MemberButtons.h"
#include "ostrand/MemberRequiredItems.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"
#include "ui/ControlLock.h"
#include "ui/ErrorCells.h"
#include "ui/PrintSeam.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::member {
namespace {

using grid::CellRange;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QString fromSettings(const char* key) { return ui::fromCp932(state().Settings[key]); }

}  // namespace

frmKumiHyo::frmKumiHyo(QWidget* opener)
    : EntryScreen(opener),
      history_({state().HistorySlot, state().HistorySeq, state().HistoryEmpty}) {
    setObjectName(QStringLiteral("frmKumiHyo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::screenFont(9));
    setAccessibleName(u("調査票登録"));
    controls_ = ui::buildControls(*this, frameControls());

    // The key grid above the frame; the blocks with their titles and the
    // household table inside it; the hidden twins behind it.
    QWidget* fraKUMI = controls_["fraKUMI"];
    QWidget* fraSeq = controls_["fraSeqKumi"];
    QWidget* fraErrCnt = controls_["fraErrCntKumi"];
    for (int i = 0; i < member::kGridCount; ++i) {
        ssKumi_[i] = entry::makeEntryGrid(i == 0 ? static_cast<QWidget*>(this) : fraKUMI,
                                          QStringLiteral("ssKumi%1").arg(i), 8.25);
        designGrid(i, *ssKumi_[i]);
        ssSeqKumi_[i] = entry::makeEntryGrid(fraSeq, QStringLiteral("ssSeqKumi%1").arg(i), 8.25);
        designTwin(i, *ssSeqKumi_[i], true);
        ssErrCntKumi_[i] =
            entry::makeEntryGrid(fraErrCnt, QStringLiteral("ssErrCntKumi%1").arg(i), 8.25);
        designTwin(i, *ssErrCntKumi_[i], false);
    }
    fraSeq->hide();
    fraErrCnt->hide();
    ssKumi_[0]->move(ui::px(120), ui::px(780));
    for (int block = 1; block <= 4; ++block) {
        const int top = 190 + 1080 * (block - 1);
        ssTitle_[block - 1] =
            entry::makeEntryGrid(fraKUMI, QStringLiteral("ssTitle%1").arg(block), 8.25);
        designTitle(*ssTitle_[block - 1]);
        ssTitle_[block - 1]->move(ui::px(840), ui::px(top));
        ssKumi_[block]->move(ui::px(840), ui::px(top + 360));
    }
    ssKumi_[kHouseholdGrid]->move(ui::px(840), ui::px(4785));

    entry::ErrorListParams list;
    list.screenName = "frmKumiHyo";
    list.table = &state().ChkErrMsgTableKI;
    list.grids = {{ssKumi_.begin(), ssKumi_.end()},
                  {ssErrCntKumi_.begin(), ssErrCntKumi_.end()},
                  {ssSeqKumi_.begin(), ssSeqKumi_.end()}};
    list.statusLabel = controls_.get<QLabel>("lblErrKbn");
    list.left = 11160;
    list.top = 300;
    list.height = 9885;
    list.hideable = false;
    list.replacePlaceholders = false;
    list.readOnlyPick = entry::ReadOnlyPick::KeepCursor;
    list.resetEntryCells = [this] { resetEntryCells(); };
    list.markRow = [this](int32_t row, std::string& missing) { return markRow(row, missing); };
    errorList_ = std::make_unique<entry::ErrorListFrame>(*this, controls_, std::move(list));
    connect(errorList_.get(), &entry::ErrorListFrame::picking, handlers(),
            [this] { HouseholdTabJump = false; });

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
    connect(cmdCancel, &QPushButton::clicked, this, &frmKumiHyo::reject);
    connect(controls_.get<QPushButton>("cmdChk"), &QPushButton::clicked, this,
            &frmKumiHyo::cmdChk_Click);
    for (int index : {0, 1})
        connect(controls_.get<QPushButton>(index == 0 ? "cmdHistory0" : "cmdHistory1"),
                &QPushButton::clicked, this, [this, index] { cmdHistory_Click(index); });
    connect(controls_.get<QPushButton>("cmdPrint"), &QPushButton::clicked, this,
            &frmKumiHyo::cmdPrint_Click);
    connect(controls_.get<QPushButton>("cmdList"), &QPushButton::clicked, this,
            &frmKumiHyo::cmdList_Click);
    connect(controls_.get<QPushButton>("cmdSave"), &QPushButton::clicked, this,
            &frmKumiHyo::cmdSave_Click);
    connect(controls_.get<QPushButton>("cmdDel"), &QPushButton::clicked, this,
            &frmKumiHyo::cmdDel_Click);
    for (int index : {0, 1})
        connect(controls_.get<QPushButton>(index == 0 ? "cmdPage0" : "cmdPage1"),
                &QPushButton::clicked, this, [this, index] { cmdPage_Click(index); });
    connectCellEvents();
}

frmKumiHyo::~frmKumiHyo() = default;

bool frmKumiHyo::firstDisplay() {
    ui::centreOnScreen(*this);
    return Form_Load();
}

bool frmKumiHyo::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) SSSetFocus();
    return EntryScreen::event(event);
}

bool frmKumiHyo::Form_Load() {
    ui::setWaitCursor(true);
    const auto fail = [this] {
        ui::setWaitCursor(false);
        setPendingMessage("B0080", sjis(u8"調査票画面表示"), "frmKumiHyo.form_Load",
                          sjis(u8"フォーム初期処理"));
        tz_DispMsgBox();
        CloseConfirmed = true;
        return false;
    };
    // Print mode never shows a form.
    const WorkMode mode = currentWorkMode();
    if (mode < WorkMode::New || mode > WorkMode::Inquiry) return fail();
    if (!OpeningDone && (!InitDisp() || !SetCmb(*ssKumi_[kHouseholdGrid]))) return fail();
    if (currentWorkMode() == WorkMode::New) {
        CreateGrids(!OpeningDone);
        BtnCtrl();
    } else {
        CreateGrids(false);
        computeAges();
        if (!DispData()) return fail();
        // The baseline is the record as read, so that a failed opening
        // check counts as no change; the check's first snapshot renews it.
        ClearType();
        cmdChk_Click();
        BtnCtrl();
    }
    ChkInput(kHouseholdGrid);
    ui::setWaitCursor(false);
    OpeningDone = true;
    return true;
}

bool frmKumiHyo::InitDisp() {
    entry::showScreenHeader(*this, controls_);

    entry::showWorkModeControls(controls_, currentWorkMode(), true);

    SSReDraw(false);
    auto* fraKUMI = controls_.get<QGroupBox>("fraKUMI");
    fraKUMI->setFlat(true);
    fraKUMI->setTitle(QString());
    const bool readOnly = !editable(currentWorkMode());
    for (grid::GridControl* g : ssKumi_) {
        g->setSelection(grid::GridControl::Selection::None);
        g->setEditModePermanent(true);
        g->setActiveCell(-1, -1);
        g->setTextTipsEnabled(true);
        g->setReadOnly(readOnly);
    }
    for (grid::GridControl* g : ssTitle_) g->setCursor(Qt::ArrowCursor);
    SSReDraw(true);
    return true;
}

bool frmKumiHyo::BtnCtrl() {
    const ProgramState& s = state();
    try {
        entry::ButtonInputs in;
        in.mode = currentWorkMode();
        in.busy = ScreenBusy;
        in.errListShown = errorList_->isShown();
        in.errListRows = errorList_->listedRows();
        in.selectedKeyPos = s.SelectedKeyPos;
        in.selectedKeyCount = s.SelectedKeyCount;
        in.storedForms = s.KnrTable.count > 0 && !s.KnrTable.rows.empty()
                             ? s.KnrTable.rows.front().memberForm.records
                             : 0;
        in.historyEmpty = s.HistoryEmpty;
        in.historySeq = s.HistorySeq;
        in.ring = history_.buttons();
        const entry::ButtonStates b = entry::BtnCtrl(in, member::kButtonRules);

        const auto enable = [this](const char* name, bool on) {
            controls_[u(name)]->setEnabled(on);
        };
        ui::tz_CtlRock(b.inputs, *this);
        // Outside new and modify mode the grids stay read-only in an enabled
        // frame.
        if (!b.inputs && !ScreenBusy) controls_["fraKUMI"]->setEnabled(true);
        enable("cmdPrint", b.print);
        enable("cmdHistory0", b.undo);
        enable("cmdHistory1", b.redo);
        enable("cmdList", b.list);
        enable("cmdChk", b.chk);
        enable("cmdSave", b.save);
        enable("cmdDel", b.del);
        enable("cmdCancel", b.cancel);
        enable("cmdPage0", b.previous);
        enable("lblBefore", b.previous);
        enable("cmdPage1", b.next);
        enable("lblNext", b.next);
        if (b.errTools) {
            enable("fraErr", *b.errTools);
            enable("vsbErrMsg", *b.errTools);
            errorList_->list().setEnabled(*b.errTools);
        }
        if (b.errAll) enable("cmdErrALL", *b.errAll);
        return true;
    } catch (...) {
        reportRuntimeError({"frmKumiHyo.BtnCtrl", u8"ﾎﾞﾀﾝ制御", u8"各種ﾎﾞﾀﾝの制御を行う"},
                           currentRuntimeError());
        return false;
    }
}

void frmKumiHyo::SSSetFocus() {
    const WorkMode mode = currentWorkMode();
    if (!OpeningDone || !editable(mode)) return;
    ssKumi_[0]->setActiveCell(4, 1);
    ssKumi_[0]->setFocus();
}

void frmKumiHyo::SSReDraw(bool i_blnReDraw) {
    for (grid::GridControl* g : ssKumi_) g->setReDraw(i_blnReDraw);
}

bool frmKumiHyo::CreateGrids(bool i_blnSSAllClear) {
    ProgramState& s = state();
    const WorkMode mode = currentWorkMode();
    try {
        controls_.get<QLabel>("lblUpdate")->clear();
        controls_.get<QLabel>("lblBango")->clear();
        if (i_blnSSAllClear) {
            controls_.get<QLabel>("lblPrefecture")->clear();
            controls_.get<QLabel>("lblAssoc")->clear();
        }
        errorList_->clear();
        for (int i = 0; i < member::kGridCount; ++i) {
            grid::GridControl& g = *ssKumi_[i];
            g.setReDraw(false);
            g.setFocusPolicy(editable(mode) ? Qt::StrongFocus : Qt::NoFocus);
            if (i == kHouseholdGrid) {
                g.clearRange({3, 1, 9, kTableRows});
                g.setBackColor({3, 1, 9, kTableRows}, grid::colors::White);
                g.setBackColor({1, 1, 2, kTableRows}, grid::colors::ButtonFace);
                g.setBackColor({9, 2, 9, kTableRows}, grid::colors::ButtonFace);
            } else {
                if (i > 0) g.clearRange(g.allCells());
                g.setBackColor(g.allCells(), grid::colors::White);
            }
            g.setProtected(true);
            applyModeCells(i, g, mode);
            if (i == kHouseholdGrid && editable(mode))
                g.setButtonCell({1, member::kFirstEntryRow, 1, kTableRows}, u("削"),
                                grid::colors::ButtonFace);
            g.setReDraw(true);
        }
        if (mode == WorkMode::New) {
            controls_.get<QLabel>("lblPrefecture")->setText(fromSettings("VAL_TODOUFUKEN_NAME"));
            controls_.get<QLabel>("lblAssoc")->setText(fromSettings("VAL_HOKENSYA_NAME"));
            const char* keys[] = {"VAL_TODOUFUKEN_NO", "VAL_HOKENSYA_NO", "VAL_HIHOKENSYA_KIBO"};
            for (int col = 1; col <= 3; ++col)
                ssKumi_[0]->setText(col, 1, fromSettings(keys[col - 1]));
            ssKumi_[0]->clearRange(CellRange::cell(4, 1));
            // The empty form the check run will read: the keys from the
            // settings, the household count as the opener left it.
            namespace mem = rec::member;
            member::MemberRecord blank = member::currentMember();
            const std::string count(rec::fieldAt(blank.body, mem::kPersonCount));
            blank.body.assign(mem::kBodySize, ' ');
            rec::putField(blank.body.data(), blank.body.size(), mem::kK01,
                          s.Settings["VAL_TODOUFUKEN_NO"]);
            rec::putField(blank.body.data(), blank.body.size(), mem::kK02,
                          s.Settings["VAL_HOKENSYA_NO"]);
            rec::putField(blank.body.data(), blank.body.size(), mem::kK03,
                          s.Settings["VAL_HIHOKENSYA_KIBO"]);
            blank.body.replace(mem::kPersonCount.offset, mem::kPersonCount.width, count);
            blank.header.assign(rec::header::kSize, ' ');
            member::setCurrentMember(blank);
            MemberAgeText.clear();
            EntryAgeTexts = {};
            keptCodes_.clear();
            ClearType();
        }
        const QString era = ui::fromCp932(s.ShownEraName);
        for (int block = 1; block <= 4; ++block)
            setBlockTitle(*ssTitle_[block - 1], block, era, valInt(s.Settings["VAL_NENDO"]));
        return true;
    } catch (...) {
        SSReDraw(true);
        reportRuntimeError(
            {"frmKumiHyo.CreateGrids", u8"未入力ﾁｪｯｸ", u8"未入力が存在するかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

void frmKumiHyo::ChkInput(int i_intIndex) {
    grid::GridControl& g = *ssKumi_[static_cast<std::size_t>(i_intIndex)];
    g.setReDraw(false);
    if (i_intIndex == kHouseholdGrid) {
        g.setLocked({1, 1, 9, kTableRows}, false);
        g.setLocked({9, 2, 9, kTableRows}, true);
        // The age is derived: it never makes a row count as entered.
        const int last = lastEnteredRow();
        if (last + 2 <= kTableRows) g.setLocked({1, last + 2, 9, kTableRows}, true);
        // A row's removal button is open only on a row with an entry.
        for (int row = member::kFirstEntryRow; row <= std::min(last + 1, kTableRows); ++row)
            if (!rowHoldsEntry(row, false)) g.setLocked(CellRange::cell(1, row), true);
        g.setProtected(true);
    }
    g.setReDraw(true);
}

bool frmKumiHyo::ChangeChk() {
    try {
        return member::unchangedFrom(member::currentMember(), EntryAgeTexts, KumiBaseline,
                                     BaselineAgeTexts);
    } catch (...) {
        reportRuntimeError(
            {"frmKumiHyo.ChangeChk", u8"変更チェック", u8"画面修正しているかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

bool frmKumiHyo::ClearType() {
    state().resetHistory();
    KumiBaseline = member::currentMember();
    BaselineAgeTexts = EntryAgeTexts;
    return true;
}

void frmKumiHyo::computeAges() {
    const member::MemberAges ages = member::memberAges(member::currentMember().body);
    MemberAgeText = ages.member;
    EntryAgeTexts = ages.entries;
}

bool frmKumiHyo::DispData() {
    const ProgramState& s = state();
    try {
        SSReDraw(false);
        for (int i = 1; i <= 4; ++i) ssKumi_[i]->clearRange(ssKumi_[i]->allCells());
        ssKumi_[kHouseholdGrid]->clearRange({3, 1, 9, kTableRows});
        const member::MemberRecord record = member::currentMember();
        namespace mem = rec::member;
        entry::showFormLabels(
            controls_,
            entry::formLabels(record.header, std::string(rec::fieldAt(record.body, mem::kK01)),
                              std::string(rec::fieldAt(record.body, mem::kK02))));
        controls_.get<QLabel>("lblPage")->setText(
            QStringLiteral("%1/%2").arg(s.SelectedKeyPos).arg(s.SelectedKeyCount));

        member::MemberAges ages{MemberAgeText, EntryAgeTexts};
        ScreenComboItems items(ssKumi_);
        const member::MemberDisplay shown = member::displayMember(
            record.body, ages, [&items](const member::MemberCell& c) -> auto& { return items(c); },
            currentWorkMode() != WorkMode::New);
        showCells(ssKumi_, shown);
        keptCodes_ = shown.keptCodes;
        SSReDraw(true);
        return true;
    } catch (...) {
        SSReDraw(true);
        reportRuntimeError({"frmKumiHyo.DispData", u8"データ表示", u8"DispData"},
                           currentRuntimeError());
        return false;
    }
}

bool frmKumiHyo::SetData() {
    try {
        const std::optional<member::Finding> finding =
            member::storeGrids(ScreenGridTexts(ssKumi_), keptCodes_, EntryAgeTexts);
        if (!finding) return true;
        entry::showFinding(ssKumi_, *finding);
        return false;
    } catch (...) {
        reportRuntimeError({"frmKumiHyo.SetData", u8"データ編集", u8"画面上のデータを構造体へ格納"},
                           currentRuntimeError());
        return false;
    }
}

void frmKumiHyo::pushHistory() {
    if (history_.push({member::currentMember()}) && currentWorkMode() != WorkMode::New) {
        KumiBaseline = member::currentMember();
        BaselineAgeTexts = EntryAgeTexts;
    }
    controls_.get<QLabel>("lblHistory")->setNum(state().HistorySeq);
}

bool frmKumiHyo::cmdChk_Click() {
    ProgramState& s = state();
    ui::WaitCursor wait;
    LastCheckRun = {};
    try {
        if (!SetData()) return false;
        LastCheckRun.gridsTaken = true;
        int32_t fired = 0;
        int32_t rtn = 0;
        const bool checked =
            tz_DataCheck(s.CurrentChosahyoKbn, 1, tz_CheckReferenceDate(), fired, rtn);
        s.LastRtn = rtn;
        if (!checked) return false;
        CheckFiredCount = fired;
        if (!errorList_->fill(fired)) return false;
        LastCheckRun.checked = true;
        pushHistory();
        if (BtnCtrl() && !SilentCheck) {
            repaint();
            errorList_->selectAll();
        }
        return true;
    } catch (...) {
        reportRuntimeError(
            {"frmKumiHyo.cmdChk_Click", u8"エラーリスト表示・履歴格納", u8"cmdChk_Click"},
            currentRuntimeError());
        return false;
    }
}

void frmKumiHyo::resetEntryCells() {
    for (int i = 0; i < member::kGridCount; ++i) {
        grid::GridControl& g = *ssKumi_[i];
        g.setReDraw(false);
        if (i == kHouseholdGrid) {
            g.setBackColor({3, 1, 9, 1}, grid::colors::White);
            g.setBackColor({3, 2, 8, kTableRows}, grid::colors::White);
        } else {
            g.setBackColor(g.allCells(), grid::colors::White);
        }
        g.setReDraw(true);
    }
}

bool frmKumiHyo::markRow(int32_t tableRow, std::string& missingCode) {
    const ProgramState& s = state();
    const ui::ErrorGrids grids{{ssKumi_.begin(), ssKumi_.end()},
                               {ssErrCntKumi_.begin(), ssErrCntKumi_.end()},
                               {ssSeqKumi_.begin(), ssSeqKumi_.end()}};
    return ui::tz_GetSsItemNo(ui::MarkedMessages::One, tableRow, valInt(s.Settings["USER_TYPE"]),
                              grids, missingCode, s.ChkErrMsgTableKI,
                              ui::RowMarking::FirstOutsideKeyGrid);
}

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

void frmKumiHyo::cmdHistory_Click(int index) {
    ui::WaitCursor wait;
    const KumiSnapshot* shown = history_.step(index == 1);
    if (!shown) return;
    controls_.get<QLabel>("lblHistory")->setNum(history_.shownSeq().value_or(0));
    member::setCurrentMember(shown->record);
    computeAges();
    if (!DispData()) return;
    ChkInput(kHouseholdGrid);
    BtnCtrl();
}

void frmKumiHyo::cmdPrint_Click() {
    static constexpr std::u8string_view kListName = u8"調査票リスト（組合員票）";
    constexpr PrintKind kMemberPrint = PrintKind::MemberForm;
    ui::WaitCursor wait;
    ScreenBusy = true;
    try {
        cmdChk_Click();
        if (entry::printableAfter(LastCheckRun)) {
            const std::string line = member::memberLine(member::currentMember());
            const entry::PrintListResult list = entry::writePrintList(kMemberPrint, {line, {}, {}});
            if (!list.written) {
                setPendingMessage("B0080", sjis(u8"調査票リスト（組合員票）OPEN"), "vn_FileOpen",
                                  "FILE = " + list.path);
                tz_DispMsgBox();
            } else if (tz_ChkLstFile(sjis(kListName), list.path)) {
                tz_PrintReport(kMemberPrint, this);
            }
        }
    } catch (...) {
        reportRuntimeError({"frmKumiHyo.cmdPrint_Click", kListName, u8"cmdPrint_Click"},
                           currentRuntimeError());
    }
    ScreenBusy = false;
    BtnCtrl();
}

void frmKumiHyo::cmdList_Click() {
    ui::WaitCursor wait;
    ScreenBusy = true;
    BtnCtrl();
    ui::openScreen("frmList", this, controls_["cmdList"]->toolTip());
    ScreenBusy = false;
    BtnCtrl();
}

entry::CheckRun frmKumiHyo::checkRun() {
    cmdChk_Click();
    return LastCheckRun;
}

std::string frmKumiHyo::shownFormLine() const {
    return member::memberLine(member::currentMember());
}

void frmKumiHyo::restoreForm(const std::string& line) {
    member::setCurrentMember({line.substr(0, rec::header::kSize), line.substr(rec::header::kSize)});
}

void frmKumiHyo::selectAllFindings() { errorList_->selectAll(); }

void registerMemberScreens() {
    ui::registerScreen("frmKumiHyo", [](QWidget* opener) {
        frmKumiHyo screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::member
