// Reaches the insurer list from the prefecture menu of a prefecture
// installation, picks an insurer, opens the insurer list file screen from
// it, chooses the MEDIUM folder, writes the file and saves pictures of the
// screens and the viewer on the file, for a look at how they come out in a
// real window:
// insurer_list_screenshots <BIN folder of a prefecture installation> <picture folder>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "ScreenshotSession.h"
#include "exchange/ExchangeScreens.h"
#include "grid/GridControl.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenuTodofuken.h"
#include "ostrand/ProgramState.h"
#include "platform/Paths.h"
#include "ui/LogViewer.h"
#include "ui/ScreenDirectory.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    using test::click;
    using test::onModal;
    test::ScreenshotSession session(argc, argv, "insurer_list_screenshots");
    if (!session.started()) return 1;
    exchange::registerExchangeScreens();
    const std::string medium = platform::joinPath(state().InstallRoot, "\\MEDIUM");
    ui::registerScreen("frmFileSelect", [&](QWidget*) { state().FileSelectPath = medium; });
    ui::registerScreen("frmSelect", [](QWidget*) {});
    int reached = 0;

    nav::frmConfig config([] {});
    nav::frmMenuTodofuken menu(&config);
    menu.show();
    onModal("frmHokensyaList", [&](QWidget* list) {
        ++reached;
        auto* grid = list->findChild<grid::GridControl*>("ssList");
        QTableView* view = grid->view();
        const QModelIndex second = grid->model()->index(1, 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
        session.save(*list, "frmHokensyaList");
        onModal("frmMakeHokensyaList", [&, list](QWidget* file) {
            ++reached;
            session.save(*file, "frmMakeHokensyaList");
            click(file, "cmdFileSelect");
            click(file, "cmdOutCsv");
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* viewer = qobject_cast<ui::LogViewer*>(w); viewer && viewer->isVisible()) {
                    ++reached;
                    session.save(*viewer, "insurer-list-file-viewer");
                    viewer->close();
                }
            session.save(*file, "frmMakeHokensyaList-written");
            click(file, "cmdCancel");
            QTimer::singleShot(100, list, [list] { click(list, "cmdCancel"); });
        });
        click(list, "cmdOutCsv");
    });
    click(&menu, "cmdMenu1");
    if (reached != 3) std::fprintf(stderr, "%d of the 3 windows were reached\n", reached);
    return session.finish(reached == 3);
}
