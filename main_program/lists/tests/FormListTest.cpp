// The registered-form list on member and household stores: what it lists
// and how, the searches that never show it, the header tips and sorts, and
// the list file it prints in the rows' order.
#include <sys/stat.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "ListScreenFixture.h"
#include "ScreenWalk.h"
#include "TestScreens.h"
#include "grid/GridControl.h"
#include "lists/ListScreens.h"
#include "lists/frmList.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "testsupport/Files.h"
#include "ui/PrintSeam.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"

namespace ostrand::lists::test {
namespace {

using testsupport::sj;

// A test runs in a fixed order: startOn() lays down the installation and the state fields,
// writeStore() or writeReceived() puts forms in the file, and only then open() searches and shows,
// since Form_Load() reads what the earlier steps left. Grid rows and columns count from 1, with
// row 0 as the header, while Qt's header sections and model rows count from 0; the helpers convert
// between the two.
class FormListTest : public ListScreenTest {
  protected:
    // Kind 2 takes the household caption and store name; any other kind takes the member ones. A
    // test that needs other state, such as the prefecture-side one, overwrites the fields after
    // this call and before open().
    void startOn(int kind, const std::vector<testsupport::IniSetting>& overrides = {}) {
        start(overrides);
        ProgramState& s = state();
        s.CurrentChosahyoKbn = std::to_string(kind);
        s.ChosahyoCaption = sjis(kind == 2 ? u8"世帯票" : u8"組合員票");
        s.CurrentDataFile = kind == 2 ? "CyosaData_SE.txt" : "CyosaData_KI.txt";
    }
    // Set-up and search, then shown (not modally) when they succeeded; on
    // the test screen `on`, where given, as over an opener there.
    bool open(QScreen* on = nullptr) {
        // The new screen is built before the one it replaces is destroyed, so for a moment both
        // exist when a test opens the list repeatedly, as RowsAndCountFollowTheHits does.
        screen_ = std::make_unique<frmList>();
        // The display is chosen before Form_Load() and show(), so that the screen is set up and
        // first shown for that display and not moved there afterwards.
        if (on != nullptr) screen_->setScreen(on);
        // On failure screen_ still holds the constructed but unshown form, so callers stop on a
        // false result before they use list() or the labels.
        if (!screen_->Form_Load()) return false;
        // show() returns at once, unlike a modal exec(), which leaves the test free to send clicks
        // and keys itself.
        screen_->show();
        return true;
    }
    void TearDown() override {
        // The form refuses to close while it prints, so the flag is lowered first in case a test
        // ended in the middle of a print. The pointer is null in a test that opens the list
        // through the screen directory.
        if (screen_) screen_->PrintRunning = false;
        screen_.reset();
    }
    // Forty household forms listed in a window lower than its rows, as on
    // a netbook's screen made lower still.
    void openFortyFormsInALowWindow(QScreen& netbook) {
        startOn(2);
        std::vector<Form> forms;
        for (int i = 1; i <= 40; ++i) forms.push_back({.numbering = numbered(i)});
        writeStore(2, forms);
        // A failed ASSERT returns from this helper only, not from the test, which is why callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(open(&netbook));
        ASSERT_TRUE(scrollsInsideWithHeading(*screen_, netbook));
        // Halved only after the window is known to scroll; the width stays, so what changes is how
        // many of the forty rows are in sight.
        screen_->resize(screen_->width(), screen_->height() / 2);
    }
    grid::GridControl& list() { return screen_->list(); }
    void press(const char* name) {
        auto* b = screen_->findChild<QPushButton*>(QString::fromLatin1(name));
        // Checked first because a click on a disabled button does nothing and would show up only
        // as a puzzling failure later. The ASSERT leaves press() alone; the test goes on to its
        // own checks.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A click on the header of a column, as the user sorts.
    void clickHeading(int col) {
        QHeaderView* headings = list().view()->horizontalHeader();
        // Grid column 4 is header section 3, hence col - 1. The position is relative to the
        // viewport and so allows for sideways scrolling, and half the section's width keeps the
        // click off the borders, where a press would start a resize.
        const int x =
            headings->sectionViewportPosition(col - 1) + headings->sectionSize(col - 1) / 2;
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(x, headings->height() / 2));
    }
    // Reads as far as the last row holding a form, in the order shown. With three forms it gives
    // three texts, though the grid has 35 rows.
    std::vector<std::string> column(int col) {
        std::vector<std::string> texts;
        for (int row = 1; row <= list().lastDataRow(); ++row)
            texts.push_back(list().text(col, row).toStdString());
        return texts;
    }
    QString label(const char* name) {
        return screen_->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QLabel* warning() { return screen_->findChild<QLabel*>(QStringLiteral("lblWarning")); }
    // Returns the file's raw bytes, so comparisons cover the Shift_JIS text, the padding and the
    // line ends.
    std::string listFile(const char* name) {
        return testsupport::readFile(install_->folder("OUT_DATA") / name);
    }

    // Owned here and dropped in TearDown(), so pointers to its child widgets are good only until
    // the next open() or the end of the test.
    std::unique_ptr<frmList> screen_;
};

TEST_F(FormListTest, HouseholdFormsListedSortedAndColoured) {
    startOn(2);
    // Stored in the order 3, 1, 2, 5, 4, with form 2 deleted. The list should show 1, 3, 4, 5 and
    // a count of 4, which proves both the sort by number and the skipping of deleted forms.
    writeStore(2, {
                      {.numbering = numbered(3), .status = '1', .extraction = "42"},
                      {.numbering = numbered(1),
                       .status = '2',
                       .updateDate = "20191001",
                       .updateTime = "090503"},
                      {.numbering = numbered(2), .deleted = '1'},
                      {.numbering = numbered(5), .status = '1', .extraction = "000000"},
                      {.numbering = numbered(4), .status = '1', .insurer = "102"},
                  });
    ASSERT_TRUE(open());
    EXPECT_EQ(screen_->windowTitle(), kProgramCaption);
    EXPECT_EQ(label("lblListName").toStdString(), "世帯票");
    EXPECT_EQ(label("lblItem").toStdString(), "令和05年度　東京都　千代田区");
    // Four forms still give 35 rows; the rest are blank filler.
    EXPECT_EQ(list().maxRows(), 35);
    EXPECT_EQ(label("lblCnt"), QStringLiteral("4"));
    using Row = std::vector<std::string>;
    // The last column is the form's place in the store, counted from 0: form 1 was written second
    // and shows 1, form 3 was written first and shows 0.
    EXPECT_EQ(rowTexts(list(), 1),
              (Row{numbered(1), "123456", "2 ワーニング", "2019/10/01 09:05:03", "1"}));
    // The household extraction number is filled with zeros to six digits, so 42 becomes 000042.
    EXPECT_EQ(rowTexts(list(), 2),
              (Row{numbered(3), "000042", "1 エラー", "2023/09/01 12:00:00", "0"}));
    EXPECT_EQ(rowTexts(list(), 3)[0], numbered(4));
    EXPECT_EQ(rowTexts(list(), 4)[1], "000000");
    EXPECT_EQ(rowTexts(list(), 5), Row(5, ""));

    // Status cells in their colours; a mismatched row blue, even its
    // status cell; an invalid extraction number's row magenta.
    EXPECT_EQ(list().foreColor(3, 1), 33023u);
    // Colours are numbers with red in the lowest byte: 255 is red, 16711680 (FF0000 in hex) blue,
    // 16711935 (FF00FF) magenta and 33023 (0080FF) orange. Here the orange of row 1 stops at its
    // status cell, the number cell staying black.
    EXPECT_EQ(list().foreColor(1, 1), 0u);
    EXPECT_EQ(list().foreColor(3, 2), 255u);
    // Row 3 is form 4, whose insurer 102 differs from the installation's 101. Its status 1 would
    // be red, as in row 2, but the row's blue wins.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(list().foreColor(c, 3), 16711680u) << c;
    // Row 4 is form 5, with an extraction number of all zeros; it too has status 1, and magenta
    // takes the place of the red.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(list().foreColor(c, 4), 16711935u) << c;
    EXPECT_TRUE(warning()->isVisible());
    // The list holds a blue row and a magenta one, yet there is one legend: the mismatch text
    // takes precedence over the one for extraction numbers.
    EXPECT_EQ(warning()->text().toStdString(),
              "※青文字 = 都道府県又は保険者又は群別が基本情報と一致していません");
    EXPECT_EQ(warning()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(messages().empty());
}

TEST_F(FormListTest, MemberListWithOnlyBadExtractionNumbersShowsThatLegend) {
    startOn(3);
    // The three ways an extraction number is bad here are all zeros, blanks, and a letter among
    // the digits. The fourth form is the valid one to compare with.
    writeStore(3, {{.numbering = numbered(1), .extraction = "00000"},
                   {.numbering = numbered(2), .extraction = "   "},
                   {.numbering = numbered(3), .extraction = "12a"},
                   {.numbering = numbered(4), .extraction = "123"}});
    ASSERT_TRUE(open());
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(list().foreColor(1, row), 16711935u) << row;
    EXPECT_EQ(list().foreColor(1, 4), 0u);
    // Member extraction numbers are filled to five digits, not the six of household forms: 123
    // becomes 00123.
    EXPECT_EQ(rowTexts(list(), 4)[1], "00123");
    EXPECT_EQ(list().format(2, 1).hAlign, grid::HAlign::Center);
    // With no mismatched row the legend falls to the extraction numbers, in the magenta of the
    // rows.
    EXPECT_EQ(warning()->text().toStdString(), "※必須項目 = 抽出番号の不正です");
    EXPECT_EQ(warning()->palette().color(QPalette::WindowText), QColor(255, 0, 255));
}

TEST_F(FormListTest, RowsAndCountFollowTheHits) {
    struct Case {
        int forms, rows;
        const char* count;
    };
    // The grid has the number of forms or 35 rows, whichever is more: 1 and 35 forms both give 35,
    // and 36 is the first count to add a row. 1234 also shows the thousands separator in the
    // count.
    for (const Case& c :
         {Case{1, 35, "1"}, {35, 35, "35"}, {36, 36, "36"}, {1234, 1234, "1,234"}}) {
        startOn(2);
        std::vector<Form> forms;
        for (int i = 1; i <= c.forms; ++i) forms.push_back({.numbering = numbered(i)});
        writeStore(2, forms);
        ASSERT_TRUE(open()) << c.forms;
        EXPECT_EQ(list().maxRows(), c.rows);
        EXPECT_EQ(list().lastDataRow(), c.forms);
        EXPECT_EQ(label("lblCnt").toStdString(), c.count);
        EXPECT_FALSE(warning()->isVisible());
    }
}

TEST_F(FormListTest, NoFormOrAFailedSearchNeverShowsTheScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> storeLines;  // none: no file
        std::string message;
    };
    const std::string liveLine = formLine(2, {.numbering = numbered(1)});
    // One form more than the search allows, all live and numbered differently, so that the count
    // alone causes the refusal.
    std::vector<std::string> overMaximum;
    for (int n = 1; n <= kSearchMaximum + 1; ++n)
        overMaximum.push_back(formLine(2, {.numbering = numbered(n)}));
    // The cut line is too short for a record and gives -3. The year case swaps the first four
    // characters of a good line for 2022 and gives -7. A missing file and a store of deleted forms
    // give the same message, since both leave nothing to list.
    const Case cases[] = {
        {"no file", {}, "B0030:調査票//"},
        {"all deleted",
         {formLine(2, {.numbering = numbered(1), .deleted = '1'})},
         "B0030:調査票//"},
        {"size", {liveLine.substr(0, 100)}, "B0010:調査票登録一覧/tzLH_CyosaDataSearch/RTN = -3"},
        {"year",
         {"2022" + liveLine.substr(4)},
         "B0010:調査票登録一覧/tzLH_CyosaDataSearch/RTN = -7"},
        // More forms than the list shows is no system failure.
        {"over the maximum", overMaximum,
         "B0140:世帯票の件数/一覧に表示できる10,000件を超えています/確認"},
    };
    for (const Case& c : cases) {
        startOn(2);
        if (std::string_view(c.name) == "kind") state().CurrentChosahyoKbn = "4";
        // An empty list of lines stands for the missing file, so nothing is written for it.
        if (!c.storeLines.empty())
            testsupport::writeFile(install_->folder("DATA") / "CyosaData_SE.txt",
                                   testsupport::crlf(c.storeLines));
        registerListScreens();
        // Through the directory as the menus open it: it returns without a
        // modal loop when the screen is not to be shown.
        EXPECT_TRUE(ui::openScreen("frmList", nullptr, QString()));
        // Comparing the whole journal also proves that exactly one message appeared.
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.name;
        // Emptied so that the next case's comparison starts without this one's message.
        msgbox::clearJournal();
    }
    ui::registerScreen("frmList", {});
}

TEST_F(FormListTest, HeaderTipsAndSortsAndBlankHeadersRefused) {
    startOn(2);
    writeStore(2, {{.numbering = numbered(1), .updateDate = "20230903"},
                   {.numbering = numbered(2), .updateDate = "20230901"},
                   {.numbering = numbered(3), .updateDate = "20230902"}});
    ASSERT_TRUE(open());
    // Row 0 is the header row; the data cell asked for below has no tip.
    const auto tip = list().tipFor(4, 0);
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->text.toStdString(), "更新日時にてソート");
    EXPECT_EQ(tip->multiLine, 2);
    EXPECT_FALSE(list().tipFor(1, 1).has_value());

    using Texts = std::vector<std::string>;
    clickHeading(4);
    // The update dates of forms 1, 2 and 3 are the 3rd, 1st and 2nd of September, so ascending
    // order is 2, 3, 1.
    EXPECT_EQ(column(1), (Texts{numbered(2), numbered(3), numbered(1)}));
    // The store places travel with their rows when sorted, so a row still points to its own form.
    EXPECT_EQ(column(5), (Texts{"1", "2", "0"}));
    // A blank header neither sorts nor shows a tip.
    list().setText(1, 0, QStringLiteral(" "));
    clickHeading(1);
    // A sort on column 1 would have given 1, 2, 3; the order left by the date sort shows that the
    // click did nothing.
    EXPECT_EQ(column(1), (Texts{numbered(2), numbered(3), numbered(1)}));
    EXPECT_FALSE(list().tipFor(1, 0).has_value());
}

TEST_F(FormListTest, PrintWritesTheRowsInTheirShownOrder) {
    startOn(2);
    // Form 2 has neither an extraction number nor an update date, to show what the list file holds
    // in place of empty values.
    writeStore(2, {{.numbering = numbered(1),
                    .status = '1',
                    .updateDate = "20191001",
                    .updateTime = "090503"},
                   {.numbering = numbered(2), .extraction = "", .updateDate = "        "},
                   {.numbering = numbered(3), .extraction = "123", .updateDate = "20230901"}});
    ASSERT_TRUE(open());
    // Sorted by update date-time: the empty one first, then 2019, then 2023.
    clickHeading(4);
    // In place before the press, because the print call happens during the click.
    PrintRecorder recorder;
    press("cmdPrint");
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].kind, PrintKind::HouseholdList);
    EXPECT_EQ(recorder.calls()[0].window, screen_.get());
    // Fixed widths in Shift_JIS bytes: prefecture number 2, its name 10 (three characters of 2
    // bytes and 4 spaces), insurer number 3, its name 30 (8 bytes and 22 spaces), 45 in all.
    const std::string names =
        "13" + sj(u8"東京都") + "    " + "101" + sj(u8"千代田区") + std::string(22, ' ');
    // Each record is form number 10, extraction number 6, status 1 and date-time 14, then the 45
    // bytes of names: 76 bytes and a line end. An empty extraction number is written as six zeros
    // and an empty date-time as fourteen.
    const std::string expected = numbered(2) + "000000" + "0" + std::string(14, '0') + names +
                                 "\r\n" + numbered(1) + "123456" + "1" + "20191001090503" + names +
                                 "\r\n" + numbered(3) + "000123" + "0" + "20230901120000" + names +
                                 "\r\n";
    EXPECT_EQ(recorder.calls()[0].listBytes, expected);
    // The file left on disk must match the bytes the recorder took at the print call.
    EXPECT_EQ(listFile("LstEntryAll_SE.txt"), expected);
    EXPECT_FALSE(screen_->PrintRunning);
    EXPECT_TRUE(screen_->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->isEnabled());
    EXPECT_TRUE(messages().empty());
}

TEST_F(FormListTest, ReadOnlyListFileIsRefusedAndNothingPrints) {
    startOn(3);
    writeStore(3, {{.numbering = numbered(1)}});
    ASSERT_TRUE(open());
    const auto path = install_->folder("OUT_DATA") / "LstEntryAll_KI.txt";
    // The earlier contents show later whether a refused print had already truncated the file. The
    // read-only mode set next stops an ordinary user from writing, but not root, so the test needs
    // a normal account.
    testsupport::writeFile(path, "earlier");
    ::chmod(path.c_str(), 0444);
    PrintRecorder recorder;
    // The picture starts the same print as the button cmdPrint.
    press("picPrint");
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(testsupport::readFile(path), "earlier");
    ASSERT_EQ(messages().size(), 1u);
    // A search from position 0 that must match at 0 is a prefix test; the rest of the message is
    // the path, which depends on the installation folder.
    EXPECT_EQ(lastMessage().rfind("B0080:調査票登録一覧リストOPEN/vn_FileOpen/FILE = ", 0), 0u)
        << lastMessage();
    EXPECT_TRUE(screen_->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isEnabled());
}

TEST_F(FormListTest, ClosingIsRefusedWhileTheListPrints) {
    startOn(3);
    writeStore(3, {{.numbering = numbered(1)}});
    ASSERT_TRUE(open());
    bool visibleDuringPrint = false, buttonsOff = false;
    // The handler runs inside the click, while the list is printing, and only records what it
    // sees; the checks follow once the click has returned.
    setPrintReportHandler([&](PrintKind, QWidget*) {
        buttonsOff = !screen_->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isEnabled() &&
                     !screen_->list().isEnabled();
        // A close asked for in the middle of the print must leave the window open.
        screen_->reject();
        visibleDuringPrint = screen_->isVisible();
        return true;
    });
    press("cmdPrint");
    // The handler holds references to this test's local variables, so it is taken out before they
    // go.
    setPrintReportHandler({});
    EXPECT_TRUE(buttonsOff);
    EXPECT_TRUE(visibleDuringPrint);
    // The same close by Esc works once printing is over, and it also empties the hits kept in the
    // program state.
    QTest::keyClick(screen_.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen_->isVisible());
    EXPECT_EQ(state().ListHits.count, 0);
}

TEST_F(FormListTest, PrefectureSideListsThePickedInsurersReceivedFile) {
    startOn(2, {{"VAL", "VAL_USER_KBN", "2"}});
    ProgramState& s = state();
    s.PickedHokensyaNo = "205";
    s.PickedHokensyaName = sj(u8"青梅市");
    // A name that matches no file: the list must find the received file by the picked insurer's
    // number and not by this field.
    s.CurrentDataFile = "whatever.txt";
    writeReceived(2, "205", {{.numbering = "1320500001", .insurer = "205"}});
    ASSERT_TRUE(open());
    EXPECT_EQ(label("lblItem").toStdString(), "令和05年度　東京都　青梅市");
    EXPECT_EQ(rowTexts(list(), 1)[0], "1320500001");
    PrintRecorder recorder;
    press("cmdPrint");
    ASSERT_EQ(recorder.calls().size(), 1u);
    // The insurer number begins after 10 + 6 + 1 + 14 bytes of form data, 2 of prefecture number
    // and 10 of prefecture name, at offset 43. Nine bytes cover its 3 digits and the three
    // characters of the name.
    EXPECT_EQ(recorder.calls()[0].listBytes.substr(43, 9), "205" + sj(u8"青梅市"));
}

TEST_F(FormListTest, WalkedByTabAndByAnnouncedNames) {
    startOn(2);
    writeStore(2, {{.numbering = numbered(1)}, {.numbering = numbered(2)}});
    ASSERT_TRUE(open());
    EXPECT_TRUE(ostrand::test::announcesEveryControl(*screen_, QStringLiteral("調査票登録一覧")));
    EXPECT_TRUE(
        ostrand::test::walksInOrder(*screen_, {"ssList", "cmdPrint", "picPrint", "cmdCancel"}));
}

// A netbook's screen holds less than the list: the list opens inside its
// available area and scrolls, its heading in sight. Tab walks it as
// designed, each stop coming into sight; a click on a heading sorts, a
// click on the print picture scrolled into sight prints, and Esc from the
// list closes it.
TEST_F(FormListTest, OnASmallScreenTheListScrollsAndStaysUsable) {
    using ostrand::test::whollyInSight;
    QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
    // Without the arranged test displays there is nothing to measure against, so the test is
    // skipped and not failed.
    if (netbook == nullptr) GTEST_SKIP() << "not on the test screens";
    startOn(2);
    writeStore(2, {{.numbering = numbered(1), .updateDate = "20230903"},
                   {.numbering = numbered(2), .updateDate = "20230901"},
                   {.numbering = numbered(3), .updateDate = "20230902"}});
    ASSERT_TRUE(open(netbook));
    ASSERT_TRUE(scrollsInsideWithHeading(*screen_, *netbook));

    const QStringList order{"ssList", "cmdPrint", "picPrint", "cmdCancel"};
    ASSERT_TRUE(ostrand::test::tabsThroughInSight(*screen_, order));
    EXPECT_TRUE(ostrand::test::walksInOrder(*screen_, order));

    using Texts = std::vector<std::string>;
    // The Tab walk leaves the window scrolled to its last stops, so it goes back to the start,
    // where the list's header can be clicked.
    ostrand::test::scrollWindow(*screen_, false);
    clickHeadingThroughWindow(list(), 4);
    EXPECT_EQ(column(1), (Texts{numbered(2), numbered(3), numbered(1)}));
    PrintRecorder recorder;
    auto* picture = screen_->findChild<QWidget*>(QStringLiteral("picPrint"));
    ostrand::test::scrollWindow(*screen_, true);
    // The click below goes through the window at the picture's position and would miss it if it
    // were out of sight.
    ASSERT_TRUE(whollyInSight(*picture));
    clickThroughWindow(*picture);
    EXPECT_EQ(recorder.calls().size(), 1u);

    clickThroughWindow(*list().view()->viewport(), QPoint(5, 5));
    // Esc is sent to the focused widget, so the focus must first be inside the list for this to
    // test closing from there.
    ASSERT_TRUE(list().isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(screen_->isVisible());
}

// A list scrolling in a window lower than its rows, as on a netbook's
// screen made lower still: the cursor moved down the rows by ↓ and back by
// ↑ stays in sight at every step, the view following it where the rows run
// past the window's visible part. A click on a row half in sight at the
// view's foot takes the row without scrolling it from under the pointer.
TEST_F(FormListTest, TheViewFollowsTheCursorButNotAClick) {
    QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
    if (netbook == nullptr) GTEST_SKIP() << "not on the test screens";
    ASSERT_NO_FATAL_FAILURE(openFortyFormsInALowWindow(*netbook));
    // Finds the window's own scrolling area: the table is a QAbstractScrollArea but not a
    // QScrollArea, so it cannot be taken for it.
    auto* view = screen_->findChild<QScrollArea*>();
    QScrollBar* down = view->verticalScrollBar();
    QTableView* rows = list().view();
    const auto rowRect = [&](int row) {
        return rows->visualRect(list().model()->index(row - 1, 0));
    };
    // Row 30 must start out of sight, otherwise the cursor could go down the list without the view
    // having to follow.
    ASSERT_FALSE(ostrand::test::whollyInSight(*rows->viewport(), rowRect(30)));

    clickThroughWindow(*rows->viewport(), rowRect(1).center());
    ASSERT_EQ(list().activeRow(), 1);
    EXPECT_EQ(down->value(), 0);
    // 39 presses take the cursor from row 1 to row 40, and the same number brings it back.
    EXPECT_TRUE(cursorKeptInSight(list(), Qt::Key_Down, 39));
    EXPECT_EQ(list().activeRow(), 40);
    EXPECT_TRUE(cursorKeptInSight(list(), Qt::Key_Up, 39));
    EXPECT_EQ(list().activeRow(), 1);

    down->setValue(0);
    // The bottom edge of the window's visible part, turned into the table viewport's coordinates
    // by way of the screen. The table itself reaches further down, so its own height would not
    // give this line.
    const int foot =
        rows->viewport()
            ->mapFromGlobal(view->viewport()->mapToGlobal(view->viewport()->rect().bottomLeft()))
            .y();
    const QModelIndex halfSeen = rows->indexAt(QPoint(5, foot));
    ASSERT_TRUE(halfSeen.isValid());
    // One pixel above the foot, to fall within the visible part of the half-seen row.
    clickThroughWindow(*rows->viewport(), QPoint(rowRect(1).center().x(), foot - 1));
    EXPECT_EQ(list().activeRow(), halfSeen.row() + 1);
    // The scroll bar still at 0 shows that taking the row did not move the view.
    EXPECT_EQ(down->value(), 0);
}

// The same list: ↑ or PgUp on its first row and ↓ or PgDn on its last,
// which move no cursor, leave the window's view where it is.
TEST_F(FormListTest, KeysAtTheListsEndsLeaveTheView) {
    QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
    if (netbook == nullptr) GTEST_SKIP() << "not on the test screens";
    ASSERT_NO_FATAL_FAILURE(openFortyFormsInALowWindow(*netbook));
    EXPECT_TRUE(ostrand::test::keysAtTheEndsLeaveTheView(*list().view(), 0));
}

// A list open on a desk monitor, as designed, scrolls when its window goes
// to a netbook's screen, and is as designed again back on the desk's: the
// controls at their places, the focus where it was and Tab walking on.
TEST_F(FormListTest, TheOpenListFollowsItsWindowToASmallScreenAndBack) {
    QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
    QScreen* desk = ostrand::test::testScreen(ostrand::test::kDeskScreen);
    if (netbook == nullptr || desk == nullptr) GTEST_SKIP() << "not on the test screens";
    startOn(2);
    writeStore(2, {{.numbering = numbered(1)}, {.numbering = numbered(2)}});
    ASSERT_TRUE(open(desk));
    // Focus is reported only in the active window, so the checks on the focused widget wait for
    // activation.
    screen_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
    const QSize designed(ui::px(7605), ui::px(9525));
    auto* print = screen_->findChild<QWidget*>(QStringLiteral("cmdPrint"));
    const QPoint printAt(ui::px(60), ui::px(8985));
    const auto asDesigned = [&] {
        EXPECT_EQ(screen_->size(), designed);
        // As designed there is no scrolling area and the button is a direct child of the screen;
        // both are checked again after the return, to prove that the controls were put back.
        EXPECT_EQ(screen_->findChild<QScrollArea*>(), nullptr);
        EXPECT_EQ(print->parentWidget(), screen_.get());
        EXPECT_EQ(print->pos(), printAt);
    };
    asDesigned();
    ASSERT_TRUE(ostrand::test::tabTo(QStringLiteral("cmdPrint")));
    // Polls, because the window's new place and size may arrive only after further events.
    const auto inside = [&](const QScreen& display) {
        return QTest::qWaitFor(
            [&] { return display.availableGeometry().contains(screen_->frameGeometry()); });
    };
    {
        SCOPED_TRACE("to the netbook");
        screen_->windowHandle()->setScreen(netbook);
        // Checked without waiting: the change to a scrolling layout must be done by the time
        // setScreen() returns.
        EXPECT_NE(screen_->findChild<QScrollArea*>(), nullptr);
        EXPECT_TRUE(inside(*netbook)) << testing::PrintToString(screen_->frameGeometry());
        // The same widget must keep the focus, so the controls are moved into the scrolling area
        // and not built anew.
        EXPECT_EQ(QApplication::focusWidget(), print);
        EXPECT_TRUE(ostrand::test::whollyInSight(*print));
    }
    {
        SCOPED_TRACE("back to the desk");
        screen_->windowHandle()->setScreen(desk);
        EXPECT_TRUE(inside(*desk)) << testing::PrintToString(screen_->frameGeometry());
        asDesigned();
        EXPECT_EQ(QApplication::focusWidget(), print);
        // The walk starts from the focused cmdPrint, so the expected order begins there and comes
        // round to the list last.
        EXPECT_TRUE(
            ostrand::test::walksInOrder(*screen_, {"cmdPrint", "picPrint", "cmdCancel", "ssList"}));
    }
}

}  // namespace
}  // namespace ostrand::lists::test
