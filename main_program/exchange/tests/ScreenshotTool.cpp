// Reaches the submission file screen from the insurer menu of an
// installation, opens the picker in both modes from it and saves pictures
// of the three, for a look at how they come out in a real window:
// exchange_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "ScreenshotSession.h"
#include "exchange/ExchangeScreens.h"
#include "exchange/FileBrowser.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/ProgramState.h"

namespace {}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    using test::click;
    using test::onModal;
    test::ScreenshotSession session(argc, argv, "exchange_screenshots");
    if (!session.started()) return 1;
    exchange::registerExchangeScreens();
    const QString data = QString::fromStdString(state().Settings["DATA"]);
    int reached = 0;

    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    click(&menu, "optList1");
    onModal("frmNohinList", [&](QWidget* screen) {
        ++reached;
        session.save(*screen, "frmNohinList");
        onModal("frmFileSelect", [&, screen](QWidget* picker) {
            ++reached;
            picker->findChild<exchange::FileBrowser*>()->openFolder(data);
            session.save(*picker, "frmFileSelect-folder");
            click(picker, "cmdOk");
            QTimer::singleShot(100, screen, [&, screen] {
                session.save(*screen, "frmNohinList-folder-chosen");
                onModal("frmFileSelect", [&, screen](QWidget* files) {
                    ++reached;
                    files->findChild<exchange::FileBrowser*>()->openFolder(data);
                    auto* list = files->findChild<QListWidget*>("filSelect");
                    if (list->count() > 0) list->setCurrentRow(0);
                    session.save(*files, "frmFileSelect-file");
                    click(files, "cmdCancel");
                    QTimer::singleShot(100, screen, [screen] { click(screen, "cmdCancel"); });
                });
                click(screen, "cmdInsert");
            });
        });
        click(screen, "cmdFileSelect");
    });
    click(&menu, "cmdMenu1");
    if (reached != 3) std::fprintf(stderr, "%d of the 3 screens were reached\n", reached);
    return session.finish(reached == 3);
}
