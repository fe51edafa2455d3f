// The settings screen's menu button: the survey year's checks against the
// computer's date, the menu of the installation's kind, and the buttons
// after the menu; and the screen as the program's main window.
#include <cstdlib>

#include "ConfigScreenFixture.h"
#include "ostrand/ProgramState.h"
#include "ui/OstrandApp.h"

namespace ostrand::nav::test {
namespace {

class MenuButtonTest : public ConfigScreenTest {
  protected:
    ~MenuButtonTest() override { ::unsetenv("TZSYS_FIXED_TIME"); }
    // Presses the menu button on the given day; the menu that opens is
    // closed at once and its name kept.
    void pressOn(const char* day) {
        ::setenv("TZSYS_FIXED_TIME", (std::string(day) + "120000").c_str(), 1);
        onNextModal([](QWidget* menu) { menu->close(); }, &opened);
        button("cmdMenu")->click();
    }
    std::vector<QString> opened;
};

TEST_F(MenuButtonTest, ASurveyYearBefore2008OpensNothing) {
    ASSERT_TRUE(startOn({{"VAL", "VAL_YEAR", "2007"}}));
    ASSERT_TRUE(menuOn());
    pressOn("20071001");
    EXPECT_EQ(lastMessage(), sj(u8"B0140:調査年度/「令和05年度」は、報告システムの利用はできません/"
                                u8"「平成20年度」以降を指定"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(menuOn());
}

TEST_F(MenuButtonTest, ADateOutsideTheSurveysBusinessYearAsksFirst) {
    ASSERT_TRUE(startOn({{"VAL", "VAL_YEAR", "2008"}}));
    struct Case {
        const char* day;
        bool asked;
    };
    for (const Case& c : {Case{"20080331", true}, Case{"20080401", false}, Case{"20090331", false},
                          Case{"20090401", true}}) {
        msgbox::clearJournal();
        opened.clear();
        msgbox::scriptAnswers({msgbox::AnswerYes});
        pressOn(c.day);
        EXPECT_EQ(boxes().size(), c.asked ? 1u : 0u) << c.day;
        EXPECT_EQ(opened, std::vector<QString>{"frmMenu"}) << c.day;
        EXPECT_TRUE(menuOn()) << c.day;
    }
    EXPECT_EQ(lastMessage(),
              sj(u8"B0150:調査年度がパソコンの日付・時刻設定で設定されている年と一致していません/"
                 u8"作成する調査票の年度は「令和05年度」で間違いはありませんか/"));
    // Answering No keeps the menu closed.
    opened.clear();
    msgbox::scriptAnswers({msgbox::AnswerNo});
    ::setenv("TZSYS_FIXED_TIME", "20100101120000", 1);
    button("cmdMenu")->click();
    EXPECT_TRUE(opened.empty());
}

TEST_F(MenuButtonTest, APrefectureOpensItsOwnMenu) {
    ASSERT_TRUE(startOn({{"VAL", "VAL_USER_KBN", "2"},
                         {"VAL", "VAL_HOKENSYA_NO", "NOT FOUND"},
                         {"VAL", "VAL_HOKENSYA_NAME", "NOT FOUND"},
                         {"VAL", "VAL_HOKENSYA_KBN", "NOT FOUND"},
                         {"VAL", "VAL_HIHOKENSYA_KIBO", "NOT FOUND"}}));
    ASSERT_TRUE(menuOn());
    pressOn("20231001");
    EXPECT_EQ(opened, std::vector<QString>{"frmMenuTodofuken"});
}

TEST_F(MenuButtonTest, TheSettingsScreenIsTheProgramsMainWindow) {
    ASSERT_TRUE(startOn());
    resetState();
    ui::Launch launch = ui::launchOstrand(
        QString::fromStdString(install().bin().string()),
        [](std::function<void()> endPath) {
            return std::unique_ptr<QMainWindow>(std::make_unique<frmConfig>(std::move(endPath)));
        },
        &ui::endProgram);
    ASSERT_EQ(launch.decision, ui::LaunchDecision::MainWindowShown);
    EXPECT_EQ(launch.window->objectName(), QStringLiteral("frmConfig"));
    EXPECT_TRUE(launch.window->isVisible());
    launch.window->close();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(lastLogLine().rfind("End B0040", 0), 0u);
}

}  // namespace
}  // namespace ostrand::nav::test
