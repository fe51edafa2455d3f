// The prefecture's save screen on a prefecture installation whose IN_DATA
// holds several insurers' submission files: the kinds and their files,
// the destination through a stand-in picker, the overwrite question's No
// and Cancel, a destination that refuses the copy, and IN_DATA itself as
// the destination.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "ExchangeFixture.h"
#include "ScreenFit.h"
#include "ScreenWalk.h"
#include "exchange/frmFileSave.h"
#include "ostrand/ProgramState.h"
#include "platform/FaultInjection.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::exchange::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own installation, its own destination folder and a freshly built screen. The
// tests drive the screen through its widgets and judge it by the message journal and by the files
// on disk. The folder the picker returns travels from chosenFolder through state().FileSelectPath.
class FileSaveScreenTest : public ExchangeTest {
  protected:
    void SetUp() override {
        start({{"VAL", "VAL_USER_KBN", "2"}});
        // Each file holds its own name and CRLF, so its content tells which source a copy came
        // from. Two of the six must stay out of the lists: TZ_R05_14102_HS.txt does not fit the
        // TZ_R05_13* pattern, and the other begins with a dot.
        for (const char* name :
             {"TZ_R05_13102_HS.txt", "TZ_R05_13102_SE.txt", "TZ_R05_13104_SE.txt",
              "TZ_R05_13104_KI.txt", "TZ_R05_14102_HS.txt", ".TZ_R05_13105_HS.txt"})
            testsupport::writeFile(install().folder("IN_DATA") / name, std::string(name) + "\r\n");
        destination = install().root().root() / "MEDIUM";
        fs::create_directories(destination);
        // chosenFolder is read when the picker runs, not when it is registered, so a test must set
        // it before pressing cmdFileSelect.
        ui::registerScreen("frmFileSelect", [this](QWidget*) {
            ++pickerRuns;
            state().FileSelectPath = chosenFolder;
        });
        screen = std::make_unique<frmFileSave>();
        screen->show();
    }
    void TearDown() override {
        platform::fault::reset();
        // The registered function captures this fixture, so it is replaced before the fixture is
        // destroyed.
        ui::registerScreen("frmFileSelect", {});
    }

    // Gives null when the screen has no child of that type and name; the callers use the result
    // unchecked.
    template <typename T>
    T* find(const char* name) const {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    static QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text());
        return out;
    }
    void chooseKind(int index) {
        auto* kinds = find<QComboBox>("cmbFileKnd");
        kinds->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // signal is sent by hand.
        Q_EMIT kinds->activated(index);
    }
    void click(const char* listName, const QString& entry) {
        auto* list = find<QListWidget>(listName);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == entry) {
                // An item view takes its mouse events on the viewport, and visualItemRect is in
                // viewport coordinates, so the click goes there and not to the list itself.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString() << " in " << listName;
    }
    // Chooses every kind's files and the destination.
    void chooseAll(const fs::path& folder) {
        chooseKind(3);
        press(screen.get(), "cmdAdd");
        chosenFolder = folder.string();
        press(screen.get(), "cmdFileSelect");
        // Messages from choosing are dropped, so that messages().front() is the first one of the
        // save that follows.
        msgbox::clearJournal();
    }
    std::string saved(const std::string& name) const {
        return testsupport::readFile(destination / name);
    }

    fs::path destination;
    std::string chosenFolder;
    int pickerRuns = 0;
    std::unique_ptr<frmFileSave> screen;
};

TEST_F(FileSaveScreenTest, KindsListTheirFilesAndAChangeEmptiesTheChoice) {
    auto* kinds = find<QComboBox>("cmbFileKnd");
    ASSERT_EQ(kinds->count(), 4);
    EXPECT_EQ(kinds->itemText(1), QStringLiteral("世帯票　  (TZ_R05_13*_SE.txt)"));
    EXPECT_EQ(kinds->itemText(3), QStringLiteral("全調査票 (TZ_R05_13*_*.txt)"));
    EXPECT_EQ(kinds->currentIndex(), 0);
    // The names are expected in name order, not in the order SetUp writes them: for 13104 the SE
    // file is written before the KI file but listed after it.
    const struct {
        int kind;
        QStringList names;
    } cases[] = {{0, {"TZ_R05_13102_HS.txt"}},
                 {1, {"TZ_R05_13102_SE.txt", "TZ_R05_13104_SE.txt"}},
                 {2, {"TZ_R05_13104_KI.txt"}},
                 {3,
                  {"TZ_R05_13102_HS.txt", "TZ_R05_13102_SE.txt", "TZ_R05_13104_KI.txt",
                   "TZ_R05_13104_SE.txt"}}};
    for (const auto& c : cases) {
        chooseKind(c.kind);
        EXPECT_EQ(texts(find<QListWidget>("lstSelect")), c.names) << c.kind;
    }
    // Nothing has been added to lstFile yet, so neither a destination nor a save is on offer.
    EXPECT_FALSE(find<QPushButton>("cmdFileSave")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdFileSelect")->isEnabled());

    // The first click adds the file; the second finds it already in lstFile, gives the message and
    // leaves a single entry.
    click("lstSelect", "TZ_R05_13104_KI.txt");
    click("lstSelect", "TZ_R05_13104_KI.txt");
    EXPECT_EQ(lastMessage(),
              "B0900:既に同じファイル名が選択されています。\r(TZ_R05_13104_KI.txt)//");
    EXPECT_EQ(texts(find<QListWidget>("lstFile")), QStringList{"TZ_R05_13104_KI.txt"});
    // Enter adds the current name as a click does.
    auto* select = find<QListWidget>("lstSelect");
    // Row 0 is TZ_R05_13102_HS.txt, as kind 3 is still listed. It lands after the KI file because
    // lstFile keeps the order of adding.
    select->setCurrentRow(0);
    QTest::keyClick(select, Qt::Key_Return);
    EXPECT_EQ(texts(find<QListWidget>("lstFile")),
              (QStringList{"TZ_R05_13104_KI.txt", "TZ_R05_13102_HS.txt"}));
    EXPECT_EQ(find<QLabel>("lblCnt")->text(), "2");
    EXPECT_TRUE(find<QPushButton>("cmdFileSelect")->isEnabled());
    chooseKind(1);
    EXPECT_EQ(find<QListWidget>("lstFile")->count(), 0);
    // With no file chosen the count is blank, not "0".
    EXPECT_TRUE(find<QLabel>("lblCnt")->text().isEmpty());
}

TEST_F(FileSaveScreenTest, NoSkipsAFileAndCancelEndsTheRun) {
    // The four files are saved in the order 13102_HS, 13102_SE, 13104_KI, 13104_SE, and just the
    // second already exists. No passes over it, giving 4 - 1 = 3 saved. Cancel stops there with 1
    // saved, so the last file, which lastSaved stands for, is missing.
    const struct {
        int32_t answer;
        std::string completion;
        bool lastSaved;
    } cases[] = {
        {msgbox::AnswerNo, "B0061:提出用調査票ファイル保存//保存件数 = 3ファイル", true},
        {msgbox::AnswerCancel, "B0061:提出用調査票ファイル保存//保存件数 = 1ファイル", false}};
    for (const auto& c : cases) {
        // The folder is emptied for each case, since files saved in the No round would otherwise
        // raise further overwrite questions in the Cancel round.
        fs::remove_all(destination);
        fs::create_directories(destination);
        testsupport::writeFile(destination / "TZ_R05_13102_SE.txt", "earlier\r\n");
        screen = std::make_unique<frmFileSave>();
        screen->show();
        chooseAll(destination);
        ASSERT_EQ(find<QLabel>("lblFileName")->text(), QString::fromStdString(destination));
        // Read out with the folder it shows.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(find<QLabel>("lblFileName"))
                      ->text(QAccessible::Name),
                  QStringLiteral("ファイルの保存場所 ") + QString::fromStdString(destination));

        // The first answer is for the question that starts the save, the second for the overwrite
        // question about TZ_R05_13102_SE.txt.
        msgbox::scriptAnswers({msgbox::AnswerYes, c.answer});
        press(screen.get(), "cmdFileSave");
        EXPECT_EQ(saved("TZ_R05_13102_HS.txt"), "TZ_R05_13102_HS.txt\r\n");
        EXPECT_EQ(saved("TZ_R05_13102_SE.txt"), "earlier\r\n");
        EXPECT_EQ(fs::exists(destination / "TZ_R05_13104_SE.txt"), c.lastSaved);
        EXPECT_EQ(messages().back(), c.completion);
        EXPECT_EQ(messages().front(),
                  "B0091:提出用調査票ファイル保存を開始し/よろしいですか/保存対象 = 4ファイル");
    }
}

TEST_F(FileSaveScreenTest, NoDestinationARefusedCopyAndInDataAsDestination) {
    // chooseAll is not used here because it would also set a destination.
    chooseKind(3);
    press(screen.get(), "cmdAdd");
    msgbox::clearJournal();
    press(screen.get(), "cmdFileSave");
    EXPECT_EQ(messages(), std::vector<std::string>{"B0120:ファイルの保存場所/選択/"});
    EXPECT_EQ(screen->focusWidget(), find<QPushButton>("cmdFileSelect"));

    // The destination refuses the first copy: its message, no completion.
    chooseAll(destination);
    // The copy is made to fail at its first rename, the step that would give a file its name in
    // the destination.
    platform::fault::failNth(platform::fault::Op::Rename, 1);
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press(screen.get(), "cmdFileSave");
    platform::fault::reset();
    // The question that starts the save and the error make two; a completion message would be a
    // third.
    ASSERT_EQ(messages().size(), 2u);
    // rfind with position 0 matches at the start of the text alone, so this checks the beginning
    // of the message.
    EXPECT_EQ(messages()[1].rfind("B0081:提出用調査票ファイル保存処理/出力先が書き込み禁止", 0), 0u)
        << messages()[1];
    // Nothing may be left behind by the failed copy, neither a finished file nor a partial one.
    EXPECT_TRUE(fs::is_empty(destination));

    // IN_DATA as the destination: every file is itself, none is touched.
    chosenFolder = install().folder("IN_DATA").string();
    // The four files are still chosen after the failed save, so a new destination is enough to try
    // again.
    press(screen.get(), "cmdFileSelect");
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press(screen.get(), "cmdFileSave");
    const std::vector<std::string> shown = messages();
    // One starting question, one B0900 for each of the four files and the completion make six.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[1].rfind("B0900:保存先のファイルは保存対象のファイルそのものです。", 0), 0u);
    EXPECT_EQ(shown[5], "B0061:提出用調査票ファイル保存//保存件数 = 0ファイル");
    // The folder is read back whole, so the two files that were never listed are checked as well.
    for (const auto& e : fs::directory_iterator(install().folder("IN_DATA")))
        EXPECT_EQ(testsupport::readFile(e.path()), e.path().filename().string() + "\r\n");
}

TEST_F(FileSaveScreenTest, WalkedByTabAndByAnnouncedNames) {
    EXPECT_TRUE(
        ostrand::test::announcesEveryControl(*screen, QStringLiteral("提出用調査票ファイル保存")));
    // cmdFileSelect and cmdFileSave are not among the stops: they are disabled while no file is
    // chosen, and Tab passes over disabled controls.
    EXPECT_TRUE(ostrand::test::walksInOrder(
        *screen, {"cmbFileKnd", "lstSelect", "cmdAdd", "lstFile", "cmdCancel"}));
}

TEST_F(FileSaveScreenTest, ShowsItsControlsWholeAndApart) {
    chooseAll(destination);
    EXPECT_TRUE(showsWholeAndApart(*screen));

    // A destination whose path the label cannot hold: shown shortened with
    // the whole at hand, the files saved under the whole path.
    const fs::path deep = longFolder(destination);
    chooseAll(deep);
    EXPECT_TRUE(describesWhole(*find<QLabel>("lblFileName"), QString::fromStdString(deep)));
    EXPECT_TRUE(showsWholeAndApart(*screen));
    // One answer is enough, as no file in the new folder raises the overwrite question.
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press(screen.get(), "cmdFileSave");
    EXPECT_EQ(lastMessage(), "B0061:提出用調査票ファイル保存//保存件数 = 4ファイル");
    EXPECT_EQ(testsupport::readFile(deep / "TZ_R05_13102_HS.txt"), "TZ_R05_13102_HS.txt\r\n");
}

}  // namespace
}  // namespace ostrand::exchange::test
