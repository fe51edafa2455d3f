// Prints the time of one check run of an open member form with the member
// and twelve household entries filled (goal: under 20 ms), run quietly and
// with the marking of all findings, on a copy of the installation or on the
// demo's:
// member_screen_bench [BIN folder of an installation]
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <string>

#include "SurveyRecords.h"
#include "benchsupport/BenchInstallation.h"
#include "common/ErrorListFrame.h"
#include "member/frmKumiHyo.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"

namespace {

// Gives the mean wall time of one call in milliseconds: the clock is read once before and once
// after the whole loop, so its own cost spreads over the calls. The steady clock cannot jump when
// the system time is set. The number of calls must be above zero, as it is the divisor.
template <typename F>
double millisecondsPerCall(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

// A member with premiums in every block and all twelve entries.
std::string fullForm() {
    namespace mem = rec::member;
    std::string body(mem::kBodySize, ' ');
    body.replace(0, 11, "13104200012");
    // Fills the last six bytes of each field from K11 on, so the digits stand right-aligned behind
    // blanks, as readMember stores amounts. A field narrower than six bytes would spill into the
    // one before it.
    for (const rec::Item& item : mem::kRecordItems)
        if (item.field.offset >= mem::kK11.offset) body.replace(item.field.end() - 6, 6, "123456");
    // Thirteen is the member plus twelve entries, the count readMember works out for these rows.
    // Another number would make the read raise its household-count marker.
    body.replace(mem::kPersonCount.offset, 2, "13");
    body.replace(mem::kK51Member.offset, 8, "01305121");
    for (int i = 1; i <= mem::kEntries; ++i)
        body.replace(mem::entryOffset(i), 7, i == 1 ? "1240203" : "2150401");
    std::string header(rec::header::kSize, ' ');
    header.replace(0, 14, "20260000000001");
    header[rec::header::kFormKind.offset] = '3';
    return header + body;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while the application object is built, so it has to be set before
    // that. A platform chosen by the caller stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ostrand;
    const char* bin = benchsupport::folderArgument(argc, argv);
    if (argc > (bin != nullptr ? 2 : 1)) {
        std::fprintf(stderr, "usage: member_screen_bench [BIN folder]\n");
        return 2;
    }
    const benchsupport::BenchInstallation install(
        bin, benchsupport::BenchInstallation::Given::BinFolder);
    msgbox::setHeadless(true);
    // The order counts: start-up runs only on a ready installation, and the error texts load only
    // after start-up.
    if (!install.ready() || tz_Startup(install.bin().string()) != StartupOutcome::Ready ||
        !tz_GetChkErrTxt(tablekind::ErrMsgMember)) {
        std::fprintf(stderr, "start-up failed on %s\n", install.bin().c_str());
        return 1;
    }
    ProgramState& s = state();
    // The form kind, work mode 2 (modify) and the record all go into the shared state before the
    // screen is built, as the screen works on the record held there.
    s.CurrentChosahyoKbn = "3";
    s.CurrentSagyoKbn = 2;
    s.resetHistory();
    const std::string line = fullForm();
    // The line is 287 bytes: 50 of header, then the 237 of the body.
    member::setCurrentMember({line.substr(0, 50), line.substr(50)});
    member::frmKumiHyo screen;
    screen.show();
    QApplication::processEvents();
    if (!screen.firstDisplayOk()) {
        std::fprintf(stderr, "the screen did not open\n");
        return 1;
    }
    constexpr int kCalls = 100;
    bool ok = true;
    screen.SilentCheck = true;
    // The check stands left of the "&&", so it runs in each of the calls even after one has
    // failed; with the operands swapped, a failure would leave empty calls in the mean.
    const double quiet = millisecondsPerCall(
        kCalls, [&] { ok = entry::checkRunCompleted(screen.cmdChk_Click()) && ok; });
    screen.SilentCheck = false;
    const double marked = millisecondsPerCall(
        kCalls, [&] { ok = entry::checkRunCompleted(screen.cmdChk_Click()) && ok; });
    std::printf(
        "check run of a full member form: %.2f ms quiet, %.2f ms marking all (%d findings)\n",
        quiet, marked, screen.errorList().listedRows());
    screen.CloseConfirmed = true;
    return ok ? 0 : 1;
}
