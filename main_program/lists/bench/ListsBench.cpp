// The registered-form list on 10,000 stored household forms, offscreen:
// prints the time to open it (set-up, search, fill and sort; goal under
// 1 s), to sort it by a header click (goal under 200 ms) and to write and
// hand over its list file for printing. A count of forms as argument
// stores fewer.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "grid/GridControl.h"
#include "lists/frmList.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"
#include "ui/PrintSeam.h"

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Household lines of the installation's insurer, numbered backwards so
// that the opening sort moves every row.
std::string storeFile(int forms) {
    std::string bytes;
    for (int i = 0; i < forms; ++i) {
        std::string line(rec::formKind(2)->lineSize, ' ');
        char numbering[16], extraction[16], time[16];
        std::snprintf(numbering, sizeof numbering, "13101%05d", forms - i);
        std::snprintf(extraction, sizeof extraction, "%06d", (i * 7919) % 100000);
        std::snprintf(time, sizeof time, "%02d%02d%02d", i % 24, i % 60, (i * 13) % 60);
        auto put = [&](rec::Field f, std::string_view v) {
            rec::putField(line.data(), line.size(), f, v);
        };
        put(rec::header::kSurveyYear, "2023");
        put(rec::header::kNumberingNo, numbering);
        put(rec::header::kUpdateDate, "20230901");
        put(rec::header::kFormKind, "2");
        put(rec::header::kCheckStatus, std::string(1, static_cast<char>('0' + i % 3)));
        put(rec::header::kUpdateTime, time);
        put(rec::header::kDeletedFlag, "0");
        put(rec::line::kPrefectureNo, "13");
        put(rec::line::kInsurerNo, i % 50 == 0 ? "102" : "101");
        put(rec::line::kHouseholdGroup, "3");
        put(rec::line::kHouseholdExtraction, extraction);
        bytes += line + "\r\n";
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ostrand;
    const int forms = argc > 1 ? std::atoi(argv[1]) : 10000;
    msgbox::setHeadless(true);
    testsupport::ProgramInstall install;
    testsupport::writeFile(install.folder("DATA") / "CyosaData_SE.txt", storeFile(forms));
    if (tz_Startup(install.bin().string()) != StartupOutcome::Ready) return 1;
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    s.ChosahyoCaption = sjis(u8"世帯票");
    s.CurrentDataFile = "CyosaData_SE.txt";

    auto start = Clock::now();
    lists::frmList screen;
    const bool opened = screen.Form_Load();
    screen.show();
    QApplication::processEvents();
    const double openMs = millis(start);

    grid::GridControl& list = screen.list();
    start = Clock::now();
    // A click on the header "更新日時", as the user sorts.
    QHeaderView* headings = list.view()->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                      QPoint(headings->sectionViewportPosition(3) + headings->sectionSize(3) / 2,
                             headings->height() / 2));
    QApplication::processEvents();
    const double sortMs = millis(start);

    PrintRecorder recorder;
    start = Clock::now();
    screen.cmdPrint_Click();
    const double printMs = millis(start);
    const std::size_t listBytes =
        recorder.calls().empty() ? 0 : recorder.calls()[0].listBytes.size();

    const bool sorted = list.text(4, 1) <= list.text(4, list.lastDataRow()) &&
                        list.text(1, 1) != QStringLiteral("1310100001");
    const bool ok = opened && list.lastDataRow() == forms && sorted && listBytes == forms * 78u;
    std::printf(
        "frmList on %d household forms: opened in %.0f ms (goal < 1000 ms), sorted by "
        "\"更新日時\" in %.0f ms (goal < 200 ms), list file of %zu bytes written and "
        "handed to the print in %.0f ms%s\n",
        forms, openMs, sortMs, listBytes, printMs, ok ? "" : " FAILED");
    screen.PrintRunning = false;
    return ok ? 0 : 1;
}
