// The prefecture's CSV screen on a prefecture installation with received
// files of two insurers: the list over both, the search that stops at a
// failing insurer, the folder and its caption, and the run (which an
// installation too deep for the data store's paths cannot make).
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "ListScreenFixture.h"
#include "ScreenWalk.h"
#include "grid/GridControl.h"
#include "lists/FolderView.h"
#include "lists/frmOutCsvCiSe.h"
#include "ostrand/CsvWriter.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"
#include "testsupport/Processes.h"
#include "testsupport/TempDir.h"
#include "ui/PathLabel.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::lists::test {
namespace {

using testsupport::sj;

// A row for management(). The key's last three characters are the insurer's number: 13101 is
// listed as 101 and its received file is written under "101".
struct Insurer {
    const char* key;
    const char8_t* name;
    int32_t insurerForms;
    int32_t householdForms;
};

// Fixture for the screen. A test puts counts in the management table and forms in received files,
// calls open(), then works the screen through press() and pickFolder() and reads back labels,
// grid, message journal and program state. Table and files are in place before open(), and
// pickFolder() needs a filled list, because cmdFileSelect is disabled without one.
class CsvScreenTest : public ListScreenTest {
  protected:
    void SetUp() override {
        start({{"VAL", "VAL_USER_KBN", "2"}});
        testsupport::writeFile(
            install_->table("HokensyaInfo.txt"),
            testsupport::crlf({sj(u8"13101,千代田区,2,2,2,3"), sj(u8"13102,中央区,2,2,2,3")}));
        output_ = install_->folder("OUT_DATA") / "csv";
        std::filesystem::create_directories(output_);
        // Answers for the folder picker without a dialog, through the program state the screen
        // shares with it: it notes the mode it was opened in, sets that back to 0 and leaves
        // picked_ as the chosen path. It captures the fixture, so TearDown must unregister it.
        ui::registerScreen("frmFileSelect", [this](QWidget*) {
            ProgramState& s = state();
            pickedInMode_ = s.FileSelectMode;
            s.FileSelectMode = 0;
            s.FileSelectPath = picked_;
        });
    }
    void TearDown() override {
        ui::registerScreen("frmFileSelect", {});
        // A test that stops in the middle of a run can leave the flag set; it is cleared so that
        // the screen is destroyed as an idle one.
        if (screen_) screen_->CsvRunning = false;
        screen_.reset();
    }

    // Replaces the table's contents. count starts again at 0 and serves as the index of the next
    // row, so it ends at the number of insurers given.
    void management(std::initializer_list<Insurer> insurers) {
        KnrTableT& table = state().KnrTable;
        table.size(static_cast<int32_t>(insurers.size()));
        table.count = 0;
        for (const Insurer& i : insurers) {
            rec::KnrTblRec& row = table.rows[static_cast<std::size_t>(table.count++)];
            // Only the text's bytes are copied, without a terminator, so key and name must fit
            // their fields. The name is converted first: the four characters of 千代田区 take eight
            // bytes in Shift-JIS.
            std::memcpy(row.key, i.key, std::strlen(i.key));
            const std::string name = sj(i.name);
            std::memcpy(row.name, name.data(), name.size());
            row.insurerForm.records = i.insurerForms;
            row.householdForm.records = i.householdForms;
            row.total.records = i.insurerForms + i.householdForms;
        }
    }
    // Two insurers' household files: 13101 with two forms, 13102 with one.
    void twoInsurers() {
        listTwoInsurers();
        // Form 1310100002 is written before 1310100001 on purpose: a list in file order can then
        // be told from one sorted by number.
        writeReceived(2, "101",
                      {{.numbering = "1310100002", .status = '1'},
                       {.numbering = "1310100001", .extraction = "000000"}});
        writeReceived(2, "102", {{.numbering = "1310200001", .status = '2', .insurer = "102"}});
    }
    // Their counts in the management table, beside a third insurer's none.
    void listTwoInsurers() {
        // 13103 counts no forms and has no received file. The search passes over it without a
        // message, whereas an insurer that counts a form but lacks its file stops the search.
        management({{"13101", u8"千代田区", 0, 2},
                    {"13102", u8"中央区", 0, 1},
                    {"13103", u8"港区", 0, 0}});
    }
    void open() {
        screen_ = std::make_unique<frmOutCsvCiSe>();
        // A failed assertion here leaves only this helper, not the calling test, which then goes
        // on with a screen that was not shown.
        ASSERT_TRUE(screen_->Form_Load());
        screen_->show();
    }
    QPushButton* button(const char* name) {
        return screen_->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Clicks a button the user can click.
    void press(const char* name) {
        QPushButton* b = button(name);
        // A click on a disabled button has no effect, and the test would fail later for a less
        // obvious reason; this names the button at once.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    std::string label(const char* name) {
        return screen_->findChild<QLabel*>(QString::fromLatin1(name))->text().toStdString();
    }
    void pickFolder(const std::string& path) {
        // Set before the click, because the picker's handler reads picked_ while the click is
        // being handled. An empty path plays the user who chose no folder.
        picked_ = path;
        press("cmdFileSelect");
    }

    std::unique_ptr<frmOutCsvCiSe> screen_;
    std::filesystem::path output_;
    std::string picked_;
    // FileSelectMode as the screen had set it when the picker last opened; 0 until then.
    int32_t pickedInMode_ = 0;
};

TEST_F(CsvScreenTest, ListsTheHouseholdFormsOfEveryInsurerInTheirOrder) {
    twoInsurers();
    open();
    EXPECT_EQ(screen_->windowTitle(), kProgramCaption);
    // The insurer form first: no insurer counts one, so no search, no message.
    EXPECT_EQ(screen_->list().lastDataRow(), 0);
    EXPECT_EQ(label("lblCnt"), "0");
    EXPECT_FALSE(button("cmdFileSelect")->isEnabled());
    EXPECT_EQ(screen_->list().text(4, 0), QStringLiteral(" "));

    press("optList1");
    EXPECT_TRUE(messages().empty()) << lastMessage();
    // The grid has 30 rows for three forms, so its row count says nothing about the hits; lblCnt
    // does.
    EXPECT_EQ(screen_->list().maxRows(), 30);
    EXPECT_EQ(label("lblCnt"), "3");
    using Row = std::vector<std::string>;
    EXPECT_EQ(rowTexts(screen_->list(), 1),
              (Row{"101", "千代田区", "1310100002", "123456", "1 エラー", "2023/09/01 12:00:00"}));
    EXPECT_EQ(rowTexts(screen_->list(), 2)[2], "1310100001");
    EXPECT_EQ(rowTexts(screen_->list(), 3)[1], "中央区");
    // Arguments are column, then row. Rows 1 and 3 have status 1 and 2, each with its own colour
    // in column 5; row 2 has the extraction number 000000 and is coloured in column 1.
    EXPECT_EQ(screen_->list().foreColor(5, 1), 255u);
    EXPECT_EQ(screen_->list().foreColor(1, 2), 16711935u);
    EXPECT_EQ(screen_->list().foreColor(5, 3), 33023u);
    EXPECT_EQ(label("lblWarning"), "※必須項目 = 抽出番号の不正です");
    // The sources count from 0 and the grid's data rows from 1, so index 2 belongs to row 3, the
    // form of 13102. CurrentDataFile stays on the last file searched.
    EXPECT_EQ(screen_->CsvHitSources[2].DataFile, "TZ_R05_13102_SE.txt");
    EXPECT_EQ(state().CurrentDataFile, "TZ_R05_13102_SE.txt");
    EXPECT_EQ(state().ChosahyoCaption, sj(u8"世帯票"));
    // A filled list is enough for choosing a folder; the CSV button needs the folder as well.
    EXPECT_TRUE(button("cmdFileSelect")->isEnabled());
    EXPECT_FALSE(button("cmdCsv")->isEnabled());
}

TEST_F(CsvScreenTest, ListsThatCannotBeFilledFailTheSetUp) {
    struct Case {
        const char* codeKind;
        std::string shown;
    };
    for (const Case& c : {Case{"err_kbn", "B0020:初期表示-エラー区分/"},
                          Case{"chosahyo_kbn_v08", "B0020:初期表示-調査票設定/"}}) {
        // Starts the program again for each case, in place of the one from SetUp, with the code
        // kind whose list is to fail.
        start({{"VAL", "VAL_USER_KBN", "2"}}, c.codeKind);
        screen_ = std::make_unique<frmOutCsvCiSe>();
        EXPECT_FALSE(screen_->Form_Load()) << c.codeKind;
        ASSERT_EQ(messages().size(), 1u) << c.codeKind;
        // rfind with position 0 tests for a prefix. The text must start with the failing list's
        // name and mention a return value, but which value is left open.
        EXPECT_EQ(lastMessage().rfind(c.shown, 0), 0u) << lastMessage();
        EXPECT_NE(lastMessage().find("RTN = "), std::string::npos) << lastMessage();
    }
}

TEST_F(CsvScreenTest, AFailingInsurerStopsTheSearchAndShowsNothing) {
    struct Case {
        const char* name;
        const char* secondKey;
        std::string secondFile;  // bytes; empty: no file
        std::vector<std::string> shown;
    };
    // A valid form of insurer 102. The cases vary it: cut to 200 bytes for the size error, whole
    // under a key that does not match, or repeated past the maximum.
    const std::string line = formLine(2, {.numbering = "1310200001", .insurer = "102"});
    std::string overMaximum;
    // Counts from 1 through kSearchMaximum + 1, so the file holds exactly one form more than the
    // list may show.
    for (int n = 1; n <= kSearchMaximum + 1; ++n) overMaximum += line + "\r\n";
    const Case cases[] = {
        {"missing",
         "13102",
         "",
         {"B0030:調査票ファイル//RTN = -1 ﾌｧｲﾙ未存在 / FILE = TZ_R05_13102_SE.txt"}},
        {"size",
         "13102",
         line.substr(0, 200) + "\r\n",
         {"B0140:調査票ファイル（TZ_R05_13102_SE.txt）のサイズ/間違ってます/確認"}},
        {"key",
         "131X2",
         line + "\r\n",
         {"B0030:調査票ファイル（）内に\r検索条件（保険者番号=1X2/ｴﾗｰ区分= ）に該当するデータ//"
          "RTN =  0 ﾃﾞｰﾀなし / FILE = "}},
        {"over the maximum",
         "13102",
         overMaximum,
         {"B0140:世帯票（TZ_R05_13102_SE.txt）の件数/一覧に表示できる10,000件を超えています/"
          "エラー区分を指定して検索"}},
    };
    for (const Case& c : cases) {
        // The sound insurer comes first, so one form has already been found when the second fails.
        // The empty list and the count of 0 below show that this form is dropped too.
        management({{"13101", u8"千代田区", 0, 1}, {c.secondKey, u8"中央区", 0, 1}});
        writeReceived(2, "101", {{.numbering = "1310100001"}});
        // Keeps a file from an earlier round out of this one; removing a file that does not exist
        // is no error.
        std::filesystem::remove(install_->folder("IN_DATA") / "TZ_R05_13102_SE.txt");
        if (!c.secondFile.empty())
            testsupport::writeFile(install_->folder("IN_DATA") / "TZ_R05_13102_SE.txt",
                                   c.secondFile);
        open();
        // Cleared after opening, so the comparison covers the search's messages alone.
        msgbox::clearJournal();
        press("optList1");
        EXPECT_EQ(messages(), c.shown) << c.name;
        EXPECT_EQ(screen_->list().lastDataRow(), 0) << c.name;
        EXPECT_EQ(label("lblCnt"), "0") << c.name;
        EXPECT_FALSE(button("cmdCsv")->isEnabled()) << c.name;
        screen_.reset();
    }
}

TEST_F(CsvScreenTest, FolderCaptionAndAKindChangeForgettingIt) {
    twoInsurers();
    open();
    press("optList1");
    const std::string folder = output_.string();
    // Bare, with a backslash and with two slashes: all three must end as the folder with a single
    // slash, since the file names are appended directly to it.
    for (const std::string& picked : {folder, folder + "\\", folder + "//"}) {
        pickFolder(picked);
        EXPECT_EQ(pickedInMode_, 1);
        EXPECT_EQ(screen_->outputFolder(), folder + "/");
        EXPECT_EQ(label("lblFileName"), "【 世　 帯 】 " + folder + "/R05_13_世帯票ﾃﾞｰﾀ.csv\r\n" +
                                            "【 世帯員 】 " + folder +
                                            "/R05_13_世帯票ﾃﾞｰﾀ(世帯員).csv");
        // Read out with its caption and the files it names.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(
                      screen_->findChild<QLabel*>(QStringLiteral("lblFileName")))
                      ->text(QAccessible::Name)
                      .toStdString(),
                  "CSVファイルの保存場所 " + label("lblFileName"));
        // The screen empties the shared path once it has taken it, so a later pick cannot find the
        // old one.
        EXPECT_TRUE(state().FileSelectPath.empty());
    }
    EXPECT_TRUE(button("cmdCsv")->isEnabled());
    // Choosing nothing drops the folder held so far instead of keeping it, and the CSV button goes
    // off with it.
    pickFolder("");
    EXPECT_EQ(label("lblFileName"), "");
    EXPECT_FALSE(button("cmdCsv")->isEnabled());

    pickFolder(folder);
    // A planted count, so that the 0 after the change of kind shows the error table being emptied
    // and not merely unused.
    state().ChkErrMsgTableSE.count = 3;
    press("optList0");
    EXPECT_EQ(screen_->outputFolder(), "");
    EXPECT_EQ(label("lblFileName"), "");
    EXPECT_EQ(state().ChkErrMsgTableSE.count, 0);
    EXPECT_FALSE(button("cmdCsv")->isEnabled());
}

// A folder whose path the label of two lines cannot hold: each file's line
// shortened in its middle within the label, keeping its caption and its
// file name, the whole at hand, and the files written under the whole path.
TEST_F(CsvScreenTest, ALongFolderIsShownWithinItsLabelAndWrittenWhole) {
    twoInsurers();
    open();
    press("optList1");
    // Adds 142 bytes to the path: twice a separator and 70 letters.
    const std::filesystem::path deep = output_ / std::string(70, 'f') / std::string(70, 'g');
    std::filesystem::create_directories(deep);
    pickFolder(deep.string());
    auto* shown = screen_->findChild<ui::PathLabel*>(QStringLiteral("lblFileName"));
    ASSERT_NE(shown, nullptr);
    const QString household = QString::fromStdString(deep.string() + "/R05_13_世帯票ﾃﾞｰﾀ.csv");
    const QString person = QString::fromStdString(deep.string() + "/R05_13_世帯票ﾃﾞｰﾀ(世帯員).csv");
    EXPECT_EQ(shown->text(), QStringLiteral("【 世　 帯 】 ") + household +
                                 QStringLiteral("\r\n【 世帯員 】 ") + person);
    const QStringList& lines = shown->shownLines();
    // Asserted, because the loop below indexes both lines.
    ASSERT_EQ(lines.size(), 2);
    const QFontMetrics metrics = shown->fontMetrics();
    // The second line starts one lineSpacing below the first and needs one height more; together
    // they must fit the label.
    EXPECT_LE(metrics.lineSpacing() + metrics.height(), shown->contentsRect().height());
    // The start keeps the caption and the path's first slash, the end keeps the file name after an
    // ellipsis, so the cut lies among the folders between.
    const struct {
        QString caption, file;
    } expected[] = {
        {QStringLiteral("【 世　 帯 】 /"), QStringLiteral("…/R05_13_世帯票ﾃﾞｰﾀ.csv")},
        {QStringLiteral("【 世帯員 】 /"), QStringLiteral("…/R05_13_世帯票ﾃﾞｰﾀ(世帯員).csv")}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i]), shown->contentsRect().width());
        EXPECT_TRUE(lines[i].startsWith(expected[i].caption)) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith(expected[i].file)) << lines[i].toStdString();
    }
    EXPECT_EQ(shown->accessibleDescription(), shown->text());

    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerYes});
    FolderViewRecorder folders;
    press("cmdCsv");
    EXPECT_EQ(messages().back(), "B0060:世帯票ＣＳＶファイル作成//");
    EXPECT_TRUE(std::filesystem::exists(household.toStdString()));
    EXPECT_TRUE(std::filesystem::exists(person.toStdString()));
}

TEST_F(CsvScreenTest, RunWritesEveryListedFormOnceAndOpensTheFolder) {
    twoInsurers();
    open();
    press("optList1");
    pickFolder(output_.string());
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerYes});
    FolderViewRecorder folders;
    press("cmdCsv");
    EXPECT_EQ(messages(), (std::vector<std::string>{"B0090:世帯票ＣＳＶファイルを作成//",
                                                    "B0060:世帯票ＣＳＶファイル作成//"}));
    EXPECT_EQ(folders.folders(), std::vector<std::string>{output_.string() + "/"});
    const std::string households = testsupport::readFile(output_ / u8"R05_13_世帯票ﾃﾞｰﾀ.csv");
    // The heading, then the forms in list order.
    std::vector<std::string> lines;
    // Takes only what ends in CR LF; bytes after the last one would not be counted. Four lines are
    // the heading and three forms.
    for (std::size_t at = 0, end; (end = households.find("\r\n", at)) != std::string::npos;
         at = end + 2)
        lines.push_back(households.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u);
    // The first 17 bytes reach through the extraction number, which tells the first insurer's two
    // forms apart: 123456, then 000000.
    EXPECT_EQ(lines[1].substr(0, 17), "13,101,,3,123456,");
    EXPECT_EQ(lines[2].substr(0, 17), "13,101,,3,000000,");
    EXPECT_EQ(lines[3].substr(0, 7), "13,102,");
    // The run leaves the last form it wrote as the current record; its number stands at bytes 4 to
    // 13 of the header.
    EXPECT_EQ(state().CurHeader.substr(4, 10), "1310200001");
    EXPECT_FALSE(screen_->CsvRunning);
    EXPECT_TRUE(button("cmdCsv")->isEnabled());
}

// The data store takes paths of at most 127 bytes: below a longer root than
// kLongestStoreRoot bytes a received file's path is longer, and the run ends
// with the store's refusal of it.
TEST_F(CsvScreenTest, AnInstallationTooDeepForTheStoresPathsCannotExport) {
    twoInsurers();
    const struct {
        std::size_t rootBytes;
        std::string outcome;
    } cases[] = {
        {testsupport::kLongestStoreRoot, "B0060:世帯票ＣＳＶファイル作成//"},
        {testsupport::kLongestStoreRoot + 1, "B0010:調査票検索/tzLH_CyosaDataGet/RTN = -5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rootBytes);
        const testsupport::TempDir place(testsupport::kLongestStoreRoot - 2,
                                         "the installation roots this test makes");
        // The parent, a slash and the letters add up to rootBytes. With a parent of
        // kLongestStoreRoot - 2 bytes that is one letter at the limit and two above it. A longer
        // parent would make the unsigned subtraction wrap.
        const std::filesystem::path root =
            place / std::string(c.rootBytes - place.str().size() - 1, 'r');
        std::filesystem::copy(install_->root().root(), root,
                              std::filesystem::copy_options::recursive);
        startProgram(root);
        // The received files came along with the copy, but the table belongs to the program's
        // state and is filled again after the restart.
        listTwoInsurers();
        open();
        press("optList1");
        // The search still finds all three forms under the longer root; only the run that follows
        // is refused.
        EXPECT_EQ(label("lblCnt"), "3");
        // The output folder stays in the first installation, so its length is the same in both
        // rounds and only the root differs.
        pickFolder(output_.string());
        msgbox::clearJournal();
        msgbox::scriptAnswers({msgbox::AnswerYes});
        FolderViewRecorder folders;
        press("cmdCsv");
        EXPECT_EQ(messages(),
                  (std::vector<std::string>{"B0090:世帯票ＣＳＶファイルを作成//", c.outcome}));
        screen_.reset();
    }
}

// A run killed after the household file was moved in place and before the
// person file was is finished when the screen next opens.
TEST_F(CsvScreenTest, OpeningFinishesARunKilledWhileItReplacedItsFiles) {
    twoInsurers();
    open();
    press("optList1");
    pickFolder(output_.string());
    msgbox::scriptAnswers({msgbox::AnswerYes});
    // A whole run of three forms first, so that both files exist with contents that differ from
    // those of the one-form run to be killed.
    press("cmdCsv");
    screen_.reset();
    const SettingsMirror& settings = state().Settings;
    // Writes the form the screen's run left current, directly through the writer and without the
    // screen. It is used twice: once killed midway, once whole for comparison.
    const auto runOfTheLastForm = [&] {
        csv::HouseholdCsvWriter writer(
            {output_.string() + "/", settings["VAL_NENGO_NAME"], settings["VAL_NENDO"],
             settings["VAL_TODOUFUKEN_NO"], "", "", settings["OUT_DATA"]},
            {});
        writer.write(csv::OnlyForm, currentRecordLine("2"));
    };
    // The note, the two files finished, then the first move: the fifth rename.
    ASSERT_TRUE(testsupport::killedMidway("rename:5:kill", runOfTheLastForm));
    // Hidden files still in the folder show that the kill came before the run was finished.
    EXPECT_FALSE(testsupport::hiddenFiles(output_).empty());

    open();
    EXPECT_TRUE(testsupport::hiddenFiles(output_).empty());
    EXPECT_TRUE(testsupport::hiddenFiles(install_->folder("OUT_DATA")).empty());
    const auto files = [&] {
        std::vector<std::string> bytes;
        for (const std::string& name : testsupport::listFolder(output_))
            bytes.push_back(testsupport::readFile(output_ / name));
        return bytes;
    };
    // Read before the whole run below overwrites the files. Had opening left the person file
    // alone, it would still hold the three forms of the first run and differ.
    const std::vector<std::string> finished = files();
    EXPECT_EQ(finished.size(), 2u);
    runOfTheLastForm();
    EXPECT_EQ(files(), finished) << "as a whole run of that form writes them";
}

TEST_F(CsvScreenTest, NoToTheQuestionTouchesNothing) {
    twoInsurers();
    open();
    press("optList1");
    pickFolder(output_.string());
    msgbox::clearJournal();
    msgbox::scriptAnswers({msgbox::AnswerNo});
    press("cmdCsv");
    // The question is the only message, with no closing one after it. The button stays enabled, so
    // the user can try again.
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(testsupport::listFolder(output_).empty());
    EXPECT_TRUE(button("cmdCsv")->isEnabled());
}

TEST_F(CsvScreenTest, ClosingIsRefusedDuringARun) {
    twoInsurers();
    open();
    press("optList1");
    pickFolder(output_.string());
    bool shownDuringRun = false, disabledDuringRun = false;
    FolderViewRecorder folders;
    // The presenter is to be asked in place of the scripted answers, because it gets control while
    // the run is still on.
    msgbox::setHeadless(false);
    msgbox::setPresenter([&](const msgbox::Box& box) {
        // The closing message comes before the run is over, so the controls are still disabled and
        // reject() must leave the screen visible.
        if (box.text.rfind("B0060", 0) == 0) {
            disabledDuringRun =
                !button("cmdCancel")->isEnabled() && !button("optList1")->isEnabled();
            screen_->reject();
            shownDuringRun = screen_->isVisible();
        }
        return msgbox::AnswerYes;
    });
    press("cmdCsv");
    // The presenter refers to this test's local variables and must be gone before they are;
    // headless mode is restored for the tests that follow.
    msgbox::setPresenter({});
    msgbox::setHeadless(true);
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_TRUE(shownDuringRun);
    // The same call closes the screen once the run has ended, so it was the run that held it open.
    screen_->reject();
    EXPECT_FALSE(screen_->isVisible());
}

TEST_F(CsvScreenTest, WalkedByTabAndByAnnouncedNames) {
    twoInsurers();
    open();
    press("optList1");
    EXPECT_TRUE(ostrand::test::announcesEveryControl(*screen_, QStringLiteral("出力調査票一覧")));
    // cmdCsv is not among the stops: no folder has been chosen, so it is disabled, and Tab skips
    // disabled controls.
    EXPECT_TRUE(ostrand::test::walksInOrder(*screen_,
                                            {"optList1", "ssList", "cmdFileSelect", "cmdCancel"}));
}

}  // namespace
}  // namespace ostrand::lists::test
