// Prints the time the household screen takes to lay out its grids and show
// a household with every item and all thirteen persons filled, and to read
// the grids back into the record:
// household_screen_bench <BIN folder of an installation>
#include <QApplication>
#include <chrono>
#include <cstdio>

#include "HouseholdLines.h"
#include "household/frmSetai.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"

namespace {

template <typename F>
double millisecondsPerCall(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ostrand;
    if (argc != 2) {
        std::fprintf(stderr, "usage: household_screen_bench <BIN folder>\n");
        return 2;
    }
    msgbox::setHeadless(true);
    if (tz_Startup(argv[1]) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", argv[1]);
        return 1;
    }
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    s.CurrentSagyoKbn = 2;
    s.resetHistory();
    const std::string line = setai::test::demoLine();
    setai::setCurrentHousehold(line);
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
        setai::setCurrentHousehold(line);
        ok = screen.CreateGrids(false) && screen.DispData() && ok;
    });
    const double painted = millisecondsPerCall(kCalls, [&] {
        setai::setCurrentHousehold(line);
        ok = screen.CreateGrids(false) && screen.DispData() && ok;
        QApplication::processEvents();
    });
    const double read = millisecondsPerCall(kCalls, [&] { ok = screen.SetData() && ok; });
    std::printf("CreateGrids + DispData, full household: %.2f ms (%.2f ms with the repaint)\n",
                display, painted);
    std::printf("SetData, full household: %.2f ms\n", read);
    screen.CloseConfirmed = true;
    return ok && setai::currentHouseholdLine() == line ? 0 : 1;
}
