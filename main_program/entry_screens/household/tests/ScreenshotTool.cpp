// Reaches the household screen from the insurer menu of an installation
// and saves pictures of it, for a look at how it comes out in a real
// window: household_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "household/frmSetai.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"

namespace {

bool save(QWidget& screen, const QString& folder, const char* name) {
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
    if (screen.grab().save(path, "PNG")) return true;
    std::fprintf(stderr, "picture not saved: %s\n", qPrintable(path));
    return false;
}

// Runs `act` on the next modal window named `name` once it is up.
void onModal(const char* name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != QLatin1String(name) || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(20);
}

void click(QWidget* window, const char* name) {
    if (auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name))) b->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: household_screenshots <BIN folder> <picture folder>\n");
        return 2;
    }
    using namespace ostrand;
    msgbox::setHeadless(true);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    if (tz_Startup(argv[1]) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", argv[1]);
        return 1;
    }
    household::registerHouseholdScreens();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    bool ok = true;
    bool reached = false;

    nav::frmConfig config([] {});
    {
        // The insurer menu: 世帯票, 調査票登録, then 新　規.
        nav::frmMenu menu(&config);
        menu.show();
        click(&menu, "optList1");
        onModal("frmSagyoKbn", [&](QWidget* work) {
            onModal("frmSetai", [&](QWidget* screen) {
                reached = true;
                ok = save(*screen, folder, "frmSetai-new") && ok;
                click(screen, "cmdCancel");
                QTimer::singleShot(50, work, [work] { click(work, "cmdCancel"); });
            });
            click(work, "cmdSagyo0");
        });
        click(&menu, "cmdMenu0");
    }
    {
        // A stored household as the search screen opens it.
        ProgramState& s = state();
        s.CurrentChosahyoKbn = "2";
        s.CurrentSagyoKbn = 2;
        s.SagyoKbnCaption = sjis(u8"修　正");
        s.SagyoKbnColor = 0x00C0FFC0;
        s.SelectedKeyPos = 1;
        s.SelectedKeyCount = 3;
        s.resetHistory();
        household::frmSetai screen(&config);
        screen.show();
        ok = save(screen, folder, "frmSetai-modify") && ok;
        click(&screen, "cmdErrList");
        ok = save(screen, folder, "frmSetai-modify-errorlist") && ok;
        screen.CloseConfirmed = true;
    }
    for (const msgbox::Box& box : msgbox::journal())
        std::fprintf(stderr, "box shown: %s\n", box.text.c_str());
    if (!reached) std::fprintf(stderr, "the household screen was not reached from the menu\n");
    return ok && reached && msgbox::journal().empty() ? 0 : 1;
}
