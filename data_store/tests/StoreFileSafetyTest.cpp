// A store file is never lost or half written: a read-only store is refused,
// not replaced; a writer killed midway leaves it whole, and the temporary
// file it left goes with the next write.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

// The tests compare the store and its folder after writes that are refused or killed. Faults are
// set through TZSYS_FAULT as step:count, and a further ":kill" ends the process at that step
// instead of failing the call.
class StoreFileSafety : public StoreTest {
  protected:
    // Two additions, as a writer would make them.
    int32_t addThreeAndFour() {
        const int32_t st = renew(2, 1, 0, surveyLine(2, {.numbering = numbered(3)}));
        // The second addition runs only if the first succeeded. Both run in one process, so a
        // fault count goes on from one to the other: "open:2" hits the second addition.
        return st != 0 ? st : renew(2, 1, 0, surveyLine(2, {.numbering = numbered(4)}));
    }

    // Runs the two additions in a child process with TZSYS_FAULT set to
    // `fault`; true when the child was killed.
    bool killedWriter(const std::string& fault) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Set in the child alone, so the parent's own saves run without a fault.
            setenv("TZSYS_FAULT", fault.c_str(), 1);
            ::_exit(addThreeAndFour() == 0 ? 0 : 1);
        }
        int status = 0;
        // A child that exits by itself, with 0 or 1, gives false: the fault point was never
        // reached, and the caller's assertion reports it.
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
               WTERMSIG(status) == SIGKILL;
    }

    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : testsupport::listFolder(folder("DATA")))
            if (name.starts_with(".CyosaData_SE.txt.tmp-")) found.push_back(name);
        return found;
    }

    void TearDown() override {
        // The batch functions take no handle, so an open batch belongs to the library. One left
        // open by a failed assertion would otherwise reach into the next test.
        TZLH_CyosaDataRenewalBatchAbandon();
        StoreTest::TearDown();
    }
};

TEST_F(StoreFileSafety, ReadOnlyStoreIsNeverRewritten) {
    writeStore(
        2, {surveyLine(2, {.numbering = numbered(1)}), surveyLine(2, {.numbering = numbered(2)})});
    // Renaming a new file over the store needs write permission on the folder only, so the mode
    // 0444 set next would not stop it by itself. The refusal has to come from a check of the
    // store.
    const std::string before = readFile(storePath(2));
    ::chmod(storePath(2).c_str(), 0444);
    const struct {
        const char* what;
        int op;
        std::string line;
    } renewals[] = {
        {"add", 1, surveyLine(2, {.numbering = numbered(3)})},
        {"replace", 2, surveyLine(2, {.numbering = numbered(1), .group = '4'})},
        {"delete-mark", 3, surveyLine(2, {.numbering = numbered(2)})},
    };
    for (const auto& r : renewals) {
        rec::KnrTblRec knr{};
        std::memset(&knr, 0x5A, sizeof knr);
        const rec::KnrTblRec saved = knr;
        EXPECT_EQ(renew(2, r.op, 0, r.line, &knr), -2) << r.what;
        EXPECT_EQ(std::memcmp(&knr, &saved, sizeof knr), 0) << r.what;
    }
    // Opening and adding succeed in both lock modes; the read-only store is refused only at the
    // commit.
    for (const int callerHoldsLock : {0, 1}) {
        ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, callerHoldsLock), 0);
        ASSERT_EQ(
            TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(3)}).c_str()), 0);
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), -2);
    }
    EXPECT_EQ(readFile(storePath(2)), before);
    // The exact listing also shows that no temporary file was left.
    EXPECT_EQ(testsupport::listFolder(folder("DATA")),
              (std::vector<std::string>{".CyosaData_SE.txt.lock", "CyosaData_SE.txt"}));
}

TEST_F(StoreFileSafety, WriterKilledMidwayLeavesTheStoreWholeAndNoTemporaryAfterTheNextWrite) {
    const std::vector<std::string> initial = {surveyLine(2, {.numbering = numbered(1)}),
                                              surveyLine(2, {.numbering = numbered(2)})};
    writeStore(2, initial);
    const std::string before = readFile(storePath(2));
    // A run without faults records the store after each addition. The fixed clock gives the
    // child's saves the same stamps, so whole files can be compared.
    ASSERT_EQ(renew(2, 1, 0, surveyLine(2, {.numbering = numbered(3)})), 0);
    const std::string afterFirst = readFile(storePath(2));
    ASSERT_EQ(renew(2, 1, 0, surveyLine(2, {.numbering = numbered(4)})), 0);
    const std::string afterBoth = readFile(storePath(2));

    // Each addition writes the kept lines in one run and its line after them.
    std::vector<std::string> points = {"open:1", "fsync:1", "rename:1",
                                       "open:2", "fsync:2", "rename:2"};
    // Writes 1 and 2 belong to the first addition, 3 and 4 to the second. With the six points
    // above this makes ten kills.
    for (int n = 1; n <= 4; ++n) points.push_back("write:" + std::to_string(n));
    for (const std::string& point : points) {
        SCOPED_TRACE(point);
        writeStore(2, initial);
        ASSERT_TRUE(killedWriter(point + ":kill"));
        const std::string after = readFile(storePath(2));
        // A kill in the first addition leaves the initial store, one in the second leaves the
        // first addition complete. Nothing in between is accepted.
        EXPECT_TRUE(after == before || after == afterFirst) << "whole, old or new";
        if (!point.starts_with("open")) {
            // A killed process cannot clean up. This holds for the rename points too, so the kill
            // comes before the rename takes effect.
            EXPECT_EQ(temporaries().size(), 1u) << "the killed writer left its temporary";
        }

        const std::string later = surveyLine(2, {.numbering = numbered(9)});
        ASSERT_EQ(renew(2, 1, 0, later), 0);
        EXPECT_EQ(temporaries(), std::vector<std::string>{});
        // The next save must keep every surviving line unchanged and in order, and put its own
        // after them.
        EXPECT_TRUE(readFile(storePath(2)).starts_with(after));
    }
    // Shows that the second addition does change the store, so a child that completed both would
    // have failed the check above.
    EXPECT_NE(afterBoth, afterFirst);
}

}  // namespace
}  // namespace storetest
