#include "ScreenJourney.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <exception>

#include "UserInput.h"

namespace ostrand::test {
namespace {

// How often a waiting step looks at the screens; waiting ends on what is
// shown, never on time.
constexpr int kLookMs = 5;
// Only a guard against a walk that hangs: every modal screen has its own
// (the watchdog of the GUI test main).
constexpr int kWalkGuardMs = 120000;

}  // namespace

ScreenJourney::ScreenJourney(QWidget& mainWindow) : mainWindow_(mainWindow) {}

void ScreenJourney::on(const QString& screen, std::function<void(QWidget&)> act) {
    EXPECT_TRUE(steps_.empty() || steps_.back().screen != screen)
        << "two steps in a row on " << screen.toStdString();
    steps_.push_back({screen, std::move(act)});
}

QWidget* ScreenJourney::top() const {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : &mainWindow_;
}

bool ScreenJourney::ready(const Step& step) const {
    // A screen that was closed but is still there has not yet returned
    // from its exec(): the screen below it is not yet back in its loop.
    for (const QPointer<QWidget>& screen : visited_)
        if (screen && !screen->isVisible()) return false;
    QWidget* screen = top();
    return screen->isVisible() && screen->objectName() == step.screen;
}

void ScreenJourney::armNextStep() {
    if (steps_.empty()) return;
    // A timer of its own per step: a timer does not fire again while its
    // handler runs, and a step's handler runs until the screens it opened
    // have closed.
    auto* timer = new QTimer(&timers_);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
        if (steps_.empty() || !ready(steps_.front())) return;
        timer->stop();
        timer->deleteLater();
        // A step that failed may still have opened a screen: it is closed,
        // not acted on.
        if (::testing::Test::HasFatalFailure()) return abandon();
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        QWidget& screen = *top();
        visited_.emplace_back(&screen);
        // What the desktop does for a window that comes up (the offscreen
        // platform does not): it becomes the active one, taking the keys.
        screen.activateWindow();
        // (A dialog counts as active while its opener has the focus: wait
        // for the screen itself.)
        if (!QTest::qWaitFor([&screen] { return QApplication::activeWindow() == &screen; })) {
            ADD_FAILURE() << step.screen.toStdString() << " never became the active window";
            return abandon();
        }
        armNextStep();
        ++acting_;
        bool stepFailed = false;
        try {
            SCOPED_TRACE("on " + step.screen.toStdString());
            step.act(screen);
        } catch (const StepFailed&) {
            stepFailed = true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "on " << step.screen.toStdString() << ": " << e.what();
            stepFailed = true;
        }
        --acting_;
        if ((stepFailed || ::testing::Test::HasFatalFailure()) && !failed_) abandon();
        if (acting_ == 0 && steps_.empty() && !failed_) finished_ = true;
    });
    timer->start(kLookMs);
}

void ScreenJourney::abandon() {
    if (failed_) return;
    failed_ = true;
    steps_.clear();
    for (QObject* timer : timers_.children()) static_cast<QTimer*>(timer)->stop();
    // Each screen closes once control is back in its own loop; done()
    // passes by a screen's leave procedure.
    auto* closer = new QTimer(&timers_);
    QObject::connect(closer, &QTimer::timeout, [this, closer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->done(QDialog::Rejected);
            return;
        }
        closer->stop();
        finished_ = true;
    });
    closer->start(kLookMs);
}

bool ScreenJourney::run() {
    armNextStep();
    const bool ended = QTest::qWaitFor([this] { return finished_; }, kWalkGuardMs);
    EXPECT_TRUE(ended) << steps_.size() << " steps not reached, the next on "
                       << (steps_.empty() ? std::string() : steps_.front().screen.toStdString());
    return ended && !failed_;
}

}  // namespace ostrand::test
