// The insurer list file screen on a prefecture installation: the folder
// through a stand-in picker, the CSV of the loaded management table, the
// viewer afterwards, and the failures that leave an earlier file alone.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <filesystem>

#include "InsurerListFixture.h"
#include "ScreenFit.h"
#include "ScreenWalk.h"
#include "exchange/frmMakeHokensyaList.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "platform/FaultInjection.h"
#include "testsupport/Files.h"
#include "ui/LogViewer.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::exchange::test {
namespace {

namespace fs = std::filesystem;

// Finds viewers among the application's top-level widgets, since the tests hold no pointer to the
// one the screen opens. Hidden viewers are not counted.
std::vector<ui::LogViewer*> viewers() {
    std::vector<ui::LogViewer*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ui::LogViewer*>(w); v != nullptr && v->isVisible())
            found.push_back(v);
    return found;
}

// Prepares two known insurers and one unknown one, loads the management table and opens the screen
// on it. Tests queue folders in picks, press the buttons and compare the CSV, the messages and the
// open viewers.
class InsurerListFileScreenTest : public InsurerListTest {
  protected:
    void SetUp() override {
        startPrefecture(
            {"13101," + sj(u8"千代田区") + ",2,2,1,3", "13102," + sj(u8"中央区") + ",2,1,2,0"});
        // Two household forms for 101, one with status '0' and one with '1'. The list counts them
        // as 2 received and 1 in error.
        send("101", 2, {{'0', '3'}, {'1', '3'}});
        send("205", 1, {{'0', ' '}});  // missing from the insurer information
        int32_t rtn = 0;
        ASSERT_TRUE(tz_TZLH_KnrTblGet(rtn));
        ui::registerScreen("frmFileSelect", [this](QWidget*) {
            pickModes.push_back(state().FileSelectMode);
            // An empty queue leaves FileSelectPath as it was, whereas a queued empty string sets
            // it empty, which is how a test picks nothing.
            if (picks.empty()) return;
            state().FileSelectPath = picks.front();
            picks.pop_front();
        });
        folder = install().root().root() / "medium";
        fs::create_directories(folder);
        target = folder / "R05_HOKENSYA_LIST.csv";
        screen = std::make_unique<frmMakeHokensyaList>();
        screen->show();
    }
    void TearDown() override {
        platform::fault::reset();
        ui::registerScreen("frmFileSelect", {});
        // A viewer left open would be counted by the next test. viewers() returns its own list, so
        // deleting while looping is sound.
        for (ui::LogViewer* v : viewers()) delete v;
        screen->hide();
    }
    QString fileName() { return screen->findChild<QLabel*>("lblFileName")->text(); }
    bool enabled(const char* name) {
        return screen->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
    }
    void choose(const std::string& path) {
        picks.push_back(path);
        press(screen.get(), "cmdFileSelect");
    }

    std::deque<std::string> picks;
    std::vector<int32_t> pickModes;
    fs::path folder, target;
    std::unique_ptr<frmMakeHokensyaList> screen;
};

TEST_F(InsurerListFileScreenTest, WritesTheListAndShowsIt) {
    EXPECT_EQ(fileName(), QString());
    // The path field and the two symbol buttons are named for assistive
    // tools; the path field with the path it shows.
    auto announced = [this] {
        return QAccessible::queryAccessibleInterface(screen->findChild<QLabel*>("lblFileName"))
            ->text(QAccessible::Name);
    };
    EXPECT_EQ(announced(), QStringLiteral("保険者一覧ファイルの保存場所"));
    for (const char* name : {"cmdFileSelect", "picOutCsv"})
        EXPECT_FALSE(
            screen->findChild<QPushButton*>(QString::fromLatin1(name))->accessibleName().isEmpty())
            << name;
    EXPECT_FALSE(enabled("cmdOutCsv"));
    EXPECT_FALSE(enabled("picOutCsv"));
    // The trailing slash must not be doubled: the name shown has to equal target, which is built
    // without one.
    choose(folder.string() + "/");
    EXPECT_EQ(pickModes, std::vector<int32_t>{1});
    // The screen empties the shared path once it has taken it, so an old choice cannot pass for a
    // new one.
    EXPECT_TRUE(state().FileSelectPath.empty());
    EXPECT_EQ(fileName(), QString::fromStdString(target.string()));
    EXPECT_EQ(announced(), QStringLiteral("保険者一覧ファイルの保存場所 ") + fileName());
    EXPECT_TRUE(enabled("cmdOutCsv"));
    testsupport::writeFile(target, "earlier\r\n");  // replaced without a question

    press(screen.get(), "cmdOutCsv");
    // For 101 the information line ends in 2,2,1,3: 2 becomes ○, 1 becomes × and group 3 becomes
    // C. 102 has group 0, shown blank, and sent nothing, so its counts are blank and not 0. 205 is
    // in the sent files alone, so its name is ＊＊＊＊ and its flags are empty.
    EXPECT_EQ(
        testsupport::readFile(target),
        sj(u8"都道府県番号,保険者番号,保険者名,群別,保険者票対象　有無,世帯票対象　有無,"
           u8"組合員票対象　有無,保険者票受付枚数,保険者票エラー枚数,世帯票受付枚数,"
           u8"世帯票エラー枚数,世帯票_群別,組合員票受付枚数,組合員票エラー枚数,組合員票_群別\r\n"
           u8"13,101,千代田区,C,○,○,×,0,0,2,1,C,0,0,\r\n"
           u8"13,102,中央区,,○,×,○,,,,,,,,\r\n"
           u8"13,205,＊＊＊＊,,,,,1,0,0,0,,0,0,\r\n"));
    EXPECT_TRUE(messages().empty());
    const std::vector<ui::LogViewer*> shown = viewers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->text().startsWith(QStringLiteral("都道府県番号,保険者番号")));
    EXPECT_TRUE(enabled("cmdOutCsv"));
    // The target must be alone in the folder, so no working file may remain after the write.
    EXPECT_EQ(testsupport::listFolder(folder), std::vector<std::string>{target.filename()});

    // Nothing picked: the name goes and the button with it.
    choose("");
    EXPECT_EQ(fileName(), QString());
    EXPECT_FALSE(enabled("cmdOutCsv"));
}

TEST_F(InsurerListFileScreenTest, FailuresGiveB0081AndKeepTheEarlierFile) {
    choose(folder.string());
    // The output is broken once at opening and once at writing. The second round also shows that
    // the screen can be used again after a failure.
    for (const platform::fault::Op op : {platform::fault::Op::Open, platform::fault::Op::Write}) {
        testsupport::writeFile(target, "earlier\r\n");
        msgbox::clearJournal();
        platform::fault::failNth(op, 1);
        // The symbol button starts the same output as cmdOutCsv, which the other tests press.
        press(screen.get(), "picOutCsv");
        // The fault is lifted before the checks below, which read files themselves.
        platform::fault::reset();
        EXPECT_EQ(messages(),
                  std::vector<std::string>{
                      "B0081:保険者一覧リスト作成/出力先に問題（書込み禁止、ﾌｧｲﾙOPEN中、容量不足、"
                      "媒体未ｾｯﾄ等）が発生してます。/問題を回避し、再度、保険者一覧リスト作成を行っ"
                      "て下さい。"});
        EXPECT_TRUE(viewers().empty());
        EXPECT_EQ(testsupport::readFile(target), "earlier\r\n");
        EXPECT_EQ(testsupport::listFolder(folder), std::vector<std::string>{target.filename()});
        EXPECT_TRUE(enabled("cmdOutCsv"));
        EXPECT_TRUE(enabled("cmdCancel"));
    }
}

TEST_F(InsurerListFileScreenTest, WalkedByTabAndByAnnouncedNames) {
    EXPECT_TRUE(
        ostrand::test::announcesEveryControl(*screen, QStringLiteral("保険者一覧ファイル作成")));
    // No folder is chosen yet, so both output buttons are disabled and Tab stops at these two
    // alone.
    EXPECT_TRUE(ostrand::test::walksInOrder(*screen, {"cmdFileSelect", "cmdCancel"}));
}

TEST_F(InsurerListFileScreenTest, ShowsItsControlsWholeAndApart) {
    choose(folder.string() + "/");
    EXPECT_TRUE(showsWholeAndApart(*screen));

    // A folder whose path the label cannot hold: shown shortened with the
    // whole at hand, the file written under the whole path.
    const fs::path deep = longFolder(folder);
    choose(deep.string());
    EXPECT_TRUE(describesWhole(*screen->findChild<QLabel*>("lblFileName"), fileName()));
    EXPECT_TRUE(showsWholeAndApart(*screen));
    press(screen.get(), "cmdOutCsv");
    EXPECT_TRUE(messages().empty());
    // target points into the first folder, so just its file name is reused here.
    EXPECT_TRUE(fs::exists(deep / target.filename()));
}

}  // namespace
}  // namespace ostrand::exchange::test
