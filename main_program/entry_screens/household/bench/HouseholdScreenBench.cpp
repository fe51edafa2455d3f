// Prints the time the household screen takes to lay out its grids and show
// a household with every item and all thirteen persons filled, to read the
// grids back into the record, and to check it (first run and re-check after
// an edit) while its store holds 10,000 households that the check reads.
// Runs on a copy of the installation, or on the demo's:
// household_screen_bench [BIN folder of an installation]
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "HouseholdLines.h"
#include "benchsupport/BenchInstallation.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "ostrand/HouseholdCellMap.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"

namespace {

template <typename F>
double millisecondsPerCall(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

constexpr int kStoredHouseholds = 10000;

// A store of households like `line`, numbered 1 upward.
bool writeStore(const std::string& path, std::string line) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int n = 1; n <= kStoredHouseholds; ++n) {
        char number[11];
        std::snprintf(number, sizeof number, "%010d", n);
        rec::putField(line.data(), line.size(), rec::header::kNumberingNo, number);
        out << line << "\r\n";
    }
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ostrand;
    const char* bin = benchsupport::folderArgument(argc, argv);
    if (argc > (bin != nullptr ? 2 : 1)) {
        std::fprintf(stderr, "usage: household_screen_bench [BIN folder]\n");
        return 2;
    }
    const benchsupport::BenchInstallation install(
        bin, benchsupport::BenchInstallation::Given::BinFolder);
    msgbox::setHeadless(true);
    if (!install.ready() || tz_Startup(install.bin().string()) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", install.bin().c_str());
        return 1;
    }
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    s.CurrentSagyoKbn = 2;
    s.resetHistory();
    const std::string line = household::test::demoLine();
    household::setCurrentHousehold(line);
    household::frmSetai screen;
    screen.show();
    QApplication::processEvents();
    if (!screen.firstDisplayOk()) {
        std::fprintf(stderr, "the screen did not open\n");
        return 1;
    }
    constexpr int kCalls = 100;
    bool ok = true;
    const double display = millisecondsPerCall(kCalls, [&] {
        household::setCurrentHousehold(line);
        ok = screen.CreateGrids(false) && screen.DispData() && ok;
    });
    const double displayPainted = millisecondsPerCall(kCalls, [&] {
        household::setCurrentHousehold(line);
        ok = screen.CreateGrids(false) && screen.DispData() && ok;
        QApplication::processEvents();
    });
    const double read = millisecondsPerCall(kCalls, [&] { ok = screen.SetData() && ok; });
    std::printf("CreateGrids + DispData, full household: %.2f ms (%.2f ms with the repaint)\n",
                display, displayPainted);
    std::printf("SetData, full household: %.2f ms\n", read);
    const bool roundTrip = household::currentHouseholdLine() == line;

    // The check run on a household that lists the store's other households.
    std::string listing = line;
    household::test::putAt(listing, rec::household::kA21, "3");
    s.CurrentDataFile = "TZ_BENCH_CYOSA_SE.txt";
    // Where the check reads the other households from.
    const std::string store = ostrand::householdStorePath();
    if (!writeStore(store, listing)) {
        std::fprintf(stderr, "cannot write %s\n", store.c_str());
        return 1;
    }
    // The menu loads the household check messages when the form is chosen.
    if (!tz_GetChkErrTxt(tablekind::ErrMsgHousehold)) {
        std::fprintf(stderr, "no household check messages\n");
        return 1;
    }
    household::setCurrentHousehold(listing);
    ok = screen.CreateGrids(false) && screen.DispData() && ok;
    const double first =
        millisecondsPerCall(1, [&] { ok = screen.cmdChk_Click().gridsTaken && ok; });
    grid::GridControl& persons = screen.ssSetai(household::kPersonGrid);
    constexpr int kAmountColumn = household::kFirstAmountColumn;
    int edit = 0;
    const double again = millisecondsPerCall(kCalls, [&] {
        persons.setText(kAmountColumn, 1, QString::number(100000 + edit++));
        ok = screen.cmdChk_Click().gridsTaken && ok;
    });
    const double painted = millisecondsPerCall(kCalls, [&] {
        persons.setText(kAmountColumn, 1, QString::number(100000 + edit++));
        ok = screen.cmdChk_Click().gridsTaken && ok;
        QApplication::processEvents();
    });
    // Silent, as paging and leaving run it: no repaint, no select-all.
    screen.SilentCheck = true;
    const double silent = millisecondsPerCall(kCalls, [&] {
        persons.setText(kAmountColumn, 1, QString::number(100000 + edit++));
        ok = screen.cmdChk_Click().gridsTaken && ok;
    });
    screen.SilentCheck = false;
    tz_GetOtherSetaiData(store, std::string(rec::fieldAt(s.CurHeader, rec::header::kNumberingNo)),
                         "3,5");
    std::printf(
        "Check run, 13 persons, %zu other households read of %d stored, %d rows fired:\n"
        "  first %.2f ms, after an edit %.2f ms (%.2f ms with the repaint), silent %.2f "
        "ms (goal under 20 ms)\n",
        s.OtherSetaiList.size() - 1, kStoredHouseholds, screen.FiredRowCount, first, again, painted,
        silent);
    screen.CloseConfirmed = true;
    return ok && roundTrip ? 0 : 1;
}
