// A store file that is a symbolic link to a file elsewhere: saves write the
// link's target, the link stays a link, and nothing is left beside either.
#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;
using testsupport::listFolder;

class StoreThroughLink : public StoreTest, public ::testing::WithParamInterface<bool> {
  protected:
    fs::path shared() const { return root_->root() / "SHARED"; }
    fs::path target() const { return shared() / "se.txt"; }

    void SetUp() override {
        StoreTest::SetUp();
        fs::create_directories(shared());
        const bool relative = GetParam();
        fs::create_symlink(relative ? fs::path("../SHARED/se.txt") : target(), storePath(2));
    }

    std::vector<std::string> targetNumbers() const {
        std::vector<std::string> numbers;
        const std::string bytes = readFile(target());
        for (std::size_t at = 0; at < bytes.size(); at = bytes.find("\r\n", at) + 2)
            numbers.emplace_back(
                rec::fieldAt(std::string_view(bytes).substr(at), rec::header::kNumberingNo));
        return numbers;
    }
    int32_t add(int number) {
        return renew(2, 1, 0, surveyLine(2, {.numbering = numbered(number)}));
    }
    int32_t addInBatch(int number) {
        if (const int32_t st = TZLH_CyosaDataRenewalBatchOpen(2, 0); st != 0) return st;
        TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(number)}).c_str());
        return TZLH_CyosaDataRenewalBatchCommit(nullptr);
    }
    void expectLinkKept(const std::vector<std::string>& dataFolder) const {
        EXPECT_TRUE(fs::is_symlink(storePath(2)));
        EXPECT_EQ(listFolder(folder("DATA")), dataFolder);
        EXPECT_EQ(listFolder(shared()), (std::vector<std::string>{".se.txt.lock", "se.txt"}));
    }
};

TEST_P(StoreThroughLink, SavesWriteTheTargetAndKeepTheLink) {
    const std::vector<std::string> dataFolder = listFolder(folder("DATA"));
    ASSERT_EQ(add(1), 0) << "the first save creates the target of a dangling link";
    ASSERT_EQ(add(2), 0);
    ASSERT_EQ(addInBatch(3), 0);
    EXPECT_EQ(targetNumbers(), (std::vector<std::string>{numbered(1), numbered(2), numbered(3)}));
    expectLinkKept(dataFolder);
}

// Before its first save a link's target is not there: every read answers
// as for a store that is not there, and nothing is made by reading.
TEST_P(StoreThroughLink, ADanglingLinkReadsAsAMissingStore) {
    std::vector<char> buffer(rec::kLongestLine + 2);
    std::vector<rec::CyosaSearchRec> hits(4);
    std::vector<rec::KnrTblRec> table(4);
    const auto reads = [&] {
        rec::CyosaSearchCond c{};
        c.formKind = 2;
        std::memcpy(c.insurerNo, "101", 4);
        c.statusFilter = ' ';
        c.maximum = 4;
        int32_t count = 0;
        const std::string path = relative("DATA", storePath(2).filename().string());
        return std::vector<int32_t>{TZLH_CyosaDataGet(2, "", numbered(1).c_str(), buffer.data()),
                                    TZLH_CyosaDataSearch(path.c_str(), &c, hits.data()),
                                    TZLH_KnrTblGet(4, table.data(), &count),
                                    table[0].householdForm.records,
                                    count,
                                    TZLH_NohinFilMake(2, 0, path.c_str())};
    };
    const std::vector<int32_t> throughLink = reads();
    EXPECT_TRUE(fs::is_symlink(storePath(2)));
    EXPECT_TRUE(listFolder(shared()).empty());
    fs::remove(storePath(2));
    EXPECT_EQ(throughLink, reads());
    EXPECT_EQ(throughLink[0], -1);
}

// A reception that ended midway left the target aside: the next save puts
// it back at the target and adds to it.
TEST_P(StoreThroughLink, AStoreSetAsideAtTheTargetIsPutBackThere) {
    const std::vector<std::string> dataFolder = listFolder(folder("DATA"));
    ASSERT_EQ(add(1), 0);
    fs::rename(target(), target().string() + ".bak");
    ASSERT_EQ(add(2), 0);
    EXPECT_EQ(targetNumbers(), (std::vector<std::string>{numbered(1), numbered(2)}));
    expectLinkKept(dataFolder);
}

INSTANTIATE_TEST_SUITE_P(AbsoluteAndRelative, StoreThroughLink, ::testing::Bool());

}  // namespace
}  // namespace storetest
