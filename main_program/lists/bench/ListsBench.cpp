// The registered-form list and the form search screen on 10,000 stored
// household forms, offscreen: prints the time to open each (set-up,
// search, fill and sort; goal under 1 s), to sort by a header click (goal
// under 200 ms), for the search screen to search and fill again by "最新"
// and by an error-kind change (goal under 200 ms each), and for both to
// write and hand over their list file for printing. A count of forms as
// argument stores fewer.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QComboBox>
#include <QPushButton>
#include "grid/GridControl.h"

#include "lists/frmList.h"
#include "lists/frmSelect.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "platform/Cp932.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/SyntheticForms.h"
#include "ui/PrintSeam.h"

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The demo's code table, in code page 932 as installed.
std::string demoCodeTable() {
    std::ifstream in(std::string(TZ_SOURCE_DIR_PATH) + "/demo/root/TXT_DB/tz_code_info.txt");
    std::string bytes;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) bytes += platform::utf8ToCp932(line).value_or("") + "\r\n";
    return bytes;
}

// A click on the header of a column (from 1), as the user sorts.
void clickHeading(grid::GridControl& list, int col) {
    QHeaderView* headings = list.view()->horizontalHeader();
    QTest::mouseClick(
        headings->viewport(), Qt::LeftButton, {},
        QPoint(headings->sectionViewportPosition(col - 1) + headings->sectionSize(col - 1) / 2,
               headings->height() / 2));
    QApplication::processEvents();
}

// The search screen in print mode: open, "最新", an error-kind change, a
// header sort and the print; false when one of them did not do its work.
bool benchSearchScreen(int forms) {
    using namespace ostrand;
    ProgramState& s = state();
    s.CurrentSagyoKbn = 5;
    s.SagyoKbnCaption = sjis(u8"印　刷");

    auto start = Clock::now();
    lists::frmSelect screen;
    const bool opened = screen.Form_Load();
    screen.show();
    QApplication::processEvents();
    const double openMs = millis(start);
    grid::GridControl& list = screen.list();
    const bool allListed = list.lastDataRow() == forms;

    start = Clock::now();
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdSearch")), Qt::LeftButton);
    QApplication::processEvents();
    const double searchMs = millis(start);

    auto* errKbn = screen.findChild<QComboBox*>(QStringLiteral("cmbErrKbn"));
    start = Clock::now();
    errKbn->setCurrentIndex(errKbn->findText(QStringLiteral("1"), Qt::MatchStartsWith));
    screen.cmbErrKbn_Click();
    QApplication::processEvents();
    const double errKbnMs = millis(start);
    const bool narrowed = list.lastDataRow() == (forms + 1) / 3;
    errKbn->setCurrentIndex(0);
    screen.cmbErrKbn_Click();

    start = Clock::now();
    clickHeading(list, 4);
    const double sortMs = millis(start);

    PrintRecorder recorder;
    start = Clock::now();
    screen.cmdPrint_Click();
    const double printMs = millis(start);
    const bool printed = recorder.calls().size() == 1 && !recorder.calls()[0].listBytes.empty();

    const bool ok = opened && allListed && narrowed && printed;
    std::printf(
        "frmSelect on %d household forms: opened in %.0f ms (goal < 1000 ms), \"最新\" in %.0f ms "
        "and an error-kind change in %.0f ms (goal < 200 ms each), sorted by \"更新日時\" in "
        "%.0f ms (goal < 200 ms), list file written and handed to the print in %.0f ms%s\n",
        forms, openMs, searchMs, errKbnMs, sortMs, printMs, ok ? "" : " FAILED");
    screen.PrintRunning = false;
    return ok;
}

// Household lines of the installation's insurer, numbered backwards so
// that the opening sort moves every row.
std::string storeFile(int forms) {
    std::string bytes;
    for (int i = 0; i < forms; ++i) {
        char numbering[24], extraction[16], time[40];
        std::snprintf(numbering, sizeof numbering, "13101%05d", forms - i);
        std::snprintf(extraction, sizeof extraction, "%06d", (i * 7919) % 100000);
        std::snprintf(time, sizeof time, "%02d%02d%02d", i % 24, i % 60, (i * 13) % 60);
        bytes += testsupport::householdLine({.numbering = numbering,
                                             .insurerNo = i % 50 == 0 ? "102" : "101",
                                             .extraction = extraction,
                                             .checkStatus = static_cast<char>('0' + i % 3),
                                             .updateTime = time}) +
                 "\r\n";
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
    testsupport::writeFile(install.table("CodeInfo.txt"), demoCodeTable());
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
    clickHeading(list, 4);  // "更新日時"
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
    screen.close();
    const bool searchOk = benchSearchScreen(forms);
    return ok && searchOk ? 0 : 1;
}
