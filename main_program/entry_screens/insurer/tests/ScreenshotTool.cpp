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

#include "ScreenshotSession.h"
#include "insurer/frmHokenshaHyo.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace {

std::string sampleInsurerForm(const char* binFolder) {
    std::ifstream in(std::filesystem::path(binFolder) / ".." / "samples" / "municipality" /
                     "hs_findings.txt");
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
    test::ScreenshotSession session(argc, argv, "insurer_screenshots");
    if (!session.started()) return 1;
    hoken::registerInsurerScreens();
    bool reached = false;

    nav::frmConfig config([] {});
    {
        // The insurer menu: 保険者票, 調査票登録, then 新　規.
        nav::frmMenu menu(&config);
        menu.show();
        click(&menu, "optList0");
        onModal("frmSagyoKbn", [&](QWidget* work) {
            onModal("frmHokenshaHyo", [&](QWidget* screen) {
                reached = true;
                session.save(*screen, "frmHokenshaHyo-new");
                click(screen, "cmdCancel");
                QTimer::singleShot(50, work, [work] { click(work, "cmdCancel"); });
            });
            click(work, "cmdSagyo0");
        });
        click(&menu, "cmdMenu0");
    }
    const std::string sample = sampleInsurerForm(argv[1]);
    if (sample.size() != hoken::kLineSize) {
        std::fprintf(stderr, "no sample insurer form beside %s\n", argv[1]);
        return 1;
    }
    {
        // A stored form as the search screen opens it.
        ProgramState& s = state();
        s.CurrentChosahyoKbn = "1";
        s.CurrentSagyoKbn = 2;
        s.SagyoKbnCaption = sjis(u8"修　正");
        s.SagyoKbnColor = 0x00C0FFC0;
        s.resetHistory();
        hoken::setCurrentInsurer(sample);
        hoken::frmHokenshaHyo screen(&config);
        session.save(screen, "frmHokenshaHyo-modify");
        screen.CloseConfirmed = true;
    }
    if (!reached) std::fprintf(stderr, "the insurer screen was not reached from the menu\n");
    return session.finish(reached);
}
