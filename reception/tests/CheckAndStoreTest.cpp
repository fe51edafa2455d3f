// Receiving clean files and files with findings: exit codes, the stored
// records, the reception log and the system log lines.
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "SurveyRecords.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

using testsupport::sj;

// Form kinds run from 1 to 3, so the empty slot 0 lets the kind index the table directly.
const char* const kKindNames[] = {"", "保険者票", "世帯票", "組合員票"};

std::string kindName(int kind) { return kKindNames[kind]; }

// The header fields the run and the store stamp, for record `n` of a store.
void expectStamped(const std::string& line, int number, char status) {
    // Number 1 becomes "0000000001", which fills the ten columns from offset 4. The buffer leaves
    // room for the terminating NUL.
    char numbering[16];
    std::snprintf(numbering, sizeof numbering, "%010d", number);
    EXPECT_EQ(line.substr(4, 10), numbering);
    EXPECT_EQ(line.substr(14, 8), kStampDate);
    EXPECT_EQ(line[23], '3') << "record source";
    EXPECT_EQ(line[24], status) << "check status";
    EXPECT_EQ(line.substr(25, 2), "00");
    EXPECT_EQ(line.substr(27, 6), kStampTime);
    EXPECT_EQ(line[35], '0') << "deleted flag";
}

class EveryKind : public Reception, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKind, CleanFileIsStoredNumberedAndLogged) {
    const int kind = GetParam();
    // The pre-check refuses an insurer file with two records or none, so kind 1 gets a single
    // record. The other kinds get three, which also exercises numbering past 1.
    const std::vector<std::string> input =
        kind == 1 ? std::vector<std::string>{record(1)}
                  : std::vector<std::string>{record(kind), record(kind), record(kind)};
    ASSERT_EQ(receive(kind, file(input)), 0);

    const std::vector<std::string> stored = storeLines(kind);
    ASSERT_EQ(stored.size(), input.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // The store starts out empty in this test, so record i carries number i + 1.
        expectStamped(stored[i], static_cast<int>(i) + 1, '0');
        // The stamped fields all lie in the first 50 characters. From there on the stored line
        // must equal the input.
        EXPECT_EQ(stored[i].substr(50), input[i].substr(50)) << "body as received";
    }
    // After a successful run no .savfil file may remain beside the store.
    EXPECT_FALSE(std::filesystem::exists(storeFile(kind).string() + ".savfil"));
    EXPECT_EQ(
        sysLog(),
        (std::vector<std::string>{
            sysLogLine("Start", "C0010",
                       "データ受付プロセス・" + kindName(kind) + "データチェック"),
            sysLogLine("End", "C0010", "受付処理・" + kindName(kind) + "データチェック [正常]")}));
}

TEST_P(EveryKind, FindingsAreStoredWithTheirStatusAndCounted) {
    const int kind = GetParam();
    const std::string error = recordWithError(kind);
    // The insurer's one-record limit rules out the mixed file below, so its error is tested alone.
    if (kind == 1) {
        ASSERT_EQ(receive(1, file({error})), 1);
        expectStamped(storeLines(1).at(0), 1, '1');
        return;
    }
    // The three records cover the check statuses '0' (clean), '1' (error) and '2' (warning) in one
    // file. Findings turn the exit code into 1, yet all three records are stored.
    ASSERT_EQ(receive(kind, file({record(kind), error, recordWithWarning(kind)})), 1);
    const std::vector<std::string> stored = storeLines(kind);
    ASSERT_EQ(stored.size(), 3u);
    expectStamped(stored[0], 1, '0');
    expectStamped(stored[1], 2, '1');
    expectStamped(stored[2], 3, '2');
    // 組合員票 is one full-width character longer than 世帯票, so the count lines below it need two more
    // spaces to stay aligned.
    const std::string pad = kind == 2 ? "" : "  ";
    // The error line counts the records with either kind of finding. One error and one warning
    // therefore give 2 there, and 1 on the warning line.
    const std::string counts = "    ■ " + kindName(kind) + "データ入力件数           3 件 \r\n" +
                               "      ◇  エラー件数             " + pad + "     2 件 \r\n" +
                               "      ◇  ワーニング             " + pad + "     1 件 \r\n";
    EXPECT_NE(readLog(kind).find(counts), std::string::npos) << readLog(kind);
    EXPECT_EQ(sysLog().back(), sysLogLine("End", "C0010",
                                          "受付処理・" + kindName(kind) +
                                              "データチェック [正常（チェックエラーあり）]"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Values(1, 2, 3));

TEST_F(Reception, FullReceptionLogByteForByte) {
    // A lone warning is enough for exit code 1, and it shows up in both count lines of the
    // expected log.
    ASSERT_EQ(receive(2, file({record(2), recordWithWarning(2)})), 1);
    const std::string expected = sj(testsupport::crlf({
        "   ================================================ ",
        "      ケルナ報告システム ",
        "   ================================================ ",
        "",
        "   ◆◇◆ データ受付 「世帯票」処理 ログファイル ◆◇◆ （令和05年度版）",
        "",
        "    ■ 実行日　： 2023年 3月 5日（日) ",
        "    ■ 実行時間： 2023年 3月 5日（日)  9:07:03 ～ 2023年 3月 5日（日)  9:07:03 ",
        "",
        "    ■ 入力ファイル名： " + inputPath() + " ",
        "",
        "    ■ 世帯票データ入力件数           2 件 ",
        "      ◇  エラー件数                  1 件 ",
        "      ◇  ワーニング                  1 件 ",
        "",
        "                             －－－  End －－－  ",
        "",
    }));
    // This compares the file's raw bytes, not the UTF-8 text that readLog returns, so the log's
    // encoding is tested too.
    EXPECT_EQ(testsupport::readFile(readLogFile(2)), expected);
}

TEST_F(Reception, WithoutTheEraInTheCalendarTheTitleHoldsTheWesternYear) {
    // This replaces the standard table and drops the 令和 row. The remaining era ends on 20190430,
    // before the fixed run date, so no row covers 2023.
    writeTable("CalInfo.txt", "4,H,4,平成,H,19890108,20190430,1988\n");
    ASSERT_EQ(receive(3, file({record(3)})), 0);
    EXPECT_NE(readLog(3).find("ログファイル ◆◇◆ （2023年度版）\r\n"), std::string::npos);
}

TEST_F(Reception, RecordsFollowTheStoreAndOlderLinesAreWidened) {
    std::vector<std::string> old;
    for (int i = 1; i <= 5; ++i) {
        std::string line = record(2);
        // Nine zeros and one digit make the ten-digit number, which works while i stays below 10.
        line.replace(4, 10, "000000000" + std::to_string(i));
        old.push_back(line);
    }
    testsupport::writeFile(storeFile(2), file(old));
    // 1654 characters is the older household layout, which the pre-check accepts when the whole
    // file uses it.
    const std::string older = record(2).substr(0, 1654);
    ASSERT_EQ(receive(2, file({older, older})), 0);
    const std::vector<std::string> stored = storeLines(2);
    ASSERT_EQ(stored.size(), 7u);
    // A line already in the store must come through unchanged.
    EXPECT_EQ(stored[0], old[0]);
    // Numbering goes on from the five stored lines, so the new ones get 6 and 7.
    expectStamped(stored[5], 6, '0');
    expectStamped(stored[6], 7, '0');
    // The older line is filled up with blanks to the current length: 1855 - 1654 = 201.
    EXPECT_EQ(stored[6].size(), 1855u);
    EXPECT_EQ(stored[6].substr(1654), std::string(201, ' '));
}

TEST_F(Reception, PersonCountAboveTenIsCheckedAsTenAndStoredAsGiven) {
    // These items replace the default count of 2. The pre-check compares the count with the person
    // numbers, so all twelve slots, 67 characters apart, must be numbered "00" to "11" for the
    // file to pass.
    std::map<int, std::string> items{{50 + 932, "12"}};
    for (int p = 0; p < 12; ++p) {
        char number[12];
        std::snprintf(number, sizeof number, "%02d", p);
        items[50 + 934 + 67 * p] = number;
    }
    // The check-message table has per-person keys for slots 0 to 9 alone, and twelve persons must
    // still give exit code 0.
    ASSERT_EQ(receive(2, file({record(2, items)})), 0);
    EXPECT_EQ(storeLines(2).at(0).substr(50 + 932, 2), "12");
}

TEST_F(Reception, EmptyHouseholdFileStoresNothing) {
    // An empty household file is a valid run with nothing to do, while an empty insurer file fails
    // the pre-check with 15.
    ASSERT_EQ(receive(2, ""), 0);
    // The store file must not even be created, which store() could not show because it returns ""
    // in both cases.
    EXPECT_FALSE(std::filesystem::exists(storeFile(2)));
    EXPECT_NE(readLog(2).find("データ入力件数           0 件"), std::string::npos);
}

}  // namespace
}  // namespace rtest
