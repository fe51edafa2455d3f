// The check run of the insurer screen on the demo installation's check
// messages: the record's check status, one snapshot per run, and undo and
// redo over several runs.
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "InsurerScreenFixture.h"
#include "entry/ErrorListRows.h"
#include "grid/GridControl.h"
#include "grid/KeyCodes.h"
#include "ostrand/InsurerRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "testsupport/Files.h"
#include "ui/ErrorCells.h"
#include "ui/QtText.h"

namespace ostrand::insurer::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class InsurerCheckTest : public InsurerScreenTest {
  protected:
    // The demo municipality's insurer form with findings.
    std::string sample() const {
        // The form is the first line of the file. getline leaves the carriage return of a Windows
        // line end in place, and it is cut off because it would lengthen the record by one byte.
        std::ifstream in(*demoCopy_ / "root" / "samples" / "municipality" / "hs_findings.txt");
        std::string line;
        std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    // The status is a single character inside the header, read from the program state and not from
    // the screen, so it shows what the last run stored.
    char checkStatus() const { return state().CurHeader[rec::header::kCheckStatus.offset]; }
};

TEST_F(InsurerCheckTest, EachRunSetsTheStatusAndKeepsOneSnapshot) {
    startOnDemo();
    frmHokenshaHyo& screen = open(WorkMode::Modify, sample());
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    const ProgramState& s = state();
    // Opening the form has already made one check run. Its snapshot has number 0, so the history
    // is not empty, yet there is nothing to undo and cmdSave stays disabled until a run is started
    // from the button.
    EXPECT_FALSE(s.HistoryEmpty);
    EXPECT_EQ(s.HistorySeq, 0);
    EXPECT_EQ(checkStatus(), '1');
    EXPECT_GT(screen.FiredRowCount, 0);
    EXPECT_EQ(screen.Baseline.line, currentInsurerLine());
    EXPECT_FALSE(find<QPushButton>("cmdSave")->isEnabled());
    ASSERT_TRUE(screen.cmdChk_Click().checked);
    // The second run adds exactly one snapshot, number 1. Undo can now go back to 0, while redo
    // has nothing ahead of it.
    EXPECT_EQ(s.HistorySeq, 1);
    EXPECT_TRUE(find<QPushButton>("cmdSave")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("cmdHistory0")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdHistory1")->isEnabled());
    EXPECT_EQ(find<QLabel>("lblHistory")->text(), u("1"));
}

TEST_F(InsurerCheckTest, TheListShowsTheFindingsAndMarksTheirCells) {
    startOnDemo();
    frmHokenshaHyo& screen = open(WorkMode::Modify, sample());
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    const ProgramState& s = state();
    // The list shows the rows meant for this user type, so the expectation is built with the same
    // filter and not from the whole table.
    const std::vector<entry::ErrListEntry> listed =
        entry::listedRows(s.ChkErrMsgTableHS, valInt(s.Settings["USER_TYPE"]));
    ASSERT_GE(listed.size(), 2u);
    grid::GridControl& list = *find<grid::GridControl>("ssErrLst");
    EXPECT_TRUE(find<QWidget>("fraErr")->isVisible());
    EXPECT_EQ(list.lastDataRow(), static_cast<int>(listed.size()));
    // Grid rows count from 1 below the heading while the vector counts from 0, so row 1 shows
    // listed[0].
    EXPECT_EQ(list.text(2, 1), ui::fromCp932(listed[0].ruleKey));
    EXPECT_EQ(find<QLabel>("lblErrCnt0")->text(), QString::number(screen.FiredRowCount));
    auto* status = find<QLabel>("lblErrKbn");
    EXPECT_EQ(status->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(find<QWidget>("cmdErrALL")->isEnabled());
    // Every finding's cells are marked, the not-applicable ones never.
    int marked = 0;
    for (int i = 0; i < 3; ++i) {
        const grid::GridControl& g = screen.ssHokensha(i);
        for (int row = 1; row <= g.maxRows(); ++row)
            for (int col = 1; col <= g.maxCols(); ++col)
                if (g.backColor(col, row) == ui::ErrorCellColor ||
                    g.backColor(col, row) == ui::WarningCellColor ||
                    g.backColor(col, row) == ui::RelatedCellColor)
                    ++marked;
    }
    EXPECT_GT(marked, 0);
    // The second counter is about marked cells, not findings: one finding can mark several cells,
    // and several findings can share one.
    EXPECT_EQ(find<QLabel>("lblErrCnt1")->text(), QString::number(marked));
    EXPECT_EQ(screen.ssHokensha(1).backColor(3, 15), grid::colors::ButtonFace);

    // A pick moves the cursor to the entry's cell in this mode; ↑ on the
    // first entry wraps to the last.
    list.setActiveCell(3, 1);
    Q_EMIT list.clicked(3, 1);
    EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), ui::fromCp932(listed[0].message));
    bool swallow = false;
    // 38 is the key code of the up arrow, sent with no modifier.
    Q_EMIT list.keyDown(38, 0, &swallow);
    EXPECT_EQ(list.activeRow(), static_cast<int>(listed.size()));
    EXPECT_EQ(find<QLabel>("lblErrMsg1")->text(), ui::fromCp932(listed.back().message));
}

TEST_F(InsurerCheckTest, DetailTextsShowAsWrittenAndAPickOutsideEditingOnlyColours) {
    startOnDemo();
    frmHokenshaHyo& screen = open(WorkMode::Inquiry, sample());
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    const ProgramState& s = state();
    const std::vector<entry::ErrListEntry> listed =
        entry::listedRows(s.ChkErrMsgTableHS, valInt(s.Settings["USER_TYPE"]));
    ASSERT_FALSE(listed.empty());
    const ErrMsgHead& head =
        s.ChkErrMsgTableHS.rows[static_cast<std::size_t>(listed[0].tablePosition)].head;
    // The path is built from the same setting and file name that the list uses, so the text
    // written here is the one that the next pick reads.
    const std::filesystem::path detail = std::filesystem::path(s.Settings["ERR_MSG"]) /
                                         entry::rowText(head.detailFile, sizeof head.detailFile);
    testsupport::writeFile(detail, sjis(u8"上限 @VAL_IRYO_FUKA@ 円"));
    grid::GridControl& list = *find<grid::GridControl>("ssErrLst");
    list.setActiveCell(3, 1);
    Q_EMIT list.clicked(3, 1);
    // The name between the @ signs must come out untouched, since this screen sets
    // replacePlaceholders to false.
    EXPECT_EQ(find<QLabel>("lblErrMsg2")->text().trimmed(), u("上限 @VAL_IRYO_FUKA@ 円"));
    // Inquiry mode keeps the cursor where it was, and here that is nowhere: -1, -1 is what
    // InitDisp sets.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(screen.ssHokensha(i).activeCol(), -1) << i;
        EXPECT_EQ(screen.ssHokensha(i).activeRow(), -1) << i;
    }
    std::filesystem::remove(detail);
    msgbox::clearJournal();
    // The detail file is gone now, and the same pick must report this with its own message.
    Q_EMIT list.clicked(3, 1);
    EXPECT_EQ(lastMessage().substr(0, 6), "B0500:");
    // An item code that no cell carries is named.
    testsupport::writeFile(detail, "x");
    ErrMsgRec& row =
        state().ChkErrMsgTableHS.rows[static_cast<std::size_t>(listed[0].tablePosition)];
    // Four bytes are the three characters and the closing NUL. Changing the table in place is
    // enough, because the error list holds a pointer to it and not a copy.
    std::memcpy(row.itemCodes[0], "Z99", 4);
    Q_EMIT list.clicked(3, 1);
    EXPECT_EQ(lastMessage(), "B0030:関連番号 = Z99//");
}

TEST_F(InsurerCheckTest, UndoAndRedoStepThroughTheRunsSnapshots) {
    startOnDemo();
    frmHokenshaHyo& screen = open(WorkMode::Modify, sample());
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    grid::GridControl& counts = screen.ssHokensha(1);
    const QString first = counts.text(2, 1);
    // With the run made on opening there are now three snapshots: 0 with the first value, 1 with
    // 11 and 2 with 22. Two undo steps therefore reach the start, and two redo steps the end.
    for (const char* value : {"11", "22"}) {
        counts.setText(2, 1, u(value));
        ASSERT_TRUE(screen.cmdChk_Click().checked);
    }
    EXPECT_EQ(state().HistorySeq, 2);
    press("cmdHistory0");
    EXPECT_EQ(counts.text(2, 1), u("11"));
    EXPECT_TRUE(find<QPushButton>("cmdHistory0")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("cmdHistory1")->isEnabled());
    press("cmdHistory0");
    EXPECT_EQ(counts.text(2, 1), first);
    EXPECT_FALSE(find<QPushButton>("cmdHistory0")->isEnabled());
    press("cmdHistory1");
    press("cmdHistory1");
    EXPECT_EQ(counts.text(2, 1), u("22"));
    EXPECT_FALSE(find<QPushButton>("cmdHistory1")->isEnabled());
    // Stepping back and forth adds no snapshots of its own, so the number is 2 as it was before
    // the undo.
    EXPECT_EQ(state().HistorySeq, 2);
    // The baseline stays the record as first read.
    EXPECT_FALSE(screen.ChangeChk());
}

TEST_F(InsurerCheckTest, NewModeUndoLeavesTheSumsTheirSums) {
    startOnDemo();
    frmHokenshaHyo& screen = open(WorkMode::New);
    ASSERT_TRUE(screen.firstDisplayOk()) << lastMessage();
    grid::GridControl& counts = screen.ssHokensha(1);
    for (const char* value : {"3", "5"}) {
        ASSERT_TRUE(counts.commitUserText(2, 1, u(value)));
        ASSERT_TRUE(screen.cmdChk_Click().checked);
    }
    // One step back leads from the run with 5 to the run with 3, and both sums must follow the
    // input cell down to 3.
    press("cmdHistory0");
    EXPECT_EQ(counts.text(2, 1), u("3"));
    EXPECT_EQ(counts.text(1, 1), u("3"));
    EXPECT_EQ(counts.text(1, 16), u("3"));
    // The right number alone could also be a text written over the sum; the formula that is still
    // there shows that the cell goes on adding.
    EXPECT_FALSE(counts.formula(1, 16).isEmpty());
}

}  // namespace
}  // namespace ostrand::insurer::test
