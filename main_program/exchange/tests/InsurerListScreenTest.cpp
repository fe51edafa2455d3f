// The prefecture's insurer list on a prefecture installation whose
// management table the real data store library builds from the insurer
// information and the submission files in IN_DATA; the screens it opens
// are stand-ins registered by name.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "InsurerListFixture.h"
#include "ScreenFit.h"
#include "ScreenWalk.h"
#include "exchange/frmHokensyaList.h"
#include "grid/GridControl.h"
#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::exchange::test {
namespace {

using Texts = std::vector<std::string>;
// The numbers hold red in the lowest byte and blue in the third: 255 is 0x0000FF, 16711680 is
// 0xFF0000 and 12648384 is 0xC0FFC0, a light green.
constexpr int32_t kRed = 255, kBlue = 16711680, kWhite = 16777215, kGreen = 12648384;

// Columns and rows count from 1 in these helpers, as in the grid. They dereference `screen`, so a
// test calls startPrefecture() and send() first, then open(), and only then reads or clicks.
class InsurerListScreenTest : public InsurerListTest {
  protected:
    void TearDown() override {
        for (const char* name :
             {"frmSelect", "frmMakeHokensyaList", "frmAppendKmIdSe", "frmOutCsvCiSe"})
            ui::registerScreen(name, {});
        if (screen) screen->hide();
    }
    // Builds the new screen before the assignment destroys an earlier one, so a test may call this
    // again after it has changed the installation.
    frmHokensyaList& open() {
        screen = std::make_unique<frmHokensyaList>();
        screen->show();
        return *screen;
    }
    grid::GridControl& list() { return screen->list(); }
    // Converts the grid's text back to code page 932, the encoding of the strings from sj(). Text
    // that does not convert reads as "?" and so fails a comparison.
    std::string cell(int col, int row) {
        return platform::utf8ToCp932(list().text(col, row).toStdString()).value_or("?");
    }
    Texts row(int r) {
        Texts texts;
        for (int col = 1; col <= 14; ++col) texts.push_back(cell(col, r));
        return texts;
    }
    // Filler rows have no insurer number in column 2, so the first empty one ends the list and the
    // result holds insurers alone.
    Texts column(int col) {
        Texts texts;
        for (int r = 1; !list().text(2, r).isEmpty(); ++r) texts.push_back(cell(col, r));
        return texts;
    }
    // Header sections count from 0, hence `col - 1`. The click lands in the middle of the section,
    // away from its edges, where a press could start a resize.
    void clickHeading(int col) {
        QHeaderView* headings = list().view()->horizontalHeader();
        const int x =
            headings->sectionViewportPosition(col - 1) + headings->sectionSize(col - 1) / 2;
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, QPoint(x, 4));
    }
    // Scrolls first, because the rectangle of a cell out of view lies outside the viewport and a
    // click there would miss it.
    void clickCell(int col, int row) {
        QTableView* view = list().view();
        view->scrollTo(list().model()->index(row - 1, col - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(list().model()->index(row - 1, col - 1)).center());
    }
    // QWidget::isVisible() is also false while the window itself is hidden, so the answer means
    // something only on an open screen.
    bool visible(const char* label) {
        return screen->findChild<QLabel*>(QString::fromLatin1(label))->isVisible();
    }

    std::unique_ptr<frmHokensyaList> screen;
};

// The lines are given out of order on purpose. Column 14 keeps the position in the management
// table, counted from 0: 299 is 0, 300 is 1, 102 is 2, A01 is 3, 400 is 4, and 888, known from its
// file alone, follows as 5.
TEST_F(InsurerListScreenTest, CountsMarksCategoriesAndTotals) {
    startPrefecture({"13299," + sj(u8"青梅市") + ",2,2,2,3",
                     "13300," + sj(u8"医師国保") + ",2,1,2,1",
                     "13102," + sj(u8"中央区") + ",2,2,2,2", "13A01," + sj(u8"試験") + ",2,2,2,5",
                     "13400," + sj(u8"建設国保") + ",2,1,2,2"});
    send("299", 1, {{'1', ' '}});
    // Three forms, one of them with a finding, become "3" and "1" in columns 8 and 9. The group
    // they share matches the insurer information and shows in column 10.
    send("299", 2, {{'0', '3'}, {'1', '3'}, {'0', '3'}});
    send("299", 3, {{'0', '2'}, {'0', '2'}});  // group 2, the information says 3
    send("300", 1, {{'0', ' '}}, 1);           // misnumbered
    send("888", 2, {{'0', '1'}});              // not in the insurer information
    open();
    ASSERT_TRUE(screen->firstDisplayOk());
    EXPECT_EQ(screen->findChild<QLabel*>("lblItem")->text(), QStringLiteral("令和05年度　東京都"));
    EXPECT_EQ(list().maxRows(), 38);

    // Sorted by insurer number: 102, 299, 300, 400, 888, A01.
    using T = Texts;
    // An insurer that sent nothing has empty cells in columns 6 to 13, not zeros.
    EXPECT_EQ(row(1), (T{"", "102", sj(u8"中央区"), sj(u8"市町村"), sj(u8"2 B群"), "", "", "", "",
                         "", "", "", "", "2"}));
    EXPECT_EQ(row(2), (T{"!", "299", sj(u8"青梅市"), sj(u8"市町村"), sj(u8"3 C群"), "1", "1", "3",
                         "1", sj(u8"3 C群"), "2", "0", sj(u8"2 B群"), "0"}));
    EXPECT_EQ(row(3), (T{"!", "300", sj(u8"医師国保"), sj(u8"国保組合"), sj(u8"1 A群"), "1", "0",
                         "", "", "", "", "", "", "1"}));
    // 400 carries the same middle fields 2,1,2 as 300 but gets another category, so those fields
    // alone do not decide it.
    EXPECT_EQ(row(4), (T{"", "400", sj(u8"建設国保"), sj(u8"市町村"), sj(u8"2 B群"), "", "", "", "",
                         "", "", "", "", "4"}));
    // With no insurer information, name and category show placeholders and the group stays empty.
    // The kind 1 columns read "0" although only a kind 2 file came, while the kind 3 columns stay
    // empty.
    EXPECT_EQ(row(5), (T{"!", "888", sj(u8"＊＊＊＊"), sj(u8"* ＊＊＊"), "", "0", "0", "1", "0",
                         sj(u8"1 A群"), "", "", "", "5"}));
    // A key with letters has no category; group 5 has no name.
    EXPECT_EQ(row(6), (T{"", "A01", sj(u8"試験"), "", "5", "", "", "", "", "", "", "", "", "3"}));
    EXPECT_EQ(cell(14, 7), "7");  // filler rows hold their row number
    EXPECT_EQ(cell(14, 38), "38");

    // Column 1 tells the state by its back colour: red for an insurer without files, blue for one
    // with a mismatch.
    EXPECT_EQ(list().backColor(1, 1), kRed);
    EXPECT_EQ(list().backColor(1, 2), kBlue);
    EXPECT_EQ(list().foreColor(7, 2), kRed);  // an error count above 0
    EXPECT_EQ(list().foreColor(8, 2), 0);
    // The member group mismatch marks the name columns, the group and the
    // member columns; the misnumbered insurer form its own two.
    // The "!" stands white on its blue back.
    for (int col : {1, 2, 3, 4, 5, 11, 12, 13}) {
        EXPECT_EQ(list().foreColor(col, 2), col == 1 ? kWhite : kBlue) << col;
        EXPECT_TRUE(list().format(col, 2).bold) << col;
    }
    for (int col : {6, 7, 8, 9, 10}) EXPECT_FALSE(list().format(col, 2).bold) << col;
    for (int col : {6, 7}) EXPECT_EQ(list().foreColor(col, 3), kBlue) << col;
    EXPECT_NE(list().foreColor(5, 3), kBlue);
    EXPECT_EQ(list().kind(6, 1), grid::CellKind::Number);
    EXPECT_TRUE(visible("lblMiteisyutu"));
    EXPECT_TRUE(visible("lblWarning"));

    grid::GridControl& totals = screen->totals();
    // 299, 300 and 888 sent files; 102, 400 and A01 did not. The unknown 888 counts among the six.
    EXPECT_EQ(totals.text(1, 1), QStringLiteral("全保険者 ： 6 （ 提出済 ： 3 / 未提出 ： 3 ）"));
    const Texts sums = {"2", "1", "4", "1", "2", "0"};
    // The group columns 10 and 13 have no sum and are left out. Column 6 adds 1 + 1 + 0 = 2 and
    // column 8 adds 3 + 1 = 4 over 299, 300 and 888.
    const int cols[] = {6, 7, 8, 9, 11, 12};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(totals.text(cols[i], 1).toStdString(), sums[i]);
    EXPECT_EQ(totals.foreColor(7, 1), kRed);
    EXPECT_EQ(totals.foreColor(12, 1), 0);
}

TEST_F(InsurerListScreenTest, NoLegendsWhenAllSubmittedAndClean) {
    startPrefecture(insurers(2));
    // A kind 1 form with a blank group raises no group mismatch, so this insurer counts as
    // submitted without a mark.
    send("101", 1, {{'0', ' '}});
    send("102", 1, {{'0', ' '}});
    open();
    EXPECT_FALSE(visible("lblMiteisyutu"));
    EXPECT_FALSE(visible("lblWarning"));
    EXPECT_EQ(screen->totals().text(1, 1),
              QStringLiteral("全保険者 ： 2 （ 提出済 ： 2 / 未提出 ： 0 ）"));
}

TEST_F(InsurerListScreenTest, ThirtyEightRowsAtLeast) {
    struct Case {
        int insurers;
        int rows;
        std::string lastSeq;
    };
    // The two "38" differ in meaning. With 37 insurers, row 38 is a filler holding its own row
    // number; with 39, row 39 is an insurer holding its position counted from 0. With 38 the list
    // is exactly full and ends at position 37.
    const Case cases[] = {{37, 38, "38"}, {38, 38, "37"}, {39, 39, "38"}};
    for (const Case& c : cases) {
        startPrefecture(insurers(c.insurers));
        open();
        EXPECT_EQ(list().maxRows(), c.rows) << c.insurers;
        EXPECT_EQ(cell(14, c.rows), c.lastSeq) << c.insurers;
        EXPECT_EQ(list().kind(8, c.rows), grid::CellKind::Number) << c.insurers;
        const grid::CellFormat& f = list().format(8, c.rows);
        // Limits are kept in scaled units, so the largest count of 99999999 is multiplied by
        // kNumberScale before the comparison.
        EXPECT_EQ(f.maxUnits, 99999999LL * grid::kNumberScale);
        EXPECT_EQ(f.minUnits, 0);
        EXPECT_TRUE(f.separator);
        // Destroys the screen before the next round's startPrefecture() replaces the data it was
        // built from.
        screen.reset();
    }
}

TEST_F(InsurerListScreenTest, HeadingClicksSortAndSwitch) {
    // The names sort as あ (102), い (101), う (103), so an order by name cannot be mistaken for one
    // by number.
    startPrefecture({"13101," + sj(u8"い") + ",2,2,2,3", "13102," + sj(u8"あ") + ",2,2,2,3",
                     "13103," + sj(u8"う") + ",2,2,2,3"});
    send("103", 1, {{'0', ' '}});
    send("101", 2, {{'0', '1'}});  // group mismatch: "!"
    open();
    EXPECT_EQ(column(2), (Texts{"101", "102", "103"}));
    clickHeading(3);
    EXPECT_EQ(column(2), (Texts{"102", "101", "103"}));
    // A second click on the same heading turns the order round.
    clickHeading(3);
    EXPECT_EQ(column(2), (Texts{"103", "101", "102"}));
    clickHeading(1);  // not submitted, submitted, flagged
    EXPECT_EQ(column(2), (Texts{"102", "103", "101"}));
    // Unlike the name and number headings, this one does not reverse: a second click leaves the
    // order as it is.
    clickHeading(1);
    EXPECT_EQ(column(2), (Texts{"102", "103", "101"}));
    clickHeading(6);  // no sort
    EXPECT_EQ(column(2), (Texts{"102", "103", "101"}));
    // After a sort by another column, the first click here gives ascending order again, so it
    // takes two to reach the descending one.
    clickHeading(2);
    clickHeading(2);
    EXPECT_EQ(column(2), (Texts{"103", "102", "101"}));
    // Colours and marks moved with their rows; filler rows stayed.
    EXPECT_EQ(list().backColor(1, 3), kBlue);
    // The rows are now 103, 102, 101, so the red of the unsubmitted 102 is in row 2 and the blue
    // of the flagged 101 in row 3.
    EXPECT_EQ(list().backColor(1, 2), kRed);
    EXPECT_EQ(cell(14, 4), "4");
}

TEST_F(InsurerListScreenTest, TipsOnTheFirstFiveHeadings) {
    startPrefecture(insurers(1));
    open();
    const QString expected[] = {
        QStringLiteral("提出済/未提出にてソート"), QStringLiteral("保険者番号にてソート"),
        QStringLiteral("保険者名にてソート"), QStringLiteral("保険者種別にてソート"),
        QStringLiteral("群別にてソート")};
    for (int col = 1; col <= 5; ++col) {
        // Row 0 is the heading row. A tip exists there for columns 1 to 5 only, and a data row of
        // the same column has none.
        const auto tip = list().tipFor(col, 0);
        ASSERT_TRUE(tip.has_value()) << col;
        EXPECT_EQ(tip->text, expected[col - 1]);
        EXPECT_EQ(tip->multiLine, 2);
    }
    EXPECT_FALSE(list().tipFor(6, 0).has_value());
    EXPECT_FALSE(list().tipFor(2, 1).has_value());
}

TEST_F(InsurerListScreenTest, InquiryOpensTheSearchForTheClickedInsurer) {
    startPrefecture(insurers(3));
    send("102", 1, {{'0', ' '}});
    send("103", 3, {{'0', '3'}});
    // A copy of the program state at the moment the search opens. It has to be taken then, since
    // the list changes part of that state once the search returns.
    struct Seen {
        int32_t index;
        std::string number, name, caption;
        int32_t mode, color;
        bool shut;
    };
    std::vector<Seen> seen;
    ui::registerScreen("frmSelect", [&](QWidget*) {
        ProgramState& s = state();
        seen.push_back({s.PickedHokensyaIndex, s.PickedHokensyaNo, s.PickedHokensyaName,
                        s.SagyoKbnCaption, s.CurrentSagyoKbn, s.SagyoKbnColor,
                        !screen->findChild<QPushButton*>("cmdCancel")->isEnabled() &&
                            !screen->findChild<QWidget*>("fraList")->isEnabled()});
        // Leaves a caption behind as an opened screen might, so that the check after the click
        // shows the list emptying it.
        s.ChosahyoCaption = sj(u8"組合員票");
    });
    open();
    clickCell(3, 3);
    ASSERT_EQ(seen.size(), 1u);
    // The index is the position in the management table, counted from 0, so 103 in row 3 has index
    // 2.
    EXPECT_EQ(seen[0].index, 2);
    EXPECT_EQ(seen[0].number, "103");
    EXPECT_EQ(seen[0].name, sj(u8"保険者103"));
    EXPECT_EQ(seen[0].caption, sj(u8"照　会"));
    EXPECT_EQ(seen[0].mode, 4);
    // The literal does not fit a signed 32-bit number; the cast gives the negative value the state
    // holds.
    EXPECT_EQ(seen[0].color, static_cast<int32_t>(0x8000000F));
    EXPECT_TRUE(seen[0].shut);
    EXPECT_TRUE(state().ChosahyoCaption.empty());
    EXPECT_TRUE(screen->findChild<QPushButton*>("cmdCancel")->isEnabled());
    EXPECT_EQ(list().backColor(2, 3), kGreen);
    EXPECT_EQ(list().backColor(14, 3), kGreen);
    // The highlight covers columns 2 to 14 and leaves out column 1, whose back colour tells the
    // submission state.
    EXPECT_EQ(list().backColor(1, 3), kWhite);

    // The highlight stays through a sort (now 103, 102, 101) and moves
    // with its row.
    clickHeading(2);
    EXPECT_EQ(list().backColor(2, 1), kGreen);
    EXPECT_EQ(list().backColor(2, 3), kWhite);
    clickCell(2, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].number, "102");
    EXPECT_EQ(list().backColor(2, 1), kWhite);

    // Filler rows and rows whose position lies outside the table do nothing.
    clickCell(2, 10);
    EXPECT_EQ(state().PickedHokensyaIndex, 1);
    // With a count of 2 only positions 0 and 1 are inside the table, while the grid still shows
    // the row of 103 with position 2. The click must neither open the search nor move the pick or
    // the highlight.
    state().KnrTable.count = 2;
    clickCell(2, 1);  // 103, position 2
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(state().PickedHokensyaIndex, 1);
    EXPECT_EQ(list().backColor(2, 2), kGreen);

    // An insurer without forms: the highlight goes, nothing opens.
    clickCell(2, 3);
    EXPECT_EQ(seen.size(), 2u);
    // 101 has position 0, which is inside the shortened table, so the pick does move to it
    // although no search opens.
    EXPECT_EQ(state().PickedHokensyaIndex, 0);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(list().backColor(2, r), kWhite) << r;
}

TEST_F(InsurerListScreenTest, ButtonsOpenTheirScreensOrSayTheyAreMissing) {
    startPrefecture(insurers(1));
    open();
    std::vector<std::string> opened;
    int32_t mode = 0;
    for (const char* name : {"frmMakeHokensyaList", "frmOutCsvCiSe"})
        ui::registerScreen(name, [&, name](QWidget*) {
            opened.push_back(name);
            mode = state().CurrentSagyoKbn;
            EXPECT_FALSE(screen->findChild<QPushButton*>("cmdCsv")->isEnabled());
        });
    // Starts from a mode other than 4 to tell the two buttons apart: cmdOutCsv passes the mode on
    // unchanged, cmdCsv sets it to 4.
    state().CurrentSagyoKbn = 1;
    press(screen.get(), "cmdOutCsv");
    EXPECT_EQ(mode, 1);
    press(screen.get(), "cmdCsv");
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(state().SagyoKbnCaption, sj(u8"照　会"));
    EXPECT_EQ(opened, (std::vector<std::string>{"frmMakeHokensyaList", "frmOutCsvCiSe"}));
    press(screen.get(), "cmdAppend");
    EXPECT_EQ(lastMessage(), "B0900:「添付書作成」/は、まだ利用できません。/");
    EXPECT_TRUE(screen->findChild<QPushButton*>("cmdAppend")->isEnabled());

    press(screen.get(), "cmdCancel");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(state().KnrTable.count, 0);
    // One element stays in `rows` after closing although the count is 0, so whether the table is
    // empty has to be read from `count`.
    EXPECT_EQ(state().KnrTable.rows.size(), 1u);
}

TEST_F(InsurerListScreenTest, FailedLoadShowsWhyAndCloses) {
    // No insurer of the prefecture and no file received.
    startPrefecture({"14101," + sj(u8"横浜市") + ",2,2,2,3"});
    open();
    // The screen may close only after show() has returned, so the check runs the event loop until
    // it is hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isVisible(); }));
    EXPECT_EQ(lastMessage(), "B0030:" + *platform::cp932ToUtf8(sj(u8"調査票ﾌｧｲﾙ")) + "/" +
                                 install().folder("DATA").string() + "/*/");

    // The insurer information cannot be read.
    std::filesystem::remove(install().table("HokensyaInfo.txt"));
    // Drops the first failure's message, so that the check below cannot be met by it.
    msgbox::clearJournal();
    open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isVisible(); }));
    // rfind() from position 0 tests the beginning only; the digits of the error number after the
    // minus sign are left open.
    EXPECT_EQ(lastMessage().rfind("B0010:管理情報/tzLH_KnrTblGet/RTN = -", 0), 0u) << lastMessage();
    EXPECT_EQ(state().KnrTable.count, 0);
}

TEST_F(InsurerListScreenTest, WalkedByTabAndByAnnouncedNames) {
    startPrefecture(insurers(2));
    open();
    EXPECT_TRUE(ostrand::test::announcesEveryControl(*screen, QStringLiteral("保険者一覧")));
    EXPECT_TRUE(ostrand::test::walksInOrder(
        *screen, {"ssList", "ssKei", "cmdOutCsv", "cmdAppend", "cmdCsv", "cmdCancel"}));
}

TEST_F(InsurerListScreenTest, ShowsItsControlsWholeAndApartWithBothLegends) {
    startPrefecture(insurers(2));
    // The misnumbered file of 101 and the missing one of 102 bring up both legends, which gives
    // the most crowded layout.
    send("101", 1, {{'0', ' '}}, 1);
    open();
    ASSERT_TRUE(visible("lblMiteisyutu"));
    ASSERT_TRUE(visible("lblWarning"));
    EXPECT_TRUE(showsWholeAndApart(*screen));
}

}  // namespace
}  // namespace ostrand::exchange::test
