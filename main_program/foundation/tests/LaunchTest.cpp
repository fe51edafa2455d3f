#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QMainWindow>
#include <QPushButton>
#include <filesystem>

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"
#include "ui/OstrandApp.h"
#include "ui/SingleInstance.h"

namespace ostrand::ui {
namespace {

using testsupport::sj;

// The main window the launch gives the program: an end button, and any
// close takes the end path, as the settings screen does.
class TestMainWindow : public QMainWindow {
  public:
    explicit TestMainWindow(std::function<void()> endPath) : endPath_(std::move(endPath)) {
        setObjectName(QStringLiteral("frmTest"));
        auto* end = new QPushButton(QStringLiteral("終了"), this);
        end->setObjectName(QStringLiteral("cmdEnd"));
        setCentralWidget(end);
        connect(end, &QPushButton::clicked, this, &QWidget::close);
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        endPath_();
    }

  private:
    std::function<void()> endPath_;
};

class LaunchTest : public ::testing::Test {
  protected:
    LaunchTest() : cwd_(std::filesystem::current_path()) {
        msgbox::clearJournal();
        setImmediateExit([this] { ++exits; });
    }
    ~LaunchTest() override { std::filesystem::current_path(cwd_); }

    Launch launch() {
        return launchOstrand(
            QString::fromStdString(install.bin().string()),
            [this](std::function<void()> endPath) {
                titleWhenMade = state().PG_NAME;
                return std::make_unique<TestMainWindow>(std::move(endPath));
            },
            [this] {
                ++ends;
                endProgram();
            });
    }
    std::string lastLogText() {
        const std::string line = install.sysLogLines().back();
        std::string t = line.substr(68);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }

    testsupport::ProgramInstall install;
    std::string titleWhenMade;
    int ends = 0;
    int exits = 0;

  private:
    std::filesystem::path cwd_;
};

TEST_F(LaunchTest, GoodInstallationShowsTheMainWindowWhoseEndTakesTheEndPath) {
    Launch l = launch();
    ASSERT_EQ(l.decision, LaunchDecision::MainWindowShown);
    ASSERT_TRUE(l.window);
    EXPECT_TRUE(l.window->isVisible());
    // Made once start-up has read the settings.
    EXPECT_EQ(titleWhenMade, sj(u8"ケルナ　報告システム"));
    auto* end = l.window->findChild<QPushButton*>(QStringLiteral("cmdEnd"));
    ASSERT_NE(end, nullptr);
    end->click();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(install.sysLogLines().back().substr(26, 3), "End");
    EXPECT_EQ(install.sysLogLines().back().substr(59, 5), "B0040");
    EXPECT_EQ(lastLogText(), sj(u8"報告システム 終了"));
    EXPECT_TRUE(msgbox::journal().empty());
    // The end released this copy's lock.
    QLockFile other(SingleInstance::lockPath(QString::fromStdString(install.bin().string())));
    EXPECT_TRUE(other.tryLock(0));
}

TEST_F(LaunchTest, ClosingTheMainWindowTakesTheEndPathToo) {
    Launch l = launch();
    ASSERT_EQ(l.decision, LaunchDecision::MainWindowShown);
    l.window->close();
    EXPECT_EQ(ends, 1);
}

TEST_F(LaunchTest, ASecondCopyEndsAtOnceWithoutAWord) {
    QLockFile other(SingleInstance::lockPath(QString::fromStdString(install.bin().string())));
    ASSERT_TRUE(other.tryLock(0));
    Launch l = launch();
    EXPECT_EQ(l.decision, LaunchDecision::SecondInstance);
    EXPECT_FALSE(l.window);
    EXPECT_TRUE(msgbox::journal().empty());
    EXPECT_TRUE(install.sysLogLines().empty());
}

TEST_F(LaunchTest, BrokenInstallationsEndWithoutAWindow) {
    install.writeIni({{"DIR", "BIN", "\\bin"}});
    Launch before = launch();
    EXPECT_EQ(before.decision, LaunchDecision::FailedBeforeStart);
    EXPECT_FALSE(before.window);
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_EQ(msgbox::journal()[0].text, sj(u8"初期情報取得は失敗しました｡\r処理を終了します。"));

    msgbox::clearJournal();
    install.writeIni({{"NAME", "HOKENSYA_INFO", "Missing.txt"}});
    Launch after = launch();
    EXPECT_EQ(after.decision, LaunchDecision::FailedAfterStart);
    EXPECT_EQ(lastLogText(), sj(u8"報告システム 強制終了(Main)"));
}

}  // namespace
}  // namespace ostrand::ui
