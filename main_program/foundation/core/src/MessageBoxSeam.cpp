/*
 * Routes message boxes and waits through one process-wide state, so that they can be answered by a
 * script, a presenter or a default. A box goes first to a holding list if one is set, then takes
 * the next scripted answer, then asks the presenter unless headless. Boxes that are not held, and
 * finished waits, are beeped for and journaled with their answer.
 */
#include "ostrand/MessageBoxSeam.h"

#include <optional>
#include <thread>

namespace ostrand::msgbox {
namespace {

struct Seam {
    Presenter presenter;
    WaitPresenter waitPresenter;
    Beeper beeper;
    bool headless = false;
    std::deque<int32_t> script;
    std::vector<Box> journal;
    int32_t beeps = 0;
    std::vector<Box>* held = nullptr;
};

Seam& seam() {
    static Seam s;
    return s;
}

}  // namespace

int32_t defaultAnswer(int32_t style) {
    // The low three bits of the style select the buttons; icon bits are masked off.
    switch (style & 7) {
        case YesNo:
            return AnswerNo;
        case YesNoCancel:
            return AnswerCancel;
        default:
            return AnswerOk;
    }
}

int32_t show(const std::string& title, const std::string& text, int32_t style) {
    Seam& s = seam();
    if (s.held != nullptr) {
        // A held box uses up no scripted answer, does not beep and stays out of the journal.
        s.held->push_back({title, text, style, defaultAnswer(style)});
        return s.held->back().answer;
    }
    ++s.beeps;
    if (s.beeper && !s.headless) s.beeper();
    Box box{title, text, style, defaultAnswer(style)};
    if (!s.script.empty()) {
        box.answer = s.script.front();
        s.script.pop_front();
    } else if (s.presenter && !s.headless) {
        box.answer = s.presenter(box);
    }
    s.journal.push_back(box);
    return box.answer;
}

bool waitUntil(const std::string& title, const std::string& text,
               const std::function<bool()>& ready) {
    Seam& s = seam();
    ++s.beeps;
    if (s.beeper && !s.headless) s.beeper();
    std::optional<bool> readyOrStopped;
    if (!s.script.empty()) {
        // Only a scripted cancel stops the wait; another answer is used up and the wait goes on by
        // polling.
        if (s.script.front() == AnswerCancel) readyOrStopped = false;
        s.script.pop_front();
    } else if (s.waitPresenter && !s.headless) {
        readyOrStopped = s.waitPresenter({title, text, Information | Ok, AnswerNone}, ready);
    }
    // With nobody to press the button, the wait ends when what it waits
    // for comes.
    if (!readyOrStopped) {
        while (!ready()) std::this_thread::sleep_for(kWaitPollInterval);
        readyOrStopped = true;
    }
    s.journal.push_back({title, text, Information | Ok, *readyOrStopped ? AnswerOk : AnswerCancel});
    return *readyOrStopped;
}

void setPresenter(Presenter presenter) { seam().presenter = std::move(presenter); }
void setWaitPresenter(WaitPresenter presenter) { seam().waitPresenter = std::move(presenter); }
void setBeeper(Beeper beeper) { seam().beeper = std::move(beeper); }
void setHeadless(bool on) { seam().headless = on; }

void scriptAnswers(std::initializer_list<int32_t> answers) {
    seam().script.insert(seam().script.end(), answers.begin(), answers.end());
}

const std::vector<Box>& journal() { return seam().journal; }
int32_t beepCount() { return seam().beeps; }

// Scripted answers not yet used are dropped too, while presenters, beeper and headless mode stay
// set.
void clearJournal() {
    seam().journal.clear();
    seam().script.clear();
    seam().beeps = 0;
}

// The previous list is restored on destruction, so nested holders must end in reverse order of
// creation.
HeldBoxes::HeldBoxes() : outer_(seam().held) { seam().held = &boxes_; }
HeldBoxes::~HeldBoxes() { seam().held = outer_; }

}  // namespace ostrand::msgbox
