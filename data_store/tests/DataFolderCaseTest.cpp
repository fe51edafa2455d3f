// Names configured in another letter case than the files on disk. A data
// folder ("DATA=\Data" beside a folder "DATA") is that folder, as it was on
// Windows: saves read and write the store in it, its lock beside it. A
// name that matches two entries by letter case and none exactly is neither
// of them and no missing file either: every export refuses it with -2 and
// errno ENOTUNIQ, and nothing reads it as empty or writes a third variant.
#include <strings.h>

#include <cerrno>
#include <functional>
#include <map>

#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;

class DataFolderCase : public StoreTest {
  protected:
    // The files of a folder whose names match `name` by letter case, with
    // their bytes.
    std::map<std::string, std::string> variants(const fs::path& folderPath,
                                                const std::string& name) const {
        std::map<std::string, std::string> found;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(folderPath)) {
            const fs::path relative = fs::relative(e.path(), folderPath);
            if (e.is_regular_file() && strcasecmp(relative.c_str(), name.c_str()) == 0)
                found[relative.string()] = readFile(e.path());
        }
        return found;
    }
};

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

// The store's name, or its data folder's, in two letter cases and neither
// exactly as configured: the stored forms are in them, so no export may
// read the store as empty, and no save may make a third variant.
TEST_F(DataFolderCase, AStoreNamedByTwoLetterCasesIsRefusedEverywhere) {
    const std::string store = "CyosaData_SE.txt";  // as configured
    const struct {
        const char* name;
        std::vector<std::string> files;  // below the installation's root
        const char* dataFolder;          // as configured
    } setUps[] = {
        {"store", {"DATA/CYOSADATA_SE.txt", "DATA/cyosadata_se.txt"}, "DATA"},
        {"data folder", {"DATA/" + store, "Data/" + store}, "data"},
    };
    const std::string code = sj(u8"東京");
    writeCodeTable({"1,1,todoufuken_cd,13," + code + "," + code + ",x"});
    writeInsurerInfo({"13101,A,2,2,2,3"});
    std::string path;  // the store as the callers name it
    std::vector<char> buffer(rec::kLongestLine + 2);
    std::vector<rec::CyosaSearchRec> hits(4);
    std::vector<rec::KnrTblRec> table(4);
    const auto condition = [] {
        rec::CyosaSearchCond c{};
        c.formKind = 2;
        std::memcpy(c.insurerNo, "101", 4);
        c.statusFilter = ' ';
        c.maximum = 4;
        c.found = 1;
        return c;
    };
    const std::pair<const char*, std::function<int32_t()>> exports[] = {
        {"add", [&] { return renew(2, 1, 0, surveyLine(2, {.numbering = numbered(3)})); }},
        {"replace", [&] { return renew(2, 2, 0, surveyLine(2, {.numbering = numbered(1)})); }},
        {"batch", [] { return TZLH_CyosaDataRenewalBatchOpen(2, 0); }},
        {"fetch", [&] { return TZLH_CyosaDataGet(2, "", numbered(1).c_str(), buffer.data()); }},
        {"search",
         [&] {
             rec::CyosaSearchCond c = condition();
             return TZLH_CyosaDataSearch(path.c_str(), &c, hits.data());
         }},
        {"management",
         [&] {
             int32_t count = 0;
             return TZLH_KnrTblGet(4, table.data(), &count);
         }},
        {"print list",
         [&] {
             rec::CyosaSearchCond c = condition();
             std::memcpy(hits[0].numberingNo, numbered(1).c_str(), 10);
             return TZLH_CyosaLst(2, &c, hits.data());
         }},
        {"submission", [&] { return TZLH_NohinFilMake(2, 0, path.c_str()); }},
    };
    for (const auto& setUp : setUps) {
        SCOPED_TRACE(setUp.name);
        configure({{"DIR", "DATA", std::string("\\") + setUp.dataFolder}});
        path = relative(setUp.dataFolder, store);
        for (std::size_t i = 0; i < setUp.files.size(); ++i) {
            fs::create_directories((root_->root() / setUp.files[i]).parent_path());
            writeFile(root_->root() / setUp.files[i],
                      crlf({surveyLine(2, {.numbering = numbered(static_cast<int>(i) + 1)})}));
        }
        const auto stored = variants(root_->root(), "DATA/" + store);
        ASSERT_EQ(stored.size(), 2u);
        for (const auto& [what, call] : exports) {
            errno = 0;
            EXPECT_EQ(call(), -2) << what;
            EXPECT_EQ(errno, ENOTUNIQ) << what;
        }
        EXPECT_EQ(variants(root_->root(), "DATA/" + store), stored);
        EXPECT_TRUE(testsupport::listFolder(folder("OUT_DATA")).empty());
        for (const std::string& file : setUp.files) fs::remove(root_->root() / file);
    }
}

// A prefecture's folder of received files in two letter cases: its lists
// and counts are refused, never shown as though nothing had been received.
TEST_F(DataFolderCase, ReceivedFilesInAFolderOfTwoLetterCasesAreRefused) {
    prefectureInstallation({{"DIR", "IN_DATA", "\\in_data"}});
    writeInsurerInfo({"13101,A,2,2,2,3"});
    writeCodeTable({"1,1,todoufuken_cd,13," + sj(u8"東京") + "," + sj(u8"東京都") + ",x"});
    for (const char* variant : {"IN_DATA", "In_Data"}) {
        fs::create_directories(root_->root() / variant);
        writeFile(root_->root() / variant / "TZ_R05_13101_HS.txt",
                  crlf({surveyLine(1, {.numbering = "1310100001"})}));
    }
    std::vector<rec::KnrTblRec> table(4);
    std::vector<rec::KenKnrTblRec> prefectures(50);
    rec::TenpusyoRec counts{};
    int32_t count = 0;
    EXPECT_EQ(TZLH_KnrTblGet(4, table.data(), &count), -2);
    EXPECT_EQ(TZLH_Ken_KnrTblGet(50, prefectures.data(), &count), -2);
    EXPECT_EQ(TZLH_TenpusyoGet1(&counts), -2);
    EXPECT_EQ(errno, ENOTUNIQ);
}

}  // namespace
}  // namespace storetest
