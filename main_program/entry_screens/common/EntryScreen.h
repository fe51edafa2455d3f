// What the three entry screens share around their forms: the screen's own
// flags, the check run on behalf of leaving or paging, the question whether
// to store the changes, the leave procedure, paging through the listed
// forms and the closing. Each screen supplies its form's steps.
#pragma once

#include <string>
#include <string_view>

#include "entry/LeaveDecision.h"
#include "entry/StoringStep.h"
#include "ui/ModalScreen.h"

namespace ostrand::entry {

class EntryScreen : public ui::ModalScreen {
    Q_OBJECT
  public:
    explicit EntryScreen(QWidget* opener);

    // The screen's own state, each false on a fresh instance.
    bool OpeningDone = false;     // the first opening has finished
    bool ScreenBusy = false;      // a list or a print is running: no closing
    bool SilentCheck = false;     // a check run on behalf of leaving or paging
    bool CloseConfirmed = false;  // the leave procedure finished: the screen may close

    // The form's steps each screen supplies.
    // Opening in the work mode its opener set; false after its message.
    virtual bool Form_Load() = 0;
    // The grids into the record in memory; false after the message.
    virtual bool SetData() = 0;
    // True when the record in memory equals its baseline.
    virtual bool ChangeChk() = 0;
    // The record in memory becomes the baseline; the undo ring is emptied.
    virtual bool ClearType() = 0;
    // The required items; false after the message, the cursor on the item.
    virtual bool ChkHissuItem() { return true; }
    // Previous (0) or next (1) listed form, offering to store changes first.
    void cmdPage_Click(int index);

  public Q_SLOTS:
    // Closing, from the close box, Esc or "戻る": refused while busy, and
    // only after the leave procedure has finished.
    void reject() override;

  protected:
    // The check run: the grids into the record, the checks, the error list
    // and a snapshot; without its final colouring while SilentCheck holds.
    virtual CheckRun checkRun() = 0;
    // The record in memory as the store keeps it, and back.
    virtual std::string shownFormLine() const = 0;
    virtual void restoreForm(const std::string& line) = 0;
    // Chooses every entry of the error list and marks their cells.
    virtual void selectAllFindings() = 0;
    // Persons renumbered on reading: asked about in their own words and
    // stored without the required items.
    virtual bool personsRenumbered() const { return false; }
    // After the record in memory was stored.
    virtual void formStored() {}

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
    void nextListedOrClose(bool nextListed);

    // The context of the handlers of the grids, the error list and the
    // buttons' focus watches: it goes before the dialog hides itself and
    // its children go, so that no handler reaches a screen being taken down.
    QObject* handlers() { return &handlers_; }

  private:
    // The leave procedure: sets CloseConfirmed when the screen may close.
    void cmdCancel_Click();
    // Settles the changes of the form before leaving or paging: asks, and
    // stores on Yes; false when the screen stays on the form.
    bool settleChanges(LeaveFacts facts);

    QObject handlers_;
};

}  // namespace ostrand::entry
