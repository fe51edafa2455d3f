// The log viewer on the test screens (TestScreens.h), at the scale the test
// runs at (the CTest entries run it at 100 and 150 %): it opens over the
// window that asked for it at its own size where that fits the available
// area, framed, and sized down inside the area where it does not; moved to
// a screen too small for it, it is sized down inside that one's area.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "TestScreens.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"
#include "ui/LogViewer.h"
#include "walk/QtValuePrinting.h"

namespace ostrand::ui {
namespace {

// The size the viewer is made at.
const QSize kOwnSize(800, 600);

class LogViewerFitTest : public ::testing::TestWithParam<test::TestScreen> {
  protected:
    LogViewerFitTest() { testsupport::writeFile(folder_ / "check.log", "B0060 1\r\n"); }

    // A window on the test screen `on`, framed, as the screen the viewer
    // is opened from.
    QScreen* showOpener(const test::TestScreen& on) {
        QScreen* screen = test::testScreen(on);
        if (screen == nullptr) return nullptr;
        opener_.setScreen(screen);
        opener_.move(screen->availableGeometry().topLeft() + QPoint(20, 20));
        opener_.resize(300, 200);
        opener_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&opener_));
        return screen;
    }

    LogViewer* openViewer() {
        viewer_.reset(showLogFile((folder_ / "check.log").string(), &opener_));
        if (viewer_ != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer_.get()));
        }
        return viewer_.get();
    }

    // Whether the viewer at its own size, framed as the opener is, fits
    // the available area of `screen`.
    bool ownSizeFits(const QScreen& screen) const {
        return screen.availableGeometry().size().expandedTo(kOwnSize.grownBy(
                   opener_.windowHandle()->frameMargins())) == screen.availableGeometry().size();
    }

  private:
    testsupport::TempDir folder_;
    QWidget opener_;
    std::unique_ptr<LogViewer> viewer_;
};

// The viewer lies, framed, inside the available area of `screen`.
::testing::AssertionResult insideTheArea(const QWidget& viewer, const QScreen& screen) {
    const bool inside = QTest::qWaitFor([&] {
        return viewer.screen() == &screen &&
               screen.availableGeometry().contains(viewer.frameGeometry());
    });
    if (inside) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "framed " << ::testing::PrintToString(viewer.frameGeometry()) << " on "
           << (viewer.screen() != nullptr ? viewer.screen()->name().toStdString() : "no screen")
           << ", the area " << ::testing::PrintToString(screen.availableGeometry());
}

TEST_P(LogViewerFitTest, OpensInsideTheAreaAtItsOwnSizeWhereThatFits) {
    QScreen* screen = showOpener(GetParam());
    if (screen == nullptr) GTEST_SKIP() << "not on the test screens";
    LogViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(insideTheArea(*viewer, *screen));
    if (ownSizeFits(*screen)) {
        EXPECT_EQ(viewer->size(), kOwnSize);
    }
}

// Taken to a screen whose area it does not fit, from one it fits, the
// viewer is sized down inside the new area.
TEST_P(LogViewerFitTest, MovedToAScreenTooSmallIsSizedDownInsideIt) {
    QScreen* to = test::testScreen(GetParam());
    if (showOpener(test::kDeskScreen) == nullptr || to == nullptr)
        GTEST_SKIP() << "not on the test screens";
    LogViewer* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->size(), kOwnSize);
    if (ownSizeFits(*to)) GTEST_SKIP() << "the viewer fits " << GetParam().name;
    viewer->windowHandle()->setScreen(to);
    EXPECT_TRUE(insideTheArea(*viewer, *to));
}

INSTANTIATE_TEST_SUITE_P(TestScreens, LogViewerFitTest,
                         ::testing::Values(test::kDeskScreen, test::kNetbookScreen,
                                           test::kWorkAreas[0], test::kWorkAreas[1],
                                           test::kWorkAreas[2]),
                         [](const ::testing::TestParamInfo<test::TestScreen>& info) {
                             return test::testNameOf(info.param);
                         });

}  // namespace
}  // namespace ostrand::ui
