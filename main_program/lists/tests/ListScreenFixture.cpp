/*
 * Prepares an installation on disk, starts the program on it, and gives the tests record lines,
 * mouse clicks and checks of what is in sight. A Form becomes a record line through formLine, and
 * store and received files are such lines joined with CRLF. start() comes before writeStore and
 * writeReceived, which write into the install_ it creates. State and message journal are global,
 * so both are cleared on construction and at each program start.
 */
#include "ListScreenFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <fstream>

#include "NohinFileName.h"
#include "ScreenWalk.h"
#include "SurveyRecords.h"
#include "grid/GridControl.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "platform/Cp932.h"
#include "testsupport/Files.h"

namespace ostrand::lists::test {
namespace {

// Reads the demo's UTF-8 code table and gives its lines in CP932, without the blank ones. A kind
// is matched as a whole field between two commas, so "err_kbn" drops lines holding ",err_kbn," but
// not a longer word around it; an empty kind keeps the whole table.
std::vector<std::string> demoCodeLines(std::string_view missingCodeKind) {
    std::ifstream in(std::string(TZ_SOURCE_DIR_PATH) + "/demo/root/TXT_DB/tz_code_info.txt");
    std::vector<std::string> lines;
    const std::string dropped = "," + std::string(missingCodeKind) + ",";
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && (missingCodeKind.empty() || line.find(dropped) == std::string::npos))
            lines.push_back(platform::utf8ToCp932(line).value());
    return lines;
}

std::vector<std::string> lines(int kind, const std::vector<Form>& forms) {
    std::vector<std::string> out;
    for (const Form& f : forms) out.push_back(formLine(kind, f));
    return out;
}

}  // namespace

// Takes the common fields from surveyLine, then overwrites those that depend on the kind inside
// the same buffer. Form::extraction reaches kinds 2 and 3; for kind 1 it is ignored.
std::string formLine(int kind, const Form& form) {
    std::string line = testsupport::surveyLine(kind, {.numbering = form.numbering,
                                                      .prefecture = form.prefecture,
                                                      .insurer = form.insurer,
                                                      .status = form.status,
                                                      .deleted = form.deleted,
                                                      .date = form.updateDate,
                                                      .time = form.updateTime});
    auto put = [&](rec::Field f, std::string_view v) {
        rec::putField(line.data(), line.size(), f, v);
    };
    if (kind == 2) put(rec::line::kHouseholdExtraction, form.extraction);
    if (kind == 2) put(rec::inLine(rec::household::kD00), "01");
    if (kind == 3) put(rec::line::kMemberExtraction, form.extraction);
    return line;
}

// Sends the click to the native window, with the point mapped into window coordinates, so Qt
// itself finds the widget under it. The window must have been created, as windowHandle() is null
// before that.
void clickThroughWindow(QWidget& control, std::optional<QPoint> point) {
    QWidget* window = control.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      control.mapTo(window, point.value_or(control.rect().center())));
}

void clickHeadingThroughWindow(grid::GridControl& grid, int col) {
    QHeaderView* headings = grid.view()->horizontalHeader();
    // Grid columns count from 1 and header sections from 0: column 3 is section 2, and if that
    // starts at 160 with a width of 80 the click lands at 200.
    const int x = headings->sectionViewportPosition(col - 1) + headings->sectionSize(col - 1) / 2;
    clickThroughWindow(*headings->viewport(), QPoint(x, headings->height() / 2));
}

::testing::AssertionResult cursorKeptInSight(grid::GridControl& grid, Qt::Key key, int presses) {
    const QTableView& rows = *grid.view();
    std::string unseen;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        // Checked after each key, since a key that moves the focus out would send the next presses
        // to another widget.
        if (!grid.isAncestorOf(QApplication::focusWidget()))
            return ::testing::AssertionFailure() << "the grid lost the focus";
        if (!ostrand::test::whollyInSight(*rows.viewport(), rows.visualRect(rows.currentIndex())))
            unseen += " " + std::to_string(grid.activeRow());
    }
    if (unseen.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rows out of sight:" << unseen;
}

::testing::AssertionResult scrollsInsideWithHeading(QWidget& screen, const QScreen& display) {
    screen.activateWindow();
    if (!QTest::qWaitForWindowActive(&screen))
        return ::testing::AssertionFailure() << "the screen never became active";
    if (!QTest::qWaitFor(
            [&] { return display.availableGeometry().contains(screen.frameGeometry()); }))
        return ::testing::AssertionFailure()
               << "the screen " << testing::PrintToString(screen.frameGeometry())
               << " lies outside the area " << testing::PrintToString(display.availableGeometry());
    if (screen.findChild<QScrollArea*>() == nullptr)
        return ::testing::AssertionFailure() << "the screen does not scroll";
    return ostrand::test::whollyInSight(*screen.findChild<QWidget*>(QStringLiteral("lblTitle")));
}

ListScreenTest::ListScreenTest() {
    resetState();
    msgbox::clearJournal();
    msgbox::setHeadless(true);
}

ListScreenTest::~ListScreenTest() = default;

void ListScreenTest::start(const std::vector<testsupport::IniSetting>& overrides,
                           std::string_view missingCodeKind) {
    install_ = std::make_unique<testsupport::ProgramInstall>(overrides);
    std::vector<std::string> texts;
    // The third column is the text shown and the fourth the text logged; XXXX, YYYY and ZZZZ take
    // the parameters. B0030 with one parameter comes out as "B0030:データ//", the two empty ones
    // leaving their slashes.
    for (const char* id :
         {"B0010", "B0020", "B0030", "B0050", "B0060", "B0080", "B0081", "B0140", "B0900"})
        texts.push_back(std::string(id) + ",02," + id + ":XXXX/YYYY/ZZZZ," + id +
                        " XXXX YYYY ZZZZ");
    texts.push_back("B0090,01,B0090:XXXX/YYYY/ZZZZ,B0090 XXXX");
    testsupport::writeFile(install_->table("SysMsg.txt"), testsupport::crlf(texts));
    testsupport::writeFile(install_->table("CodeInfo.txt"),
                           testsupport::crlf(demoCodeLines(missingCodeKind)));
    startProgram(install_->root().root());
}

void ListScreenTest::startProgram(const std::filesystem::path& root) {
    resetState();
    // On failure ASSERT_EQ leaves just this function; the calling test runs on with the failure
    // recorded.
    ASSERT_EQ(tz_Startup((root / "BIN").string()), StartupOutcome::Ready);
    // Drops the boxes of the start-up, so that a test counts its own.
    msgbox::clearJournal();
    ProgramState& s = state();
    s.ShownEraName = sjis(u8"令和");
    // The version of the program that a real installation expects (the
    // test installation expects none of its unstamped files).
    s.Settings.set("EXE_MENU", "1.0.0.0");
}

void ListScreenTest::writeStore(int kind, const std::vector<Form>& forms) {
    // Slot 0 is empty so that a kind of 1 to 3 is its own index.
    const char* names[] = {"", "CyosaData_HS.txt", "CyosaData_SE.txt", "CyosaData_KI.txt"};
    testsupport::writeFile(install_->folder("DATA") / names[kind],
                           testsupport::crlf(lines(kind, forms)));
}

std::filesystem::path ListScreenTest::writeReceived(int kind, const std::string& insurer,
                                                    const std::vector<Form>& forms) {
    // For insurer "205" and kind 2 the name is TZ_R05_13205_SE.txt, the one the search screen
    // works out for the picked insurer.
    const std::filesystem::path path =
        install_->folder("IN_DATA") / tzlh::nohinFileName("R05", "13", insurer, kind);
    testsupport::writeFile(path, testsupport::crlf(lines(kind, forms)));
    return path;
}

std::vector<std::string> ListScreenTest::messages() const {
    std::vector<std::string> out;
    // A text that does not convert from CP932 becomes "?" and keeps its place, so the number of
    // messages stays right.
    for (const msgbox::Box& box : msgbox::journal())
        out.push_back(platform::cp932ToUtf8(box.text).value_or("?"));
    return out;
}

std::string ListScreenTest::lastMessage() const {
    const auto all = messages();
    return all.empty() ? std::string() : all.back();
}

std::vector<std::string> ListScreenTest::rowTexts(const grid::GridControl& grid, int row) {
    std::vector<std::string> texts;
    for (int c = 1; c <= grid.maxCols(); ++c) texts.push_back(grid.text(c, row).toStdString());
    return texts;
}

}  // namespace ostrand::lists::test
