// Reaches the prefecture's intake and save screens from its menu on the
// prefecture installation, fills each as a user would (the medium's files
// chosen for the intake, every kind's files and the medium as destination
// for the save) and saves their pictures, for a look at how they come out
// in a real window:
// prefecture_file_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QComboBox>

#include "ScreenshotSession.h"
#include "exchange/ExchangeScreens.h"
#include "exchange/FileBrowser.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenuTodofuken.h"
#include "ostrand/ProgramState.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    using test::click;
    using test::onModal;
    test::ScreenshotSession session(argc, argv, "prefecture_file_screenshots");
    if (!session.started()) return 1;
    exchange::registerExchangeScreens();
    const QString medium = QString::fromStdString(state().InstallRoot) + QStringLiteral("/MEDIUM");
    int reached = 0;

    nav::frmConfig config([] {});
    nav::frmMenuTodofuken menu(&config);
    menu.show();
    onModal("frmFileRead", [&](QWidget* screen) {
        ++reached;
        screen->findChild<exchange::FileBrowser*>()->openFolder(medium);
        click(screen, "cmdAdd");
        session.save(*screen, "frmFileRead");
        click(screen, "cmdCancel");
    });
    click(&menu, "cmdMenu0");
    onModal("frmFileSave", [&](QWidget* screen) {
        ++reached;
        auto* kinds = screen->findChild<QComboBox*>(QStringLiteral("cmbFileKnd"));
        kinds->setCurrentIndex(3);
        Q_EMIT kinds->activated(3);
        click(screen, "cmdAdd");
        // The medium as the destination, through the picker.
        onModal("frmFileSelect", [&](QWidget* picker) {
            ++reached;
            picker->findChild<exchange::FileBrowser*>()->openFolder(medium);
            click(picker, "cmdOk");
        });
        click(screen, "cmdFileSelect");
        session.save(*screen, "frmFileSave");
        click(screen, "cmdCancel");
    });
    click(&menu, "cmdMenu2");
    return session.finish(reached == 3);
}
