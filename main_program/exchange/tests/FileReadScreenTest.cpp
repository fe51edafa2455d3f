// The prefecture's intake screen on a scratch medium folder of a
// prefecture installation with the real data store library: choosing
// files, the run with its widening, error log and counts, the overwrite
// question's Cancel, and a medium folder that is IN_DATA itself.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "ExchangeFixture.h"
#include "ScreenFit.h"
#include "ScreenWalk.h"
#include "exchange/frmFileRead.h"
#include "ostrand/ProgramState.h"
#include "ui/LogViewer.h"

namespace ostrand::exchange::test {
namespace {

namespace fs = std::filesystem;

// Builds records of the given length, each followed by a line break that the length does not
// include: lines(287, 2) has 2 * 289 = 578 bytes. The first five bytes are 13102, the rest one
// letter that changes from record to record, so mixed-up records would show. The length must be at
// least 5, as the subtraction is unsigned.
std::string lines(std::size_t length, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "13102" + std::string(length - 5, static_cast<char>('a' + i)) + "\r\n";
    return text;
}

// Drives the screen through its widgets, as a user would, and checks the result in the IN_DATA
// folder, the message journal and the log.
class FileReadScreenTest : public ExchangeTest {
  protected:
    // The time is fixed before the program starts; the error log test expects it as 2024/01/09
    // 08:05:03. User kind 2 replaces the fixture's default setting.
    void SetUp() override {
        ::setenv("TZSYS_FIXED_TIME", "20240109080503", 1);
        start({{"VAL", "VAL_USER_KBN", "2"}});
        root = QString::fromStdString(install().root().root().string());
        medium = install().root().root() / "MEDIUM";
        fs::create_directories(medium / "other");
    }
    void TearDown() override {
        ::unsetenv("TZSYS_FIXED_TIME");
        // Log viewers are top-level windows that the test does not own. One left open would be
        // counted by viewers() in the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ui::LogViewer*>(w) != nullptr) w->close();
    }

    // Offers two drives, the file system root and the installation, then clicks the folder in
    // dirSelect so that filSelect lists its files.
    void open(const char* folder) {
        screen = std::make_unique<frmFileRead>(nullptr,
                                               std::vector<Drive>{{"/", "/"}, {"install", root}});
        screen->show();
        click("dirSelect", folder);
    }
    template <typename T>
    T* find(const char* name) const {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    static QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().trimmed());
        return out;
    }
    // Clicks the middle of the matching entry on the viewport, where a list widget receives its
    // mouse events. Entries are compared without surrounding blanks. A missing entry is recorded
    // as a failure, but the test goes on.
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
    bool enabled(const char* name) const { return find<QPushButton>(name)->isEnabled(); }
    std::string inData(const std::string& name) const {
        return testsupport::readFile(install().folder("IN_DATA") / name);
    }
    std::vector<std::string> inDataEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(install().folder("IN_DATA")))
            names.push_back(e.path().filename());
        // Directory iteration has no defined order, so the names are sorted for comparison.
        std::sort(names.begin(), names.end());
        return names;
    }
    static int viewers() {
        int n = 0;
        // Each comparison adds 0 or 1, so only visible log viewers are counted.
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<ui::LogViewer*>(w) != nullptr && w->isVisible();
        return n;
    }

    QString root;
    fs::path medium;
    std::unique_ptr<frmFileRead> screen;
};

// Covers the filter by kind, the refusal of a second file of the same name, and the button states
// as the choice grows and shrinks.
TEST_F(FileReadScreenTest, ChoosesFilesByKindAndRefusesASecondOfTheSameName) {
    // Mixed letter case must still match. The file starting with TZ_R05_14 and notes.txt fit none
    // of the patterns and must not appear under any kind.
    for (const char* name : {"TZ_R05_13102_HS.txt", "tz_r05_13102_se.TXT", "TZ_R05_13103_KI.txt",
                             "TZ_R05_14102_SE.txt", "notes.txt"})
        testsupport::writeFile(medium / name, "x");
    testsupport::writeFile(medium / "other" / "TZ_R05_13102_HS.txt", "x");
    open("MEDIUM");

    auto* kinds = find<QComboBox>("cmbFileKnd");
    ASSERT_EQ(kinds->count(), 4);
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("全調査票 (TZ_R05_13*_*.txt)"));
    EXPECT_EQ(kinds->itemText(2), QStringLiteral("世帯票    (TZ_R05_13*_SE.txt)"));
    const struct {
        int kind;
        QStringList names;
    } filters[] = {{1, {"TZ_R05_13102_HS.txt"}},
                   {2, {"tz_r05_13102_se.TXT"}},
                   {3, {"TZ_R05_13103_KI.txt"}},
                   {0, {"TZ_R05_13102_HS.txt", "tz_r05_13102_se.TXT", "TZ_R05_13103_KI.txt"}}};
    for (const auto& f : filters) {
        kinds->setCurrentIndex(f.kind);
        // setCurrentIndex alone does not emit activated, which Qt sends for a user's choice, so
        // the signal is sent by hand.
        Q_EMIT kinds->activated(f.kind);
        EXPECT_EQ(texts(find<QListWidget>("filSelect")), f.names) << f.kind;
    }
    EXPECT_TRUE(find<QLabel>("lblCnt")->text().isEmpty());
    EXPECT_FALSE(enabled("cmdFileRead"));
    EXPECT_FALSE(enabled("cmdAllDel"));

    click("filSelect", "TZ_R05_13102_HS.txt");
    click("dirSelect", "other");
    // Same name, other folder: the refusal goes by the file name, not by the full path.
    click("filSelect", "TZ_R05_13102_HS.txt");
    EXPECT_EQ(lastMessage(),
              "B0900:既に同じファイル名が選択されています。\r(TZ_R05_13102_HS.txt)//");
    click("dirSelect", "MEDIUM");
    press(screen.get(), "cmdAdd");
    const QString m = root + "/MEDIUM/";
    EXPECT_EQ(texts(find<QListWidget>("lstFile")),
              (QStringList{m + "TZ_R05_13102_HS.txt", m + "tz_r05_13102_se.TXT",
                           m + "TZ_R05_13103_KI.txt"}));
    // One refusal comes from the click in "other", the second from cmdAdd, which meets the file
    // already chosen and still adds the remaining two.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(find<QLabel>("lblCnt")->text(), "3");
    EXPECT_TRUE(enabled("cmdFileRead"));
    EXPECT_FALSE(enabled("cmdDel"));

    // cmdDel needs a chosen entry, so it is enabled only after this click; the count then falls
    // from 3 to 2.
    click("lstFile", m + "tz_r05_13102_se.TXT");
    ASSERT_TRUE(enabled("cmdDel"));
    press(screen.get(), "cmdDel");
    EXPECT_EQ(find<QLabel>("lblCnt")->text(), "2");
    press(screen.get(), "cmdAllDel");
    EXPECT_TRUE(find<QLabel>("lblCnt")->text().isEmpty());
    EXPECT_FALSE(enabled("cmdFileRead"));
}

// Runs three files: one with short records to be widened, one already of the right length, and one
// that mixes two record lengths and must be refused as a whole.
TEST_F(FileReadScreenTest, RunWidensOlderFilesLogsFailuresAndShowsBothCounts) {
    const std::string currentKi = lines(287, 2);
    testsupport::writeFile(medium / "TZ_R05_13102_SE.txt", lines(1654, 3));
    testsupport::writeFile(medium / "TZ_R05_13102_KI.txt", currentKi);
    testsupport::writeFile(medium / "TZ_R05_13103_SE.txt", lines(1855, 1) + lines(1654, 1));
    open("MEDIUM");
    press(screen.get(), "cmdAdd");
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press(screen.get(), "cmdFileRead");

    // The part added in widening: three groups of 2 digits and 65 blanks, 3 * 67 = 201 bytes,
    // which takes a record from 1654 to 1855.
    const std::string persons =
        "10" + std::string(65, ' ') + "11" + std::string(65, ' ') + "12" + std::string(65, ' ');
    const std::string se = inData("TZ_R05_13102_SE.txt");
    // 1855 bytes and the line break make 1857 for each of the three records.
    EXPECT_EQ(se.size(), 3u * 1857u);
    // Starts right behind the first record's old 1654 bytes and takes in the line break, which
    // shows that the new part went before it.
    EXPECT_EQ(se.substr(1654, 201 + 2), persons + "\r\n");
    EXPECT_EQ(inData("TZ_R05_13102_KI.txt"), currentKi);
    // The refused file leaves nothing behind in IN_DATA.
    EXPECT_EQ(inDataEntries(),
              (std::vector<std::string>{"TZ_R05_13102_KI.txt", "TZ_R05_13102_SE.txt"}));
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "B0091:保険者提出ファイル読込を開始し/よろしいですか/読込対象 = 3ファイル");
    EXPECT_EQ(shown[1],
              "B0061:保険者提出ファイル読込//○正常読込 = 2ファイル\r ×読込不可 = 1ファイル");
    const std::string log = testsupport::readFile(install().folder("LOG") / "FileReadErr.log");
    EXPECT_NE(log.find(sj(u8"   ■ 実行日時　：　2024/01/09 08:05:03\r\n")), std::string::npos);
    EXPECT_NE(log.find("      FILE = " + (medium / "TZ_R05_13103_SE.txt").string() + "\r\n" +
                       sj(u8"      ERR  = ファイルサイズ 又は レコードサイズ不正") + "\r\n"),
              std::string::npos);
    EXPECT_EQ(viewers(), 1);
    // The chosen files stay for another run.
    EXPECT_EQ(find<QListWidget>("lstFile")->count(), 3);
    EXPECT_TRUE(enabled("cmdFileRead"));
}

// Only the files for 102 and 103 exist in IN_DATA already. The scripted Yes starts the run, 101 is
// copied without a question, and Cancel answers the question for 102. The run ends there: 103 is
// neither asked about nor changed.
TEST_F(FileReadScreenTest, CancelAtTheSecondOverwriteStopsTheRun) {
    for (const char* insurer : {"101", "102", "103"})
        testsupport::writeFile(medium / ("TZ_R05_13" + std::string(insurer) + "_HS.txt"),
                               lines(462, 1));
    for (const char* insurer : {"102", "103"})
        testsupport::writeFile(
            install().folder("IN_DATA") / ("TZ_R05_13" + std::string(insurer) + "_HS.txt"),
            "earlier\r\n");
    open("MEDIUM");
    press(screen.get(), "cmdAdd");
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerCancel});
    press(screen.get(), "cmdFileRead");

    EXPECT_EQ(inData("TZ_R05_13101_HS.txt"), lines(462, 1));
    EXPECT_EQ(inData("TZ_R05_13102_HS.txt"), "earlier\r\n");
    EXPECT_EQ(inData("TZ_R05_13103_HS.txt"), "earlier\r\n");
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 3u);
    // rfind with position 0 can match only at the start, so this tests how the message begins.
    EXPECT_EQ(shown[1].rfind("存在しているファイルに上書きします。", 0), 0u) << shown[1];
    EXPECT_NE(shown[1].find("TZ_R05_13102_HS.txt"), std::string::npos);
    // The cancelled files do not count as failures, so the closing message has no second line and
    // no log viewer opens.
    EXPECT_EQ(shown[2], "B0061:保険者提出ファイル読込//○正常読込 = 1ファイル");
    EXPECT_EQ(viewers(), 0);
}

// Source and destination are the same folder here. The HS file gets a message of its own and is
// counted neither as read nor as failed; the SE file, with records of 100 bytes, is the one
// failure.
TEST_F(FileReadScreenTest, MediumThatIsInDataChangesNoFileAndAnUnwritableLogIsTold) {
    const std::string current = lines(462, 2);
    testsupport::writeFile(install().folder("IN_DATA") / "TZ_R05_13102_HS.txt", current);
    testsupport::writeFile(install().folder("IN_DATA") / "TZ_R05_13102_SE.txt", lines(100, 1));
    // The error log's name is taken by a folder: the log cannot be written.
    fs::create_directories(install().folder("LOG") / "FileReadErr.log");
    open("IN_DATA");
    press(screen.get(), "cmdAdd");
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerYes});
    press(screen.get(), "cmdFileRead");

    EXPECT_EQ(inData("TZ_R05_13102_HS.txt"), current);
    EXPECT_EQ(inDataEntries(),
              (std::vector<std::string>{"TZ_R05_13102_HS.txt", "TZ_R05_13102_SE.txt"}));
    const std::vector<std::string> shown = messages();
    // The start question, the file already in place, the log that could not be written, and the
    // closing counts.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], "B0900:読込対象ファイルは既に読込先のファイルです。読み込みません。\r(" +
                            (install().folder("IN_DATA") / "TZ_R05_13102_HS.txt").string() + ")//");
    EXPECT_EQ(shown[2], "B0080:保険者提出ファイル読込/エラーログ出力/FILE = FileReadErr.log");
    EXPECT_EQ(shown[3],
              "B0061:保険者提出ファイル読込//○正常読込 = 0ファイル\r ×読込不可 = 1ファイル");
    // Without a written log there is nothing to view, although one file failed.
    EXPECT_EQ(viewers(), 0);
}

TEST_F(FileReadScreenTest, WalkedByTabAndByAnnouncedNames) {
    open("MEDIUM");
    EXPECT_TRUE(
        ostrand::test::announcesEveryControl(*screen, QStringLiteral("保険者提出ファイル読込")));
    // Nothing has been chosen, so the run and delete buttons are disabled and Tab passes them by.
    EXPECT_TRUE(ostrand::test::walksInOrder(
        *screen, {"drvSelect", "dirSelect", "filSelect", "cmbFileKnd", "lstFile", "cmdCancel"}));
}

TEST_F(FileReadScreenTest, ShowsItsControlsWholeAndApart) {
    for (const char* name : {"TZ_R05_13102_HS.txt", "TZ_R05_13103_KI.txt"})
        testsupport::writeFile(medium / name, "x");
    open("MEDIUM");
    // The layout is checked with files in both lists, so the long paths in lstFile are part of it.
    press(screen.get(), "cmdAdd");
    EXPECT_TRUE(showsWholeAndApart(*screen));
}

}  // namespace
}  // namespace ostrand::exchange::test
