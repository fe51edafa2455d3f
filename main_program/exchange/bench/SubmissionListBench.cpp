// The submission file screen on 10,000 stored household forms, offscreen:
// prints the time to open it (search, fill and sort; goal under 1 s) and to
// add and remove another terminal's file of 10 forms (each a re-sort of the
// whole list; goal under 200 ms). A count of forms as argument stores
// fewer.
#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/frmNohinList.h"
#include "grid/GridControl.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/SyntheticForms.h"
#include "ui/ScreenDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Household lines of the installation's insurer, numbered backwards so
// that the opening sort moves every row.
std::string storeFile(int forms, int first) {
    std::string bytes;
    for (int i = 0; i < forms; ++i) {
        char numbering[16], extraction[16], time[16];
        // Numbers run from first + forms down to first + 1. With 10,000 forms the store holds
        // 10000 to 1, and the second file, made with first = 10000, holds 10010 to 10001, so the
        // two never share a number.
        std::snprintf(numbering, sizeof numbering, "%010d", first + forms - i);
        // Scatters the extraction numbers within 1 to 99999 instead of letting them follow the row
        // order: i = 13 gives 102947 % 99999 + 1 = 2949.
        std::snprintf(extraction, sizeof extraction, "%06d", 1 + (i * 7919) % 99999);
        std::snprintf(time, sizeof time, "%02d%02d%02d", i % 24, i % 60, (i * 13) % 60);
        bytes += testsupport::householdLine({.numbering = numbering,
                                             .extraction = extraction,
                                             .checkStatus = static_cast<char>('0' + i % 3),
                                             .updateTime = time}) +
                 "\r\n";
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform when constructed; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ostrand;
    const int forms = argc > 1 ? std::atoi(argv[1]) : 10000;
    msgbox::setHeadless(true);
    testsupport::ProgramInstall install;
    testsupport::writeFile(install.folder("DATA") / "CyosaData_SE.txt", storeFile(forms, 0));
    const auto other = install.root().root() / "other_SE.txt";
    testsupport::writeFile(other, storeFile(10, forms));
    if (tz_Startup(install.bin().string()) != StartupOutcome::Ready) return 1;
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    s.ChosahyoCaption = sjis(u8"世帯票");
    s.CurrentDataFile = "CyosaData_SE.txt";
    // Stands in for the file selection screen: it puts the path of the second file into the state
    // at once, so adding a file waits for nobody. The lambda refers to locals of main, which
    // outlive the screen.
    ui::registerScreen("frmFileSelect", [&](QWidget*) { state().FileSelectPath = other.string(); });

    auto start = Clock::now();
    exchange::frmNohinList screen;
    screen.show();
    // Handles the events still queued by showing the screen, so that their work counts in the
    // measured time.
    QApplication::processEvents();
    const double openMs = millis(start);
    auto* list = screen.findChild<grid::GridControl*>("ssList");
    // A filled last row shows that the whole list arrived; the check runs after the time is taken.
    const bool opened = screen.firstDisplayOk() && list->text(1, forms) != QString();

    start = Clock::now();
    screen.findChild<QPushButton*>("cmdInsert")->click();
    QApplication::processEvents();
    const double addMs = millis(start);
    const bool added = list->text(1, forms + 10) != QString();

    auto* files = screen.findChild<grid::GridControl*>("ssFile");
    // Chooses the second row of the file list before the clock starts, so that only the removal is
    // timed.
    files->setActiveCell(1, 2);
    Q_EMIT files->clicked(1, 2);
    start = Clock::now();
    screen.findChild<QPushButton*>("cmdDel")->click();
    QApplication::processEvents();
    const double removeMs = millis(start);
    // The first row past the original forms must be empty again.
    const bool removed = list->text(1, forms + 1).isEmpty();

    std::printf("submission list of %d forms: open %.1f ms (goal < 1000)%s\n", forms, openMs,
                opened ? "" : " FAILED");
    std::printf("add a file of 10 forms and re-sort: %.1f ms (goal < 200)%s\n", addMs,
                added ? "" : " FAILED");
    std::printf("remove it and re-sort: %.1f ms (goal < 200)%s\n", removeMs,
                removed ? "" : " FAILED");
    // The exit code reflects only the three content checks; a time over its goal is printed but
    // still returns 0.
    return opened && added && removed ? 0 : 1;
}
