// Where a screen opens: in the middle of the available area of its screen,
// framed, and never with its title or heading above or left of the area;
// placed again once the window system has framed it.
#include <gtest/gtest.h>

#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "TestScreens.h"
#include "ui/ScreenLook.h"
#include "walk/QtValuePrinting.h"

namespace ostrand::ui {
namespace {

TEST(ScreenPlacementTest, AWindowOpensInsideTheAvailableAreaItsTopLeftKeptWhenLarger) {
    QScreen* laptop = test::testScreen(test::kLaptopScreen);
    if (laptop == nullptr) GTEST_SKIP() << "not on the test screens";
    const QRect area = laptop->availableGeometry();
    struct Case {
        const char* what;
        QSize size;
        bool keepsLeft;
        bool keepsTop;
    };
    const Case cases[] = {
        {"fits", {600, 400}, false, false},
        {"taller", {600, area.height() + 100}, false, true},
        {"wider", {area.width() + 100, 400}, true, false},
        {"taller and wider", {area.width() + 100, area.height() + 100}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On a screen of a virtual desktop a window is where its place is.
        QWidget window;
        window.setScreen(laptop);
        window.move(area.topLeft());
        window.resize(c.size);
        window.show();
        centreOnScreen(window);
        const QRect framed = window.frameGeometry();
        EXPECT_EQ(framed.size(), c.size.grownBy(window.windowHandle()->frameMargins()));
        if (c.keepsLeft) {
            EXPECT_EQ(framed.left(), area.left());
        } else {
            EXPECT_NEAR(framed.center().x(), area.center().x(), 1);
        }
        if (c.keepsTop) {
            EXPECT_EQ(framed.top(), area.top());
        } else {
            EXPECT_NEAR(framed.center().y(), area.center().y(), 1);
        }
        if (!c.keepsLeft && !c.keepsTop) {
            EXPECT_TRUE(area.contains(framed)) << testing::PrintToString(framed);
        }
    }
}

// A window placed before it is shown, before the window system has framed
// it, is placed again once framed: a window whose frame fills the area
// exactly lies on it.
TEST(ScreenPlacementTest, AWindowPlacedBeforeItIsFramedIsPlacedAgainOnceItIs) {
    QScreen* laptop = test::testScreen(test::kLaptopScreen);
    if (laptop == nullptr) GTEST_SKIP() << "not on the test screens";
    const QRect area = laptop->availableGeometry();
    QWidget framedAlike;
    framedAlike.setScreen(laptop);
    framedAlike.move(area.topLeft());
    framedAlike.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&framedAlike));
    const QMargins frame = framedAlike.windowHandle()->frameMargins();

    QWidget window;
    window.setScreen(laptop);
    window.resize(area.size().shrunkBy(frame));
    centreOnScreen(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == area; }))
        << testing::PrintToString(window.frameGeometry());
}

// The window system has a window's size, as it first exposes the window,
// before the program hears of it: a window manager may first report a
// window at the size it was made with, before its layout sized it, and its
// true size only as it maps it.
class SizeTold : public QObject {
  public:
    SizeTold(QWindow& window, QSize size) : QObject(&window), size_(size) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            window->resize(size_);
        }
        return false;
    }

  private:
    QSize size_;
};

// A window placed once framed is centred by the size the window system
// has for it, not by the program's record of it lagging behind.
TEST(ScreenPlacementTest, AWindowIsPlacedOnceFramedByTheSizeTheWindowSystemHas) {
    QScreen* laptop = test::testScreen(test::kLaptopScreen);
    if (laptop == nullptr) GTEST_SKIP() << "not on the test screens";
    const QRect area = laptop->availableGeometry();
    const QSize size(600, 400);
    QWidget window;
    window.setScreen(laptop);
    window.move(area.topLeft());
    window.resize(100, 30);
    window.show();
    centreOnScreen(window);
    ASSERT_FALSE(window.windowHandle()->isExposed()) << "exposed as it was shown";
    new SizeTold(*window.windowHandle(), size);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }));
    const QRect framed = window.frameGeometry();
    EXPECT_NEAR(framed.center().x(), area.center().x(), 1) << testing::PrintToString(framed);
    EXPECT_NEAR(framed.center().y(), area.center().y(), 1) << testing::PrintToString(framed);
}

}  // namespace
}  // namespace ostrand::ui
