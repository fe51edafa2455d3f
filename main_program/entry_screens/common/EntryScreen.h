// What the three entry screens share around their forms, written once: the
// screen's own flags, the opening with its one failure path, the check run
// (the grids into the record, the checks, the error list, the snapshot, the
// buttons), the enabling of the controls, undo and redo, print of the shown
// form, register, delete, the registered-form list, the question whether to
// store the changes, the leave procedure, paging through the listed forms,
// the closing and the wiring of the shared buttons. Each screen supplies
// its form's table (EntryForm), whose control table holds the controls the
// shared flow reaches by name (baseControls), and its form's steps (the
// hooks below).
#pragma once

#include <QObject>
#include <QSize>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SurveyRecords.h"
#include "entry/FormButtons.h"
#include "entry/FormSnapshot.h"
#include "entry/LeaveDecision.h"
#include "entry/StoringStep.h"
#include "entry/UndoRing.h"
#include "ostrand/FormKind.h"
#include "ui/ControlTable.h"
#include "ui/ModalScreen.h"

namespace ostrand::entry {

class ErrorListFrame;
struct ErrorListParams;

// What sets one entry screen apart in the flow the three share.
struct EntryForm {
    const char* name;  // the screen's name ("frmSetai"), also in its run-time error reports
    FormKind kind;
    // The screen's control table: it holds the controls of baseControls
    // that the form needs and its input frame.
    std::span<const ui::ControlRow> controls;
    // The form's size: the window's inside where the screen holds it whole.
    int widthTwips;
    int heightTwips;
    ButtonRules buttons;
    // The frame holding the input grids, left enabled while read-only.
    const char* inputFrame;
    // The controls that follow the error list's enabling beside its grid,
    // of the table or of the error list itself.
    std::array<const char*, 2> errorTools;
    // The management table's count of the screen's stored forms; null when
    // the screen lists none.
    rec::KnrKindCounts rec::KnrTblRec::*storedForms;
    // The print list's name in the messages (its open failure adds "OPEN").
    std::u8string_view printList;
    // The printed sheet shows the prefecture's and insurer's names.
    bool printsNames;
    // A register in new mode prepares an empty form for the next one; else
    // the screen closes (one form per insurer).
    bool nextNewForm;
};

// A control that the shared flow reaches by its name in a screen's table.
struct BaseControl {
    // Which screens' tables must hold it.
    enum class Need {
        Always,
        Listing,       // a screen that lists its forms (ButtonRules::list)
        PrintedNames,  // a screen whose printed sheet shows the names (printsNames)
        Optional,      // a screen without it goes without what it does
    };
    // What it must be, where the flow uses it as such.
    enum class Kind {
        Any,
        Label,   // its text is set or read
        Button,  // its click is wired: a push button, with a caption or a picture
    };
    const char* name;
    Need need;
    Kind kind;
};

// The controls the shared flow reaches by name, each once.
namespace baseControls {
using Need = BaseControl::Need;
using Kind = BaseControl::Kind;
inline constexpr BaseControl lblUpdate{"lblUpdate", Need::Always, Kind::Any};
inline constexpr BaseControl lblBango{"lblBango", Need::Always, Kind::Any};
inline constexpr BaseControl lblHistory{"lblHistory", Need::Always, Kind::Label};
inline constexpr BaseControl cmdPrint{"cmdPrint", Need::Always, Kind::Button};
inline constexpr BaseControl cmdHistory0{"cmdHistory0", Need::Always, Kind::Button};
inline constexpr BaseControl cmdHistory1{"cmdHistory1", Need::Always, Kind::Button};
inline constexpr BaseControl cmdChk{"cmdChk", Need::Always, Kind::Button};
inline constexpr BaseControl cmdSave{"cmdSave", Need::Always, Kind::Button};
inline constexpr BaseControl cmdDel{"cmdDel", Need::Always, Kind::Button};
inline constexpr BaseControl cmdCancel{"cmdCancel", Need::Always, Kind::Button};
inline constexpr BaseControl cmdList{"cmdList", Need::Listing, Kind::Button};
inline constexpr BaseControl lblPrefecture{"lblPrefecture", Need::PrintedNames, Kind::Label};
inline constexpr BaseControl lblAssoc{"lblAssoc", Need::PrintedNames, Kind::Label};
// The recalculation, the error list's showing and paging, on the screens
// that offer them.
inline constexpr BaseControl cmdCal{"cmdCal", Need::Optional, Kind::Button};
inline constexpr BaseControl cmdErrList{"cmdErrList", Need::Optional, Kind::Any};
inline constexpr BaseControl cmdPage0{"cmdPage0", Need::Optional, Kind::Button};
inline constexpr BaseControl lblBefore{"lblBefore", Need::Optional, Kind::Any};
inline constexpr BaseControl cmdPage1{"cmdPage1", Need::Optional, Kind::Button};
inline constexpr BaseControl lblNext{"lblNext", Need::Optional, Kind::Any};
// The error list's own, built beside the table: never in it.
inline constexpr BaseControl cmdErrALL{"cmdErrALL", Need::Optional, Kind::Any};

// Every one above, as a screen's table is held against them.
inline constexpr std::array kAll{
    &lblUpdate,  &lblBango, &lblHistory, &cmdPrint, &cmdHistory0,   &cmdHistory1, &cmdChk,
    &cmdSave,    &cmdDel,   &cmdCancel,  &cmdList,  &lblPrefecture, &lblAssoc,    &cmdCal,
    &cmdErrList, &cmdPage0, &lblBefore,  &cmdPage1, &lblNext,       &cmdErrALL,
};
}  // namespace baseControls

// What the form's table lacks of the controls its form needs (those of
// baseControls and its input frame) or holds as another kind, one text per
// fault naming the screen and the control; empty when it holds them all.
std::vector<std::string> controlTableFaults(const EntryForm& form);

class EntryScreen : public ui::ModalScreen {
    Q_OBJECT
  public:
    // Throws std::logic_error naming every fault of the form's table
    // (controlTableFaults).
    EntryScreen(QWidget* opener, const EntryForm& form);

    // The screen's own state, each false on a fresh instance.
    bool OpeningDone = false;     // the first opening has finished
    bool ScreenBusy = false;      // a list or a print is running: no closing
    bool SilentCheck = false;     // a check run on behalf of leaving or paging
    bool CloseConfirmed = false;  // the leave procedure finished: the screen may close
    // Rows of the form's check-message table fired by the last check run.
    int32_t FiredRowCount = 0;
    // The form as last loaded or stored, which the change test compares with.
    FormSnapshot Baseline;
    // The stored form as the screen read it, or as it stored it last (the
    // line as the record in memory held it): an update or a delete goes
    // only over this form.
    std::string FormAsRead;

    // Opening in the work mode its opener set, run again by paging. A
    // failure shows its own message and closes the screen without the
    // leave procedure's question: there is no form to store.
    bool Form_Load();
    // The enabling of every control for the screen's state; false after a
    // reported run-time error.
    bool BtnCtrl();
    // The record in memory becomes the baseline; the undo ring is emptied.
    bool ClearType();
    // The check run: the grids into the record, the form's checks, the
    // error list with the check status, a snapshot and the buttons; unless
    // SilentCheck holds, every finding's cells marked. It completes only once
    // the list has set the check status a write stores.
    CheckRun cmdChk_Click();
    // Fills the error list from the last check and sets the check status;
    // false after a reported failure.
    virtual bool DispErrList();
    // Keeps the record in memory as the newest snapshot of the undo ring;
    // the first after a reset also renews the baseline outside new mode.
    void pushHistory();
    // Undo (0) or redo (1): the snapshot back on the screen.
    void cmdHistory_Click(int index);
    // Prints the form on screen: a check run, the one-line list file, then
    // the print dispatcher, the screen busy meanwhile. Nothing is printed
    // when the grids could not be taken or the list file not written.
    void cmdPrint_Click();
    // Register (new and modify mode): the required items, the confirmation,
    // a check run and the write after a completed one; then an empty form
    // (new mode) or the next listed form, or closing.
    void cmdSave_Click();
    // Delete (delete mode): the form marked deleted, then the next listed
    // form or closing.
    void cmdDel_Click();
    // The registered-form list, the screen busy while it is open.
    void cmdList_Click();
    // Previous (0) or next (1) listed form, offering to store changes first.
    void cmdPage_Click(int index);

    ErrorListFrame& errorList() const { return *errorList_; }
    // The form the screen was built on, and its size in pixels.
    const EntryForm& form() const { return form_; }
    QSize formSize() const;

    // The form's steps each screen supplies.
    virtual bool InitDisp() = 0;
    // The combo lists, once per screen; false after the message.
    virtual bool SetCmb() { return true; }
    // The grids cleared for a record; in new mode an empty record, both the
    // record in memory and the baseline.
    virtual bool CreateGrids(bool i_blnSSAllClear) = 0;
    // The record in memory onto the grids, and the grids back into it; false
    // after the message that says why.
    virtual bool DispData() = 0;
    virtual bool SetData() = 0;
    // True when the record in memory equals its baseline.
    virtual bool ChangeChk() = 0;
    // The required items; false after the message, the cursor on the item.
    virtual bool ChkHissuItem() { return true; }
    // The first input cell, when the screen becomes the active window.
    virtual void SSSetFocus() = 0;

  public Q_SLOTS:
    // Closing, from the close box, Esc or "戻る": refused while busy, and
    // only after the leave procedure has finished.
    void reject() override;

  protected:
    // The settings the form needs before its first opening; false after
    // its own message.
    virtual bool readSettings() { return true; }
    // A stored record read into memory, before it is shown.
    virtual void prepareStoredForm() {}
    // The end of every opening, before the screen counts as open.
    virtual void formOpened() {}
    // The record in memory with its ages, and back (also from a snapshot).
    virtual FormSnapshot shownForm() const = 0;
    virtual void restoreForm(const FormSnapshot& form) = 0;
    // The end of a check run that went through.
    virtual void checkRunEnded() {}
    // Persons renumbered on reading: asked about in their own words and
    // stored without the required items.
    virtual bool personsRenumbered() const { return false; }
    // After the record in memory was stored.
    virtual void formStored() {}
    // After a register was tried, whatever its outcome.
    virtual void registerTried() {}
    // The recalculation of the totals ("再計算").
    virtual void cmdCal_Click() {}

    bool firstDisplay() override;
    bool event(QEvent* event) override;

    // Builds the error list on the screen's controls.
    ErrorListFrame& buildErrorList(ErrorListParams params);
    // The status bar, the window's size and the wiring of the shared
    // buttons, once the screen's own controls and its error list stand.
    // Throws std::logic_error when an error tool of the form is neither.
    void completeScreen();

    // The context of the handlers of the grids, the error list and the
    // buttons' focus watches: it goes before the dialog hides itself and
    // its children go, so that no handler reaches a screen being taken down.
    QObject* handlers() { return &handlers_; }

    ui::Controls controls_;

  private:
    // The failure path of the opening: the B0080 report unless the step
    // gave its own message, then closing without a question.
    bool openingFailed(bool report);
    // A check run on behalf of leaving or paging.
    CheckRun silentCheck();
    // Asks whether to store the changes (B0110, after renumbering B0130),
    // the findings all marked; true for Yes.
    bool askToStoreChanges();
    // Asks whether to go on with a write (B0090 naming it); true for Yes.
    static bool confirmWrite(std::u8string_view action);
    // Writes the record in memory as the work mode's write; false after the
    // message that says why.
    bool storeShownForm();
    // Closes the screen without the leave procedure's question.
    void closeConfirmed();
    // After a write: the next listed form when there is one, else closing.
    void nextListedOrClose();
    // The typing in an open cell of any grid reaches its cell, with what
    // leaving the cell writes; the editor stays open with it.
    void commitTyping();
    // The leave procedure, the typing in an open cell taken first: sets
    // CloseConfirmed when the screen may close.
    void cmdCancel_Click();
    // Settles the changes of the form before leaving or paging: asks, and
    // stores on Yes; false when the screen stays on the form.
    bool settleChanges(LeaveFacts facts);
    // The cursor on the first input cell when due (firstCellDue_), once the
    // screen is active and not busy.
    void toFirstCellIfDue();

    // A control of baseControls, or null on a screen without it.
    template <typename Widget = QWidget>
    Widget* control(const BaseControl& which) const {
        return controls_.get<Widget>(which.name);
    }

    const EntryForm& form_;
    ErrorListFrame* errorList_ = nullptr;
    UndoRing<FormSnapshot> history_;
    QObject handlers_;
    // The next activation puts the cursor on the first input cell: the
    // first one, and one after another screen of the program had the
    // keyboard.
    bool firstCellDue_ = true;
};

}  // namespace ostrand::entry
