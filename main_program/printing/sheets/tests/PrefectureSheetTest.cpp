// The prefecture's attachment-sheet screen on the prefecture copy of the
// demo installation, whose IN_DATA holds the submission files of 新宿区
// (insurer and household forms, group B) and of the association 301
// (insurer and member forms, group C).
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "ScreenWalk.h"
#include "SheetFixture.h"
#include "frmAppendKmIdSe.h"
#include "grid/GridControl.h"
#include "ostrand/ProgramState.h"
#include "platform/FaultInjection.h"
#include "testsupport/Files.h"
#include "ui/PrintSeam.h"

namespace ostrand::sheets::test {
namespace {

using testsupport::sj;

// Opens the prefecture's screen over received files and compares whole grids as one string, so
// that a value in a wrong cell fails as clearly as a wrong value.
class PrefectureSheetTest : public SheetTest {
  protected:
    ~PrefectureSheetTest() override { screen_.reset(); }
    // No form kind is set, since this screen shows both forms at once. A second call builds the
    // new screen before the old one is destroyed, and references to the old one are dead after it.
    frmAppendKmIdSe& open() {
        screen_ = std::make_unique<frmAppendKmIdSe>();
        screen_->show();
        if (screen_->setUpOk()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        }
        return *screen_;
    }
    std::filesystem::path listPath() const { return folder("OUT_DATA") / "LST_TENPU_KEN_HF.txt"; }
    // The texts of a grid's cells, row by row, cells joined by "|".
    static std::string cells(const grid::GridControl& g, int col, int col2) {
        // Rows start at 1, so the heading row is left out. Empty cells keep their separators: a
        // blank row of three cells reads "||".
        std::string out;
        for (int r = 1; r <= g.maxRows(); ++r) {
            if (r > 1) out += "/";
            for (int c = col; c <= col2; ++c)
                out += (c > col ? "|" : "") + g.text(c, r).toStdString();
        }
        return out;
    }
    // Entries that pass: the household group B has 6 surveyed (rate 100),
    // the member group C 5 (rate 150).
    void enterPassing(frmAppendKmIdSe& screen) {
        // Column 1 to 3 of the insurer grid; the values come back as the first three fields of the
        // list line.
        const char* insurers[] = {"62", "53", "9"};
        for (int c = 1; c <= 3; ++c)
            screen.ssList(1).setText(c, 1, QString::fromLatin1(insurers[c - 1]));
        // Row 2 is group B, whose entry must lie between (6-1)x100 = 500 and (6+1)x100 = 700. In
        // the member grid row 3 is group C, between (5-1)x150 = 600 and (5+1)x150 = 900.
        screen.ssList(3).setText(2, 2, QStringLiteral("600"));
        screen.ssList(4).setText(2, 3, QStringLiteral("750"));
    }

    std::unique_ptr<frmAppendKmIdSe> screen_;
};

TEST_F(PrefectureSheetTest, ShowsTheReceivedCountsAndTheirTotals) {
    startPrefecture();
    frmAppendKmIdSe& screen = open();
    ASSERT_TRUE(screen.setUpOk()) << lastMessage();
    EXPECT_EQ(child<QLabel>(screen, "lblItem")->text(),
              QStringLiteral("令和08年度　東京都　新宿区"));
    EXPECT_EQ(child<QLabel>(screen, "Label1")->text(), QStringLiteral("ケルナ添付書"));
    EXPECT_EQ(child<QLabel>(screen, "Text1")->text(), QStringLiteral("群別"));
    EXPECT_EQ(screen.ssList(0).text(1, 1), QStringLiteral("13 東京都"));
    EXPECT_EQ(screen.ssList(1).text(0, 1), QStringLiteral("令和08年9月30日現在保険者数"));
    EXPECT_EQ(screen.ssList(3).text(2, 0), QStringLiteral("令和08年9月30日\n現在世帯数"));
    EXPECT_EQ(screen.ssList(4).text(3, 0), QStringLiteral("被調査組合員数"));
    EXPECT_EQ(cells(screen.ssList(1), 1, 3), "||");
    EXPECT_EQ(cells(screen.ssList(2), 1, 3), "4|2|2");
    // Rows 1 to 5 are the groups A to E and row 6 is the total. Group B has one insurer, no entry
    // yet and 6 surveyed; the total of empty entries reads 0 while the entries themselves stay
    // blank.
    EXPECT_EQ(cells(screen.ssList(3), 1, 3), "0||0/1||6/0||0/0||0/0||0/1|0|6");
    EXPECT_EQ(cells(screen.ssList(4), 1, 3), "0||0/0||0/1||5/0||0/0||0/1|0|5");
    // Only the entries edit; the entry column's total follows them.
    EXPECT_EQ(editableCells(screen.ssList(1)), "111");
    EXPECT_EQ(editableCells(screen.ssList(2)), "000");
    // Six rows of three cells: the entry column is open in the five group rows and closed in the
    // total row.
    EXPECT_EQ(editableCells(screen.ssList(3)), "010010010010010000");
    typeInto(screen.ssList(3), 2, 2, QStringLiteral("1,234"));
    typeInto(screen.ssList(3), 2, 4, QStringLiteral("66"));
    // 1,234 for group B and 66 for group D add up to 1,300, so grouped digits are read as numbers
    // in the sum.
    EXPECT_EQ(screen.ssList(3).text(2, 6), QStringLiteral("1,300"));
}

TEST_F(PrefectureSheetTest, PrintsTheLineAndRestoresItsEntriesNextTime) {
    startPrefecture();
    {
        // The block ends only the reference. The fixture keeps this screen until the next open()
        // replaces it.
        frmAppendKmIdSe& screen = open();
        enterPassing(screen);
        typeInto(screen.ssList(3), 2, 2, QStringLiteral("1,234"));
        // Replaces the typed 1,234, which lies outside group B's range of 500 to 700 and would be
        // refused by the print check.
        screen.ssList(3).setText(2, 2, QStringLiteral("650"));
        PrintRecorder printed;
        press(screen, "cmdPrint");
        ASSERT_EQ(printed.calls().size(), 1u) << lastMessage();
        EXPECT_EQ(printed.calls()[0].kind, PrintKind::PrefectureSheet);
        EXPECT_EQ(printed.calls()[0].window, &screen);
        // Every count takes eight digits: three entered and three received insurer counts, then
        // three fields for each of five household groups and five member groups. That makes 36
        // counts, or 288 bytes, before the prefecture.
        std::string line =
            "000000620000005300000009"
            "000000040000000200000002";
        for (int group = 1; group <= 5; ++group)
            line += group == 2 ? "000000010000065000000006" : "000000000000000000000000";
        for (int group = 1; group <= 5; ++group)
            line += group == 3 ? "000000010000075000000005" : "000000000000000000000000";
        line += "13 " + sj(u8"東京都") + " \r\n";
        EXPECT_EQ(printed.calls()[0].listBytes, line);
        EXPECT_EQ(testsupport::readFile(listPath()), line);
        // The first screen is closed before the second opens, so the entries can come back only
        // through the list file.
        press(screen, "cmdCancel");
    }
    // Entries come back (an empty one as 0); received counts are counted anew.
    std::filesystem::remove(folder("IN_DATA") / "TZ_R08_13104_SE.txt");
    // Without the household file group B has no insurer and nothing surveyed, yet its 650 returns
    // from the list file. The received insurer counts do not depend on the removed file and stay
    // the same.
    frmAppendKmIdSe& screen = open();
    EXPECT_EQ(cells(screen.ssList(1), 1, 3), "62|53|9");
    EXPECT_EQ(cells(screen.ssList(2), 1, 3), "4|2|2");
    EXPECT_EQ(cells(screen.ssList(3), 1, 3), "0|0|0/0|650|0/0|0|0/0|0|0/0|0|0/0|650|0");
    EXPECT_EQ(cells(screen.ssList(4), 1, 3), "0|0|0/0|0|0/1|750|5/0|0|0/0|0|0/1|750|5");
}

TEST_F(PrefectureSheetTest, AShortListFileRestoresWhatItHolds) {
    startPrefecture();
    // Insurer counts, received counts that are never taken, group A's
    // first two household fields and half of the third.
    testsupport::writeFile(listPath(),
                           "000000070000000500000002999999999999999999999999"
                           "00000009000015000000\r\n");
    // The 20 digits of the second part split into 00000009, 00001500 and a broken 0000. The middle
    // field is group A's entry, so 1,500 returns, while the first is a received count and is
    // ignored.
    frmAppendKmIdSe& screen = open();
    EXPECT_EQ(cells(screen.ssList(1), 1, 3), "7|5|2");
    EXPECT_EQ(cells(screen.ssList(2), 1, 3), "4|2|2");
    // Groups beyond the end of the file stay blank, unlike those of a complete file, which return
    // as 0. The total is worked out from what was restored.
    EXPECT_EQ(cells(screen.ssList(3), 2, 2), "1,500/////1,500");
    EXPECT_EQ(cells(screen.ssList(4), 2, 2), "/////0");
}

// The limits themselves are refused: with 6 surveyed at rate 100 the accepted entries are 501 to
// 699, with 5 at rate 150 they are 601 to 899. With nothing surveyed, 0 or a blank passes and 1
// does not.
TEST_F(PrefectureSheetTest, EveryGroupMustLieWithinItsRate) {
    startPrefecture();
    frmAppendKmIdSe& screen = open();
    enterPassing(screen);
    const struct {
        int grid, row;
        const char* entry;
        bool passes;
    } cases[] = {
        {3, 2, "500", false},
        {3, 2, "501", true},
        {3, 2, "699", true},
        {3, 2, "700", false},
        {4, 3, "600", false},
        {4, 3, "601", true},
        {4, 3, "899", true},
        {4, 3, "900", false},
        // Groups with nothing surveyed take no count.
        {3, 1, "1", false},
        {3, 1, "0", true},
        {4, 5, "1", false},
        {4, 5, "", true},
    };
    for (const auto& c : cases) {
        grid::GridControl& g = screen.ssList(c.grid);
        // Each case changes one cell and puts the old text back, so the other groups keep passing
        // and the result depends on that cell alone.
        const QString before = g.text(2, c.row);
        g.setText(2, c.row, QString::fromLatin1(c.entry));
        // The journal is emptied so that the count after the check covers this case's message and
        // no earlier one.
        msgbox::clearJournal();
        EXPECT_EQ(screen.ChkInput(), c.passes) << c.grid << " " << c.row << " " << c.entry;
        EXPECT_EQ(boxCount(), c.passes ? 0 : 1);
        g.setText(2, c.row, before);
    }
    // 5 lies far below group B's range, so the print must stop at the check, before a list file is
    // created.
    screen.ssList(3).setText(2, 2, QStringLiteral("5"));
    PrintRecorder printed;
    press(screen, "cmdPrint");
    EXPECT_TRUE(printed.calls().empty());
    EXPECT_FALSE(std::filesystem::exists(listPath()));
    EXPECT_EQ(lastMessage(),
              "入力した現在世帯数又は現在組合員数について、\r\n下記(1)及び(2)を御確認ください"
              "\r\n(1)現在世帯数は、以下の条件で入力してください。\r\n\r\n世帯調査\r\n"
              " A群：(被調査世帯数-1)x 50<現在世帯数<(被調査世帯数+1)x  50\r\n"
              " B群：(被調査世帯数-1)x100<現在世帯数<(被調査世帯数+1)x100\r\n"
              " C群：(被調査世帯数-1)x150<現在世帯数<(被調査世帯数+1)x150\r\n"
              " D群：(被調査世帯数-1)x200<現在世帯数<(被調査世帯数+1)x200\r\n"
              " E群：(被調査世帯数-1)x400<現在世帯数<(被調査世帯数+1)x400\r\n\r\n"
              "※組合員調査も同様\r\n\r\n(2)調査票作成保険者数が｢0｣の時、\r\n"
              "   現在世帯数 または 現在組合員数の入力は不要です");
    // The refused entry stays in its cell for the user to correct.
    EXPECT_EQ(screen.ssList(3).text(2, 2), QStringLiteral("5"));
}

TEST_F(PrefectureSheetTest, AFailedWriteLeavesThePreviousListFileWhole) {
    startPrefecture();
    // A complete line of zeros, which the screen can restore on opening; the passing entries set
    // afterwards differ from it, so an overwritten file would be noticed.
    const std::string previous = std::string(288, '0') + "13 " + sj(u8"東京都") + " \r\n";
    testsupport::writeFile(listPath(), previous);
    frmAppendKmIdSe& screen = open();
    enterPassing(screen);
    PrintRecorder printed;
    // The failing rename shows that the new line is written elsewhere first and takes the list
    // file's place in a last step. Both faults give the message of a failed close.
    for (platform::fault::Op op : {platform::fault::Op::Write, platform::fault::Op::Rename}) {
        platform::fault::failNth(op, 1);
        press(screen, "cmdPrint");
        platform::fault::reset();
        EXPECT_EQ(lastMessage().rfind(
                      "添付書（ケルナ）リストCLOSEに失敗しました。（vn_FileClose FILE = ", 0),
                  0u)
            << lastMessage();
        EXPECT_EQ(testsupport::readFile(listPath()), previous);
    }
    // A read-only list file is a run-time error.
    std::filesystem::permissions(listPath(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    press(screen, "cmdPrint");
    EXPECT_NE(lastMessage().find("frmAppendKmIdSe.cmdPrint_Click"), std::string::npos);
    EXPECT_EQ(testsupport::readFile(listPath()), previous);
    EXPECT_TRUE(printed.calls().empty());
    // After three failed attempts the button must be usable again, or the user could not repeat
    // the print.
    EXPECT_TRUE(child<QPushButton>(screen, "cmdPrint")->isEnabled());
}

TEST_F(PrefectureSheetTest, AFourCharacterPrefectureIsCutOnACharacter) {
    startPrefecture({{"VAL_TODOUFUKEN_NAME", "神奈川県"}});
    frmAppendKmIdSe& screen = open();
    EXPECT_EQ(screen.ssList(0).text(1, 1), QStringLiteral("13 神奈川県"));
    enterPassing(screen);
    PrintRecorder printed;
    press(screen, "cmdPrint");
    ASSERT_EQ(printed.calls().size(), 1u);
    // 36 counts of 8 bytes make 288, the prefecture field 10 and the line end 2. A name cut in the
    // wrong place would change this size or leave half a character.
    EXPECT_EQ(printed.calls()[0].listBytes.size(), 300u);
    EXPECT_EQ(printed.calls()[0].listBytes.substr(288), "13 " + sj(u8"神奈川") + " \r\n");
}

TEST_F(PrefectureSheetTest, AFailedCountOfTheReceivedFilesClosesTheScreen) {
    startPrefecture();
    // One file with a record that is too short is enough: the screen reports the failed count and
    // closes, and does not show totals of the files it could read.
    testsupport::writeFile(folder("IN_DATA") / "TZ_R08_13105_SE.txt", "short\r\n");
    frmAppendKmIdSe& screen = open();
    EXPECT_FALSE(screen.setUpOk());
    ASSERT_EQ(boxCount(), 1);
    EXPECT_EQ(lastMessage(),
              "都道府県添付書用ﾃﾞｰﾀ取得処理でシステムエラーが発生しました。"
              "（tz_TZLH_TenpusyoGet1 RTN = -3）システム担当者へ連絡して下さい。");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
}

TEST_F(PrefectureSheetTest, KeysWalkTheEntriesAndTheBackFlagReturnsToTheLastCell) {
    startPrefecture();
    frmAppendKmIdSe& screen = open();
    const auto at = [&](int index) {
        const grid::GridControl& g = screen.ssList(index);
        return g.objectName() + QStringLiteral("(%1,%2)").arg(g.activeCol()).arg(g.activeRow());
    };
    // Gives the grid with its active cell, or the bare name of another control. The last digit of
    // a grid's name is its index for ssList().
    const auto where = [&]() -> QString {
        const QString name = focusName();
        return name.startsWith(QStringLiteral("ssList")) ? at(name.back().digitValue()) : name;
    };
    screen.ssList(1).view()->setFocus();
    EXPECT_EQ(where(), QStringLiteral("ssList1(1,1)"));
    // Setting the cell directly saves walking to it. Tab from the last insurer cell passes over
    // the received counts in ssList2, which take no entry, and lands in the entry column.
    screen.ssList(1).setActiveCell(3, 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(where(), QStringLiteral("ssList3(2,1)"));
    // Row 5 is the last group; the total in row 6 takes no entry, so Return goes on to the member
    // grid.
    screen.ssList(3).setActiveCell(2, 5);
    key(Qt::Key_Return);
    EXPECT_EQ(where(), QStringLiteral("ssList4(2,1)"));
    screen.ssList(4).setActiveCell(2, 5);
    key(Qt::Key_Tab);
    EXPECT_EQ(where(), QStringLiteral("cmdPrint"));
    // Back from the print button: the member grid at its last entry.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), QStringLiteral("ssList4(2,5)"));
    screen.ssList(4).setActiveCell(2, 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), QStringLiteral("ssList3(2,5)"));
    // The insurer grid takes its last cell only with the back flag.
    screen.ssList(3).setActiveCell(2, 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), QStringLiteral("ssList1(3,1)"));
    // The flag has served its purpose once the grid has taken its last cell. If it stayed set, the
    // next normal entry would also start at the end.
    EXPECT_FALSE(screen.backFlag());
    // The grid of received counts is no stop of the walk but can be given the focus directly, and
    // going back from there must reach the last insurer cell too.
    screen.ssList(2).view()->setFocus();
    screen.ssList(2).setActiveCell(1, 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), QStringLiteral("ssList1(3,1)"));
    // Back from the very first entry leads to the return button.
    screen.ssList(1).setActiveCell(1, 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), QStringLiteral("cmdCancel"));
}

TEST_F(PrefectureSheetTest, CountsTypedCellByCellWithF2AndEnterAreAllKept) {
    startPrefecture();
    // Another window taking the focus in the middle of an entry does not
    // move the cursor as the focus coming from another control does.
    for (const bool windowSwitch : {false, true}) {
        SCOPED_TRACE(windowSwitch);
        // Nothing is printed in this test, so there is no list file to restore from and both
        // passes begin with empty entries.
        frmAppendKmIdSe& screen = open();
        ASSERT_EQ(focusName(), QStringLiteral("ssList1"));
        for (const char* count : {"62", "53", "9"}) {
            key(Qt::Key_F2);
            // Selects what the editor holds, so the typed digits replace it and are not added to
            // it.
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(count));
            if (windowSwitch) {
                // The editor is still open with its digits typed when this window takes over. It
                // lives until the end of the block, after the screen is active again, so Return
                // reaches the same cell.
                QWidget other;
                other.show();
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                screen.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            }
            key(Qt::Key_Return);
        }
        EXPECT_EQ(cells(screen.ssList(1), 1, 3), "62|53|9");
        // Return after the third count leaves the grid; a cursor set back to the first cell by the
        // window switch would have kept the focus here and overwritten a count.
        EXPECT_EQ(focusName(), QStringLiteral("ssList3"));
    }
}

TEST_F(PrefectureSheetTest, EscInAnEntryTakesBackItsTypingThenLeaves) {
    startPrefecture();
    frmAppendKmIdSe& screen = open();
    // The focus is in the insurer grid when the screen opens, so F2 starts an editor there without
    // a click.
    key(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    key(Qt::Key_Escape);
    // The first Esc goes to the editor and drops the 5; it must not reach the screen, which would
    // close and lose the other entries.
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(cells(screen.ssList(1), 1, 3), "||");
    key(Qt::Key_F2);  // an editor with nothing typed leaves at once
    key(Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

// The walk leaves out ssList2 as well as the prefecture row, since the received counts cannot be
// edited.
TEST_F(PrefectureSheetTest, WalkedByTabAndByAnnouncedNames) {
    startPrefecture();
    frmAppendKmIdSe& screen = open();
    EXPECT_TRUE(ostrand::test::announcesEveryControl(screen, QStringLiteral("添付書作成")));
    // The prefecture row takes no entries and no stop.
    EXPECT_TRUE(ostrand::test::walksInOrder(
        screen, {"ssList1", "ssList3", "ssList4", "cmdPrint", "cmdCancel"}));
}

}  // namespace
}  // namespace ostrand::sheets::test
