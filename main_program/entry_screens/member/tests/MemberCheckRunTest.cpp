// The member screen's check run on the demo's member check table: the
// list, the status, the counters, the marking and its jump rule, the
// snapshot, the baseline and the household-count marker.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <string>

#include "MemberScreenFixture.h"
#include "SurveyRecords.h"
#include "common/ErrorListFrame.h"
#include "grid/GridControl.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/ProgramState.h"
#include "ui/ErrorCells.h"
#include "ui/ScreenLook.h"

namespace ostrand::member::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }
// Takes the one-character status from the header of the record in memory, so the tests see what
// the check run stored and not only what the label shows.
char checkStatus() { return state().CurHeader[rec::header::kCheckStatus.offset]; }

TEST_F(MemberScreenTest, TheCheckRunListsFindingsSetsTheStatusAndMarksAll) {
    startOnDemo();
    struct Case {
        const char* file;
        int line;
        int rows;
        const char* fired;
        char status;
        QColor back;
        const char* firstRule;
    };
    // A '1' goes with red and a "!" in the list's first column, a '2' with yellow and no "!". The
    // clean form gives an empty list, whose first row reads as empty text, so the same assertions
    // serve all three cases.
    const Case cases[] = {
        {"ki_findings.txt", 0, 3, "3", '1', Qt::red, "08"},
        {"ki_findings.txt", 1, 1, "1", '2', Qt::yellow, "32-1"},
        {"ki_clean.txt", 0, 0, "0", '0', ui::buttonFace(), ""},
    };
    for (const Case& c : cases) {
        // The record has to be in memory before the screen opens: opening in modify mode runs the
        // check by itself, and no button is pressed here.
        readIntoMemory(sampleMembers(c.file)[static_cast<std::size_t>(c.line)]);
        frmKumiHyo& screen = open(WorkMode::Modify);
        const grid::GridControl& list = screen.errorList().list();
        EXPECT_EQ(screen.errorList().listedRows(), c.rows) << c.file << c.line;
        EXPECT_EQ(find<QLabel>("lblErrCnt0")->text(), u(c.fired));
        EXPECT_EQ(checkStatus(), c.status);
        auto* status = find<QLabel>("lblErrKbn");
        EXPECT_EQ(status->palette().color(QPalette::Window), c.back) << c.file << c.line;
        EXPECT_EQ(list.text(2, 1), u(c.firstRule));
        EXPECT_EQ(list.text(1, 1), c.status == '1' ? u("!") : QString());
        EXPECT_EQ(find<QPushButton>("cmdErrALL")->isEnabled(), c.rows > 0);
    }
    // The first form's cells were all marked at the opening: the determined
    // premium of block 1 and the insured flag as errors.
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    // Opened afresh because the loop ended on the clean form, which leaves nothing marked.
    frmKumiHyo& screen = open(WorkMode::Modify);
    EXPECT_EQ(screen.ssKumi(1).backColor(3, 1), grid::Bgr(ui::ErrorCellColor));
    EXPECT_EQ(screen.ssKumi(5).backColor(9, 1), grid::Bgr(ui::ErrorCellColor));
    // No listed finding names the extraction number, so marking all must leave its cell white.
    EXPECT_EQ(screen.ssKumi(0).backColor(4, 1), grid::colors::White);
    EXPECT_NE(find<QLabel>("lblErrCnt1")->text(), u("0"));
}

TEST_F(MemberScreenTest, APickMovesTheCursorOnlyInModesOneAndTwo) {
    startOnDemo();
    for (WorkMode mode : {WorkMode::Modify, WorkMode::Delete, WorkMode::Inquiry}) {
        readIntoMemory(sampleMembers("ki_findings.txt")[0]);
        frmKumiHyo& screen = open(mode);
        // Takes the cursor out of all six grids first. Otherwise a cursor already standing on 9,1
        // would pass for a jump in the modes that must not move it.
        for (int i = 0; i < 6; ++i) screen.ssKumi(i).setActiveCell(-1, -1);
        // Row 3 names the insured flag K54 alone.
        Q_EMIT screen.errorList().list().clicked(2, 3);
        EXPECT_EQ(screen.ssKumi(5).backColor(9, 1), grid::Bgr(ui::ErrorCellColor)) << mode;
        // A pick marks the cells of its own finding alone: this premium cell, an error cell after
        // opening in modify mode, is white again.
        EXPECT_EQ(screen.ssKumi(1).backColor(3, 1), grid::colors::White) << mode;
        const bool moved = screen.ssKumi(5).activeCol() == 9 && screen.ssKumi(5).activeRow() == 1;
        EXPECT_EQ(moved, mode == WorkMode::Modify) << mode;
        EXPECT_FALSE(find<QLabel>("lblErrMsg1")->text().isEmpty());
    }
}

TEST_F(MemberScreenTest, AnItemNoCellCarriesAndAMissingDetailFileAreReported) {
    startOnDemo();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& screen = open(WorkMode::Modify);
    // The third list row is backed by table row 130. The reference changes the shared table
    // itself, so the next click meets the new code without another check run.
    ErrMsgRec& row = state().ChkErrMsgTableKI.rows[130];
    std::strncpy(row.itemCodes[0], "K99", sizeof row.itemCodes[0]);
    Q_EMIT screen.errorList().list().clicked(2, 3);
    EXPECT_EQ(lastMessage(), "関連番号 = K99が存在しません。 ");
    std::strncpy(row.head.detailFile, "nofile.txt", sizeof row.head.detailFile);
    // K99 is still in the row, yet the message about the file is now the last one shown.
    Q_EMIT screen.errorList().list().clicked(2, 3);
    EXPECT_EQ(lastMessage(), "チェックエラー詳細のファイルを読み込めません。（nofile.txt）");
}

TEST_F(MemberScreenTest, SnapshotsFollowTheChecksAndTheFirstRenewsTheBaseline) {
    startOnDemo();
    ProgramState& s = state();
    readIntoMemory(sampleMembers("ki_findings.txt")[0]);
    frmKumiHyo& modify = open(WorkMode::Modify);
    EXPECT_FALSE(s.HistoryEmpty);
    // The opening check has already taken snapshot 0, so one press of the check button gives 1 and
    // there is an earlier snapshot to go back to.
    EXPECT_EQ(s.HistorySeq, 0);
    EXPECT_EQ(modify.Baseline.line, member::memberLine(member::currentMember()));
    EXPECT_FALSE(find<QPushButton>("cmdSave")->isEnabled());
    press("cmdChk");
    EXPECT_EQ(s.HistorySeq, 1);
    EXPECT_TRUE(find<QPushButton>("cmdSave")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("cmdHistory0")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdHistory1")->isEnabled());

    // A new form keeps its blank baseline whatever the checks took.
    frmKumiHyo& fresh = open(WorkMode::New);
    // Copied before the first check, as the later comparison needs the line from the opening.
    const std::string blank = fresh.Baseline.line;
    // A new form opens without a snapshot. Its first check therefore takes number 0 and only the
    // second enables cmdHistory0, where modify mode needs a single press.
    EXPECT_TRUE(s.HistoryEmpty);
    fresh.ssKumi(0).setText(4, 1, u("123"));
    press("cmdChk");
    EXPECT_EQ(s.HistorySeq, 0);
    EXPECT_FALSE(find<QPushButton>("cmdHistory0")->isEnabled());
    press("cmdChk");
    EXPECT_EQ(s.HistorySeq, 1);
    EXPECT_TRUE(find<QPushButton>("cmdHistory0")->isEnabled());
    EXPECT_EQ(fresh.Baseline.line, blank);
    EXPECT_EQ(rec::fieldAt(s.CurHeader, rec::header::kNumberingNo), "0000000001");
}

TEST_F(MemberScreenTest, AFailedOpeningCheckKeepsTheRecordAsReadAsBaseline) {
    startOnDemo();
    state().Settings.set("VAL_NENGO", "");  // no reference date: the check refuses
    std::string line = sampleMembers("ki_clean.txt")[0];
    // The count lies in the body, hence the header size added to its offset. A completed check
    // rewrites it from the filled rows, so 07, which would mean six entries, helps tell the record
    // as read from a checked one.
    line.replace(rec::header::kSize + rec::member::kPersonCount.offset, 2, "07");
    readIntoMemory(line);
    // Kept before the screen opens, while the record is still exactly as read.
    const std::string read = member::memberLine(member::currentMember());
    frmKumiHyo& screen = open(WorkMode::Modify);
    EXPECT_EQ(screen.Baseline.line, read);
    EXPECT_TRUE(state().HistoryEmpty);
    EXPECT_FALSE(find<QPushButton>("cmdSave")->isEnabled());
    // Drops the boxes shown during the opening, so that only those of the closing are searched.
    msgbox::clearJournal();
    screen.reject();
    EXPECT_TRUE(screen.CloseConfirmed);
    // Other boxes are allowed and an empty journal passes too; only a text holding these bytes
    // fails.
    for (const msgbox::Box& box : msgbox::journal())
        EXPECT_EQ(box.text.find("\x95\xCF\x8D\x58"), std::string::npos);  // no change question
}

TEST_F(MemberScreenTest, TheCheckSeesAHouseholdCountTheReadChanged) {
    startOnDemo();
    std::string line = sampleMembers("ki_clean.txt")[0];
    line.replace(rec::header::kSize + rec::member::kPersonCount.offset, 2, "09");
    readIntoMemory(line);
    open(WorkMode::Modify);
    // Reads the table anew at each call, since every check run may change the level. The length of
    // 1 is given so that no terminator is needed after the character.
    const auto level = [] {
        return std::string(state().ChkErrMsgTableKI.rows[136].head.checkLevel, 1);
    };
    // The opening check met the stored 09 and set the marker. It also left the counted number in
    // the record, so the next run finds no difference and the level falls back to 0.
    EXPECT_EQ(level(), "1");
    press("cmdChk");
    EXPECT_EQ(level(), "0");
}

}  // namespace
}  // namespace ostrand::member::test
