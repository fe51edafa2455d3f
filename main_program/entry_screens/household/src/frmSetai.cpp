/*
 * Runs the household entry screen on the flow that EntryScreen shares: six input grids, each with
 * two hidden twins, around one current household record. DispData lays that record out into the
 * grids and SetData reads the grids back into it; CurSetaiinAge and keptCodes_ carry what both
 * need beside the record. CreateGrids empties the grids and, for a new form, makes the empty form
 * the current record. ChkInput sets which person rows are open and has to run again whenever the
 * filled rows change. Methods that touch many cells switch redrawing off first and on again at the
 * end.
 */
#include "household/frmSetai.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <string_view>

#include "SetaiCombos.h"
#include "SetaiControls.h"
#include "SetaiGridLayout.h"
#include "SetaiGridTexts.h"
#include "SurveyRecords.h"
#include "common/EntryGrid.h"
#include "common/ErrorListFrame.h"
#include "common/ScreenHeader.h"
#include "common/WorkModeControls.h"
#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/Configuration.h"
#include "ostrand/EraDates.h"
#include "ostrand/FileUtil.h"
#include "ostrand/HouseholdButtons.h"
#include "ostrand/HouseholdLabels.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/HouseholdTotals.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"
#include "platform/Paths.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::household {
namespace {

using grid::CellRange;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Settings hold CP932 text, so every setting shown on the screen is converted here first.
QString fromSettings(const char* key) { return ui::fromCp932(state().Settings[key]); }

// The household form's place in the flow the entry screens share.
const entry::EntryForm& householdForm() {
    // Static because a reference to it is returned and handed to the base class; it is built once
    // and shared by all openings of the screen.
    static const entry::EntryForm form{
        .name = "frmSetai",
        .kind = FormKind::Household,
        .controls = frameControls(),
        .widthTwips = kWindowWidth,
        .heightTwips = kWindowHeight,
        .buttons = kButtonRules,
        .inputFrame = "fraSetai",
        .errorTools = {"hsbCyosa", "vsbErrMsg"},
        .storedForms = &rec::KnrTblRec::householdForm,
        .printList = u8"調査票（世帯票）リスト",
        .printsNames = true,
        .nextNewForm = true,
    };
    return form;
}

}  // namespace

// The order counts: the grids are created and designed before they are stacked, as stacking reads
// their sizes, and completeScreen comes last, once the grids, the error list and the cell events
// are in place.
frmSetai::frmSetai(QWidget* opener) : EntryScreen(opener, householdForm()) {
    // The input grids: the key grid at the top, the other five stacked in
    // the household frame, each with its hidden twins.
    ssSetai_[0] = entry::makeEntryGrid(this, QStringLiteral("ssSetai0"), 8.25);
    ssSetai_[0]->move(ui::px(120), ui::px(780));
    QWidget* fraSetai = controls_["fraSetai"];
    QWidget* fraSeq = controls_["fraSeqSetai"];
    QWidget* fraErrCnt = controls_["fraErrCntSetai"];
    for (int i = 0; i < kGridCount; ++i) {
        // Grid 0 already exists as a child of the screen itself, so it stays put while the other
        // five move with fraSetai when that is scrolled.
        if (i > 0)
            ssSetai_[i] = entry::makeEntryGrid(fraSetai, QStringLiteral("ssSetai%1").arg(i), 8.25);
        designGrid(i, *ssSetai_[i]);
        ssSeqSetai_[i] = entry::makeEntryGrid(fraSeq, QStringLiteral("ssSeqSetai%1").arg(i), 8.25);
        designTwin(i, *ssSeqSetai_[i], true);
        ssErrCntSetai_[i] =
            entry::makeEntryGrid(fraErrCnt, QStringLiteral("ssErrCntSetai%1").arg(i), 8.25);
        designTwin(i, *ssErrCntSetai_[i], false);
    }
    fraSeq->hide();
    fraErrCnt->hide();
    // Each grid starts two pixels below the one before. With heights of 50 and 80 the tops are 0
    // and 52 and y ends at 134, which includes the last gap and becomes the height of the frame
    // below.
    int y = 0;
    for (int i = 1; i < kGridCount; ++i) {
        ssSetai_[i]->move(0, y);
        y += ssSetai_[i]->height() + 2;
    }
    // The persons' title and unit stand beside the narrower grid above them.
    QWidget* subTitle = controls_["lblSubTitle"];
    QWidget* unit = controls_["lblUnit"];
    const int personsTop = ssSetai_[5]->y();
    // The unit ends flush with the right edge of the persons grid and rests on its top; the title
    // rests on the unit in turn, starting just right of grid 4.
    unit->move(ssSetai_[5]->width() - unit->width(), personsTop - unit->height());
    subTitle->move(ssSetai_[4]->width() + ui::px(120),
                   personsTop - unit->height() - subTitle->height());
    fraSetai->resize(ssSetai_[1]->width(), y);

    layOutErrorList();

    auto* hsb = qobject_cast<QScrollBar*>(controls_["hsbCyosa"]);
    hsb->setRange(0, ui::px(4030));
    hsb->setSingleStep(ui::px(100));
    hsb->setPageStep(ui::px(200));
    connect(hsb, &QScrollBar::valueChanged, this, &frmSetai::hsbCyosa_Change);
    connectCellEvents();
    completeScreen();
}

// On false basicDeductionYen_ keeps its earlier value; cmdCal_Click relies on the amount set here.
bool frmSetai::readSettings() {
    // The totals need the basic deduction: a setting that is no whole number
    // of six digits at most keeps the screen closed.
    const household::BasicDeduction deduction =
        household::basicDeduction(state().Settings["VAL_KISO_KOUJYO"]);
    if (deduction.finding) {
        // The wait cursor goes before the message, which waits for the user.
        ui::setWaitCursor(false);
        entry::showFinding(ssSetai_, *deduction.finding);
        return false;
    }
    basicDeductionYen_ = deduction.yen;
    return true;
}

// The qualified name is needed: inside the class a plain SetCmb finds this member, which takes no
// argument.
bool frmSetai::SetCmb() { return household::SetCmb(ssSetai_); }

// Has to run before DispData, which passes these ages on to the display and only ever raises
// PersonsRenumbered, never lowers it.
void frmSetai::prepareStoredForm() {
    PersonsRenumbered = false;
    CurSetaiinAge = household::householdAges(household::currentHouseholdLine());
}

// The error list is closed on the first opening only; ErrListInitDone leaves it as it stands on
// later calls.
void frmSetai::formOpened() {
    ChkInput(5);
    if (!ErrListInitDone) {
        if (errListShown()) cmdErrList_Click();
        ErrListInitDone = true;
    }
}

// The era texts are joined to headings already in the grids and labels, so this needs them as
// designed; a second run over the same headings would add the era twice.
bool frmSetai::InitDisp() {
    entry::showScreenHeader(*this, controls_);
    const ProgramState& s = state();

    entry::showWorkModeControls(controls_, currentWorkMode(), true);

    SSReDraw(false);
    auto* fraSetai = controls_.get<QGroupBox>("fraSetai");
    fraSetai->move(0, 0);
    fraSetai->setFlat(true);
    fraSetai->setTitle(QString());
    const bool readOnly =
        currentWorkMode() == WorkMode::Delete || currentWorkMode() == WorkMode::Inquiry;
    // The key grid is read-only in every mode, the other grids only when deleting or inquiring.
    for (int i = 0; i < kGridCount; ++i) {
        grid::GridControl& g = *ssSetai_[i];
        g.setSelection(grid::GridControl::Selection::None);
        g.setEditModePermanent(true);
        g.setActiveCell(-1, -1);
        g.setTextTipsEnabled(true);
        g.setReadOnly(i == 0 || readOnly);
    }
    grid::GridControl& persons = *ssSetai_[5];
    // Column 1 holds the row buttons. Without editing the whole column becomes static; otherwise
    // the rows from 2 on get the button colour and row 1 stays as designed.
    if (readOnly)
        persons.setStaticCell({1, 1, 1, kPersonRows});
    else
        persons.updateFormat({1, 2, 1, kPersonRows},
                             [](grid::CellFormat& f) { f.buttonColor = grid::colors::ButtonFace; });
    setLevyYearTexts();
    const QString era = ui::fromCp932(s.ShownEraName + s.Settings["VAL_NENDO"]);
    const char* corners[] = {"医療給付費分", "後期高齢者\n支援金分", "介護納付金分"};
    for (int i = 2; i <= 4; ++i) {
        grid::GridControl& g = *ssSetai_[i];
        g.setText(0, 0, u(corners[i - 2]));
        g.setText(1, 0, era + g.text(1, 0));
    }
    ssSetai_[2]->setText(10, 0, ssSetai_[2]->text(10, 0) + era + u("年度)"));
    persons.setBackColor({2, 1, 2, kTotalRow}, grid::colors::ButtonFace);
    SSReDraw(true);
    return true;
}

// Works out the era year before VAL_YEAR: 2024 there asks for 2023. The parts are read from
// EraDateWork after the conversion, not from eraText. If the conversion fails or the era number is
// not in the table, eraYear stays empty and the captions show their fixed words alone.
void frmSetai::setLevyYearTexts() {
    const ProgramState& s = state();
    std::string eraText;
    QString eraYear;
    const int32_t year = valInt(s.Settings["VAL_YEAR"]);
    if (tz_ConvertDateForm(std::to_string(year - 1), eraText)) {
        // A slot is a field of fixed width: it is cut at the first NUL, then trimmed of blanks.
        const auto slot = [&s](BndSlot at) {
            return trimBlanks(
                beforeNul(s.EraDateWork.data() + at.offset, static_cast<std::size_t>(at.width)));
        };
        const int32_t eraNo = valInt(slot(EraDateRecord::Era));
        const CalInfoTableT& cal = s.CalInfoTable;
        // Era numbers count from 1, so era 5 is read from rows[4]. Both the stated count and the
        // real size are checked, because the index must not pass either.
        if (eraNo >= 1 && eraNo <= cal.count &&
            static_cast<std::size_t>(eraNo) <= cal.rows.size()) {
            const CalInfoRow& row = cal.rows[static_cast<std::size_t>(eraNo - 1)];
            eraYear = ui::fromCp932(
                trimBlanks(beforeNul(row.data() + CalInfoRec::EraName.offset,
                                     static_cast<std::size_t>(CalInfoRec::EraName.width))) +
                slot(EraDateRecord::Year));
        }
    }
    auto* subTitle = controls_.get<QLabel>("lblSubTitle");
    // The label keeps its old size when its text grows, so adjustSize has to follow or the end
    // would be cut off.
    subTitle->setText(subTitle->text() + eraYear + u("年）"));
    subTitle->adjustSize();
    for (int col : {11, 13, 15}) ssSetai_[1]->setText(col, 0, eraYear + ssSetai_[1]->text(col, 0));
}

// Does nothing until the opening is done or in a mode without editing, so it can be called at any
// time.
void frmSetai::SSSetFocus() {
    const WorkMode mode = currentWorkMode();
    if (!OpeningDone || !editable(mode)) return;
    ssSetai_[1]->setActiveCell(3, 1);
    ssSetai_[1]->setFocus();
}

// A call with false needs a later one with true on every path, errors included, or the grids stay
// frozen.
void frmSetai::SSReDraw(bool i_blnReDraw) {
    for (grid::GridControl* g : ssSetai_) g->setReDraw(i_blnReDraw);
}

// Empties the form in every mode; for a new one it also fills in the insurer's settings and sets
// the record. With i_blnSSAllClear the names of prefecture and insurer go too, and the cells of a
// new form are made afresh. Any exception is reported and gives false.
bool frmSetai::CreateGrids(bool i_blnSSAllClear) {
    try {
        for (const char* name : {"lblUpdate", "lblBango"}) controls_.get<QLabel>(name)->clear();
        if (i_blnSSAllClear) {
            controls_.get<QLabel>("lblPrefecture")->clear();
            controls_.get<QLabel>("lblAssoc")->clear();
        }
        errorList().clear();

        const WorkMode mode = currentWorkMode();
        for (int i = 0; i < kGridCount; ++i) {
            grid::GridControl& g = *ssSetai_[i];
            g.setReDraw(false);
            // The key grid never takes the keyboard; the others do only in a mode that edits.
            g.setFocusPolicy(i > 0 && editable(mode) ? Qt::StrongFocus : Qt::NoFocus);
            // In the persons grid columns 1 and 2 keep their contents, and only columns 3 to 17,
            // the total row included, are emptied.
            if (i == 5) {
                g.setBackColor({2, 1, 2, kTotalRow}, grid::colors::ButtonFace);
                g.setBackColor({3, 1, 17, kTotalRow}, grid::colors::White);
                g.clearRange({3, 1, 17, kTotalRow});
            } else {
                g.clearRange(g.allCells());
                g.setBackColor(g.allCells(), grid::colors::White);
            }
            g.setProtected(true);
            if (i_blnSSAllClear && mode == WorkMode::New) makeNewModeCells(i, g);
            g.setReDraw(true);
        }
        if (mode == WorkMode::New) {
            controls_.get<QLabel>("lblPrefecture")->setText(fromSettings("VAL_TODOUFUKEN_NAME"));
            controls_.get<QLabel>("lblAssoc")->setText(fromSettings("VAL_HOKENSYA_NAME"));
            ssSetai_[0]->setText(1, 1, fromSettings("VAL_TODOUFUKEN_NO"));
            ssSetai_[0]->setText(2, 1, fromSettings("VAL_HOKENSYA_NO"));
            grid::GridControl& household = *ssSetai_[1];
            const QString group = fromSettings("VAL_HIHOKENSYA_KIBO");
            const int items = household.comboCount(2, 1);
            // The last item is the fallback when the setting is empty or no item starts with its
            // first character; otherwise the first match wins.
            int pick = items - 1;
            for (int i = 0; i < items; ++i)
                if (!group.isEmpty() && household.comboItem(2, 1, i).startsWith(group.left(1))) {
                    pick = i;
                    break;
                }
            household.setComboIndex(2, 1, pick);
            household.setLocked(CellRange::cell(1, 1), group != u("5"));
            // The empty form as the check run will read it is both the
            // record and the baseline, so an untouched form is unchanged.
            const household::ReadResult empty =
                household::newHouseholdRecord(ScreenGridTexts(ssSetai_));
            // The record was read from the grids just above, so the numbers, the chosen item and
            // the lock have to be set before that point to be part of the baseline.
            household::setCurrentHousehold(empty.line);
            CurSetaiinAge = empty.ages;
            // Codes kept from a form shown earlier would otherwise be passed to storeGrids with
            // this one.
            keptCodes_.clear();
            ClearType();
        }
        ssSetai_[5]->setActiveCell(1, 1);
        return true;
    } catch (...) {
        reportRuntimeError(
            {"frmSetai.CreateGrids", u8"未入力ﾁｪｯｸ", u8"未入力が存在するかﾁｪｯｸを行う"},
            currentRuntimeError());
        return false;
    }
}

// Opens the filled person rows and one more for the next person, and locks the rest. Other grids
// have no such rule and are merely redrawn.
void frmSetai::ChkInput(int i_intIndex) {
    grid::GridControl& g = *ssSetai_[i_intIndex];
    g.setReDraw(false);
    if (i_intIndex == 5) {
        const bool newForm = currentWorkMode() == WorkMode::New;
        const auto each = [&g](std::initializer_list<std::pair<int, int>> blocks, int row, int row2,
                               bool locked) {
            for (const auto& [col, col2] : blocks) g.setLocked({col, row, col2, row2}, locked);
        };
        // Column 9, the age, is never unlocked here. On a new form columns 15 and 16 are left out
        // as well, since the screen computes the deduction and the tax base itself.
        if (newForm)
            each({{1, 8}, {10, 14}, {17, 17}}, 1, kPersonRows, false);
        else
            each({{1, 8}, {10, 17}}, 1, kPersonRows, false);
        // last is the lowest filled row, blanks not counting, so an empty row between two persons
        // stays open. Three persons leave rows 1 to 4 open and lock from row 5; an empty grid
        // leaves row 1 open; with one free row or none nothing is locked.
        int last = 0;
        for (int row = 1; row <= kPersonRows; ++row)
            for (int col = 3; col <= 17; ++col)
                if (!g.text(col, row).trimmed().isEmpty()) last = row;
        if (last + 2 <= kPersonRows) {
            if (newForm)
                each({{1, 14}, {17, 17}}, last + 2, kPersonRows, true);
            else
                each({{1, 17}}, last + 2, kPersonRows, true);
        }
        g.setProtected(true);
    }
    g.setReDraw(true);
}

// Shows the current record and gives false after reporting an exception.
bool frmSetai::DispData() {
    const ProgramState& s = state();
    try {
        SSReDraw(false);
        for (int i = 1; i < kGridCount; ++i) {
            grid::GridControl& g = *ssSetai_[i];
            g.clearRange(i == household::kPersonGrid ? CellRange{3, 1, g.maxCols(), g.maxRows()}
                                                     : g.allCells());
        }
        const std::string line = household::currentHouseholdLine();
        entry::showFormLabels(controls_, household::householdLabels(line));
        controls_.get<QLabel>("lblPage")->setText(
            QStringLiteral("%1/%2").arg(s.SelectedKeyPos).arg(s.SelectedKeyCount));

        // The display looks up entries in the screen's own combos, so these must be filled before;
        // the lambda returns a reference, which auto alone would turn into a copy.
        ScreenComboItems items(ssSetai_);
        household::HouseholdDisplay shown = household::displayHousehold(
            line, CurSetaiinAge, [&items](const household::HouseholdCell& c) -> auto& {
                return items(c);
            });
        // The renumbered record replaces the current one, so that what is stored and what is shown
        // agree.
        if (shown.personsRenumbered) {
            PersonsRenumbered = true;
            household::setCurrentHousehold(shown.line);
        }
        showGrids(ssSetai_, shown.grids);
        keptCodes_ = std::move(shown.keptCodes);
        ChkInput(5);
        SSReDraw(true);
        return true;
    } catch (...) {
        // Redrawing may have been switched off when the exception came.
        SSReDraw(true);
        reportRuntimeError({"frmSetai.DispData", u8"データ表示", u8"構造体のデータを画面へ表示"},
                           currentRuntimeError());
        return false;
    }
}

// No finding means the grids were stored; a finding is shown at its cell and gives false.
bool frmSetai::SetData() {
    try {
        const std::optional<entry::Finding> finding =
            household::storeGrids(ScreenGridTexts(ssSetai_), keptCodes_, CurSetaiinAge);
        if (!finding) return true;
        entry::showFinding(ssSetai_, *finding);
        return false;
    } catch (...) {
        reportRuntimeError({"frmSetai.SetData", u8"データ編集", u8"画面上のデータを構造体へ格納"},
                           currentRuntimeError());
        return false;
    }
}

void frmSetai::cmdCal_Click() {
    SSReDraw(false);
    ScreenGridTexts texts(ssSetai_);
    household::recalculateTotals(texts, basicDeductionYen_);
    SSReDraw(true);
}

// The frame moves against the bar: a value of 100 puts its left edge at -100.
void frmSetai::hsbCyosa_Change(int value) {
    QWidget* fraSetai = controls_["fraSetai"];
    fraSetai->move(-value, fraSetai->y());
}

entry::FormSnapshot frmSetai::shownForm() const {
    return {household::currentHouseholdLine(), {CurSetaiinAge.begin(), CurSetaiinAge.end()}};
}

// Copies no more ages than both sides hold. The grids are not touched, so they show the restored
// form only after DispData.
void frmSetai::restoreForm(const entry::FormSnapshot& form) {
    household::setCurrentHousehold(form.line);
    std::copy_n(form.ages.begin(), std::min(form.ages.size(), CurSetaiinAge.size()),
                CurSetaiinAge.begin());
}

void frmSetai::checkRunEnded() { BackTabToLastCell = SilentCheck ? 0 : 1; }

void registerHouseholdScreens() {
    // The screen lives in this function, so it is destroyed as soon as showModal returns.
    ui::registerScreen("frmSetai", [](QWidget* opener) {
        frmSetai screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::household
