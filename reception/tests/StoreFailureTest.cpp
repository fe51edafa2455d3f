// A run that fails after its start leaves the store file byte for byte as
// it was, and no backup or temporary file behind.
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

class StoreFailure : public Reception {
  protected:
    // A household store of two lines numbered 1 and `second`.
    void writeStore(const std::string& second = "0000000002") {
        std::string first = record(2), last = record(2);
        first.replace(4, 10, "0000000001");
        last.replace(4, 10, second);
        before_ = file({first, last});
        testsupport::writeFile(storeFile(2), before_);
    }

    // The DATA folder holds the store (as it was) and its lock file only.
    void expectStoreAsBefore() {
        EXPECT_EQ(store(2), before_);
        for (const std::string& name : testsupport::listFolder(root_.folder("DATA")))
            if (name != storeFile(2).filename() &&
                name != "." + storeFile(2).filename().string() + ".lock")
                ADD_FAILURE() << "left behind: " << name;
    }

    std::string before_;
};

TEST_F(StoreFailure, NumberTakenInTheStoreRestoresIt) {
    writeStore("0000000005");
    // Records get 3, 4 and 5; 5 is taken.
    EXPECT_EQ(receive(2, file({record(2), record(2), record(2)})), 4);
    expectStoreAsBefore();
    EXPECT_NE(readLog(2).find(
                  "\r\n    ■ 調査票データ書き込みエラー  --- [../DATA/CyosaData_SE.txt] \r\n"),
              std::string::npos)
        << readLog(2);
    EXPECT_EQ(sysLog().back(),
              sysLogLine("End", "C0010", "受付処理・世帯票データチェック [内部処理エラー]"));
}

TEST_F(StoreFailure, RuleMissingFromTheCheckMessagesFailsTheRun) {
    writeStore();
    RuleSet rules = standardRules(2);
    rules.leftOut = {"012"};
    writeCheckMessages(rules);
    EXPECT_EQ(receive(2, file({record(2), record(2)})), 7);
    expectStoreAsBefore();
    EXPECT_NE(
        readLog(2).find("    ■ マスター群読込みエラー(DataChk) --- [../TXT_DB/ErrMsg_SE.txt] "),
        std::string::npos)
        << readLog(2);
}

TEST_F(StoreFailure, BackupThatCannotBeMadeStopsBeforeAnythingIsStored) {
    writeStore();
    // No hard link to be had: the backup is copied, and the rename that
    // completes the copy fails.
    EXPECT_EQ(run({"1", "2", (testsupport::writeFile(inputPath(), file({record(2)})), inputPath())},
                  "link:1,rename:1"),
              5);
    expectStoreAsBefore();
    EXPECT_NE(
        readLog(2).find("    ■ バックアップ作成エラー     --- [../DATA/CyosaData_SE.txt.savfil] "),
        std::string::npos)
        << readLog(2);
}

TEST_F(StoreFailure, StoreThatDidNotExistIsNotLeftBehind) {
    testsupport::writeFile(inputPath(), file({record(2), record(2)}));
    EXPECT_EQ(run({"1", "2", inputPath()}, "rename:1"), 5);
    EXPECT_FALSE(std::filesystem::exists(storeFile(2)));
}

TEST_F(StoreFailure, EveryFailedWriteLeavesTheStoreWhole) {
    const std::vector<std::string> input = {record(2), recordWithWarning(2), record(2)};
    testsupport::writeFile(inputPath(), file(input));
    std::string after;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        writeStore();
        const int exitCode = run({"1", "2", inputPath()}, "write:" + std::to_string(n));
        if (exitCode == 5) {
            expectStoreAsBefore();
            continue;
        }
        // The failed write was a log line: the records are stored.
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(storeLines(2).size(), 5u);
    }
}

}  // namespace
}  // namespace rtest
