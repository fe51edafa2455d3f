// Shows each navigation screen on an installation and saves a picture of
// it, for a look at how the screens come out in a real window:
// navigation_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "navigation/frmMenuTodofuken.h"
#include "navigation/frmSagyoKbn.h"
#include "navigation/frmSelectHokensya.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"

namespace {

bool save(QWidget& screen, const QString& folder, const char* name) {
    screen.show();
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
    if (screen.grab().save(path, "PNG")) return true;
    std::fprintf(stderr, "picture not saved: %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: navigation_screenshots <BIN folder> <picture folder>\n");
        return 2;
    }
    using namespace ostrand;
    // Boxes are answered without a window, so nothing waits on them.
    msgbox::setHeadless(true);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    if (tz_Startup(argv[1]) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);

    nav::frmConfig config([] {});
    bool ok = save(config, folder, "frmConfig");
    {
        nav::frmSelectHokensya picker(&config);
        ok = save(picker, folder, "frmSelectHokensya") && ok;
    }
    {
        nav::frmMenu menu(&config);
        menu.show();
        menu.findChild<QPushButton*>(QStringLiteral("optList1"))->click();
        ok = save(menu, folder, "frmMenu") && ok;
        nav::frmSagyoKbn work(&menu);
        ok = save(work, folder, "frmSagyoKbn") && ok;
    }
    {
        nav::frmMenuTodofuken menu(&config);
        ok = save(menu, folder, "frmMenuTodofuken") && ok;
    }
    for (const msgbox::Box& box : msgbox::journal())
        std::fprintf(stderr, "box shown: %s\n", box.text.c_str());
    return ok && msgbox::journal().empty() ? 0 : 1;
}
