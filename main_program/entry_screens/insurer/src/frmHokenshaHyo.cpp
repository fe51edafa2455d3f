/*
 * Runs the insurer entry screen: it shows one insurer record in three input grids and takes the
 * edited texts back into it. The constructor builds each grid with two hidden twins of the same
 * shape, so that one column and row pair leads to a cell, its item code and its error count.
 * CreateGrids empties and locks the cells for the current mode, DispData fills them from the
 * current record line, and SetData stores them back unless a value is refused. In new mode the sum
 * cells total themselves; in modify mode cmdCal_Click writes the totals. The focus and key
 * handlers share BackTabToLastCell and the program-wide ErrJumpTarget to decide which cell gets
 * the cursor.
 */
#include "insurer/frmHokenshaHyo.h"

#include <QGroupBox>
#include <QLabel>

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
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "ostrand/Configuration.h"
#include "ostrand/FormKind.h"
#include "ostrand/InsurerButtons.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/InsurerTotals.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"

namespace ostrand::insurer {
namespace {

using grid::CellRange;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QString fromSettings(const char* key) { return ui::fromCp932(state().Settings[key]); }

// The last input cell of grids 1 and 2, and their first (grid 1's in new
// mode is I01, K01 being a sum there).
CellRange lastInputCell(int index) {
    // Columns come first: (1, 20) is the bottom cell of the count grid and (4, 1) the fourth cell
    // of the single income row. An index other than kCountGrid gets the income answer, so callers
    // must turn the key grid away first, as keyDown does.
    return index == kCountGrid ? CellRange::cell(1, 20) : CellRange::cell(4, 1);
}
CellRange firstInputCell(int index) {
    return index == kCountGrid && currentWorkMode() == WorkMode::New ? CellRange::cell(2, 1)
                                                                     : CellRange::cell(1, 1);
}

// The insurer form's place in the flow the entry screens share: one form
// per insurer, so no list, no paging and no next form after a register.
const entry::EntryForm& insurerForm() {
    // The static is built at the first call and lives until the program ends, so the reference
    // handed to EntryScreen outlives each screen opened with it.
    static const entry::EntryForm form{
        .name = "frmHokenshaHyo",
        .kind = FormKind::Insurer,
        .controls = frameControls(),
        .widthTwips = kWindowWidth,
        .heightTwips = kWindowHeight,
        .buttons = kButtonRules,
        .inputFrame = "fraHokensha",
        .errorTools = {"fraErr", "vsbErrMsg"},
        .storedForms = nullptr,
        .printList = u8"調査票（保険者票）リスト",
        .printsNames = true,
        .nextNewForm = false,
    };
    return form;
}

}  // namespace

frmHokenshaHyo::frmHokenshaHyo(QWidget* opener) : EntryScreen(opener, insurerForm()) {
    QWidget* fraHokensha = controls_["fraHokensha"];
    QWidget* fraSeq = controls_["fraSeqKumi"];
    QWidget* fraErrCnt = controls_["fraErrCntKumi"];
    for (int i = 0; i < kGridCount; ++i) {
        // The key grid is a child of the screen itself and the other two are children of the
        // frame, so their positions in layOutInputArea count from different origins.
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
    // A title grid copies the width of the grid below it, so designGrid must already have run for
    // that grid. layOutInputArea in turn reads the finished heights and widths, and so follows
    // both titles.
    designTitleGrid(*ssHeader_, u("年齢階級別被保険者等数"), *ssHokensha_[kCountGrid]);
    ssTitle_ = entry::makeEntryGrid(fraHokensha, QStringLiteral("ssTitle"), 9);
    designTitleGrid(*ssTitle_, u("令和元年所得"), *ssHokensha_[kIncomeGrid]);
    layOutInputArea();

    for (int i = 0; i < kGridCount; ++i) {
        grid::GridControl* g = ssHokensha_[i];
        // handlers() is the context object of these connections: Qt drops them when it is
        // destroyed, so the lambdas, which hold a bare this, are not called after that.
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
            // With 0, 0 as the old cell only the entering half of leaveCell runs: the clicked cell
            // loses its separators and no other cell is reformatted. Clicks on headings, column or
            // row 0, are left out.
            if (editable(mode) && col >= 1 && row >= 1) leaveCell(i, 0, 0, col, row);
        });
        // A cell's tip is its item code, read from the hidden twin.
        connect(g, &grid::GridControl::textTipRequested, handlers(),
                [this, i](int col, int row, grid::TextTip* tip) {
                    // The tip starts out hidden and empty, so a heading, at column or row 0,
                    // returns without one.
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
    errList.table = &state().ChkErrMsgTableHS;
    // The three lists keep the same index order, since position i must name an input grid, its
    // count twin and its code twin alike.
    errList.grids = {{ssHokensha_.begin(), ssHokensha_.end()},
                     {ssErrCntHokensha_.begin(), ssErrCntHokensha_.end()},
                     {ssSeqHokensha_.begin(), ssSeqHokensha_.end()}};
    errList.statusLabel = controls_.get<QLabel>("lblErrKbn");
    errList.replacePlaceholders = false;
    errList.readOnlyPick = entry::ReadOnlyPick::KeepCursor;
    // Only the cells that carry an item turn white again; the
    // not-applicable ones keep the button face.
    errList.resetEntryCells = [this] {
        // The ranges read first column, first row, last column, last row. What they leave out is
        // (3, 15) and, in columns 2 and 3, the rows below the total row; painting allCells() here
        // would whiten the cells that lockNotApplicable has greyed.
        grid::GridControl& counts = *ssHokensha_[kCountGrid];
        for (const CellRange& cells : {CellRange{1, 1, 1, 20}, CellRange{2, 1, 2, kTotalRow},
                                       CellRange{3, 1, 3, 14}, CellRange::cell(3, kTotalRow)})
            counts.setBackColor(cells, grid::colors::White);
        ssHokensha_[kIncomeGrid]->setBackColor(ssHokensha_[kIncomeGrid]->allCells(),
                                               grid::colors::White);
    };
    entry::ErrorListFrame& list = buildErrorList(std::move(errList));
    // Without this reset a pick in the income grid could find the jump still armed, and gotFocus
    // would move the cursor to (4, 1) instead of the picked cell.
    connect(&list, &entry::ErrorListFrame::picking, handlers(),
            [this] { BackTabToLastCell = false; });
    connect(&list, &entry::ErrorListFrame::enteringCell, handlers(),
            [this](int index, int col, int row) { leaveCell(index, -1, -1, col, row); });

    // The walk starts at index 1 because the key grid takes no focus in any mode, as CreateGrids
    // sets it.
    entry::chainTabWalk(controls_, std::span(ssHokensha_).subspan(1));
    // Leaving the check button arms the jump of the income grid, which
    // precedes it in the walk, to its last cell, or disarms it when armed;
    // leaving the buttons after it disarms the jump.
    controls_["cmdChk"]->installEventFilter(
        new entry::FocusWatch(handlers(), [this] { BackTabToLastCell = !BackTabToLastCell; }));
    for (const char* name : {"cmdSave", "cmdCancel", "cmdErrALL"})
        controls_[u(name)]->installEventFilter(
            new entry::FocusWatch(handlers(), [this] { BackTabToLastCell = false; }));
    completeScreen();
}

// y runs down the frame and stands at the top edge of the next title grid. The labels are placed
// upwards from it, at y minus their own height, so each px(240) step is the strip they sit in. The
// frame finally takes the width of the wider grid and ends at the bottom of the income grid.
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
        // No cell is active until a grid gets the focus; gotFocus takes a column and row of 0 or
        // less as the sign to start the count grid at (1, 1).
        g.setActiveCell(-1, -1);
        g.setReadOnly(i == kKeyGrid || readOnly);
        g.setTextTipsEnabled(true);
    }
    const std::optional<std::string> title = incomeTitle(s.Settings["VAL_YEAR"]);
    // Drawing is switched on again before the missing title is looked at, so the early return does
    // not leave the grids frozen. A false result tells the caller that VAL_YEAR gave no title.
    SSReDraw(true);
    if (!title) return false;
    ssTitle_->setText(0, 0, ui::fromCp932(*title));
    return true;
}

void frmHokenshaHyo::SSSetFocus() {
    // Calls made before the opening is done, or in a mode other than modify, do nothing. In new
    // mode (1, 1) is a locked sum.
    if (!OpeningDone || currentWorkMode() != WorkMode::Modify) return;
    ssHokensha_[kCountGrid]->setActiveCell(1, 1);
    ssHokensha_[kCountGrid]->setFocus();
}

void frmHokenshaHyo::SSReDraw(bool i_blnReDraw) {
    for (grid::GridControl* g : ssHokensha_) g->setReDraw(i_blnReDraw);
}

bool frmHokenshaHyo::CreateGrids(bool i_blnSSAllClear) {
    ProgramState& s = state();
    try {
        for (const char* name : {"lblUpdate", "lblBango"}) controls_.get<QLabel>(name)->clear();
        errorList().clear();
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
            // The order counts from here on: white and unlocked for all cells first, then the sums
            // and locks of new mode, then the not-applicable cells. Run later, these two calls
            // would wipe out the grey face and open the locked cells again.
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
            // readInsurer takes the cells as they stand, so this comes after the loop has set up
            // the sums and after the key texts are filled in. Otherwise the first check of an
            // untouched form would already differ from the baseline.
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
        // Field offsets count from the start of the body, while line begins with the header. A
        // body field at offset 0 is therefore read at rec::header::kSize.
        const auto body = [&line](rec::Field field) {
            return std::string(rec::fieldAt(line, field.shifted(rec::header::kSize)));
        };
        entry::showFormLabels(
            controls_, entry::formLabels(line.substr(0, rec::header::kSize),
                                         body(rec::insurer::kH01), body(rec::insurer::kH02)));
        entry::ScreenGridTexts texts(ssHokensha_);
        // In new mode the sum cells refuse these writes and keep their formulas, so they show the
        // sum of the input cells just written and not the stored total.
        displayInsurer(line, texts);
        SSReDraw(true);
        return true;
    } catch (...) {
        // The exception may have come while drawing was off, so it is switched on before the
        // message appears.
        SSReDraw(true);
        reportRuntimeError({"frmHokenshaHyo.DispData", u8"データ表示", u8"DispData"},
                           currentRuntimeError());
        return false;
    }
}

bool frmHokenshaHyo::SetData() {
    try {
        // storeGrids changes the current record only if it accepts the whole form. With 12345678
        // in a count cell that takes 7 digits it returns a finding, the record stays as it was,
        // and showFinding puts the cursor on that cell.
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

// True means unchanged, despite the name. Only the bodies are compared, because a check run writes
// its status into the header and would otherwise make an untouched form look edited. A failure
// answers false, which callers read as changed.
bool frmHokenshaHyo::ChangeChk() {
    try {
        return currentInsurerLine().substr(rec::header::kSize) ==
               Baseline.line.substr(rec::header::kSize);
    } catch (...) {
        reportRuntimeError(
            {"frmHokenshaHyo.ChangeChk", u8"変更チェック", u8"画面修正しているかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

void frmHokenshaHyo::cmdCal_Click() {
    SSReDraw(false);
    entry::ScreenGridTexts texts(ssHokensha_);
    recalculateTotals(texts);
    SSReDraw(true);
}

void frmHokenshaHyo::leaveCell(int index, int col, int row, int newCol, int newRow) {
    // New mode keeps its totals within their width in the sum cells.
    if (currentWorkMode() == WorkMode::New) return;
    // The entering half runs before the leaving half, so if both name the same cell it ends up
    // with separators. A column or row below 1 skips that half. For example, 1,234 becomes 1234 on
    // entering and 1,234 again on leaving, and an empty cell stays empty. The key grid gets no
    // separators at all.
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
        // On the last cell only plain Tab (9) and Enter (13) leave the grid. Other keys return
        // with swallow untouched, so the grid handles them itself.
        if (!((tab && shift == 0) || keyCode == 13)) return;
        *swallow = true;
        if (index == kIncomeGrid) {
            controls_["cmdChk"]->setFocus(Qt::TabFocusReason);
            return;
        }
        grid::GridControl& next = *ssHokensha_[kIncomeGrid];
        next.setActiveCell(1, 1);
        next.setFocus(Qt::TabFocusReason);
        // The entering half is called by hand because gotFocus does it for the count grid only;
        // without this call the first income would keep its separators while being edited.
        leaveCell(kIncomeGrid, -1, -1, 1, 1);
        return;
    }
    // Shift must be the only modifier, so Ctrl+Shift+Tab stays with the grid. Away from the first
    // input cell Shift+Tab is also left to the grid, which steps back by one cell.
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
        // The jump is used up at once: Shift+Tab from the check button lands on (4, 1), and the
        // next entry into the grid is an ordinary one.
        if (BackTabToLastCell) g.setActiveCell(4, 1);
        BackTabToLastCell = false;
    } else {
        // A pending error jump has already chosen its cell, so (1, 1) is set only when no jump is
        // noted and no cell is active.
        if (s.ErrJumpTarget[0] == 0 && g.activeCol() <= 0 && g.activeRow() <= 0)
            g.setActiveCell(1, 1);
        leaveCell(index, -1, -1, g.activeCol(), g.activeRow());
    }
    s.ErrJumpTarget[0] = s.ErrJumpTarget[1] = s.ErrJumpTarget[2] = 0;
}

void frmHokenshaHyo::lostFocus(int index) {
    // Clearing the active cell makes the next visit to the count grid start at (1, 1) again,
    // unless a caller sets a cell before giving it the focus.
    ssHokensha_[static_cast<std::size_t>(index)]->setActiveCell(-1, -1);
    BackTabToLastCell = false;
}

entry::FormSnapshot frmHokenshaHyo::shownForm() const { return {currentInsurerLine(), {}}; }

// Only the record changes here; the grids keep their old texts until DispData runs.
void frmHokenshaHyo::restoreForm(const entry::FormSnapshot& form) { setCurrentInsurer(form.line); }

void registerInsurerScreens() {
    ui::registerScreen("frmHokenshaHyo", [](QWidget* opener) {
        // The screen lives on the stack and is destroyed as soon as showModal returns.
        frmHokenshaHyo screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::insurer
