// A store that a reception set aside and never put back (the run ended
// midway): the next writer puts it back before it reads or writes, keeps a
// store it finds in its place beside it, and leaves alone a store that a
// reception holding the lock has aside on purpose.
#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

class SetAsideStore : public StoreTest {
  protected:
    std::string backup() const { return storePath(2).string() + ".bak"; }
    std::string kept() const { return storePath(2).string() + ".interrupted-" + kFixedTime; }

    // The numbering numbers of the store's lines.
    std::vector<std::string> storedNumbers() const {
        std::vector<std::string> numbers;
        const std::string bytes = readFile(storePath(2));
        for (std::size_t at = 0; at < bytes.size(); at = bytes.find("\r\n", at) + 2)
            numbers.emplace_back(
                rec::fieldAt(std::string_view(bytes).substr(at), rec::header::kNumberingNo));
        return numbers;
    }

    int32_t addThree(bool batch, int32_t callerHoldsLock) {
        const std::string three = surveyLine(2, {.numbering = numbered(3)});
        if (!batch) return renew(2, 1, 0, three);
        if (const int32_t st = TZLH_CyosaDataRenewalBatchOpen(2, callerHoldsLock); st != 0)
            return st;
        TZLH_CyosaDataRenewalBatchAdd(0, three.c_str());
        return TZLH_CyosaDataRenewalBatchCommit(nullptr);
    }
};

TEST_F(SetAsideStore, TheNextWriterPutsItBackFirstAndKeepsAStoreFoundInItsPlace) {
    const std::string setAside = crlf(
        {surveyLine(2, {.numbering = numbered(1)}), surveyLine(2, {.numbering = numbered(2)})});
    const struct {
        const char* writer;
        bool batch;
        bool storeBeside;
    } cases[] = {{"single save", false, false},
                 {"single save", false, true},
                 {"batch", true, false},
                 {"batch", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.writer) + (c.storeBeside ? ", a store beside" : ""));
        std::filesystem::remove(storePath(2));
        std::filesystem::remove(kept());
        writeFile(backup(), setAside);
        if (c.storeBeside) writeFile(storePath(2), "unfinished\r\n");

        ASSERT_EQ(addThree(c.batch, 0), 0);
        EXPECT_EQ(storedNumbers(),
                  (std::vector<std::string>{numbered(1), numbered(2), numbered(3)}));
        EXPECT_FALSE(std::filesystem::exists(backup()));
        EXPECT_EQ(std::filesystem::exists(kept()), c.storeBeside);
        if (c.storeBeside) {
            EXPECT_EQ(readFile(kept()), "unfinished\r\n");
        }
    }
}

TEST_F(SetAsideStore, AWriterUnderTheReceptionsLockLeavesTheBackupAlone) {
    const std::string setAside = crlf({surveyLine(2, {.numbering = numbered(1)})});
    writeFile(backup(), setAside);
    ASSERT_EQ(addThree(true, 1), 0);
    EXPECT_EQ(storedNumbers(), std::vector<std::string>{numbered(3)});
    EXPECT_EQ(readFile(backup()), setAside);
}

TEST_F(SetAsideStore, ABackupThatCannotBePutBackRefusesTheWrite) {
    const std::string setAside = crlf({surveyLine(2, {.numbering = numbered(1)})});
    writeFile(backup(), setAside);
    setenv("TZSYS_FAULT", "rename:1", 1);  // the library counts its own
    EXPECT_EQ(addThree(false, 0), -2);
    EXPECT_FALSE(std::filesystem::exists(storePath(2))) << "no new store beside the backup";
    EXPECT_EQ(readFile(backup()), setAside);
}

}  // namespace
}  // namespace storetest
