// Every screen of the program, reached from the main window as the clerk
// reaches it, on the work areas of the smallest screens the program is
// made for, each less a panel (TestScreens.h), at the scale the test runs
// at (the CTest entries run it at 100, 125 and 150 %): the framed window
// lies inside the work area, its heading in sight, and every button it
// offers, and each of its grids, can be brought into sight with the
// mouse, scrolling where the window scrolls. The insurer's screens on a
// copy of the demo installation holding the household and insurer forms
// its prefecture received; the prefecture's on a copy of the
// prefecture's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "QtValuePrinting.h"
#include "ScreenJourney.h"
#include "TestScreens.h"
#include "UserInput.h"
#include "grid/GridControl.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "program/ProgramParts.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"
#include "testsupport/TempDir.h"
#include "ui/OstrandApp.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::sj;

// The part of `control` in sight, in its window's coordinates: inside
// each widget that holds it, up to its window, and inside the available
// area of its screen. (Qt maps a point outside its window's screen to the
// global coordinates of another screen.)
QRect partInSight(const QWidget& control) {
    const QWidget& window = *control.window();
    QRect seen(control.mapTo(&window, QPoint()), control.size());
    for (const QWidget* holder = control.parentWidget(); holder != &window;
         holder = holder->parentWidget())
        seen &= QRect(holder->mapTo(&window, QPoint()), holder->size());
    seen &= window.rect();
    return seen & control.screen()->availableGeometry().translated(-window.geometry().topLeft());
}

// The window's scroll bars moved the least way that brings the control
// into the view, across and down; where it is larger than the view, its
// start.
void scrollTo(QScrollArea& area, const QWidget& control) {
    const QRect at(control.mapTo(area.widget(), QPoint()), control.size());
    const QSize view = area.viewport()->size();
    const auto bring = [](QScrollBar* bar, int start, int length, int room) {
        const int value =
            length > room ? start : std::clamp(bar->value(), start + length - room, start);
        bar->setValue(value);
    };
    bring(area.horizontalScrollBar(), at.left(), at.width(), view.width());
    bring(area.verticalScrollBar(), at.top(), at.height(), view.height());
}

// Succeeds when the control, brought into the window's view by its scroll
// bars, is in sight whole; one larger than the view, as much of it as the
// view holds.
::testing::AssertionResult reachable(QWidget& window, QWidget& control) {
    QSize view = window.size();
    if (auto* area = window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
        scrollTo(*area, control);
        view = area->viewport()->size();
    }
    const QSize whole = control.size().boundedTo(view);
    const QRect seen = partInSight(control);
    if (seen.size() == whole) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << control.objectName().toStdString() << " " << ::testing::PrintToString(control.size())
           << " shows only " << ::testing::PrintToString(seen) << " in a view of "
           << ::testing::PrintToString(view);
}

// What the clerk acts on: the buttons that are shown and enabled, and the
// grids, each by its control name (not the parts Qt builds inside them).
QList<QWidget*> controlsToReach(QWidget& window) {
    QList<QWidget*> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool kind = qobject_cast<QAbstractButton*>(w) != nullptr ||
                          qobject_cast<grid::GridControl*>(w) != nullptr;
        if (!kind || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_") ||
            !w->isVisibleTo(&window) || !w->isEnabled() || w->window() != &window)
            continue;
        bool inList = false;
        for (QWidget* up = w->parentWidget(); up != &window && !inList; up = up->parentWidget())
            inList = qobject_cast<QAbstractItemView*>(up) != nullptr ||
                     qobject_cast<grid::GridControl*>(up) != nullptr;
        if (!inList) found.push_back(w);
    }
    return found;
}

// The window, opened over a window on the work area `area`, lies framed
// inside that area, and each control the clerk acts on can be brought into
// sight; at the start of the view, the heading line is in sight.
void expectFitsTheWorkArea(QWidget& window, const QScreen& area) {
    SCOPED_TRACE(window.objectName().toStdString());
    const auto settled = [&] {
        return window.screen() == &area &&
               area.availableGeometry().contains(window.frameGeometry());
    };
    EXPECT_TRUE(QTest::qWaitFor(settled))
        << "framed " << ::testing::PrintToString(window.frameGeometry()) << " on "
        << (window.screen() != nullptr ? window.screen()->name().toStdString() : "no screen")
        << ", the area " << ::testing::PrintToString(area.availableGeometry());
    const QList<QWidget*> controls = controlsToReach(window);
    EXPECT_FALSE(controls.isEmpty());
    for (QWidget* control : controls) EXPECT_TRUE(reachable(window, *control));
    if (auto* area = window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            bar->setValue(bar->minimum());
    // The heading line from its start, as far as the view reaches.
    if (auto* heading = window.findChild<QWidget*>(QStringLiteral("lblTitle"))) {
        const QRect seen = partInSight(*heading);
        EXPECT_TRUE(seen.height() == heading->height() &&
                    seen.topLeft() == heading->mapTo(&window, QPoint()))
            << "the heading " << ::testing::PrintToString(heading->size()) << " shows only "
            << ::testing::PrintToString(seen);
    }
}

class ScreenFitTableTest : public ::testing::TestWithParam<TestScreen> {
  protected:
    using Settings = std::vector<std::pair<std::string, std::string>>;

    ScreenFitTableTest() {
        ::setenv("TZSYS_FIXED_TIME", "20261214050607", 1);
        resetState();
        msgbox::clearJournal();
        ui::setImmediateExit([] {});
    }
    ~ScreenFitTableTest() override { ::unsetenv("TZSYS_FIXED_TIME"); }

    // The work area the test runs on.
    QScreen& workArea() const {
        QScreen* screen = testScreen(GetParam());
        if (screen == nullptr) {
            ADD_FAILURE() << "not on the test screens";
            throw StepFailed{};
        }
        return *screen;
    }

    // Starts the program on a copy of the installation at `demo`, with the
    // values of `settings` (code page 932) in place of those of its
    // configuration, and puts its main window on the work area.
    QMainWindow* startProgramOn(const fs::path& demo, const Settings& settings = {}) {
        fs::copy(demo, root(), fs::copy_options::recursive);
        const fs::path ini = root() / "BIN" / "TZ_HF.ini";
        std::string configuration = testsupport::readFile(ini);
        for (const auto& [key, value] : settings) {
            const std::size_t at = configuration.find("\n" + key + "=");
            if (at == std::string::npos) {
                ADD_FAILURE() << "no " << key;
                return nullptr;
            }
            const std::size_t from = at + key.size() + 2;
            configuration.replace(from, configuration.find('\r', from) - from, value);
        }
        testsupport::writeFile(ini, configuration);
        registerProgramParts();
        launch_ = ui::launchOstrand(QString::fromStdString((root() / "BIN").string()),
                                    &makeMainWindow, &ui::endProgram);
        QMainWindow* program = launch_.window.get();
        if (program == nullptr) return nullptr;
        program->windowHandle()->setScreen(&workArea());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return workArea().availableGeometry().contains(program->frameGeometry()); }));
        return program;
    }

    fs::path root() const { return copy_ / "root"; }

    // A step that checks the screen and then presses `next` on it.
    std::function<void(QWidget&)> fitsThenPress(const char* next) {
        return [this, next](QWidget& screen) {
            expectFitsTheWorkArea(screen, workArea());
            press(screen, next);
        };
    }
    static std::function<void(QWidget&)> pressOnly(const char* next) {
        return [next](QWidget& screen) { press(screen, next); };
    }

  private:
    testsupport::TempDir copy_;
    testsupport::CurrentFolder cwd_{fs::current_path()};
    ui::Launch launch_{ui::LaunchDecision::FailedBeforeStart, nullptr};
};

// The insurer's screens: the settings and the insurer picker; the menu,
// the work categories and the household form, the search and the list of
// the household forms; the submission file with its folder picker, the
// reception and the attachment sheet; the insurer form.
TEST_P(ScreenFitTableTest, EveryInsurerScreenFitsTheWorkArea) {
    const fs::path demo = testsupport::demoRoot();
    ASSERT_FALSE(demo.empty());
    QMainWindow* program = startProgramOn(demo);
    ASSERT_NE(program, nullptr);
    // The forms the prefecture received from this insurer, as its stores.
    const fs::path received = fs::path(demo.string() + "-prefecture") / "IN_DATA";
    for (const char* kind : {"SE", "HS"})
        fs::copy_file(received / (std::string("TZ_R08_13104_") + kind + ".txt"),
                      root() / "DATA" / (std::string("TZ_R08_CYOSA_") + kind + ".txt"));
    ScreenJourney journey(*program);
    journey.on("frmConfig", fitsThenPress("cmdHokensya"));
    journey.on("frmSelectHokensya", fitsThenPress("cmdCancel"));
    journey.on("frmConfig", pressOnly("cmdMenu"));
    journey.on("frmMenu", [this](QWidget& menu) {
        press(menu, "optList1");
        expectFitsTheWorkArea(menu, workArea());
        press(menu, "cmdMenu0");
    });
    journey.on("frmSagyoKbn", fitsThenPress("cmdSagyo0"));
    journey.on("frmSetai", fitsThenPress("cmdCancel"));
    journey.on("frmSagyoKbn", pressOnly("cmdSagyo1"));
    journey.on("frmSelect", fitsThenPress("cmdCancel"));
    journey.on("frmSagyoKbn", pressOnly("cmdCancel"));
    journey.on("frmMenu", pressOnly("cmdMenu4"));
    journey.on("frmList", fitsThenPress("cmdCancel"));
    journey.on("frmMenu", pressOnly("cmdMenu1"));
    journey.on("frmNohinList", fitsThenPress("cmdFileSelect"));
    journey.on("frmFileSelect", fitsThenPress("cmdCancel"));
    journey.on("frmNohinList", pressOnly("cmdCancel"));
    journey.on("frmMenu", pressOnly("cmdMenu3"));
    journey.on("frmDataAccept", fitsThenPress("cmdCancel"));
    // The attachment sheet waits for a submission: opened as its button
    // opens it.
    journey.on("frmMenu", [](QWidget& menu) {
        ui::openScreen("frmAppendSe", &menu, QStringLiteral("添付書作成"));
    });
    journey.on("frmAppendSe", fitsThenPress("cmdCancel"));
    // The insurer's one form opens straight from 修　正.
    journey.on("frmMenu", [](QWidget& menu) {
        press(menu, "optList0");
        press(menu, "cmdMenu0");
    });
    journey.on("frmSagyoKbn", pressOnly("cmdSagyo1"));
    journey.on("frmHokenshaHyo", fitsThenPress("cmdCancel"));
    journey.on("frmSagyoKbn", pressOnly("cmdCancel"));
    journey.on("frmMenu", pressOnly("cmdCancel"));
    journey.on("frmConfig", pressOnly("cmdEnd"));
    EXPECT_TRUE(journey.run());
}

// The association's member form, on a copy of the demo installation set
// up as the association's.
TEST_P(ScreenFitTableTest, TheMemberFormFitsTheWorkArea) {
    const fs::path demo = testsupport::demoRoot();
    ASSERT_FALSE(demo.empty());
    QMainWindow* program =
        startProgramOn(demo, {{"VAL_HOKENSYA_NO", "301"},
                              {"VAL_HOKENSYA_NAME", sj(u8"東京都医師国民健康保険組合")},
                              {"VAL_HOKENSYA_KBN", "05"},
                              {"VAL_HIHOKENSYA_KIBO", "3"},
                              {"VAL_MSTGUN", "3"},
                              {"VAL_HOSHLD_TAISYO", "1"},
                              {"VAL_ASSOC_TAISYO", "2"}});
    ASSERT_NE(program, nullptr);
    ScreenJourney journey(*program);
    journey.on("frmConfig", pressOnly("cmdMenu"));
    journey.on("frmMenu", [](QWidget& menu) {
        press(menu, "optList2");
        press(menu, "cmdMenu0");
    });
    journey.on("frmSagyoKbn", pressOnly("cmdSagyo0"));
    journey.on("frmKumiHyo", fitsThenPress("cmdCancel"));
    journey.on("frmSagyoKbn", pressOnly("cmdCancel"));
    journey.on("frmMenu", pressOnly("cmdCancel"));
    journey.on("frmConfig", pressOnly("cmdEnd"));
    EXPECT_TRUE(journey.run());
}

// The prefecture's screens: the settings, the menu, the intake of
// submission files, the insurer list with the insurer list file, the
// attachment sheet, the CSV files with their folder picker and the search
// of an insurer's forms, and the saving of submission files.
TEST_P(ScreenFitTableTest, EveryPrefectureScreenFitsTheWorkArea) {
    const fs::path demo = testsupport::demoRoot();
    ASSERT_FALSE(demo.empty());
    QMainWindow* program = startProgramOn(fs::path(demo.string() + "-prefecture"));
    ASSERT_NE(program, nullptr);
    ScreenJourney journey(*program);
    journey.on("frmConfig", fitsThenPress("cmdMenu"));
    journey.on("frmMenuTodofuken", fitsThenPress("cmdMenu0"));
    journey.on("frmFileRead", fitsThenPress("cmdCancel"));
    journey.on("frmMenuTodofuken", pressOnly("cmdMenu1"));
    journey.on("frmHokensyaList", fitsThenPress("cmdOutCsv"));
    journey.on("frmMakeHokensyaList", fitsThenPress("cmdCancel"));
    journey.on("frmHokensyaList", pressOnly("cmdAppend"));
    journey.on("frmAppendKmIdSe", fitsThenPress("cmdCancel"));
    journey.on("frmHokensyaList", pressOnly("cmdCsv"));
    journey.on("frmOutCsvCiSe", fitsThenPress("cmdFileSelect"));
    journey.on("frmFileSelect", fitsThenPress("cmdCancel"));
    journey.on("frmOutCsvCiSe", pressOnly("cmdCancel"));
    // The insurer 104's forms, opened by a click on its row.
    journey.on("frmHokensyaList", [](QWidget& list) {
        auto& insurers = control<grid::GridControl>(list, "ssList");
        for (int row = 1; row <= insurers.maxRows(); ++row)
            if (insurers.text(2, row) == QStringLiteral("104")) return clickCell(insurers, 2, row);
        ADD_FAILURE() << "the insurer list holds no 104";
    });
    journey.on("frmSelect", fitsThenPress("cmdCancel"));
    journey.on("frmHokensyaList", pressOnly("cmdCancel"));
    journey.on("frmMenuTodofuken", pressOnly("cmdMenu2"));
    journey.on("frmFileSave", fitsThenPress("cmdCancel"));
    journey.on("frmMenuTodofuken", pressOnly("cmdCancel"));
    journey.on("frmConfig", pressOnly("cmdEnd"));
    EXPECT_TRUE(journey.run());
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, ScreenFitTableTest, ::testing::ValuesIn(kWorkAreas),
                         [](const ::testing::TestParamInfo<TestScreen>& info) {
                             return testNameOf(info.param);
                         });

}  // namespace
}  // namespace ostrand::test
