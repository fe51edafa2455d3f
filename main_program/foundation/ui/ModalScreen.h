// The convention of every screen after the main window: a QDialog shown
// with exec() on top of its opener. A screen's first display runs when it
// is shown; when it fails (its message already given), the screen closes
// right away and the opener is back in front. However a screen closes, the
// window that was active when it opened is then the active one again, with
// the keyboard where it was, unless the clerk is in another program as it
// closes.
#pragma once

#include <QDialog>

namespace ostrand::ui {

class ModalScreen : public QDialog {
    Q_OBJECT
  public:
    explicit ModalScreen(QWidget* parent = nullptr);

    // Shows the screen modally; its result (Accepted or Rejected) once it
    // has closed and its opener has the keyboard back.
    int showModal();

    // False when the first display failed.
    bool firstDisplayOk() const { return firstDisplayOk_; }

    void done(int result) override;

  protected:
    // The screen's first display (its load event); false when it failed.
    virtual bool firstDisplay() { return true; }
    void showEvent(QShowEvent* event) override;

  private:
    bool shownOnce_ = false;
    bool firstDisplayOk_ = true;
    bool closedWithTheClerkAway_ = false;
};

}  // namespace ostrand::ui
