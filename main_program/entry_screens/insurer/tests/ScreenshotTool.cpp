// Reaches the insurer screen from the insurer menu of an installation and
// saves pictures of it, for a look at how it comes out in a real window: a
// new form, and the installation's sample insurer form with findings in
// work mode 2:
// insurer_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "EntryScreenshots.h"
#include "insurer/frmHokenshaHyo.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    test::ScreenshotSession session(argc, argv, "insurer_screenshots");
    if (!session.started()) return 1;
    insurer::registerInsurerScreens();
    nav::frmConfig config([] {});
    const bool reached = test::saveNewFormFromMenu(session, &config, "optList0", "frmHokenshaHyo",
                                                   "frmHokenshaHyo-new");
    const std::string sample = test::firstSampleLine(argv[1], "municipality", "hs_findings.txt");
    if (sample.size() != insurer::kLineSize) {
        std::fprintf(stderr, "no sample insurer form beside %s\n", argv[1]);
        return 1;
    }
    {
        // A stored form as the search screen opens it.
        test::enterModifyMode("1", 0, 0);
        insurer::setCurrentInsurer(sample);
        insurer::frmHokenshaHyo screen(&config);
        session.save(screen, "frmHokenshaHyo-modify");
        screen.CloseConfirmed = true;
    }
    if (!reached) std::fprintf(stderr, "the insurer screen was not reached from the menu\n");
    return session.finish(reached);
}
