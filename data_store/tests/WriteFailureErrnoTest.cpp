// Why a write failed reaches the caller: after a -2 errno is that of the
// failed system call (a full disk, a device gone), whatever the library
// closed or removed after it, for the single save, the single save under
// the caller's lock, the batch's additions and replacements and its commit.
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"
#include "platform/FileLock.h"

namespace storetest {
namespace {

class WriteFailureErrno : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        writeStore(2, {line(1), line(2)});
        before_ = readFile(storePath(2));
    }
    void TearDown() override {
        TZLH_CyosaDataRenewalBatchAbandon();
        StoreTest::TearDown();
    }

    static std::string line(int n) { return surveyLine(2, {.numbering = numbered(n)}); }

    // The store as it was, and no temporary file beside it.
    void expectStoreAsBefore() const {
        EXPECT_EQ(readFile(storePath(2)), before_);
        for (const std::string& name : testsupport::listFolder(folder("DATA")))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }

    std::string before_;
};

int32_t batchCommit(int32_t callerHoldsLock) {
    if (TZLH_CyosaDataRenewalBatchOpen(2, callerHoldsLock) != 0 ||
        TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(3)}).c_str()) != 0)
        return -99;
    errno = 0;
    return TZLH_CyosaDataRenewalBatchCommit(nullptr);
}

int32_t lockedSave(const std::filesystem::path& store, int op, const std::string& record) {
    platform::FileLock lock;
    if (!lock.acquire(store.string())) return -99;
    rec::KnrTblRec knr{};
    errno = 0;
    return TZLH_CyosaDataRenewalLocked(2, op, 0, record.c_str(), &knr);
}

TEST_F(WriteFailureErrno, InjectedFailureOfEachFileStepIsTheErrnoOfTheSave) {
    const struct {
        const char* fault;
        int error;
    } faults[] = {
        {"open:1", EACCES},   // the temporary file cannot be made
        {"write:1", ENOSPC},  // the disk is full
        {"fsync:1", EIO},     // the device is gone
        {"rename:1", EACCES},
    };
    // Each save, with errno cleared just before it.
    const struct {
        const char* what;
        std::function<int32_t()> run;
    } saves[] = {
        {"single addition",
         [this] {
             errno = 0;
             return renew(2, 1, 0, line(3));
         }},
        {"single replacement",
         [this] {
             errno = 0;
             return renew(2, 2, 0, line(1));
         }},
        {"addition under the caller's lock",
         [this] { return lockedSave(storePath(2), 1, line(3)); }},
        {"delete-mark under the caller's lock",
         [this] { return lockedSave(storePath(2), 3, line(2)); }},
        {"batch", [] { return batchCommit(0); }},
        {"batch under the caller's lock", [] { return batchCommit(1); }},
    };
    // The library counts afresh whenever it finds another fault set: no two
    // saves in a row have the same one.
    for (const auto& save : saves) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(save.what) + ", " + f.fault);
            setenv("TZSYS_FAULT", f.fault, 1);
            const int32_t st = save.run();
            const int error = errno;
            unsetenv("TZSYS_FAULT");
            EXPECT_EQ(st, -2);
            EXPECT_EQ(error, f.error) << std::strerror(error);
            expectStoreAsBefore();
        }
    }
}

// The batch keeps its added lines in a file in memory; a file that may not
// grow (here by the process's file size limit, EFBIG) fails the addition or
// replacement that needed it to, and the batch can then only be abandoned:
// every later change and the commit fail with the same reason.
TEST_F(WriteFailureErrno, LinesTheBatchCannotKeepFailItWithTheReason) {
    const struct {
        const char* what;
        std::function<int32_t(int)> change;
    } changes[] = {
        {"additions",
         [](int n) {
             return TZLH_CyosaDataRenewalBatchAdd(
                 0, surveyLine(2, {.numbering = numbered(n)}).c_str());
         }},
        {"replacements",
         [](int) {
             return TZLH_CyosaDataRenewalBatchReplace(
                 0, surveyLine(2, {.numbering = numbered(1), .group = '4'}).c_str());
         }},
    };
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
        rlimit noGrowth = unlimited;
        noGrowth.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &noGrowth), 0);
        // The lines are gathered in memory first: hundreds go before the file grows.
        int32_t st = 0;
        int n = 3;
        for (; st == 0 && n < 10'000; ++n) {
            errno = 0;
            st = c.change(n);
        }
        const int error = errno;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
        EXPECT_EQ(st, -2);
        EXPECT_EQ(error, EFBIG) << std::strerror(error);

        errno = 0;
        EXPECT_EQ(c.change(n), -2) << "a change after the failure";
        EXPECT_EQ(errno, EFBIG);
        errno = 0;
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), -2);
        EXPECT_EQ(errno, EFBIG);
        expectStoreAsBefore();
    }
    ::signal(SIGXFSZ, oldSignal);
}

}  // namespace
}  // namespace storetest
