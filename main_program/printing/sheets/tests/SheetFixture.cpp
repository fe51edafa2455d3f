/*
 * Gives each test its own copy of the demo installation and drives the screens on it as a user
 * would. The start methods write sample store files into DATA, patch the ini file and only then
 * restart the program, so that start-up meets the finished files. A prefecture start first runs
 * two insurers through the same steps and turns their output into its input. Program state and the
 * message-box journal outlive a single test, so the constructor clears both.
 */
#include "SheetFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "grid/GridControl.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "platform/Cp932.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"

namespace ostrand::sheets::test {
namespace fs = std::filesystem;
using testsupport::sj;

SheetTest::SheetTest() {
    resetState();
    msgbox::clearJournal();
    msgbox::setHeadless(true);
    const fs::path demo = testsupport::demoRoot();
    if (!demo.empty()) fs::copy(demo, dir_.path(), fs::copy_options::recursive);
}

SheetTest::~SheetTest() { resetState(); }

// A key is found only as a newline, its name and an equals sign, so one name can't match the tail
// of another, and a key on the very first line isn't found. The value is replaced up to the next
// CRLF. An unknown key ends the method before the file is written, so none of the settings of that
// call take effect.
void SheetTest::setIni(const std::vector<Setting>& settings) {
    const fs::path ini = folder("BIN") / "TZ_HF.ini";
    std::string bytes = testsupport::readFile(ini);
    for (const auto& [key, value] : settings) {
        const std::string head = "\n" + key + "=";
        const std::size_t at = bytes.find(head);
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = bytes.find("\r\n", at + 1);
        bytes.replace(at + head.size(), end - at - head.size(), sj(value));
    }
    testsupport::writeFile(ini, bytes);
}

void SheetTest::restart() {
    resetState();
    ASSERT_EQ(tz_Startup((folder("BIN")).string()), StartupOutcome::Ready);
    // Boxes shown during start-up are dropped here, so boxCount() and lastMessage() speak only of
    // what the test itself causes.
    msgbox::clearJournal();
    state().ShownEraName = sj(u8"令和");
}

void SheetTest::storeSamples(const char* insurer, const std::vector<std::string>& samples) {
    const std::string prefix = std::string("TZ_R08_CYOSA_");
    for (const std::string& sample : samples) {
        // The first two letters choose the store file: "hs" and "se" have their own, and any other
        // prefix goes to KI. The clean and the findings lines are joined into that one file.
        const std::string kind = sample.substr(0, 2) == "hs"   ? "HS"
                                 : sample.substr(0, 2) == "se" ? "SE"
                                                               : "KI";
        std::string lines;
        for (const char* part : {"_clean.txt", "_findings.txt"})
            lines += testsupport::readFile(folder("samples") / insurer / (sample + part));
        testsupport::writeFile(folder("DATA") / (prefix + kind + ".txt"), lines);
    }
}

void SheetTest::makeSubmission(int kind) {
    // The index is the form kind, so entry 0 is only a filler: kind 2 reads TZ_R08_CYOSA_SE.txt.
    // The kind isn't range-checked.
    const char* names[] = {"", "TZ_R08_CYOSA_HS.txt", "TZ_R08_CYOSA_SE.txt", "TZ_R08_CYOSA_KI.txt"};
    int32_t rtn = 0;
    ASSERT_TRUE(tz_TZLH_NohinFilMake(kind, 0, (folder("DATA") / names[kind]).string(), rtn))
        << kind << " " << rtn;
}

void SheetTest::startInsurer(const std::vector<Setting>& settings) {
    storeSamples("municipality", {"hs", "se"});
    setIni(settings);
    restart();
}

namespace {
const std::vector<Setting> kAssociation = {
    {"VAL_HOKENSYA_NO", "301"}, {"VAL_HOKENSYA_NAME", "東京都医師国民健康保険組合"},
    {"VAL_HOKENSYA_KBN", "05"}, {"VAL_HIHOKENSYA_KIBO", "3"},
    {"VAL_HOSHLD_TAISYO", "1"}, {"VAL_ASSOC_TAISYO", "2"}};
}  // namespace

void SheetTest::startAssociation(const std::vector<Setting>& settings) {
    storeSamples("association", {"hs", "ki"});
    setIni(kAssociation);
    // Applied after kAssociation so that a caller's value wins for the same key.
    setIni(settings);
    restart();
}

void SheetTest::startPrefecture(const std::vector<Setting>& settings) {
    // Each insurer writes its submission files from its store files.
    const auto submit = [this](const std::vector<int>& kinds) {
        // The restart comes first because the ini may have changed since the last insurer. DATA is
        // emptied afterwards, so neither the next insurer nor the prefecture finds these store
        // files.
        restart();
        for (int kind : kinds) makeSubmission(kind);
        for (const auto& entry : fs::directory_iterator(folder("DATA"))) fs::remove(entry.path());
    };
    storeSamples("municipality", {"hs", "se"});
    submit({1, 2});
    storeSamples("association", {"hs", "ki"});
    setIni(kAssociation);
    submit({1, 3});
    for (const auto& entry : fs::directory_iterator(folder("OUT_DATA")))
        fs::rename(entry.path(), folder("IN_DATA") / entry.path().filename());
    // The prefecture keeps the demo's insurer keys, as its settings screen does.
    setIni({{"VAL_USER_KBN", "2"},
            {"VAL_HOKENSYA_NO", "104"},
            {"VAL_HOKENSYA_NAME", "新宿区"},
            {"VAL_HOKENSYA_KBN", "01"},
            {"VAL_HIHOKENSYA_KIBO", "2"}});
    // The caller's settings come last, so they shape the prefecture's start but not the
    // submissions made above.
    setIni(settings);
    restart();
}

std::string SheetTest::lastMessage() const {
    const auto& boxes = msgbox::journal();
    return boxes.empty() ? std::string() : platform::cp932ToUtf8(boxes.back().text).value_or("?");
}

// Call this before the action that opens the window, since a modal dialog's own event loop keeps
// the caller waiting while the timer still fires. A modal window already open at the call is
// ignored, which lets a test wait for a second one on top of it.
void SheetTest::onNextModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(&watchers_);
    QWidget* before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [timer, before, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == before || !modal->isVisible()) return;
        // Stopped before act runs, because act may spin the event loop and would otherwise be
        // entered again.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(5);
}

void press(QWidget& screen, const char* name) {
    auto* button = child<QPushButton>(screen, name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The focus widget is asked for anew at each key, as the editor takes over the focus after the
// first one. With empty text only Return is sent.
void typeInto(grid::GridControl& grid, int col, int row, const QString& text) {
    grid.view()->setFocus();
    grid.setActiveCell(col, row);
    // The first key opens the editor, which takes the keys after it.
    for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Cell (c, r) stands at index (r - 1) * maxCols + c - 1: with three columns, column 2 of row 2 is
// character 4.
std::string editableCells(const grid::GridControl& grid) {
    std::string cells;
    for (int r = 1; r <= grid.maxRows(); ++r)
        for (int c = 1; c <= grid.maxCols(); ++c) cells += grid.isEditable(c, r) ? '1' : '0';
    return cells;
}

// Climbs from the focus widget to the first parent with a telling name, passing over unnamed
// widgets, the grid's inner view and Qt's internal "qt_" names. Without a focus the result is
// empty.
QString focusName() {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
        if (!w->objectName().isEmpty() && w->objectName() != QStringLiteral("gridView") &&
            !w->objectName().startsWith(QStringLiteral("qt_")))
            return w->objectName();
    return {};
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
}

}  // namespace ostrand::sheets::test
