// Prints the time of opening a stored household for correction, as the list
// screen does on a click (the form read from the store, the screen made,
// shown and its opening check run), on stores of 1,000 and 30,000
// households (other counts may be given after the BIN folder) whose A21
// makes the check read them all: the first opening after the store was
// written (which reads it) and the median of later ones, after a first
// screen of the session that loads what Qt loads once. With --accessible
// the accessibility layer is active and every update it sends is read the
// way an assistive tool reads it. Runs on a copy of the installation,
// whose own store stays as it is, or on the demo's:
// household_open_bench [BIN folder of an installation] [--accessible] [households...]
#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "StoredHouseholds.h"
#include "household/frmSetai.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"

namespace {

using namespace ostrand;

constexpr int kOpenings = 7;

// What a screen reader asks of each control that announces a change.
void readAsAnAssistiveTool(QAccessibleEvent* event) {
    if (QAccessibleInterface* control = event->accessibleInterface()) {
        (void)control->text(QAccessible::Name);
        (void)control->role();
        (void)control->state();
        (void)control->childCount();
    }
}

// Opens stored household `number` for correction and closes it again: the
// milliseconds until the form is ready, or -1.
double openForCorrection(int number) {
    ProgramState& s = state();
    s.CurrentSagyoKbn = 2;
    s.CurrentRecNo = tz_SetZero(std::to_string(number), 10);
    s.resetHistory();
    const auto start = std::chrono::steady_clock::now();
    int32_t rtn = 0;
    if (!tz_TZLH_CyosaDataGet("2", s.CurrentDataFile, s.CurrentRecNo, rtn)) return -1;
    household::frmSetai screen;
    screen.show();
    QApplication::processEvents();
    const bool ok = screen.firstDisplayOk();
    const double spent =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    screen.CloseConfirmed = true;
    return ok ? spent : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* bin = benchsupport::folderArgument(argc, argv);
    std::vector<int> counts;
    bool accessible = false;
    for (int i = bin != nullptr ? 2 : 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--accessible") == 0)
            accessible = true;
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) counts = {1000, 30000};
    if (*std::min_element(counts.begin(), counts.end()) < 1) {
        std::fprintf(stderr,
                     "usage: household_open_bench [BIN folder] [--accessible] [households...]\n");
        return 2;
    }
    if (accessible) {
        QAccessible::installUpdateHandler(readAsAnAssistiveTool);
        QAccessible::setActive(true);
    }
    const householdbench::StartedInstallation install(bin);
    if (!install.started()) return 1;

    // The first screen of a session also loads fonts, styles and icons, as
    // the menus before it do in the program: timed apart, on one household.
    install.writeStore(1);
    const double warmUp = openForCorrection(1);
    std::printf("accessibility %s; the session's first screen %.1f ms\n%10s %14s %14s\n",
                accessible ? "active" : "inactive", warmUp, "households", "first open ms",
                "later ms");
    bool ok = warmUp >= 0;
    for (const int households : counts) {
        install.writeStore(households);
        forgetStoredHouseholds();
        const double first = openForCorrection(1);
        std::vector<double> later;
        for (int i = 0; i < kOpenings; ++i) later.push_back(openForCorrection(2 + i));
        std::nth_element(later.begin(), later.begin() + kOpenings / 2, later.end());
        const bool opened = first >= 0 && *std::min_element(later.begin(), later.end()) >= 0;
        std::printf("%10d %14.1f %14.1f%s\n", households, first, later[kOpenings / 2],
                    opened ? "" : "   (an opening failed)");
        ok = ok && opened;
    }
    return ok ? 0 : 1;
}
