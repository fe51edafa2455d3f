// Prints the time of one check run of an open insurer form, from reading
// the grids back to the marked cells, on a copy of the installation or on
// the demo's, by default with the demo municipality's sample with findings
// that the installation holds:
// insurer_check_bench [BIN folder of an installation [insurer sample file]]
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "benchsupport/BenchInstallation.h"
#include "insurer/frmHokenshaHyo.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ostrand;
    const char* bin = benchsupport::folderArgument(argc, argv);
    if (argc > (bin != nullptr ? 3 : 1)) {
        std::fprintf(stderr, "usage: insurer_check_bench [BIN folder [insurer sample file]]\n");
        return 2;
    }
    const benchsupport::BenchInstallation install(
        bin, benchsupport::BenchInstallation::Given::BinFolder);
    msgbox::setHeadless(true);
    if (!install.ready() || tz_Startup(install.bin().string()) != StartupOutcome::Ready ||
        !tz_GetChkErrTxt(tablekind::ErrMsgInsurer)) {
        std::fprintf(stderr, "start-up failed on %s\n", install.bin().c_str());
        return 1;
    }
    const std::string sample =
        argc > 2 ? argv[2]
                 : (install.root() / "samples" / "municipality" / "hs_findings.txt").string();
    std::ifstream in(sample, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() != insurer::kLineSize) {
        std::fprintf(stderr, "%s holds no insurer form\n", sample.c_str());
        return 1;
    }
    ProgramState& s = state();
    // A temporary: assigning the literal trips a false -Wrestrict of GCC 12.
    s.CurrentChosahyoKbn = std::string("1");
    s.CurrentSagyoKbn = 2;
    s.resetHistory();
    insurer::setCurrentInsurer(line);
    insurer::frmHokenshaHyo screen;
    screen.show();
    QApplication::processEvents();
    if (!screen.firstDisplayOk()) {
        std::fprintf(stderr, "the screen did not open\n");
        return 1;
    }
    constexpr int kRuns = 100;
    bool ok = true;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) ok = screen.cmdChk_Click().checked && ok;
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("check run of an open insurer form (read-back to marked cells): %.2f ms\n",
                spent.count() / kRuns);
    screen.CloseConfirmed = true;
    return ok ? 0 : 1;
}
