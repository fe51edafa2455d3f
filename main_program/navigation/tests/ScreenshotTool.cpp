// Shows each navigation screen on an installation and saves a picture of
// it, for a look at how the screens come out in a real window:
// navigation_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QPushButton>

#include "ScreenshotSession.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "navigation/frmMenuTodofuken.h"
#include "navigation/frmSagyoKbn.h"
#include "navigation/frmSelectHokensya.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    test::ScreenshotSession session(argc, argv, "navigation_screenshots");
    if (!session.started()) return 1;

    nav::frmConfig config([] {});
    session.save(config, "frmConfig");
    {
        nav::frmSelectHokensya picker(&config);
        session.save(picker, "frmSelectHokensya");
    }
    {
        nav::frmMenu menu(&config);
        menu.show();
        menu.findChild<QPushButton*>(QStringLiteral("optList1"))->click();
        session.save(menu, "frmMenu");
        nav::frmSagyoKbn work(&menu);
        session.save(work, "frmSagyoKbn");
    }
    {
        nav::frmMenuTodofuken menu(&config);
        session.save(menu, "frmMenuTodofuken");
    }
    return session.finish();
}
