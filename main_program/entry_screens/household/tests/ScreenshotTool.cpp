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

#include "ScreenshotSession.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace {

// The first household of the installation's samples with findings.
std::string sampleHousehold(const char* binFolder) {
    std::ifstream in(std::filesystem::path(binFolder) / ".." / "samples" / "municipality" /
                     "se_findings.txt");
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    using test::click;
    using test::onModal;
    test::ScreenshotSession session(argc, argv, "household_screenshots");
    if (!session.started()) return 1;
    household::registerHouseholdScreens();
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
                session.save(*screen, "frmSetai-new");
                click(screen, "cmdCancel");
                QTimer::singleShot(50, work, [work] { click(work, "cmdCancel"); });
            });
            click(work, "cmdSagyo0");
        });
        click(&menu, "cmdMenu0");
    }
    const std::string sample = sampleHousehold(argv[1]);
    if (sample.size() != setai::kLineSize) {
        std::fprintf(stderr, "no sample household beside %s\n", argv[1]);
        return 1;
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
        setai::setCurrentHousehold(sample);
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
