// Walks the program's screens in the order a user meets them. Every screen
// after the main window is a dialog run with exec(), each nested in the
// event loop of the one below it, so a walk cannot be written as calls one
// after the other: each step waits, from the event loop of whatever screen
// is up, until its own screen is on top, and then acts on it. A step ends
// with the click or key that opens the next screen or closes its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

namespace ostrand::test {

class ScreenJourney {
  public:
    // `mainWindow` is on top while no modal screen is up.
    explicit ScreenJourney(QWidget& mainWindow);

    // Adds a step: `act` runs on the screen of that object name once it is
    // the top screen and every screen a step closed before has gone, the
    // screen made the active window first, as a desktop does. Two
    // steps in a row are never on one screen: the second could not tell
    // the screen is back.
    void on(const QString& screen, std::function<void(QWidget&)> act);

    // Runs the steps in order; true when every one ran without a fatal
    // failure. After such a failure the screens still up are closed and the
    // steps left are dropped.
    bool run();

  private:
    struct Step {
        QString screen;
        std::function<void(QWidget&)> act;
    };

    QWidget* top() const;
    bool ready(const Step& step) const;
    void armNextStep();
    void abandon();

    QWidget& mainWindow_;
    QObject timers_;
    std::deque<Step> steps_;
    std::vector<QPointer<QWidget>> visited_;
    int acting_ = 0;  // steps whose act has not returned
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace ostrand::test
