// The prefecture's insurer list on 10,000 management records, offscreen:
// prints the time to open it (load of the table through the data store
// library, fill and first sort; goal under 1 s) and to sort it by a click
// on the name heading, twice (goal under 200 ms each). A count of records
// as argument loads fewer.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/frmHokensyaList.h"
#include "grid/GridControl.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/SyntheticForms.h"

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Insurer information lines: keys repeat every thousand records (a
// prefecture has no more numbers), names run backwards so that every sort
// moves the rows.
std::vector<std::string> insurerLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "13%03d,%s%05d,2,2,2,%d", i % 1000,
                      ostrand::sjis(u8"保険者").c_str(), count - i, 1 + i % 5);
        lines.push_back(line);
    }
    return lines;
}

// A household submission file of an insurer with a few forms.
std::string submission(int insurer, int forms) {
    std::string bytes;
    for (int n = 1; n <= forms; ++n) {
        char numbering[16], number[8];
        std::snprintf(numbering, sizeof numbering, "13%03d%05d", insurer, n);
        std::snprintf(number, sizeof number, "%03d", insurer);
        bytes += testsupport::householdLine({.numbering = numbering,
                                             .insurerNo = number,
                                             .checkStatus = n % 3 == 0 ? '1' : '0',
                                             .updateDate = ""}) +
                 "\r\n";
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace ostrand;
    const int records = argc > 1 ? std::atoi(argv[1]) : 10000;
    msgbox::setHeadless(true);
    testsupport::ProgramInstall install({{"VAL", "VAL_USER_KBN", "2"}});
    testsupport::writeFile(install.table("HokensyaInfo.txt"),
                           testsupport::crlf(insurerLines(records)));
    for (int insurer = 0; insurer < 1000 && insurer < records; insurer += 7) {
        char name[32];
        std::snprintf(name, sizeof name, "TZ_R05_13%03d_SE.txt", insurer);
        testsupport::writeFile(install.folder("IN_DATA") / name, submission(insurer, 20));
    }
    if (tz_Startup(install.bin().string()) != StartupOutcome::Ready) return 1;

    auto start = Clock::now();
    exchange::frmHokensyaList screen;
    screen.show();
    const double opened = millis(start);
    if (!screen.firstDisplayOk() || screen.list().maxRows() < records) return 1;
    std::printf("open the list of %d records: %.1f ms (goal < 1000 ms)\n", records, opened);

    QHeaderView* headings = screen.list().view()->horizontalHeader();
    const int x = headings->sectionViewportPosition(2) + headings->sectionSize(2) / 2;
    for (const char* order : {"ascending", "descending"}) {
        start = Clock::now();
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, QPoint(x, 4));
        std::printf("sort by name, %s: %.1f ms (goal < 200 ms)\n", order, millis(start));
    }
    return 0;
}
