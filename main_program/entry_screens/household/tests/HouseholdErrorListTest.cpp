// The household error list on the demo installation's check tables: which
// fired rows it lists and the status they give, an entry chosen by mouse
// and keys in an entry and a read-only mode, the detail text and item codes
// that cannot be found, and select-all on cells named more than once.
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "HouseholdScreenFixture.h"
#include "grid/GridControl.h"
#include "grid/GridModel.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ui/ErrorCells.h"
#include "ui/ScreenLook.h"

namespace ostrand::household::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

template <std::size_t N>
void setField(char (&field)[N], const std::string& value) {
    std::memset(field, 0, N);
    std::memcpy(field, value.data(), std::min(N - 1, value.size()));
}

class HouseholdErrorListTest : public HouseholdScreenTest {
  protected:
    // The household with errors and warnings of the demo's samples, opened
    // in a work mode.
    frmSetai& openWithFindings(WorkMode mode = WorkMode::Modify) {
        startOnDemo();
        const std::vector<std::string> lines = sampleHouseholds("se_findings.txt");
        EXPECT_FALSE(lines.empty());
        household::setCurrentHousehold(lines.front());
        frmSetai& screen = open(mode);
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        list = find<grid::GridControl>("ssErrLst");
        return screen;
    }
    // The check-message row behind a list row.
    ErrMsgRec& rowOf(int listRow) const {
        return state()
            .ChkErrMsgTableSE.rows[static_cast<std::size_t>(list->text(5, listRow).toInt())];
    }
    QRect cellRect(int col, int row) const {
        return list->view()->visualRect(list->model()->index(row - 1, col - 1));
    }
    void click(int row) const {
        QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, cellRect(2, row).center());
    }
    QColor back(const char* label) const {
        return find<QLabel>(label)->palette().color(QPalette::Window);
    }
    std::filesystem::path errMsgFolder() const { return *demoCopy_ / "root" / "ERR_MSG"; }
    // Whether any input cell has the colour.
    bool anyCell(const frmSetai& screen, grid::Bgr colour) const {
        for (int i = 0; i < 6; ++i) {
            const grid::GridControl& g = screen.ssSetai(i);
            for (int row = 1; row <= g.maxRows(); ++row)
                for (int col = 1; col <= g.maxCols(); ++col)
                    if (g.backColor(col, row) == colour) return true;
        }
        return false;
    }

    grid::GridControl* list = nullptr;
};

TEST_F(HouseholdErrorListTest, EnableFlagSeverityAndNumberDecideTheEntriesAndTheStatus) {
    frmSetai& screen = openWithFindings();
    const int listed = list->lastDataRow();
    ASSERT_GE(listed, 2);
    const ChkErrMsgTable fired = state().ChkErrMsgTableSE;
    std::vector<std::size_t> positions;
    for (int row = 1; row <= listed; ++row)
        positions.push_back(static_cast<std::size_t>(list->text(5, row).toInt()));
    struct Case {
        const char* name;
        const char* enable;         // for every listed row
        const char* severity;       // for every listed row
        const char* firstSeverity;  // then for the first listed row, when given
        int entries;
        char status;
        const char* mark;  // column 1 of the first entry
    };
    const Case cases[] = {
        {"disabled for the user type", "011111", "111111", nullptr, 0, '0', ""},
        {"severity not numeric", "111111", "2X2222", nullptr, 0, '0', ""},
        {"another digit lists a warning", "111111", "322222", nullptr, listed, '2', ""},
        {"warnings only", "111111", "211111", nullptr, listed, '2', ""},
        {"one error among warnings", "111111", "211111", "122222", listed, '1', "!"},
    };
    const QColor yellow(Qt::yellow), red(Qt::red), white(Qt::white);
    for (const Case& c : cases) {
        state().ChkErrMsgTableSE = fired;
        for (std::size_t p : positions) {
            setField(state().ChkErrMsgTableSE.rows[p].head.enableFlags, c.enable);
            setField(state().ChkErrMsgTableSE.rows[p].head.severity, c.severity);
        }
        if (c.firstSeverity)
            setField(state().ChkErrMsgTableSE.rows[positions.front()].head.severity,
                     c.firstSeverity);
        ASSERT_TRUE(screen.DispErrList()) << c.name;
        EXPECT_EQ(list->lastDataRow(), c.entries) << c.name;
        // The counter shows every fired row, listed or not.
        EXPECT_EQ(find<QLabel>("lblErrCnt0")->text(), QString::number(screen.FiredRowCount))
            << c.name;
        EXPECT_EQ(rec::fieldAt(state().CurHeader, rec::header::kCheckStatus),
                  std::string(1, c.status))
            << c.name;
        const QColor expected = c.status == '1' ? red : c.status == '2' ? yellow : white;
        EXPECT_EQ(back("lblErrCnt0"), expected) << c.name;
        EXPECT_EQ(back("lblErrKbn"), c.status == '0' ? ui::buttonFace() : expected) << c.name;
        if (c.entries > 0) {
            EXPECT_EQ(list->text(1, 1), u(c.mark)) << c.name;
            const char digit = (c.firstSeverity ? c.firstSeverity : c.severity)[0];
            EXPECT_EQ(list->text(4, 1),
                      QString(QChar::fromLatin1(digit == '1' || digit == '2' ? digit : '0')))
                << c.name;
        }
        EXPECT_EQ(list->maxRows(), std::max(22, c.entries)) << c.name;
    }
}

TEST_F(HouseholdErrorListTest, PickingAnEntryShowsItsDetailAndMovesTheCursorByWorkMode) {
    // A detail text with an amount placeholder, far longer than its box.
    for (WorkMode mode : {WorkMode::Modify, WorkMode::Inquiry}) {
        frmSetai& screen = openWithFindings(mode);
        {
            std::ofstream out(errMsgFolder() / "zz_long.txt", std::ios::binary);
            out << sjis(u8"上限 @VAL_IRYO_FUKA@ 円") << "\r\n";
            for (int line = 2; line <= 400; ++line) out << "line " << line << "\r\n";
        }
        setField(rowOf(2).head.detailFile, "zz_long.txt");
        click(2);
        EXPECT_TRUE(msgbox::journal().empty()) << lastMessage();
        EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), list->text(3, 2));
        const QString detail = find<QLabel>("lblErrMsg2")->text();
        EXPECT_TRUE(detail.startsWith(u("上限 660,000 円"))) << detail.left(40).toStdString();
        // The scroll bar reaches the last line.
        auto* scroll = find<QScrollBar>("vsbErrMsg");
        auto* label = find<QLabel>("lblErrMsg2");
        scroll->setValue(scroll->maximum());
        EXPECT_EQ(label->y() + label->height(), scroll->height()) << "mode " << mode;
        // The chosen row is marked, and its cells coloured.
        EXPECT_EQ(list->backColor(3, 2), grid::Bgr{12648384});
        EXPECT_EQ(list->backColor(3, 1), grid::colors::ButtonFace);
        EXPECT_TRUE(anyCell(screen, ui::ErrorCellColor) || anyCell(screen, ui::WarningCellColor));
        EXPECT_EQ(state().ErrJumpTarget[0], 99);
        if (mode == WorkMode::Modify) {
            // The cursor stands on a coloured cell of the grid with the focus.
            grid::GridControl* grid = nullptr;
            for (QWidget* w = QApplication::focusWidget(); w && !grid; w = w->parentWidget())
                grid = qobject_cast<grid::GridControl*>(w);
            ASSERT_NE(grid, nullptr);
            const grid::Bgr colour = grid->backColor(grid->activeCol(), grid->activeRow());
            EXPECT_TRUE(colour == ui::ErrorCellColor || colour == ui::WarningCellColor);
        } else {
            for (int i = 1; i < 6; ++i) EXPECT_LT(screen.ssSetai(i).activeRow(), 1) << i;
        }
    }
}

TEST_F(HouseholdErrorListTest, ArrowKeysWrapRoundTheEntries) {
    openWithFindings();
    const int last = list->lastDataRow();
    ASSERT_GE(last, 2);
    // Choosing an entry takes the cursor to its cell: the keys come back to
    // the list each time.
    click(last);
    list->view()->setFocus();
    QTest::keyClick(list->view(), Qt::Key_Down);
    EXPECT_EQ(list->activeRow(), 1);
    EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), list->text(3, 1));
    list->view()->setFocus();
    QTest::keyClick(list->view(), Qt::Key_Up);
    EXPECT_EQ(list->activeRow(), last);
    EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), list->text(3, last));
    // The header and the empty rows below the entries change nothing.
    Q_EMIT list->clicked(2, 0);
    click(last + 1);
    EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), list->text(3, last));
}

TEST_F(HouseholdErrorListTest, ADetailFileOrItemCodeThatCannotBeFoundIsReported) {
    openWithFindings();
    struct Case {
        const char* detailFile;
        const char* itemCode;  // in place of the entry's first, when given
        const char* message;
    };
    const Case cases[] = {
        {"../BIN/TZ_HF.ini", nullptr,
         "チェックエラー詳細のファイルを読み込めません。（../BIN/TZ_HF.ini）"},
        {"sub\\hs_check.txt", nullptr,
         "チェックエラー詳細のファイルを読み込めません。（sub\\hs_check.txt）"},
        {"zz_missing.txt", nullptr,
         "チェックエラー詳細のファイルを読み込めません。（zz_missing.txt）"},
        {nullptr, "ZZ99", "関連番号 = ZZ99が存在しません。"},
    };
    const ErrMsgRec kept = rowOf(1);
    for (const Case& c : cases) {
        rowOf(1) = kept;
        if (c.detailFile) setField(rowOf(1).head.detailFile, c.detailFile);
        if (c.itemCode) setField(rowOf(1).itemCodes[0], c.itemCode);
        msgbox::clearJournal();
        click(1);
        ASSERT_EQ(msgbox::journal().size(), 1u) << c.message;
        EXPECT_EQ(lastMessage().rfind(c.message, 0), 0u) << lastMessage();
        // The message stays shown and the list draws again.
        EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), list->text(3, 1));
        EXPECT_TRUE(list->reDraw());
        EXPECT_EQ(state().ErrJumpTarget[0], 99);
    }
}

TEST_F(HouseholdErrorListTest, SelectAllMarksTheMostNamedCellsAndScrollsToTheFirst) {
    frmSetai& screen = openWithFindings();
    ASSERT_GE(list->lastDataRow(), 2);
    // The second entry also names the first entry's first cell.
    ErrMsgRec& second = rowOf(2);
    std::memcpy(second.itemCodes[0], rowOf(1).itemCodes[0], sizeof second.itemCodes[0]);
    press("cmdErrList");  // the opening leaves the list hidden
    auto* scroll = find<QScrollBar>("hsbCyosa");
    scroll->setValue(scroll->maximum() / 2);
    press("cmdErrALL");
    EXPECT_TRUE(msgbox::journal().empty()) << lastMessage();

    // The first cell with the highest count, in grid, row, column order.
    int most = 0, mostGrid = -1, mostCol = 0;
    for (int i = 0; i < 6; ++i) {
        const auto* counts =
            find<grid::GridControl>(QString("ssErrCntSetai%1").arg(i).toLatin1().constData());
        for (int r = 1; r <= counts->maxRows(); ++r)
            for (int c = 1; c <= counts->maxCols(); ++c)
                if (const int n = counts->text(c, r).toInt(); n > most) {
                    most = n;
                    mostGrid = i;
                    mostCol = c;
                }
    }
    ASSERT_GE(most, 2);
    EXPECT_TRUE(anyCell(screen, ui::RelatedCellColor));
    // Each grid needs the right end from a column on; the key grid does not
    // scroll.
    constexpr int kRightFrom[] = {0, 14, 9, 9, 9, 15};
    if (mostGrid > 0) {
        EXPECT_EQ(scroll->value(),
                  mostCol >= kRightFrom[mostGrid] ? scroll->maximum() : scroll->minimum())
            << "grid " << mostGrid << " column " << mostCol;
    }
    for (int row = 1; row <= list->lastDataRow(); ++row)
        EXPECT_EQ(list->backColor(2, row), grid::Bgr{12648384}) << row;
    EXPECT_EQ(screen.BackTabToLastCell, 0);
    EXPECT_EQ(state().ErrJumpTarget[5], 0);
    EXPECT_NE(find<QLabel>("lblErrCnt1")->text(), u("0"));
}

}  // namespace
}  // namespace ostrand::household::test
