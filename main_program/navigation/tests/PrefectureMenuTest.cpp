// The prefecture's processing menu: its title line, its three work screens
// with the menu shut while one is open, and its end.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "NavigationInstall.h"
#include "navigation/frmMenuTodofuken.h"
#include "ostrand/ProgramState.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::nav::test {
namespace {

// menu_ is built with the fixture, before SetUp starts the program, so it is shown only once the
// settings and the era name stand.
class PrefectureMenuTest : public NavigationTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startOn({{"VAL", "VAL_USER_KBN", "2"}}));
        state().ShownEraName = sj(u8"令和");
        menu_.show();
    }
    // The registry outlives the test, while the registered functions refer to the test's locals;
    // an empty function takes each one out.
    ~PrefectureMenuTest() override {
        for (const char* name : {"frmFileRead", "frmHokensyaList", "frmFileSave"})
            ui::registerScreen(name, {});
    }
    QPushButton* button(const QString& name) { return menu_.findChild<QPushButton*>(name); }
    bool allOn() {
        for (const char* name : {"cmdMenu0", "cmdMenu1", "cmdMenu2", "cmdCancel", "cmdEnd"})
            if (!button(name)->isEnabled()) return false;
        return true;
    }

    frmMenuTodofuken menu_;
};

// The year keeps its two digits, 05, and 東京都 is the name the code table gives prefecture 13; no
// insurer name follows.
TEST_F(PrefectureMenuTest, TitleLineWithoutAnInsurer) {
    EXPECT_EQ(menu_.findChild<QLabel*>("lblItem")->text(), QStringLiteral("令和05年度　東京都"));
    EXPECT_EQ(menu_.windowTitle(), QStringLiteral("ケルナ　報告システム (Ver.)"));
    EXPECT_TRUE(allOn());
}

TEST_F(PrefectureMenuTest, WorkScreensOpenWithTheMenuShut) {
    struct Case {
        const char* button;
        const char* screen;
        int32_t fileSelectMode;  // as the screen finds it
    };
    const Case cases[] = {{"cmdMenu0", "frmFileRead", 0},
                          {"cmdMenu1", "frmHokensyaList", 7},
                          {"cmdMenu2", "frmFileSave", 0}};
    for (const Case& c : cases) {
        state().FileSelectMode = 7;
        bool shut = false;
        int32_t mode = -1;
        ui::registerScreen(c.screen, [&](QWidget*) {
            shut = !button("cmdMenu0")->isEnabled() && !button("cmdEnd")->isEnabled() &&
                   !button("cmdCancel")->isEnabled();
            mode = state().FileSelectMode;
        });
        button(c.button)->click();
        EXPECT_TRUE(shut) << c.screen;
        EXPECT_EQ(mode, c.fileSelectMode) << c.screen;
        EXPECT_TRUE(allOn()) << c.screen;
    }
    // With nothing registered under the name, the click ends in a message naming the screen, and
    // the menu must open again after it.
    ui::registerScreen("frmHokensyaList", {});
    button("cmdMenu1")->click();
    EXPECT_EQ(lastMessage(), sj(u8"B0900:「保険者一覧」/は、まだ利用できません。/"));
    EXPECT_TRUE(allOn());
}

// Exits are only counted, so the menu stays usable and one test can try all three ways out: the
// end button makes the count 1, Esc makes it 2, and going back leaves it at 2.
TEST_F(PrefectureMenuTest, BackReturnsAndEndOrEscEndsTheProgram) {
    button("cmdEnd")->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(lastLogLine().rfind("End B0040", 0), 0u);
    // The key press needs the active window, hence the wait before it.
    menu_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu_));
    QTest::keyClick(&menu_, Qt::Key_Escape);
    EXPECT_EQ(exits, 2);
    button("cmdCancel")->click();
    EXPECT_EQ(menu_.result(), QDialog::Rejected);
    EXPECT_EQ(exits, 2);
}

}  // namespace
}  // namespace ostrand::nav::test
