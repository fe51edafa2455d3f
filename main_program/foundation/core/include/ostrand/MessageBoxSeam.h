// The one message-box function of the program. Every box (messages by id,
// run-time error reports, start-up failures) goes through show(): it beeps,
// records the box in a journal, and either takes its answer from a script
// (tests, headless runs) or hands the box to the presenter that the window
// layer installs. With no presenter and no script, a box is answered with
// its default button, so nothing ever waits on a dialog without a screen.
// A waiting notice goes through waitUntil() the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ostrand::msgbox {

// Box styles as the message procedures compose them: icon + buttons.
inline constexpr int32_t Ok = 0;
inline constexpr int32_t YesNoCancel = 3;
inline constexpr int32_t YesNo = 4;
inline constexpr int32_t Critical = 16;
inline constexpr int32_t Question = 32;
inline constexpr int32_t Exclamation = 48;
inline constexpr int32_t Information = 64;

// Answers.
inline constexpr int32_t AnswerNone = 0;
inline constexpr int32_t AnswerOk = 1;
inline constexpr int32_t AnswerCancel = 2;
inline constexpr int32_t AnswerYes = 6;
inline constexpr int32_t AnswerNo = 7;

struct Box {
    std::string title;  // code page 932
    std::string text;   // code page 932; lines separated by CR (or CR LF)
    int32_t style = 0;
    int32_t answer = AnswerNone;
};

using Presenter = std::function<int32_t(const Box&)>;
using Beeper = std::function<void()>;
// Shows a waiting notice until `ready` answers true (true) or the user
// stops waiting (false), calling `ready` every kWaitPollInterval.
using WaitPresenter = std::function<bool(const Box&, const std::function<bool()>& ready)>;

inline constexpr std::chrono::milliseconds kWaitPollInterval{100};

// Beeps and shows the box; returns the button pressed.
int32_t show(const std::string& title, const std::string& text, int32_t style);

// The answer a box gets without anybody pressing a button: OK, or for a
// question the answer that goes no further (No, or Cancel where offered).
int32_t defaultAnswer(int32_t style);

// A notice that the program waits for something outside it: `text` with
// one button, "中止", that stops waiting; the notice closes itself once
// `ready` answers true. Beeps and is journaled like every box (style
// Information; answer OK once ready, Cancel when stopped) and is never held
// back. Headless, a scripted Cancel stops it at once and any other scripted
// answer, or none, polls `ready` until it answers true. True once ready,
// false when stopped.
bool waitUntil(const std::string& title, const std::string& text,
               const std::function<bool()>& ready);

void setPresenter(Presenter presenter);
void setWaitPresenter(WaitPresenter presenter);
void setBeeper(Beeper beeper);

// Test seam: boxes are answered from the script, never presented, while
// headless mode is on; an empty script gives the default answer.
void setHeadless(bool on);
void scriptAnswers(std::initializer_list<int32_t> answers);
const std::vector<Box>& journal();
int32_t beepCount();
void clearJournal();

// Holds back every box shown while it lives (no beep, no presenter, no
// journal entry; each gets its default answer), for a run over many
// records that reports a failure once instead of a box per record.
class HeldBoxes {
  public:
    HeldBoxes();
    ~HeldBoxes();
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;
    // The boxes held so far, in the order they were shown.
    const std::vector<Box>& boxes() const { return boxes_; }

  private:
    std::vector<Box> boxes_;
    std::vector<Box>* outer_;
};

}  // namespace ostrand::msgbox
