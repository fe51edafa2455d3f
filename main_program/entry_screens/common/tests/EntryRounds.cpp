/*
 * Runs repeated rounds on the entry forms by clicking and typing as a user would. The constructor
 * starts the session and shows the menu; onForm then opens the work-category dialog for one form
 * and calls the tool's round on it up to count_ times, adding to the totals finish turns into an
 * exit code. Modal windows block the click that opens them, so the code acting on them is set up
 * before that click. Two timers watch for message boxes, and answering_ decides which one may
 * answer.
 */
#include "EntryRounds.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "ScreenshotSession.h"
#include "XActivation.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "household/frmSetai.h"
#include "insurer/frmHokenshaHyo.h"
#include "member/frmKumiHyo.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/MessageBoxSeam.h"
#include "ui/MessageBoxUi.h"

namespace ostrand::test {

namespace {

// The longest run: every round at its limits.
constexpr int kRunLimitMs = 240000;

}  // namespace

EntryRounds::EntryRounds(int argc, char** argv, const char* tool) {
    // On this return and the one after session_, menu_ stays null, which is what started() tests.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <BIN folder> <picture folder> <rounds per form>\n", tool);
        return;
    }
    session_ = std::make_unique<ScreenshotSession>(argv[1], argv[2]);
    if (!session_->started()) return;
    pictureFolder_ = QString::fromLocal8Bit(argv[2]);
    // Text that is no number gives 0 here: no round runs, and finish returns 1 because rounds_
    // stays 0.
    count_ = std::atoi(argv[3]);
    // The boxes as the program shows them.
    ui::installMessageBoxPresenter();
    msgbox::setHeadless(false);
    household::registerHouseholdScreens();
    insurer::registerInsurerScreens();
    member::registerMemberScreens();
    answerStrayBoxes();
    // A window that never comes up ends the run instead of holding it.
    QTimer::singleShot(kRunLimitMs, [] {
        std::printf("the rounds did not end within %d s\n", kRunLimitMs / 1000);
        std::fflush(stdout);
        // _Exit flushes no streams, hence the fflush before it, and it ends the process even from
        // inside a modal loop.
        std::_Exit(1);
    });
    // The menu keeps a pointer to config_, so config_ is made first and, declared before menu_,
    // destroyed after it.
    config_ = std::make_unique<nav::frmConfig>([] {});
    menu_ = std::make_unique<nav::frmMenu>(config_.get());
    menu_->show();
    reached_ = comesUp(*menu_);
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
EntryRounds::~EntryRounds() = default;

void EntryRounds::answerStrayBoxes() {
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // While answering_ is set the box belongs to answerBox, which must see it before anything
        // closes it.
        if (box == nullptr || !box->isVisible() || answering_) return;
        ++strayBoxes_;
        std::printf("a box came up, answered いいえ: %s\n", qPrintable(box->text()));
        std::fflush(stdout);
        box->done(QMessageBox::No);
    });
    watch->start(100);
}

void EntryRounds::onForm(const EntryForm& form,
                         const std::function<RoundEnd(QWidget& work, bool first)>& round) {
    QWidget& menu = *menu_;
    // A form skipped here leaves reached_ as it was, so it does not fail the run by itself.
    if (!button(menu, form.option)->isEnabled()) {
        std::printf("%s is not surveyed: skipped\n", form.screen);
        return;
    }
    // The clerk clicks the option: the menu has the keyboard, whatever
    // program the tool brought up meanwhile.
    menu.activateWindow();
    bool reached = becomesActive(menu);
    QTest::mouseClick(button(menu, form.option), Qt::LeftButton);
    onModal("frmSagyoKbn", [&](QWidget* shown) {
        QWidget& work = *shown;
        reached = comesUp(work);
        // The insurer form is new only while the insurer has none.
        const bool offered = button(work, "cmdSagyo0")->isEnabled();
        if (!offered) std::printf("%s is not offered as new: skipped\n", form.screen);
        for (int i = 0; offered && reached && i < count_; ++i) {
            // Cleared for each round, so that a round reading strayBoxes() sees its own boxes
            // only.
            strayBoxes_ = 0;
            const RoundEnd end = round(work, i == 0);
            // A round not reached counts in neither total but ends the loop. With count_ 3 and
            // rounds ending Held, Failed and NotReached, rounds_ grows by 2, failed_ by 1, and
            // reached_ ends false.
            reached = end != RoundEnd::NotReached && comesUp(work);
            rounds_ += end != RoundEnd::NotReached ? 1 : 0;
            failed_ += end == RoundEnd::Failed ? 1 : 0;
        }
        // Clicked after a skip or a broken-off loop too, since the dialog has to close before the
        // click on cmdMenu0 returns.
        QTest::mouseClick(button(work, "cmdCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(button(menu, "cmdMenu0"), Qt::LeftButton);
    if (!reached) std::printf("%s was not reached as a clerk reaches it\n", form.screen);
    reached_ = reached_ && reached;
}

int EntryRounds::finish(const char* failedWhat) const {
    std::printf("%d of %d %s\n", failed_, rounds_, failedWhat);
    return reached_ && rounds_ > 0 && failed_ == 0 ? 0 : 1;
}

void EntryRounds::picture(QWidget& window, const QString& name) {
    session_->save(window, qPrintable(name));
}

void EntryRounds::pictureOfScreen(const QString& name) {
    // Once the window manager's drawing, such as openbox's animation of a
    // window minimised or brought back, is done with.
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(pictureFolder_).filePath(name + QStringLiteral(".png")), "PNG");
}

void EntryRounds::pictureOfFailure(QWidget* window) {
    // The number runs on across all forms, so a later form's failure does not overwrite an earlier
    // picture.
    const QString name = QStringLiteral("failed-%1").arg(++failurePictures_);
    if (window == nullptr)
        pictureOfScreen(name);
    else
        window->grab().save(QDir(pictureFolder_).filePath(name + QStringLiteral(".png")), "PNG");
}

bool EntryRounds::answerBox(const std::function<void()>& bringUp,
                            const std::function<void(QMessageBox& box)>& answer, bool elsewhere) {
    bool cameUp = false;
    // Keeps the stray-box timer away until bringUp returns. This watch answers one box only, so
    // bringUp must not leave a second one waiting.
    answering_ = true;
    // Watched only while `bringUp` runs: a box that never came leaves no
    // watch behind to answer a later one.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->objectName() != QLatin1String("msgBox") || !box->isVisible())
            return;
        // Stopped first, because the waiting below runs the event loop and another tick would find
        // the same box again.
        watch.stop();
        cameUp = elsewhere ? QTest::qWaitFor([box] { return box->windowHandle()->isExposed(); },
                                             kActiveLimitMs)
                           : comesUp(*box);
        // Answered even when cameUp is false; otherwise the box would stay open and bringUp would
        // not return.
        answer(*box);
    });
    watch.start(20);
    bringUp();
    answering_ = false;
    return cameUp;
}

bool EntryRounds::closeUnsaved(QWidget& form) {
    return answerBox(
        [&form] { QTest::mouseClick(button(form, "cmdCancel"), Qt::LeftButton); },
        [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton); });
}

QPushButton* button(QWidget& window, const char* name) {
    // Gives null for an unknown name, and the callers here use the result unchecked, so the name
    // must exist in the window.
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

void onWaitingNotice(QTimer& watch, const std::function<void(QMessageBox& notice)>& act) {
    // This function returns before the notice appears, so act is copied; whatever act refers to
    // must live until the timer fires.
    QObject::connect(&watch, &QTimer::timeout, [&watch, act] {
        auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (notice == nullptr || notice->objectName() != QLatin1String("waitBox") ||
            !notice->isVisible())
            return;
        watch.stop();
        act(*notice);
    });
    watch.start(20);
}

void typeKeys(std::initializer_list<Qt::Key> keys) {
    // The focus window is looked up anew for each key, as a key may move the keyboard to another
    // window.
    for (const Qt::Key key : keys)
        if (QWindow* focused = QGuiApplication::focusWindow()) QTest::keyClick(focused, key);
}

void clickCell(grid::GridControl& grid, int col, int row) {
    QTableView* view = grid.view();
    // Columns and rows count from 1, the model from 0 with the row first: column 11, row 1 becomes
    // index(0, 10). visualRect is in viewport coordinates, so the viewport gets the click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(grid.model()->index(row - 1, col - 1)).center());
}

void onNewForm(QWidget& work, const char* screen, const std::function<void(QWidget& form)>& act) {
    // Holding act by reference works because the click below returns only after the form has
    // closed.
    onModal(screen, [&act](QWidget* form) { act(*form); });
    QTest::mouseClick(button(work, "cmdSagyo0"), Qt::LeftButton);
}

}  // namespace ostrand::test
