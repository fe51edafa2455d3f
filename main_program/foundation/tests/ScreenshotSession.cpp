/*
 * Sets up the program for taking pictures, grabs windows into PNG files and turns the outcome into
 * an exit code. Both constructors lead to start(), and started() must hold before anything is
 * saved. The free functions let a tool operate windows, modal ones included, while its own code is
 * blocked in them.
 */
#include "ScreenshotSession.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Startup.h"
#include "ui/KeyboardElsewhere.h"
#include "ui/ModalWindowsInSight.h"
#include "ui/ScreenFollower.h"

namespace ostrand::test {

ScreenshotSession::ScreenshotSession(int argc, char** argv, const char* toolName) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <BIN folder> <picture folder>\n", toolName);
        return;
    }
    start(argv[1], argv[2]);
}

ScreenshotSession::ScreenshotSession(const char* binFolder, const char* pictureFolder) {
    start(binFolder, pictureFolder);
}

void ScreenshotSession::start(const char* binFolder, const char* pictureFolder) {
    // Comes before start-up, so that a box raised there is answered without a window and cannot
    // block the tool.
    msgbox::setHeadless(true);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    ui::followScreenWithEveryWindow();
    ui::keepModalWindowsInSight();
    ui::leaveTheKeyboardWhereTheClerkIs();
    if (tz_Startup(binFolder) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", binFolder);
        return;
    }
    folder_ = QString::fromLocal8Bit(pictureFolder);
    QDir().mkpath(folder_);
    // Set last, so every early return above leaves started() false.
    started_ = true;
}

bool ScreenshotSession::save(QWidget& window, const char* name) {
    window.show();
    // Runs the event loop meanwhile, so pending layout and painting are done before the grab.
    QTest::qWait(300);
    const QString path = QDir(folder_).filePath(QString::fromLatin1(name) + ".png");
    if (window.grab().save(path, "PNG")) return true;
    std::fprintf(stderr, "picture not saved: %s\n", qPrintable(path));
    saved_ = false;
    return false;
}

int ScreenshotSession::finish(bool ok) const {
    for (const msgbox::Box& box : msgbox::journal())
        std::fprintf(stderr, "box shown: %s\n", box.text.c_str());
    return ok && saved_ && msgbox::journal().empty() ? 0 : 1;
}

// Call it before opening the window: exec() blocks its caller, and the timer then fires inside the
// dialog's event loop. The name is kept as a pointer, so it must last until the window is found,
// as a string literal does.
void onModal(const char* name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != QLatin1String(name) || !modal->isVisible())
            return;
        // Stopped before acting, since `act` may run an event loop in which another tick would
        // find the same window and act twice.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(20);
}

void click(QWidget* window, const char* name) {
    if (auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name))) b->click();
}

}  // namespace ostrand::test
