// Prints 100 household forms (the demo's first sample with names) through
// tz_PrintReport into a PDF on the demo's household layout, and prints the
// pages per second and the shares of filling and of the rest of the run
// (rendering, the PDF file, the run's steps). Goal: the 100 forms in
// under 3 s.
#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "printing/PrintDispatcher.h"
#include "printing/PrintFill.h"
#include "printouts/Printouts.h"
#include "report_control/PrintSeams.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"
#include "ui/PrintSeam.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
constexpr int kForms = 100;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Builds one list record: the sample's first line, ten blanks, then the two names padded to 10 and
// 30 bytes. resize pads with blanks and would also cut a longer name, so the widths hold for
// another text too. 50 bytes are added in all.
std::string householdLine() {
    std::ifstream in(fs::path(DEMO_SAMPLES_DIR) / "municipality" / "se_clean.txt");
    std::string line;
    std::getline(in, line);
    std::string name = testsupport::sj(u8"東京都");
    name.resize(10, ' ');
    std::string insurer = testsupport::sj(u8"新宿区");
    insurer.resize(30, ' ');
    return line + std::string(10, ' ') + name + insurer;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ostrand::msgbox::setHeadless(true);
    testsupport::ProgramInstall install;
    if (ostrand::tz_Startup(install.bin().string()) != ostrand::StartupOutcome::Ready) {
        std::fprintf(stderr, "the installation did not start\n");
        return 1;
    }
    // copy_file without options throws when the target exists, so the installation must not
    // already hold a layout of this name.
    fs::copy_file(fs::path(TZ_LAYOUT_DIR_PATH) / "WR_CYOSAHYO_SE_HF.wr3",
                  install.folder("WR") / "WR_CYOSAHYO_SE_HF.wr3");
    // Enters the copied file under the household layout's key; without this the run would not pick
    // up the file just placed in WR.
    ostrand::state().Settings.set("WR_CYOSAHYO_SE_HF", "WR_CYOSAHYO_SE_HF.wr3");
    std::string list;
    const std::string line = householdLine();
    for (int i = 0; i < kForms; ++i) list += line + "\r\n";
    testsupport::writeFile(ostrand::printListPath(ostrand::PrintKind::HouseholdForm), list);

    // Both registrations come before the lookup below: printFill returns nullptr for a kind
    // without a fill, and its result is dereferenced at once.
    ostrand::registerPrinting();
    ostrand::registerPrintouts();
    // The household fill, timed.
    Clock::duration filling{};
    // A copy, not a reference: the next call replaces the registered entry, and the timing wrapper
    // must still reach the original fill instead of itself.
    const ostrand::PrintFillEntry household =
        *ostrand::printFill(ostrand::PrintKind::HouseholdForm);
    // The wrapper captures household and filling by reference; both live in main until the run is
    // over. The object paths stay the same, as the wrapper fills the same objects.
    ostrand::registerPrintFill(
        ostrand::PrintKind::HouseholdForm,
        [&](const ostrand::PrintPage& page) {
            const auto start = Clock::now();
            household.fill(page);
            filling += Clock::now() - start;
        },
        household.objectPaths);

    const fs::path pdf = install.folder("OUT_DATA") / "bench.pdf";
    report_control::seam::setScripted(true);
    report_control::seam::scriptDialog(
        {{report_control::seam::DialogAnswer::Target::Pdf, pdf.string(), {}}});
    QWidget window;
    // The time covers the whole tz_PrintReport call, so loading the layout and reading the list
    // count as well as the pages.
    const auto start = Clock::now();
    const bool printed = ostrand::tz_PrintReport(ostrand::PrintKind::HouseholdForm, &window);
    const double total = seconds(Clock::now() - start);
    if (!printed || !fs::exists(pdf)) {
        std::fprintf(stderr, "the run failed\n");
        return 1;
    }
    std::printf("%d household forms to PDF: %.3f s (goal < 3 s), %.1f pages/s\n", kForms, total,
                kForms / total);
    // The second share is whatever filling leaves: 0.6 s of filling in a run of 2.4 s prints 25.0
    // % and 75.0 %.
    std::printf("filling %.1f %%, rendering and the run %.1f %%\n",
                100.0 * seconds(filling) / total, 100.0 * (1.0 - seconds(filling) / total));
    // Exit code 0 means the goal was met, 2 a complete run that was too slow, 1 a failed one.
    return total < 3.0 ? 0 : 2;
}
