// The store's batch of additions that the reception writes with: the store
// it leaves is the one that record-by-record additions leave, and a batch
// that is not committed, or whose commit fails, leaves the store as it was.
#include <cstdlib>
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "TZL_Haifu_Batch.h"
#include "TZL_Haifu_Lib.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

// The library's calls in this process: BIN as the current folder, the
// run's fixed clock, and optionally a file-layer fault.
class InProcess {
  public:
    InProcess(const testsupport::InstallRoot& root, const char* fault = nullptr)
        : folder_(root.bin()) {
        ::setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        if (fault != nullptr) ::setenv("TZSYS_FAULT", fault, 1);
    }
    ~InProcess() {
        ::unsetenv("TZSYS_FIXED_TIME");
        ::unsetenv("TZSYS_FAULT");
    }

  private:
    testsupport::CurrentFolder folder_;
};

std::string numbered(std::string line, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%010d", number);
    line.replace(4, 10, text);
    return line;
}

class BatchStore : public Reception, public ::testing::WithParamInterface<int> {};

TEST_P(BatchStore, ReceptionStoresWhatRecordByRecordAdditionsStore) {
    const int kind = GetParam();
    const std::vector<std::string> input =
        kind == 1 ? std::vector<std::string>{recordWithError(1)}
                  : std::vector<std::string>{record(kind), recordWithError(kind),
                                             recordWithWarning(kind)};
    const std::vector<int32_t> statuses = {kind == 1 ? 1 : 0, 1, 2};
    const std::vector<std::string> old =
        kind == 1 ? std::vector<std::string>{}
                  : std::vector<std::string>{numbered(record(kind), 1), numbered(record(kind), 2)};
    if (!old.empty()) testsupport::writeFile(storeFile(kind), file(old));
    ASSERT_EQ(receive(kind, file(input)), 1);

    // The same records, numbered and marked as the reception marks them,
    // added one call at a time to the same store in another installation.
    testsupport::InstallRoot other(receptionSettings());
    const auto otherStore = other.folder("DATA") / storeFile(kind).filename();
    if (!old.empty()) testsupport::writeFile(otherStore, file(old));
    {
        InProcess call(other);
        for (std::size_t i = 0; i < input.size(); ++i) {
            std::string line = numbered(input[i], static_cast<int>(old.size() + i + 1));
            line[23] = '3';
            rec::KnrTblRec counts{};
            ASSERT_EQ(TZLH_CyosaDataRenewal(kind, 1, statuses[i], line.c_str(), &counts), 0);
        }
    }
    EXPECT_EQ(store(kind), testsupport::readFile(otherStore));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BatchStore, ::testing::Values(1, 2, 3));

class Batch : public Reception {
  protected:
    void SetUp() override {
        before_ = file({numbered(record(2), 1), numbered(record(2), 2)});
        testsupport::writeFile(storeFile(2), before_);
    }
    void TearDown() override { TZLH_CyosaDataRenewalBatchAbandon(); }
    std::string before_;
};

TEST_F(Batch, NumbersAreCheckedAgainstTheStoreAndTheBatch) {
    InProcess call(root_);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), -5) << "one batch at a time";
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, numbered(record(2), 2).c_str()), -3);
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, numbered(record(2), 3).c_str()), 0);
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchAdd(1, numbered(record(2), 3).c_str()), -3);
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchAdd(3, numbered(record(2), 4).c_str()), -5);
    EXPECT_EQ(store(2), before_) << "nothing is written before the commit";
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), 0);
    EXPECT_EQ(storeLines(2).size(), 3u);
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, numbered(record(2), 5).c_str()), -5);
}

TEST_F(Batch, AbandonedOrFailedBatchLeavesTheStore) {
    for (const char* fault : {"", "rename:1", "fsync:1", "write:2"}) {
        SCOPED_TRACE(fault);
        InProcess call(root_, fault);
        ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
        ASSERT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, numbered(record(2), 3).c_str()), 0);
        if (*fault == '\0')
            TZLH_CyosaDataRenewalBatchAbandon();
        else
            EXPECT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), -2);
        EXPECT_EQ(store(2), before_);
        EXPECT_EQ(testsupport::listFolder(root_.folder("DATA")),
                  (std::vector<std::string>{".CyosaData_SE.txt.lock", "CyosaData_SE.txt"}));
    }
}

}  // namespace
}  // namespace rtest
