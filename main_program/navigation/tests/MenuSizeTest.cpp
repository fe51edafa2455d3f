// The insurer's and the prefecture's processing menus on the test screens
// (TestScreens.h), at the scale the test runs at (the CTest entries run it
// at 100 and 150 %): where the menu, framed, fits the available area, it
// keeps its designed size, which neither a pull at its corner nor the window
// manager's maximise changes; where it does not, it scrolls in a window
// inside the area, as every fitted screen does.
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <memory>

#include "NavigationInstall.h"
#include "TestScreens.h"
#include "navigation/frmMenu.h"
#include "navigation/frmMenuTodofuken.h"
#include "ostrand/ProgramState.h"

namespace ostrand::nav::test {
namespace {

struct MenuCase {
    const char* name;
    const char* userKind;  // VAL_USER_KBN of the installation
    const ostrand::test::TestScreen* screen;
};
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name << " on " << c.screen->name; }

class MenuSizeTest : public NavigationTest, public ::testing::WithParamInterface<MenuCase> {
  protected:
    // The menu of the case, shown on its screen; null off the test screens.
    ProcessingMenu* showMenu() {
        QScreen* screen = ostrand::test::testScreen(*GetParam().screen);
        if (screen == nullptr || !startOn({{"VAL", "VAL_USER_KBN", GetParam().userKind}}))
            return nullptr;
        state().ShownEraName = sj(u8"令和");
        if (std::string_view(GetParam().userKind) == "1")
            menu_ = std::make_unique<frmMenu>();
        else
            menu_ = std::make_unique<frmMenuTodofuken>();
        // On a screen of a virtual desktop a window is where its place is.
        menu_->setScreen(screen);
        menu_->move(screen->availableGeometry().topLeft());
        menu_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu_.get()));
        return menu_.get();
    }

  private:
    std::unique_ptr<ProcessingMenu> menu_;
};

// The size the menu is designed at: its controls laid out as shown, the
// same on every screen and at every scale.
QSize designedSize(const ProcessingMenu& menu) {
    return menu.findChild<QWidget*>(QStringLiteral("lblTitle"))->parentWidget()->size();
}

TEST_P(MenuSizeTest, KeepsItsDesignedSizeWhereItFitsAndScrollsInsideTheAreaWhereNot) {
    ProcessingMenu* menu = showMenu();
    if (menu == nullptr) GTEST_SKIP() << "not on the test screens";
    const QScreen& screen = *menu->screen();
    const QRect area = screen.availableGeometry();
    const QSize designed = designedSize(*menu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(menu->frameGeometry()); }))
        << ::testing::PrintToString(menu->frameGeometry()) << " in "
        << ::testing::PrintToString(area);
    const bool fits = area.size().expandedTo(
                          designed.grownBy(menu->windowHandle()->frameMargins())) == area.size();
    if (!fits) {
        EXPECT_NE(menu->findChild<QScrollArea*>(), nullptr);
        EXPECT_TRUE(menu->windowFlags() & Qt::WindowMaximizeButtonHint);
        return;
    }
    EXPECT_EQ(menu->findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(menu->size(), designed);
    // Sizes the window manager reads: a fixed size, no maximise.
    EXPECT_EQ(menu->minimumSize(), designed);
    EXPECT_EQ(menu->maximumSize(), designed);
    EXPECT_FALSE(menu->windowFlags() & Qt::WindowMaximizeButtonHint);
    // A pull at the corner.
    menu->resize(designed + QSize(200, 200));
    EXPECT_EQ(menu->size(), designed);
}

const MenuCase kCases[] = {
    {"insurer", "1", &ostrand::test::kDeskScreen},
    {"insurer", "1", &ostrand::test::kNetbookScreen},
    {"insurer", "1", &ostrand::test::kWorkAreas[0]},
    {"prefecture", "2", &ostrand::test::kDeskScreen},
    {"prefecture", "2", &ostrand::test::kNetbookScreen},
    {"prefecture", "2", &ostrand::test::kWorkAreas[0]},
};

INSTANTIATE_TEST_SUITE_P(Menus, MenuSizeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MenuCase>& info) {
                             return std::string(info.param.name) + "_on_" +
                                    ostrand::test::testNameOf(*info.param.screen);
                         });

}  // namespace
}  // namespace ostrand::nav::test
