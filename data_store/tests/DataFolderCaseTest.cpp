// A data folder configured in another letter case than the folder on disk
// ("DATA=\Data" beside a folder "DATA") is that folder, as it was on
// Windows: saves read and write the store in it, its lock beside it.
#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

class DataFolderCase : public StoreTest {};

TEST_F(DataFolderCase, SavesGoIntoTheFolderOfAnotherLetterCase) {
    configure({{"DIR", "DATA", "\\Data"}});
    writeStore(2, {surveyLine(2, {.numbering = numbered(1)})});
    ASSERT_EQ(renew(2, 1, 0, surveyLine(2, {.numbering = numbered(2)})), 0);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
    TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(3)}).c_str());
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), 0);

    const std::string stored = readFile(storePath(2));
    EXPECT_EQ(stored.size(), 3 * (surveyLine(2, {}).size() + 2));
    EXPECT_NE(stored.find(numbered(3)), std::string::npos);
    EXPECT_EQ(testsupport::listFolder(folder("DATA")),
              (std::vector<std::string>{".CyosaData_SE.txt.lock", "CyosaData_SE.txt"}));
    EXPECT_FALSE(std::filesystem::exists(root_->root() / "Data"));
}

}  // namespace
}  // namespace storetest
