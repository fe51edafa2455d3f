// Reaches the household screen from the insurer menu of an installation
// and saves pictures of it, for a look at how it comes out in a real
// window: a new form, and a sample household of the installation in work
// mode 2 with the error list hidden and shown, and a finding chosen:
// household_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "EntryScreenshots.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    using test::click;
    test::ScreenshotSession session(argc, argv, "household_screenshots");
    if (!session.started()) return 1;
    household::registerHouseholdScreens();
    nav::frmConfig config([] {});
    const bool reached =
        test::saveNewFormFromMenu(session, &config, "optList1", "frmSetai", "frmSetai-new");
    const std::string sample = test::firstSampleLine(argv[1], "municipality", "se_findings.txt");
    if (sample.size() != household::kLineSize) {
        std::fprintf(stderr, "no sample household beside %s\n", argv[1]);
        return 1;
    }
    {
        // A stored household as the search screen opens it.
        test::enterModifyMode("2", 1, 3);
        household::setCurrentHousehold(sample);
        household::frmSetai screen(&config);
        session.save(screen, "frmSetai-modify");
        click(&screen, "cmdErrList");
        session.save(screen, "frmSetai-modify-errorlist");
        // The first finding chosen: its detail text and its cells.
        if (auto* list = screen.findChild<grid::GridControl*>(QStringLiteral("ssErrLst")))
            Q_EMIT list->clicked(2, 1);
        session.save(screen, "frmSetai-modify-chosen");
        screen.CloseConfirmed = true;
    }
    if (!reached) std::fprintf(stderr, "the household screen was not reached from the menu\n");
    return session.finish(reached);
}
