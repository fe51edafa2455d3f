// A question of the program over an entry form never stays minimised, the
// form under it left taking nothing: under Xvfb with openbox, which offers
// to minimise any window whatever its title bar asks for, each entry form
// the menu offers is opened round after round from 作業区分's 新　規, 12 and
// Return typed where it opens with the cursor, and 戻る clicked. Once the
// question whether to store the changes is up and active, the window
// manager is asked to minimise it (WM_CHANGE_STATE, as its title bar's
// button, its menu or a taskbar asks it): the question itself in one
// round, the form under it in the next, which openbox minimises with every
// window it was opened from. The window manager must minimise the
// question, which must then be back within the limit, mapped on the X
// server and active, and N must answer it いいえ, the form closing.
// entry_box_minimise <BIN folder> <picture folder> <rounds per form>
// Prints each round and the failures counted, with a picture of the
// screen after each failed round; exits 1 when a round failed.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "EntryRounds.h"
#include "WindowManagerRequests.h"
#include "XActivation.h"

namespace {

using namespace ostrand;
using test::RoundEnd;

const test::EntryForm kForms[] = {{"optList1", "frmSetai"}, {"optList2", "frmKumiHyo"}};

// Whether the X server shows the window: mapped, and every window it lies
// in mapped too.
bool viewable(const QWidget& window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-id"), QString::number(window.winId())});
    xwininfo.waitForFinished();
    return xwininfo.readAllStandardOutput().contains("Map State: IsViewable");
}

// Hears whether the X server took a window of the program off the screen:
// openbox minimises a window with every window it was opened from and all
// they opened, and Qt, making the question active again, may have them back
// before the program hears they were minimised.
class UnmapWatch : public QAbstractNativeEventFilter {
  public:
    UnmapWatch() { qApp->installNativeEventFilter(this); }
    ~UnmapWatch() override { qApp->removeNativeEventFilter(this); }
    UnmapWatch(const UnmapWatch&) = delete;
    UnmapWatch& operator=(const UnmapWatch&) = delete;

    bool seen() const { return seen_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_UNMAP_NOTIFY)
            seen_ = true;
        return false;
    }

  private:
    bool seen_ = false;
};

// One round: the question minimised through the window manager, by itself
// or with the form under it. Not reached when the form did not come up as
// a clerk sees it or the window manager minimised nothing.
RoundEnd minimiseTheQuestion(test::EntryRounds& rounds, QWidget& work, const test::EntryForm& kind,
                             bool withTheForm) {
    bool reached = false;
    bool asked = false;
    bool minimised = false;
    bool back = false;
    QString question;
    test::onNewForm(work, kind.screen, [&](QWidget& form) {
        reached = test::comesUp(form);
        test::typeKeys({Qt::Key_1, Qt::Key_2, Qt::Key_Return});
        asked = rounds.answerBox(
            [&form] { QTest::mouseClick(test::button(form, "cmdCancel"), Qt::LeftButton); },
            [&](QMessageBox& box) {
                question = box.text();
                const UnmapWatch watch;
                minimised =
                    test::askWindowManagerToMinimise(withTheForm ? form : box) &&
                    QTest::qWaitFor([&watch] { return watch.seen(); }, test::kActiveLimitMs);
                back = minimised && QTest::qWaitFor(
                                        [&box] {
                                            return !box.isMinimized() && viewable(box) &&
                                                   test::activeXWindow() == box.winId() &&
                                                   QApplication::activeWindow() == &box;
                                        },
                                        test::kActiveLimitMs);
                if (back)
                    test::typeKeys({Qt::Key_N});
                else
                    box.button(QMessageBox::No)->click();
            });
        // A form the question did not close ends the round all the same.
        if (!QTest::qWaitFor([&form] { return form.isHidden(); }, test::kActiveLimitMs))
            rounds.closeUnsaved(form);
    });
    reached = reached && minimised;
    const bool held =
        asked && back && question.contains(QStringLiteral("変更箇所")) && rounds.strayBoxes() == 0;
    if (reached && !held) rounds.pictureOfFailure(nullptr);
    const char* end = !reached ? "not reached" : held ? "ok" : "FAILED";
    const char* outcome = !minimised ? "the window manager minimised nothing"
                          : back     ? "back, active, answered いいえ by N"
                                     : "NOT back";
    std::printf("%s: %s: %s minimised by the window manager %s: %s\n", end, kind.screen,
                asked ? qPrintable(question) : "no question",
                withTheForm ? "with the form under it" : "by itself", outcome);
    std::fflush(stdout);
    if (!reached) return RoundEnd::NotReached;
    return held ? RoundEnd::Held : RoundEnd::Failed;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::EntryRounds rounds(argc, argv, "entry_box_minimise");
    if (!rounds.started()) return 1;
    for (const test::EntryForm& kind : kForms) {
        int round = 0;
        rounds.onForm(kind, [&](QWidget& work, bool) {
            return minimiseTheQuestion(rounds, work, kind, round++ % 2 == 1);
        });
    }
    return rounds.finish("questions left minimised");
}
