// Prints the heap in use (glibc's mallinfo2) while one clerk enters
// household forms all day on one entry screen left open in new mode: each
// form typed cell by cell (the cursor moved to the cell, its editor opened,
// the text typed or the list item picked by its code, Enter), the screen
// painted between the keys, then checked and stored, the screen showing
// the empty form for the next one. The heap is read after the first 20
// forms and after each count given (100 and 1,000 forms by default, a run
// of many minutes): the growth per form between two readings, once Qt's
// pixmap cache is full, is what a long day adds. Runs on a copy of the
// installation, whose own store stays as it is, or on the demo's:
// household_forms_bench [BIN folder of an installation] [forms...]
#include <malloc.h>

#include <QApplication>
#include <QLineEdit>
#include <QPixmapCache>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "StoredHouseholds.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"

namespace {

using namespace ostrand;

constexpr int kFirstForms = 20;
// The counts read when none is given, and what a run of them takes.
constexpr std::array kDefaultReadings = {100, 1000};
constexpr const char* kLongRunNote =
    "1,000 forms take about half an hour (some 2 s a form); for a shorter run, "
    "give fewer: household_forms_bench 100\n";

// A cell of the form as the clerk types it.
struct TypedCell {
    int grid;
    int col;
    int row;
    QString text;  // for a list cell, the code typed to pick its item
};

// The cells a full household fills, read off a screen that shows it. Its
// A21 lists no other household: one that does has the check hold the
// store's households, which grow with the store, not with the session.
std::vector<TypedCell> cellsToType(household::frmSetai& screen) {
    household::setCurrentHousehold(household::test::demoLine());
    screen.DispData();
    std::vector<TypedCell> cells;
    for (int i = 1; i < 6; ++i) {
        const grid::GridControl& g = screen.ssSetai(i);
        for (int row = 1; row <= g.maxRows(); ++row)
            for (int col = 1; col <= g.maxCols(); ++col) {
                if (!g.isEditable(col, row)) continue;
                QString text = g.text(col, row).trimmed();
                if (g.kind(col, row) == grid::CellKind::Combo)
                    text = text.section(u' ', 0, 0);
                else
                    text.remove(u',');
                if (!text.isEmpty()) cells.push_back({i, col, row, text});
            }
    }
    screen.CreateGrids(true);
    return cells;
}

// What the program's event loop does between two keys: the paints, and the
// deletion of the editors closed meanwhile (which processEvents() outside
// an event loop leaves to one).
void runEventLoop() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types one cell as the clerk does and lets the screen paint.
void typeCell(household::frmSetai& screen, const TypedCell& cell) {
    grid::GridControl& g = screen.ssSetai(cell.grid);
    g.setFocus();
    g.setActiveCell(cell.col, cell.row);
    runEventLoop();
    QWidget* editor = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->selectAll();
    QTest::keyClicks(editor, cell.text);
    runEventLoop();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    runEventLoop();
}

// Types, checks and stores one form; false when the check could not take
// the grids.
bool enterForm(household::frmSetai& screen, const std::vector<TypedCell>& cells) {
    for (const TypedCell& cell : cells) typeCell(screen, cell);
    if (!screen.cmdChk_Click().gridsTaken) return false;
    runEventLoop();
    msgbox::scriptAnswers({msgbox::AnswerYes});
    screen.cmdSave_Click();
    runEventLoop();
    // The boxes' journal is the headless seam's, not the program's.
    msgbox::clearJournal();
    return true;
}

// The heap in use, the large blocks malloc maps on their own included.
double heapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* bin = benchsupport::folderArgument(argc, argv);
    // The forms after which the heap is read: the first 20, then each count.
    std::vector<int> readings = {kFirstForms};
    for (int i = bin != nullptr ? 2 : 1; i < argc; ++i) readings.push_back(std::atoi(argv[i]));
    if (*std::min_element(readings.begin(), readings.end()) < 1) {
        std::fprintf(stderr, "usage: household_forms_bench [BIN folder] [forms...]\n");
        return 2;
    }
    if (readings.size() == 1) {
        readings.insert(readings.end(), kDefaultReadings.begin(), kDefaultReadings.end());
        std::fprintf(stderr, "%s", kLongRunNote);
    }
    std::sort(readings.begin(), readings.end());
    readings.erase(std::unique(readings.begin(), readings.end()), readings.end());
    const householdbench::StartedInstallation install(bin);
    if (!install.started()) return 1;
    install.writeStore(0);

    ProgramState& s = state();
    s.CurrentSagyoKbn = 1;
    household::frmSetai screen;
    screen.show();
    QApplication::processEvents();
    if (!screen.firstDisplayOk()) {
        std::fprintf(stderr, "the screen did not open\n");
        return 1;
    }
    const std::vector<TypedCell> cells = cellsToType(screen);
    std::printf("%zu cells a form; pixmap cache limit %d kB\n%8s %10s %16s %18s\n", cells.size(),
                QPixmapCache::cacheLimit(), "forms", "heap MB", "since form 20 MB",
                "per form since kB");
    int entered = 0;
    double afterFirstForms = 0;
    double previous = 0;
    int previousCount = 0;
    bool ok = true;
    for (const int count : readings) {
        for (; ok && entered < count; ++entered) ok = enterForm(screen, cells);
        if (!ok) break;
        const double now = heapMegabytes();
        if (count <= kFirstForms) {
            afterFirstForms = now;
            std::printf("%8d %10.1f\n", count, now);
        } else {
            std::printf("%8d %10.1f %16.1f %18.1f\n", count, now, now - afterFirstForms,
                        (now - previous) * 1024.0 / (count - previousCount));
        }
        std::fflush(stdout);
        previous = now;
        previousCount = count;
    }
    screen.CloseConfirmed = true;
    std::size_t lines = 0;
    std::ifstream store(install.storePath(), std::ios::binary);
    for (std::string line; std::getline(store, line);) ++lines;
    if (!ok || lines != static_cast<std::size_t>(entered)) {
        std::fprintf(stderr, "forms entered %d, stored %zu\n", entered, lines);
        return 1;
    }
    return 0;
}
