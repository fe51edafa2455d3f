/*
 * Builds the member screen and moves a form between the current member record and the grids. The
 * constructor creates the grids and their twins, then the error list that works on them, then the
 * event connections. CreateGrids empties the cells and, in new mode, the record; DispData shows
 * the record and SetData stores the grids back. Ages and kept codes live beside the record, so
 * they have to be refreshed or cleared together with it. ChkInput keeps the household rows locked
 * beyond the first free one.
 */
#include "member/frmKumiHyo.h"

#include <QGroupBox>
#include <QLabel>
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
#include "grid/GridControl.h"
#include "ostrand/Configuration.h"
#include "ostrand/MemberButtons.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"
#include "ui/ErrorCells.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"

namespace ostrand::member {
namespace {

using grid::CellRange;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QString fromSettings(const char* key) { return ui::fromCp932(state().Settings[key]); }

// The member form's place in the flow the entry screens share.
const entry::EntryForm& memberForm() {
    // Built once and kept for the whole run, so the reference handed to the base class stays
    // valid.
    static const entry::EntryForm form{
        .name = "frmKumiHyo",
        .kind = FormKind::Member,
        .controls = frameControls(),
        .widthTwips = kWindowWidth,
        .heightTwips = kWindowHeight,
        .buttons = member::kButtonRules,
        .inputFrame = "fraKUMI",
        .errorTools = {"fraErr", "vsbErrMsg"},
        .storedForms = &rec::KnrTblRec::memberForm,
        .printList = u8"調査票リスト（組合員票）",
        .printsNames = false,
        .nextNewForm = true,
    };
    return form;
}

}  // namespace

// Order matters here: the error list takes copies of the grid pointers, and the event connections
// need both the grids and the error list.
frmKumiHyo::frmKumiHyo(QWidget* opener) : EntryScreen(opener, memberForm()) {
    // The key grid above the frame; the blocks with their titles and the
    // household table inside it; the hidden twins behind it.
    QWidget* fraKUMI = controls_["fraKUMI"];
    QWidget* fraSeq = controls_["fraSeqKumi"];
    QWidget* fraErrCnt = controls_["fraErrCntKumi"];
    for (int i = 0; i < member::kGridCount; ++i) {
        // Grid 0 sits directly on the form, the other input grids inside the frame.
        ssKumi_[i] = entry::makeEntryGrid(i == 0 ? static_cast<QWidget*>(this) : fraKUMI,
                                          QStringLiteral("ssKumi%1").arg(i), 8.25);
        designGrid(i, *ssKumi_[i]);
        ssSeqKumi_[i] = entry::makeEntryGrid(fraSeq, QStringLiteral("ssSeqKumi%1").arg(i), 8.25);
        // This twin holds item codes; the one after it starts empty and serves for error counts.
        designTwin(i, *ssSeqKumi_[i], true);
        ssErrCntKumi_[i] =
            entry::makeEntryGrid(fraErrCnt, QStringLiteral("ssErrCntKumi%1").arg(i), 8.25);
        designTwin(i, *ssErrCntKumi_[i], false);
    }
    fraSeq->hide();
    fraErrCnt->hide();
    ssKumi_[0]->move(ui::px(120), ui::px(780));
    for (int block = 1; block <= 4; ++block) {
        // Blocks are 1080 twips apart with the grid 360 below its title: block 2 has its title at
        // 1270 and its grid at 1630.
        const int top = 190 + 1080 * (block - 1);
        ssTitle_[block - 1] =
            entry::makeEntryGrid(fraKUMI, QStringLiteral("ssTitle%1").arg(block), 8.25);
        designTitle(*ssTitle_[block - 1]);
        ssTitle_[block - 1]->move(ui::px(840), ui::px(top));
        ssKumi_[block]->move(ui::px(840), ui::px(top + 360));
    }
    ssKumi_[kHouseholdGrid]->move(ui::px(840), ui::px(4785));

    entry::ErrorListParams list;
    list.table = &state().ChkErrMsgTableKI;
    // The three sets run in the same index order, so one index names an input grid, its counts and
    // its codes.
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
    // Without this, focus coming to the household table could carry the cursor away from the
    // picked cell.
    connect(&buildErrorList(std::move(list)), &entry::ErrorListFrame::picking, handlers(),
            [this] { HouseholdTabJump = false; });

    connectCellEvents();
    completeScreen();
}

bool frmKumiHyo::SetCmb() { return member::SetCmb(*ssKumi_[kHouseholdGrid]); }

// Sets the row locks as the form opens, before any cell has changed.
void frmKumiHyo::formOpened() { ChkInput(kHouseholdGrid); }

bool frmKumiHyo::InitDisp() {
    entry::showScreenHeader(*this, controls_);

    entry::showWorkModeControls(controls_, currentWorkMode(), true);

    // Drawing is held back while the settings of the six grids change and is released at the end.
    SSReDraw(false);
    auto* fraKUMI = controls_.get<QGroupBox>("fraKUMI");
    fraKUMI->setFlat(true);
    fraKUMI->setTitle(QString());
    const bool readOnly = !editable(currentWorkMode());
    for (grid::GridControl* g : ssKumi_) {
        g->setSelection(grid::GridControl::Selection::None);
        g->setEditModePermanent(true);
        // No cell is marked active until the focus or a click chooses one.
        g->setActiveCell(-1, -1);
        g->setTextTipsEnabled(true);
        g->setReadOnly(readOnly);
    }
    for (grid::GridControl* g : ssTitle_) g->setCursor(Qt::ArrowCursor);
    SSReDraw(true);
    return true;
}

// Goes to column 4 of the key grid, its only cell open to typing. Nothing happens before the
// opening is done or in a read-only mode.
void frmKumiHyo::SSSetFocus() {
    const WorkMode mode = currentWorkMode();
    if (!OpeningDone || !editable(mode)) return;
    ssKumi_[0]->setActiveCell(4, 1);
    ssKumi_[0]->setFocus();
}

void frmKumiHyo::SSReDraw(bool i_blnReDraw) {
    for (grid::GridControl* g : ssKumi_) g->setReDraw(i_blnReDraw);
}

// Prepares the screen for a form: clears labels, errors and cells and sets the cell forms of the
// work mode. In new mode it also replaces the current record with a blank one; in the other modes
// the record is left alone for DispData.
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
        errorList().clear();
        for (int i = 0; i < member::kGridCount; ++i) {
            grid::GridControl& g = *ssKumi_[i];
            g.setReDraw(false);
            // In read-only modes the grids cannot take the focus at all.
            g.setFocusPolicy(editable(mode) ? Qt::StrongFocus : Qt::NoFocus);
            if (i == kHouseholdGrid) {
                // Clearing starts at column 3, so the row labels and entry numbers survive.
                g.clearRange({3, 1, 9, kTableRows});
                g.setBackColor({3, 1, 9, kTableRows}, grid::colors::White);
                g.setBackColor({1, 1, 2, kTableRows}, grid::colors::ButtonFace);
                // Has to follow the white fill of the whole range, as it recolours the part of the
                // insured column that takes no input.
                g.setBackColor({9, 2, 9, kTableRows}, grid::colors::ButtonFace);
            } else {
                // The key grid keeps its texts here; in new mode they are overwritten or cleared
                // further down.
                if (i > 0) g.clearRange(g.allCells());
                g.setBackColor(g.allCells(), grid::colors::White);
            }
            g.setProtected(true);
            applyModeCells(i, g, mode);
            // Only entry rows in an editable mode get a removal button; the member's row has none.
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
            // Copied out before the body is filled with blanks, and put back once the keys are in
            // place.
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
            // Ages and kept codes belong to the form shown before and would otherwise be stored
            // with the new one.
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
        // The loop may have stopped with a grid's drawing switched off, so drawing is switched on
        // again for all input grids.
        SSReDraw(true);
        reportRuntimeError(
            {"frmKumiHyo.CreateGrids", u8"未入力ﾁｪｯｸ", u8"未入力が存在するかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

// Decides which household rows are open: those up to the last entered row and one more. With row 3
// as the last, row 4 is open for a new entry and rows from 5 on are locked. For any other grid it
// only switches drawing off and on.
void frmKumiHyo::ChkInput(int i_intIndex) {
    grid::GridControl& g = *ssKumi_[static_cast<std::size_t>(i_intIndex)];
    g.setReDraw(false);
    if (i_intIndex == kHouseholdGrid) {
        g.setLocked({1, 1, 9, kTableRows}, false);
        // Unlocking the whole table above also opened the insured cells of the entry rows, so they
        // are locked again.
        g.setLocked({9, 2, 9, kTableRows}, true);
        // The age is derived: it never makes a row count as entered.
        const int last = lastEnteredRow();
        // When the last entered row is the final row or the one before it, no row is left to lock.
        if (last + 2 <= kTableRows) g.setLocked({1, last + 2, 9, kTableRows}, true);
        // A row's removal button is open only on a row with an entry.
        for (int row = member::kFirstEntryRow; row <= std::min(last + 1, kTableRows); ++row)
            if (!rowHoldsEntry(row, false)) g.setLocked(CellRange::cell(1, row), true);
        g.setProtected(true);
    }
    g.setReDraw(true);
}

// Reads the current record, not the grids, and only fills the age texts; DispData puts them on the
// screen.
void frmKumiHyo::computeAges() {
    const member::MemberAges ages = member::memberAges(member::currentMember().body);
    MemberAgeText = ages.member;
    EntryAgeTexts = ages.entries;
}

// Shows the current record. It takes the age texts as they stand, so computeAges must have run for
// this record beforehand.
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
        // Gives displayMember access to each combo cell's own list, as the rows do not share the
        // same items.
        ScreenComboItems items(ssKumi_);
        const member::MemberDisplay shown = member::displayMember(
            record.body, ages, [&items](const member::MemberCell& c) -> auto& { return items(c); },
            currentWorkMode() != WorkMode::New);
        showCells(ssKumi_, shown);
        // Kept for SetData, which passes these codes on together with the grid texts.
        keptCodes_ = shown.keptCodes;
        SSReDraw(true);
        // The locks depend on the texts just shown, so this has to come after showCells.
        ChkInput(kHouseholdGrid);
        return true;
    } catch (...) {
        SSReDraw(true);
        reportRuntimeError({"frmKumiHyo.DispData", u8"データ表示", u8"DispData"},
                           currentRuntimeError());
        return false;
    }
}

// Stores the grids into the record along with the kept codes and the ages. A finding is shown at
// its cell and gives false, as does an exception.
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

// Resets background colours only, not texts. In the household table the insured cell is whitened
// on row 1 alone, so the grey of the cells below and of columns 1 and 2 remains.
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

// Marks the cell of one error table row, handing over the grids in the order inputs, counts,
// codes.
bool frmKumiHyo::markRow(int32_t tableRow, std::string& missingCode) {
    const ProgramState& s = state();
    const ui::ErrorGrids grids{{ssKumi_.begin(), ssKumi_.end()},
                               {ssErrCntKumi_.begin(), ssErrCntKumi_.end()},
                               {ssSeqKumi_.begin(), ssSeqKumi_.end()}};
    return ui::tz_GetSsItemNo(ui::MarkedMessages::One, tableRow, valInt(s.Settings["USER_TYPE"]),
                              grids, missingCode, s.ChkErrMsgTableKI,
                              ui::RowMarking::FirstOutsideKeyGrid);
}

// Pairs the record as one line with the age texts, since the ages are held outside the record.
entry::FormSnapshot frmKumiHyo::shownForm() const {
    return {member::memberLine(member::currentMember()),
            {EntryAgeTexts.begin(), EntryAgeTexts.end()}};
}

// The ages are computed again from the restored record instead of being taken from the snapshot.
// The grids keep their old contents until DispData runs.
void frmKumiHyo::restoreForm(const entry::FormSnapshot& form) {
    member::setCurrentMember(member::memberRecord(form.line));
    computeAges();
}

void registerMemberScreens() {
    // Each opening creates a new screen, which is destroyed when showModal returns, so no screen
    // state carries over to the next.
    ui::registerScreen("frmKumiHyo", [](QWidget* opener) {
        frmKumiHyo screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::member
