// The file and folder picker over a scratch folder of the installation,
// which stands for a medium in the drive list.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "ExchangeFixture.h"
#include "ScreenFit.h"
#include "ScreenWalk.h"
#include "exchange/ExchangeScreens.h"
#include "exchange/frmFileSelect.h"
#include "ostrand/ProgramState.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::exchange::test {
namespace {

namespace fs = std::filesystem;

// The picker and its callers exchange everything through the program state: FileSelectMode says
// what to pick, FileSelectFolder where to begin, and FileSelectPath takes the answer. The tests
// set the first two, work the controls by their object names, and read the state after cmdOk or
// cmdCancel.
class PickerTest : public ExchangeTest {
  protected:
    void SetUp() override {
        start();
        root = QString::fromStdString(install().root().root().string());
        work = install().root().root() / "work";
        // Later tests rely on these entries: one subfolder, a dot folder and a dot file that must
        // not be listed, and extensions in both letter cases.
        fs::create_directories(work / "sub");
        fs::create_directories(work / ".dotdir");
        for (const char* name : {"a.txt", "B.TXT", "c.dat", "d.csv", ".hidden.txt"})
            testsupport::writeFile(work / name, "x");
        // The pickers start at the installation's root, as if chosen there last.
        state().FileSelectFolder = root.toStdString();
    }

    // Opens the picker in a mode over the drives "/" and the installation.
    frmFileSelect& open(int mode) {
        // The mode must be in the state before the picker is built: 0 picks a file, 1 a folder.
        // The drives are handed in, so the result does not depend on the machine; the installation
        // lies below both of them.
        state().FileSelectMode = mode;
        picker = std::make_unique<frmFileSelect>(nullptr,
                                                 std::vector<Drive>{{"/", "/"}, {"install", root}});
        picker->show();
        return *picker;
    }
    template <typename T>
    T* find(const char* name) const {
        return picker->findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* label) const { return find<QLabel>(label)->text(); }
    bool okEnabled() const { return find<QPushButton>("cmdOk")->isEnabled(); }

    // Trims the entries, so that blanks around a name do not matter in comparisons.
    static QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().trimmed());
        return out;
    }
    // Clicks the first entry whose trimmed text matches. A missing entry is reported as a failure
    // without ending the test.
    void click(const char* listName, const QString& entry) {
        auto* list = find<QListWidget>(listName);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == entry) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString() << " in " << listName;
    }
    // Qt sends activated() only when a user makes the choice, not for setCurrentIndex(), so the
    // signal is sent by hand.
    void chooseKind(int index) {
        auto* kinds = find<QComboBox>("cmbFileKnd");
        kinds->setCurrentIndex(index);
        Q_EMIT kinds->activated(index);
    }

    QString root;
    fs::path work;
    std::unique_ptr<frmFileSelect> picker;
};

TEST_F(PickerTest, OpensAtTheLastChosenFolderElseTheOutputFolderNeverTheRoot) {
    const QString outData = QString::fromStdString(install().folder("OUT_DATA").string());
    // With no folder remembered, both modes have to fall back to the output folder.
    state().FileSelectFolder.clear();
    for (int mode : {0, 1}) {
        open(mode);
        EXPECT_EQ(text("lblFileDir"), outData) << mode;
        // The folder lies below "/" as well as below the installation; the drive shown is the
        // closer of the two.
        EXPECT_EQ(find<QComboBox>("drvSelect")->currentText(), QStringLiteral("install")) << mode;
    }
    // A choice in either mode is where both open next.
    open(1);
    picker->browser()->openFolder(root + "/work/sub");
    press(picker.get(), "cmdOk");
    open(0);
    EXPECT_EQ(text("lblFileDir"), root + "/work/sub");
    picker->browser()->openFolder(root + "/work");
    click("filSelect", "a.txt");
    // In file mode, too, the folder is what gets remembered: choosing work/a.txt makes the next
    // picker open at work.
    press(picker.get(), "cmdOk");
    open(1);
    EXPECT_EQ(text("lblFileDir"), root + "/work");
    // "戻る" leaves the last choice as it was.
    picker->browser()->openFolder(root);
    press(picker.get(), "cmdCancel");
    open(1);
    EXPECT_EQ(text("lblFileDir"), root + "/work");

    // Folders gone since: the output folder, then the current drive, silently.
    fs::remove_all(work);
    // The remembered folder no longer exists, so the output folder steps in, just as when none was
    // remembered.
    open(1);
    EXPECT_EQ(text("lblFileDir"), outData);
    // With this fallback gone too, the picker ends at the root of the installation's drive.
    fs::remove_all(install().folder("OUT_DATA"));
    open(1);
    EXPECT_EQ(text("lblFileDir"), root);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PickerTest, FileModeJoinsFolderAndNameWithOneSlash) {
    open(0);
    EXPECT_EQ(text("lblTitle"), QStringLiteral("ファイル名参照"));
    EXPECT_EQ(find<QComboBox>("drvSelect")->currentText(), QStringLiteral("install"));
    EXPECT_EQ(text("lblFileDir"), root);
    // No file is chosen yet, so there is nothing to decide on.
    EXPECT_FALSE(okEnabled());

    click("dirSelect", "work");
    EXPECT_EQ(text("lblFileDir"), root + "/work");
    // Dot files and folders are hidden.
    EXPECT_EQ(texts(find<QListWidget>("dirSelect")).mid(1), (QStringList{"work", "sub"}));
    // The four files are listed before any kind is chosen, in an order that ignores letter case;
    // plain byte order would put B.TXT first.
    EXPECT_EQ(texts(find<QListWidget>("filSelect")),
              (QStringList{"a.txt", "B.TXT", "c.dat", "d.csv"}));
    EXPECT_FALSE(okEnabled());
    click("filSelect", "c.dat");
    EXPECT_EQ(text("lblFileNm"), "c.dat");
    ASSERT_TRUE(okEnabled());
    // A folder change empties the chosen name and disables the button again.
    click("dirSelect", "sub");
    EXPECT_TRUE(text("lblFileNm").isEmpty());
    EXPECT_FALSE(okEnabled());
    // The folder list also holds the folders on the way down to the open one, so a click on "work"
    // goes back up from "sub".
    click("dirSelect", "work");
    click("filSelect", "B.TXT");

    state().FileSelectMode = 0;
    press(picker.get(), "cmdOk");
    // The folder is stored without a slash at its end, so joining it with the name must add
    // exactly one.
    EXPECT_EQ(state().FileSelectPath, (root + "/work/B.TXT").toStdString());
    EXPECT_EQ(state().FileSelectMode, 0);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(messages().empty());
}

TEST_F(PickerTest, FolderAndFileNameAnnounceTheirCaptionsAndTheirValues) {
    open(0);
    // Asks for the accessible name, the text a screen reader speaks, rather than the text drawn in
    // the label.
    auto announced = [this](const char* label) {
        return QAccessible::queryAccessibleInterface(find<QLabel>(label))->text(QAccessible::Name);
    };
    click("dirSelect", "work");
    click("filSelect", "c.dat");
    EXPECT_EQ(announced("lblFileDir"), QStringLiteral("ﾌｧｲﾙの場所 ") + root + "/work");
    EXPECT_EQ(announced("lblFileNm"), QStringLiteral("ﾌｧｲﾙ名 c.dat"));
    click("dirSelect", "sub");
    EXPECT_EQ(announced("lblFileDir"), QStringLiteral("ﾌｧｲﾙの場所 ") + root + "/work/sub");
    // Once the name is emptied the caption stands alone, without the blank that separated it from
    // the value.
    EXPECT_EQ(announced("lblFileNm"), QStringLiteral("ﾌｧｲﾙ名"));
}

TEST_F(PickerTest, LongPathsFitTheirListsCutInTheMiddleWholeInTheirTips) {
    // Each name is well within what a file system allows but too wide for the lists, so the
    // entries have to be shortened.
    const QString deep = root + "/work/" + QString(70, u'd') + "/" + QString(70, u'e');
    fs::create_directories(deep.toStdString());
    const QString file = QString(90, u'f') + ".txt";
    testsupport::writeFile(fs::path(deep.toStdString()) / file.toStdString(), "x");
    const QString medium = root + QStringLiteral(" [") + QString(60, u'm') + "]";
    for (int mode : {0, 1}) {
        // Builds the picker here instead of through open(), because the second drive needs a
        // caption too long for its box.
        state().FileSelectMode = mode;
        picker = std::make_unique<frmFileSelect>(nullptr,
                                                 std::vector<Drive>{{"/", "/"}, {medium, root}});
        picker->show();
        ASSERT_TRUE(picker->browser()->openFolder(deep));
        auto* drives = find<QComboBox>("drvSelect");
        // The shortened caption is for display only. The drive's path stays in the user role and
        // the full caption in the tip, so neither may be read from the visible text.
        EXPECT_EQ(drives->itemData(1, Qt::UserRole), root);
        EXPECT_EQ(drives->itemData(1, Qt::ToolTipRole), medium);
        EXPECT_TRUE(drives->currentText().contains(u'…')) << drives->currentText().toStdString();
        EXPECT_LE(drives->fontMetrics().horizontalAdvance(drives->currentText()), drives->width());
        std::vector<QListWidget*> lists{find<QListWidget>("dirSelect")};
        if (mode == 0) lists.push_back(find<QListWidget>("filSelect"));
        for (QListWidget* list : lists) {
            // An item has no valid rectangle until the list is laid out, and measuring earlier
            // would prove nothing.
            ASSERT_TRUE(
                QTest::qWaitFor([list] { return list->visualItemRect(list->item(0)).isValid(); }));
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << mode;
            for (int i = 0; i < list->count(); ++i)
                EXPECT_LE(list->visualItemRect(list->item(i)).right(), list->viewport()->width())
                    << list->item(i)->text().toStdString();
        }
        // The first entry is the drive's root, the last open one the folder.
        QListWidget* folders = lists.front();
        EXPECT_EQ(folders->item(0)->toolTip(), root);
        // The deep folder has no subfolders, so the last entry is the open folder itself.
        EXPECT_EQ(folders->item(folders->count() - 1)->toolTip(), deep);
        if (mode == 0) {
            EXPECT_EQ(lists.back()->item(0)->toolTip(), file);
        }
    }
}

TEST_F(PickerTest, PatternsMatchWithoutRegardToLetterCase) {
    open(0);
    click("dirSelect", "work");
    const struct {
        int kind;
        QStringList names;
    } cases[] = {
        {0, {"a.txt", "B.TXT"}}, {1, {"c.dat"}}, {2, {"a.txt", "B.TXT", "c.dat", "d.csv"}}};
    for (const auto& c : cases) {
        // Chooses a file before each change of kind; otherwise the name would be empty already and
        // the last check would hold without the change clearing it.
        click("filSelect", texts(find<QListWidget>("filSelect")).front());
        ASSERT_FALSE(text("lblFileNm").isEmpty());
        chooseKind(c.kind);
        EXPECT_EQ(texts(find<QListWidget>("filSelect")), c.names) << c.kind;
        EXPECT_TRUE(text("lblFileNm").isEmpty()) << c.kind;
    }
}

TEST_F(PickerTest, FolderModeGivesTheFolderAndTheRootAsItStands) {
    open(1);
    EXPECT_EQ(text("lblTitle"), QStringLiteral("ファイルの保存場所"));
    for (const char* hidden : {"filSelect", "cmbFileKnd", "lblFileKnd", "lblTitleFil", "lblFileNm"})
        EXPECT_FALSE(find<QWidget>(hidden)->isVisible()) << hidden;
    // The open folder is itself an answer, so in this mode the button does not wait for a click in
    // a list.
    EXPECT_TRUE(okEnabled());
    click("dirSelect", "work");
    press(picker.get(), "cmdOk");
    EXPECT_EQ(state().FileSelectPath, (root + "/work").toStdString());
    // Deciding sets the mode back to 0, so a caller that wants a folder again has to set 1 before
    // each opening.
    EXPECT_EQ(state().FileSelectMode, 0);

    open(1);
    auto* drives = find<QComboBox>("drvSelect");
    drives->setCurrentIndex(0);
    Q_EMIT drives->activated(0);
    EXPECT_EQ(texts(find<QListWidget>("dirSelect")).front(), "/");
    press(picker.get(), "cmdOk");
    // The root keeps its slash: cutting the last slash off here as for other folders would leave
    // an empty path.
    EXPECT_EQ(state().FileSelectPath, "/");
}

TEST_F(PickerTest, FoldersOnTheDriveRootAreJoinedWithOneSlash) {
    // The folder holding the installation lies on the drive "/" itself.
    const QString top = u'/' + root.section(u'/', 1, 1);
    open(1);
    // Drops the last part of the root: for /a/b/c this opens /a/b, and `top` is /a. That folder is
    // outside the installation, so the entries start from the drive "/".
    ASSERT_TRUE(picker->browser()->openFolder(root.section(u'/', 0, -2)));
    click("dirSelect", top.mid(1));
    EXPECT_EQ(text("lblFileDir"), top);
    // Item 0 is the drive "/", item 1 the first folder below it. Its path has to read "/a" and not
    // "//a".
    EXPECT_EQ(find<QListWidget>("dirSelect")->item(1)->toolTip(), top);
    press(picker.get(), "cmdOk");
    EXPECT_EQ(state().FileSelectPath, top.toStdString());
}

TEST_F(PickerTest, AFolderThatCannotBeReadIsReportedAndTheListsGoBack) {
    open(0);
    click("dirSelect", "work");
    // The folder goes while its entry is still listed, so the click that follows asks for one that
    // no longer exists.
    fs::remove_all(work / "sub");
    click("dirSelect", "sub");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), std::string("B0900:ファイル又はフォルダが存在しません: ") +
                                 (root + "/work/sub").toStdString() + "//");
    EXPECT_EQ(find<QComboBox>("drvSelect")->currentText(), QStringLiteral("install"));
    // The lists go back to the root of the current drive, not to "work", where the failed click
    // was made.
    EXPECT_EQ(text("lblFileDir"), root);
    EXPECT_EQ(texts(find<QListWidget>("dirSelect")).front(), root);
}

TEST_F(PickerTest, BackLeavesThePathAndTheModeAlone) {
    open(1);
    // A recognisable value, so that a cancel which empties or overwrites the path would be
    // noticed.
    state().FileSelectPath = "kept";
    press(picker.get(), "cmdCancel");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(state().FileSelectPath, "kept");
    // The mode stays as the caller set it; only a decision puts it back to 0.
    EXPECT_EQ(state().FileSelectMode, 1);
}

TEST_F(PickerTest, ANameCodePage932CannotHoldIsRefused) {
    // The name is a four-byte UTF-8 character, beyond U+FFFF, and code page 932 has no code for
    // it.
    testsupport::writeFile(work / "\xF0\x9F\x98\x80.txt", "x");
    open(0);
    click("dirSelect", "work");
    click("filSelect", QString::fromUtf8("\xF0\x9F\x98\x80.txt"));
    press(picker.get(), "cmdOk");
    EXPECT_EQ(messages().size(), 1u);
    // After the message the picker stays open with no path stored, so the user can choose another
    // file.
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(state().FileSelectPath.empty());
}

TEST_F(PickerTest, OtherScreensOpenThePickerByName) {
    state().FileSelectMode = 1;
    // Queued before the picker opens, because opening it by name blocks in a modal event loop. The
    // timer fires inside that loop and presses the button that ends it.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->objectName(), "frmFileSelect");
        press(modal, "cmdOk");
    });
    registerExchangeScreens();
    ASSERT_TRUE(ui::hasScreen("frmFileSelect"));
    // Returns only once the picker has closed, so the path can be checked right after it.
    ui::openScreen("frmFileSelect", nullptr, "x");
    EXPECT_FALSE(state().FileSelectPath.empty());
}

TEST_F(PickerTest, EveryModeIsWalkedByTabAndByAnnouncedNames) {
    const struct {
        int mode;
        const char* heading;
        QStringList order;
    } cases[] = {
        // No file chosen yet: the decide button waits.
        {0, "ファイル名参照", {"drvSelect", "dirSelect", "filSelect", "cmbFileKnd", "cmdCancel"}},
        {1, "ファイルの保存場所", {"drvSelect", "dirSelect", "cmdOk", "cmdCancel"}},
    };
    // Disabled controls take no focus, so cmdOk is part of the walk only in folder mode, where it
    // is enabled from the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        EXPECT_TRUE(ostrand::test::announcesEveryControl(*picker, QString::fromUtf8(c.heading)));
        EXPECT_TRUE(ostrand::test::walksInOrder(*picker, c.order));
    }
}

TEST_F(PickerTest, EveryModeShowsItsControlsWholeAndApart) {
    // The longest caption of a form kind beside the survey line.
    state().ChosahyoCaption = testsupport::sj(u8"組合員票");
    // A folder and a file name longer than their labels: shown within them,
    // the folder shortened with the whole at hand, and chosen whole.
    const fs::path deep = longFolder(work);
    const std::string longName = "a-file-whose-name-is-longer-than-a-line-of-its-label.txt";
    testsupport::writeFile(deep / longName, "x");
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The previous round ended by deciding on the deep folder, which the picker remembers.
        // Without this line the second mode would open there and find no "work" to click in the
        // expected place.
        state().FileSelectFolder = root.toStdString();
        open(mode);
        click("dirSelect", "work");
        if (mode == 0) click("filSelect", "a.txt");
        EXPECT_TRUE(showsWholeAndApart(*picker));

        state().FileSelectFolder = deep.string();
        open(mode);
        if (mode == 0) click("filSelect", QString::fromStdString(longName));
        // The shortened label has to offer the full path as its accessible description, or the
        // user could not learn which folder is open.
        EXPECT_TRUE(
            describesWhole(*find<QLabel>("lblFileDir"), QString::fromStdString(deep.string())));
        EXPECT_TRUE(showsWholeAndApart(*picker));
        press(picker.get(), "cmdOk");
        // What is stored comes from the real folder and file names and never from the shortened
        // text on the screen.
        EXPECT_EQ(state().FileSelectPath, mode == 0 ? (deep / longName).string() : deep.string());
    }
}

}  // namespace
}  // namespace ostrand::exchange::test
