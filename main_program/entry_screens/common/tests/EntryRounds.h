// The frame of the round tools that run the entry forms under Xvfb with
// openbox: the program started on an installation with its boxes shown as
// it shows them, the insurer menu, and for each entry form it offers a
// number of rounds on 作業区分, each opening a new form from 新　規; the
// rounds counted, failed ones pictured, and a box no round asked for
// answered いいえ and counted against its round instead of holding the run.
// The tools take the arguments <BIN folder> <picture folder> <rounds per
// form>.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <memory>

class QMessageBox;
class QPushButton;
class QTimer;
class QWidget;

namespace grid {
class GridControl;
}

namespace ostrand::nav {
class frmConfig;
class frmMenu;
}  // namespace ostrand::nav

namespace ostrand::test {

class ScreenshotSession;

// An entry form as the insurer menu offers it: its option and its screen.
struct EntryForm {
    const char* option;
    const char* screen;
};

enum class RoundEnd { NotReached, Held, Failed };

class EntryRounds {
  public:
    // Needs the QApplication made; started() is false after the usage or
    // the reason is printed.
    EntryRounds(int argc, char** argv, const char* tool);
    ~EntryRounds();
    EntryRounds(const EntryRounds&) = delete;
    EntryRounds& operator=(const EntryRounds&) = delete;

    bool started() const { return menu_ != nullptr; }

    // The rounds on `form` when the menu offers it and 作業区分 offers it as
    // new: each `round(work, first)` on 作業区分, up and active, `first` for
    // the form's first round. The rounds stop at one not reached.
    void onForm(const EntryForm& form,
                const std::function<RoundEnd(QWidget& work, bool first)>& round);

    // Prints "<failed> of <rounds> <failedWhat>"; the exit code: 0 when every
    // form was reached, some round ran and none failed.
    int finish(const char* failedWhat) const;

    // A picture of `window` named `name`.
    void picture(QWidget& window, const QString& name);
    // A picture of the whole screen named `name`.
    void pictureOfScreen(const QString& name);
    // A picture of a failed round: of `window`, or of the whole screen.
    void pictureOfFailure(QWidget* window);

    // The boxes no round asked for since the round began.
    int strayBoxes() const { return strayBoxes_; }

    // Runs `bringUp`, which brings up a box of the program and returns once
    // it was answered, and once the box is up `answer` on it, the box
    // counted as asked for; true when it came up and had the keyboard. A
    // box that comes up while another program has the keyboard
    // (`elsewhere`) is answered as soon as it is on the screen; true when
    // it came up.
    bool answerBox(const std::function<void()>& bringUp,
                   const std::function<void(QMessageBox& box)>& answer, bool elsewhere = false);

    // Closes `form` through 戻る and answers いいえ to the question whether
    // to store; true when the question came up and had the keyboard.
    bool closeUnsaved(QWidget& form);

  private:
    void answerStrayBoxes();

    std::unique_ptr<ScreenshotSession> session_;
    std::unique_ptr<nav::frmConfig> config_;
    std::unique_ptr<nav::frmMenu> menu_;
    QString pictureFolder_;
    int count_ = 0;
    bool reached_ = false;
    int rounds_ = 0;
    int failed_ = 0;
    int failurePictures_ = 0;
    bool answering_ = false;
    int strayBoxes_ = 0;
};

QPushButton* button(QWidget& window, const char* name);

// Keys as typed on the keyboard: to the window that has it, if any.
void typeKeys(std::initializer_list<Qt::Key> keys);

void clickCell(grid::GridControl& grid, int col, int row);

// From now on `watch` looks for the waiting notice of a busy store and
// runs `act` on it once it is the window in front, then stops.
void onWaitingNotice(QTimer& watch, const std::function<void(QMessageBox& notice)>& act);

// Opens a new form of `screen` from 作業区分's 新　規 and runs `act` on it
// once it is up; returns once it is closed.
void onNewForm(QWidget& work, const char* screen, const std::function<void(QWidget& form)>& act);

}  // namespace ostrand::test
