/*
 * Lets a script stand in for the user at the print dialogs and keeps a journal of recorded events.
 * Everything lives in one static state, without locking. Answers are queued beforehand and taken
 * in order, one for each dialog.
 */
#include "report_control/PrintSeams.h"

#include <cstdlib>
#include <deque>
#include <utility>

namespace report_control::seam {
namespace {

struct SeamState {
    bool scripted = false;
    std::deque<DialogAnswer> answers;
    int32_t cancelPage = 0;
    std::function<void()> whileOpen;
    std::vector<std::string> journal;
};

SeamState& seamState() {
    static SeamState s;
    return s;
}

}  // namespace

// Switching off also drops unused answers, the cancel page and the pending callback; the journal
// stays until clearJournal().
void setScripted(bool on) {
    seamState().scripted = on;
    if (!on) {
        seamState().answers.clear();
        seamState().cancelPage = 0;
        seamState().whileOpen = {};
    }
}

bool scripted() { return seamState().scripted; }

void scriptDialog(std::vector<DialogAnswer> answers) {
    seamState().answers.assign(answers.begin(), answers.end());
}

void scriptCancelBeforePage(int32_t page) { seamState().cancelPage = page; }

void whileNextDialogOpen(std::function<void()> act) { seamState().whileOpen = std::move(act); }

const std::vector<std::string>& journal() { return seamState().journal; }
void clearJournal() { seamState().journal.clear(); }

bool nextDialogAnswer(DialogAnswer& answer) {
    // A non-empty variable wins over the script and leaves its queued answers and callback
    // untouched.
    if (const char* pdf = std::getenv("TZSYS_PRINT_PDF"); pdf && *pdf) {
        answer = {DialogAnswer::Target::Pdf, pdf, {}};
        return true;
    }
    SeamState& s = seamState();
    if (!s.scripted) return false;
    // The callback is cleared before it runs, so it can set one for the following dialog; answers
    // it scripts already count for this one.
    if (const std::function<void()> act = std::exchange(s.whileOpen, {})) act();
    if (s.answers.empty()) {
        answer = {};
    } else {
        answer = s.answers.front();
        s.answers.pop_front();
    }
    return true;
}

// Reading resets the page to 0, so one scripted cancel is handed out once.
int32_t takeCancelPage() {
    const int32_t page = seamState().cancelPage;
    seamState().cancelPage = 0;
    return page;
}

void record(std::string event) { seamState().journal.push_back(std::move(event)); }

}  // namespace report_control::seam
