/*
 * Starts the program through launchOstrand on a test installation and checks the decision it
 * returns, the message boxes in the journal, the system log and the lock that keeps a second copy
 * out. A small main window stands in for the real one; closing it runs the end path handed to its
 * factory, which is expected to reach the fixture's end callback. The process exit is replaced by
 * a counter, so the test process lives on after an end. Journal, program state, environment and
 * working folder belong to the whole process, so the tests reset or restore what they rely on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "TestScreens.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "ui/MessageBoxUi.h"
#include "ui/OstrandApp.h"
#include "ui/SingleInstance.h"
#include "walk/QtValuePrinting.h"

namespace ostrand::ui {
namespace {

using testsupport::ScopedEnv;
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
        // The button only closes the window, so a click and a direct close both arrive at
        // closeEvent, the one place that calls endPath_.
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
    // Runs after install and runtime are built, so the folder remembered here is the one current
    // once the installation stands. The journal is emptied because it outlives a single test.
    LaunchTest() : cwd_(std::filesystem::current_path()) {
        msgbox::clearJournal();
        setImmediateExit([this] { ++exits; });
    }
    // The body of a destructor runs before the members are destroyed, so the process has left any
    // folder of the installation by the time install goes.
    ~LaunchTest() override { std::filesystem::current_path(cwd_); }

    QString programFolder() const { return QString::fromStdString(install.bin().string()); }

    Launch launch() {
        return launchOstrand(
            programFolder(),
            [this](std::function<void()> endPath) {
                // Copied at the moment the factory runs, so a test can tell whether the settings
                // were read before the window was made and not merely by the end of the launch.
                titleWhenMade = state().PG_NAME;
                return std::make_unique<TestMainWindow>(std::move(endPath));
            },
            [this] {
                // Counted before endProgram, which reaches the exit hook and so raises exits.
                ++ends;
                endProgram();
            });
    }
    std::string lastLogText() {
        // Needs at least one log line, and one of 68 characters or more: back() on an empty list
        // is undefined and substr throws past the end. The text starts at offset 68.
        const std::string line = install.sysLogLines().back();
        std::string t = line.substr(68);
        // Cuts the padding: for "abc  " the last other character is at 2, so 3 are kept. An
        // all-blank text gives npos, and npos + 1 wraps to 0, leaving an empty string.
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }

    testsupport::ProgramInstall install;
    // The user's runtime folder, where the lock of a copy lies.
    testsupport::TempDir runtime;
    // Has to stay below runtime, whose path it reads when it is built; members are destroyed in
    // reverse, so the variable is dealt with before the folder goes.
    ScopedEnv runtimeFolder{"XDG_RUNTIME_DIR", runtime.str()};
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
    // click() runs the close and the end path before it returns, so the counters can be read on
    // the next line without an event loop.
    end->click();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(exits, 1);
    // Log lines have fixed columns: three characters from offset 26 and five from offset 59 are
    // compared.
    EXPECT_EQ(install.sysLogLines().back().substr(26, 3), "End");
    EXPECT_EQ(install.sysLogLines().back().substr(59, 5), "B0040");
    EXPECT_EQ(lastLogText(), sj(u8"報告システム 終了"));
    EXPECT_TRUE(msgbox::journal().empty());
    // The end released this copy's lock.
    QLockFile other(SingleInstance::lockPath(programFolder()).value());
    // A wait of 0 makes tryLock answer at once, so a lock still held fails the test instead of
    // stalling it.
    EXPECT_TRUE(other.tryLock(0));
}

// Counts the language changes the application is told of.
class LanguageChanges : public QObject {
  public:
    LanguageChanges() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object sees the events of other objects in its thread too,
        // so without the comparison with the instance a change sent on to each widget would be
        // counted as well.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        // False lets every event go on to its receiver; the filter only counts.
        return false;
    }
};

TEST_F(LaunchTest, QtsOwnTextsAreJapaneseFromTheStartLoadedOnce) {
    LanguageChanges changes;
    Launch first = launch();
    ASSERT_EQ(first.decision, LaunchDecision::MainWindowShown);
    // A text field's right-click menu, as the user sees it before any print.
    QLineEdit field;
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    // Qt may append the shortcut after a tab, so only the part before it is kept: "コピー(&C)"
    // followed by a tab and "Ctrl+C" becomes "コピー(&C)".
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts.push_back(action->text().section(u'\t', 0, 0));
    EXPECT_TRUE(texts.contains(QStringLiteral("コピー(&C)"))) << texts.join(u'|').toStdString();
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    // Closing takes the end path, which gives up the lock; otherwise the second launch would be
    // refused as a second copy.
    first.window->close();

    const int afterFirst = changes.count;
    // At most one and not exactly one, because an earlier test in the same process may already
    // have loaded the texts, which leaves 0 here.
    EXPECT_LE(afterFirst, 1);
    Launch second = launch();
    ASSERT_EQ(second.decision, LaunchDecision::MainWindowShown);
    EXPECT_EQ(changes.count, afterFirst);
}

TEST_F(LaunchTest, ClosingTheMainWindowTakesTheEndPathToo) {
    Launch l = launch();
    ASSERT_EQ(l.decision, LaunchDecision::MainWindowShown);
    l.window->close();
    EXPECT_EQ(ends, 1);
}

TEST_F(LaunchTest, ASecondCopyEndsAtOnceWithoutAWord) {
    // The test plays the first copy: it holds the lock for this program folder until the end of
    // the test, so the launch finds it taken.
    QLockFile other(SingleInstance::lockPath(programFolder()).value());
    ASSERT_TRUE(other.tryLock(0));
    Launch l = launch();
    EXPECT_EQ(l.decision, LaunchDecision::SecondInstance);
    // A second copy is no failure to whoever started it, unlike the failed starts below, whose
    // codes must not be 0.
    EXPECT_EQ(exitCodeOf(l.decision), 0);
    EXPECT_FALSE(l.window);
    EXPECT_TRUE(msgbox::journal().empty());
    EXPECT_TRUE(install.sysLogLines().empty());
}

TEST_F(LaunchTest, ALockThatCannotBeMadeIsAFailedStartNotASecondCopy) {
    // No runtime folder fit for the lock: the variable names a file, and the
    // temporary folder of the fallback does not exist.
    testsupport::writeFile(runtime / "file", "");
    // Overrides the fixture's setting of the same variable for this test; being a local, it ends
    // before the fixture's own does.
    ScopedEnv xdg("XDG_RUNTIME_DIR", (runtime / "file").string());
    ScopedEnv tmp("TMPDIR", (runtime / "missing").string());
    Launch l = launch();
    EXPECT_EQ(l.decision, LaunchDecision::FailedBeforeStart);
    EXPECT_NE(exitCodeOf(l.decision), 0);
    EXPECT_FALSE(l.window);
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_EQ(msgbox::journal()[0].title, sj(u8"ケルナ　報告システム"));
    EXPECT_EQ(msgbox::journal()[0].text, sj(u8"初期情報取得は失敗しました｡\r処理を終了します。"));
    EXPECT_EQ(msgbox::journal()[0].style, msgbox::Critical | msgbox::Ok);
    EXPECT_TRUE(install.sysLogLines().empty());
}

TEST_F(LaunchTest, TheLockLiesInAFolderOnlyTheUserMayWrite) {
    namespace fs = std::filesystem;
    const fs::path shared = runtime / "shared";
    fs::create_directory(shared);
    // Opens the folder to writing by group and others, which is what should make the lock go
    // elsewhere.
    fs::permissions(shared, fs::perms::all);
    testsupport::writeFile(runtime / "file", "");
    // The name carries the effective user id: for user 1000 it is "runtime-1000" under TMPDIR,
    // which is set to the runtime folder below.
    const fs::path fallback = runtime / ("runtime-" + std::to_string(::geteuid()));
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path folder;  // where the lock lies
    };
    const Case cases[] = {
        {"runtime folder", runtime.str(), runtime.path()},
        {"no runtime folder", std::nullopt, fallback},
        {"relative runtime folder", "run", fallback},
        {"runtime folder others may write", shared.string(), fallback},
        {"runtime folder a file", (runtime / "file").string(), fallback},
    };
    ScopedEnv tmp("TMPDIR", runtime.str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew on each pass, so one case's value is gone before the next is set.
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.xdg);
        const std::optional<QString> lock = SingleInstance::lockPath(programFolder());
        ASSERT_TRUE(lock);
        EXPECT_EQ(fs::path(lock->toStdString()).parent_path(), c.folder);
    }
    // The fallback is made private to the user.
    EXPECT_EQ(fs::status(fallback).permissions(), fs::perms::owner_all);
    // One lock per program folder, whichever way it is named.
    EXPECT_EQ(SingleInstance::lockPath(programFolder() + QStringLiteral("/../BIN/")),
              SingleInstance::lockPath(programFolder()));
    // The counterpart to the check above: another folder has to give another lock, or separate
    // installations would shut each other out.
    EXPECT_NE(SingleInstance::lockPath(QString::fromStdString(install.folder("LOG").string())),
              SingleInstance::lockPath(programFolder()));
}

TEST_F(LaunchTest, AReadOnlyProgramFolderStartsAndStaysUntouched) {
    namespace fs = std::filesystem;
    const std::vector<std::string> before = testsupport::listFolder(install.bin());
    fs::permissions(install.bin(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Launch l = launch();
    // EXPECT and not ASSERT, since an ASSERT would leave the test before the write permission is
    // given back. For the same reason the window is tested for null before it is closed.
    EXPECT_EQ(l.decision, LaunchDecision::MainWindowShown);
    EXPECT_TRUE(msgbox::journal().empty());
    // Also tells something when the tests run as root, whom the removed write bits do not hold
    // back: the listing must be the same.
    EXPECT_EQ(testsupport::listFolder(install.bin()), before);
    if (l.window) l.window->close();
    // Given back so that the folder's contents can be removed again.
    fs::permissions(install.bin(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(LaunchTest, BrokenInstallationsEndWithoutAWindow) {
    install.writeIni({{"DIR", "BIN", "\\bin"}});
    Launch before = launch();
    EXPECT_EQ(before.decision, LaunchDecision::FailedBeforeStart);
    EXPECT_NE(exitCodeOf(before.decision), 0);
    EXPECT_FALSE(before.window);
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_EQ(msgbox::journal()[0].text, sj(u8"初期情報取得は失敗しました｡\r処理を終了します。"));

    // Separates the two halves. The first failure comes before start-up and shows in a message
    // box; the second comes after it and is read from the log.
    msgbox::clearJournal();
    install.writeIni({{"NAME", "HOKENSYA_INFO", "Missing.txt"}});
    Launch after = launch();
    EXPECT_EQ(after.decision, LaunchDecision::FailedAfterStart);
    EXPECT_NE(exitCodeOf(after.decision), 0);
    EXPECT_EQ(lastLogText(), sj(u8"報告システム 強制終了(Main)"));
}

// The window, up on the desk's test screen, through changes of its screen:
// the available area shrinking under it (left 24 pixels past the right
// edge and 40 past the bottom, then told of the change) brings it back
// inside, whole, the least way; a move to the laptop's screen brings it
// inside that screen's area. The keyboard stays where it was in it.
void expectFollowsItsScreen(QWidget& window) {
    QScreen* desk = test::testScreen(test::kDeskScreen);
    QScreen* laptop = test::testScreen(test::kLaptopScreen);
    ASSERT_NE(desk, nullptr) << "not on the test screens";
    ASSERT_NE(laptop, nullptr) << "not on the test screens";
    ASSERT_EQ(window.screen(), desk);
    QWidget* const focus = QApplication::focusWidget();
    // Without a focus inside the window the later comparisons of the focus widget would prove
    // nothing.
    ASSERT_TRUE(focus != nullptr && window.isAncestorOf(focus));
    const QRect area = desk->availableGeometry();
    const QSize whole = window.frameGeometry().size();
    // bottomRight() is the last pixel inside, hence 25 and 41 for 24 and 40. With an area of
    // 1000x800 at 0,0 and a window of 300x200 this gives (999 + 25 - 300, 799 + 41 - 200) = (724,
    // 640), whose right edge 1023 is 24 past 999.
    const QPoint cut = area.bottomRight() + QPoint(25, 41) - QPoint(whole.width(), whole.height());
    window.move(cut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == cut; }));
    // The area itself has not changed, so the signal is sent by hand to set off the program's
    // reaction.
    Q_EMIT desk->availableGeometryChanged(area);
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(window.frameGeometry()); }))
        << testing::PrintToString(window.frameGeometry());
    // Both edges meeting exactly shows the least move: a window centred or put at the top left
    // would also lie inside, but fail here.
    EXPECT_EQ(window.frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_EQ(window.frameGeometry().size(), whole);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    window.windowHandle()->setScreen(laptop);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return laptop->availableGeometry().contains(window.frameGeometry());
    })) << testing::PrintToString(window.frameGeometry());
    EXPECT_EQ(QApplication::focusWidget(), focus);
}

// Every window the launched program shows follows its screen as its
// screens do: a box, the waiting notice with 中止 and a dialog Qt makes
// for it, such as the printer dialog.
TEST_F(LaunchTest, EveryWindowOfTheProgramFollowsItsScreen) {
    Launch l = launch();
    ASSERT_EQ(l.decision, LaunchDecision::MainWindowShown);
    installMessageBoxPresenter();
    msgbox::setHeadless(false);
    // Runs `act` once on the modal window as soon as it is up and active.
    bool acted = false;
    QTimer actor;
    const auto onModal = [&](std::function<void(QWidget&)> act) {
        acted = false;
        // Drops the previous step's handler, which would otherwise run alongside the new one.
        actor.disconnect();
        // act is captured by value because onModal returns before the timer first fires.
        QObject::connect(&actor, &QTimer::timeout, [&, act] {
            QWidget* modal = QApplication::activeModalWidget();
            // A modal window can be up before it is active, and the focus checks need it active,
            // so the timer tries again every 10 ms until both hold.
            if (acted || modal == nullptr || QApplication::activeWindow() != modal) return;
            // Set before act runs: its waits process events, so the timer fires again inside them
            // and would start act a second time.
            acted = true;
            act(*modal);
        });
        actor.start(10);
    };
    const auto followsThenCloses = [](QWidget& window) {
        expectFollowsItsScreen(window);
        // Ends the blocking call that opened the window. It is sent even when an ASSERT in
        // expectFollowsItsScreen fails, since that leaves only that function, so a failure does
        // not hang the test.
        QTest::keyClick(&window, Qt::Key_Escape);
    };
    {
        SCOPED_TRACE("a box");
        onModal(followsThenCloses);
        msgbox::show(sj(u8"題"), sj(u8"印刷システムが応答しません。"), msgbox::Exclamation);
        EXPECT_TRUE(acted);
    }
    {
        SCOPED_TRACE("the waiting notice");
        onModal(followsThenCloses);
        // The condition never comes true, so the wait can end only through the Escape key, and
        // that has to be reported as false.
        EXPECT_FALSE(msgbox::waitUntil(sj(u8"題"), sj(u8"使用中です。"), [] { return false; }));
        EXPECT_TRUE(acted);
    }
    {
        SCOPED_TRACE("a dialog Qt makes");
        QDialog dialog(l.window.get());
        // Gives the dialog something to hold the keyboard focus, which the check asks for; the
        // dialog owns it.
        new QLineEdit(&dialog);
        onModal(followsThenCloses);
        dialog.exec();
        EXPECT_TRUE(acted);
    }
    // The presenters and the headless switch are shared by the whole process, so they are put back
    // for the tests that follow.
    msgbox::setHeadless(true);
    msgbox::setPresenter(nullptr);
    msgbox::setWaitPresenter(nullptr);
    msgbox::setBeeper(nullptr);
    l.window->close();
}

}  // namespace
}  // namespace ostrand::ui
