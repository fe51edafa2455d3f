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

// The store's name in two letter cases and neither as configured: the
// forms are in them, so the run refuses as for a store it cannot open,
// keeps both and writes no third.
TEST_F(StoreFailure, StoreOfTwoLetterCasesIsRefusedAndBothAreKept) {
    const std::string a = file({record(2)});
    const std::string b = file({record(2), record(2)});
    testsupport::writeFile(root_.folder("DATA") / "CYOSADATA_SE.txt", a);
    testsupport::writeFile(root_.folder("DATA") / "cyosadata_se.txt", b);
    EXPECT_EQ(receive(2, file({record(2)})), 5);
    EXPECT_NE(
        readLog(2).find("\r\n    ■ ファイルオープンエラー   --- [../DATA/CyosaData_SE.txt] \r\n"),
        std::string::npos)
        << readLog(2);
    EXPECT_EQ(sysLog().back(),
              sysLogLine("End", "C0010", "受付処理・世帯票データチェック [ファイルＩ／Ｏエラー]"));
    EXPECT_EQ(testsupport::readFile(root_.folder("DATA") / "CYOSADATA_SE.txt"), a);
    EXPECT_EQ(testsupport::readFile(root_.folder("DATA") / "cyosadata_se.txt"), b);
    EXPECT_FALSE(std::filesystem::exists(storeFile(2)));
}

TEST_F(StoreFailure, StoreThatDidNotExistIsNotLeftBehind) {
    testsupport::writeFile(inputPath(), file({record(2), record(2)}));
    EXPECT_EQ(run({"1", "2", inputPath()}, "rename:1"), 5);
    EXPECT_FALSE(std::filesystem::exists(storeFile(2)));
}

TEST_F(StoreFailure, EveryInjectedFileFailureReachesItsStepAndLeavesTheStoreWhole) {
    // The nth file operation of a kind fails, for every n up to the last such
    // operation of the run, on a store that existed (and is backed up first)
    // and on one that did not. Each failure ends the backup step or the store
    // step with that step's message and the store as it was, or loses a
    // system log line, which the run says and goes on. Every kind of
    // failure reaches the store step on one of the two stores.
    const std::string storeMessage =
        "\r\n    ■ 調査票データ書き込みエラー  --- [../DATA/CyosaData_SE.txt] \r\n";
    const std::string backupMessage =
        "\r\n    ■ バックアップ作成エラー     --- [../DATA/CyosaData_SE.txt.savfil] \r\n";
    testsupport::writeFile(inputPath(), file({record(2), recordWithWarning(2), record(2)}));
    for (const std::string op : {"open", "write", "fsync", "rename"}) {
        bool storeStepReached = false;
        for (const bool storeExisted : {true, false}) {
            for (int n = 1;; ++n) {
                const std::string fault = op + ":" + std::to_string(n);
                SCOPED_TRACE(fault + (storeExisted ? " on a store" : " without a store"));
                ASSERT_LT(n, 50) << "the failures never end";
                if (storeExisted) {
                    writeStore();
                } else {
                    std::filesystem::remove(storeFile(2));
                    before_.clear();
                }
                const int exitCode = run({"1", "2", inputPath()}, fault);
                const std::string log = readLog(2);
                if (exitCode == 5) {
                    expectStoreAsBefore();
                    const bool storeStep = log.find(storeMessage) != std::string::npos;
                    EXPECT_TRUE(storeStep || log.find(backupMessage) != std::string::npos) << log;
                    storeStepReached = storeStepReached || storeStep;
                    continue;
                }
                EXPECT_EQ(exitCode, 1);
                EXPECT_EQ(storeLines(2).size(), storeExisted ? 5u : 3u);
                if (errors().empty()) break;  // the run had fewer such operations
                EXPECT_EQ(errors().rfind("Tz_Data_Read_HF: cannot write the system log ", 0), 0u)
                    << errors();
            }
        }
        EXPECT_TRUE(storeStepReached) << op << " never reached the store step";
    }
}

}  // namespace
}  // namespace rtest
