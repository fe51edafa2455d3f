// The lines a batch holds while it is open: whatever line ends the store
// had, and however many records were added, the batch stores what one call
// per record would store, in order, and finds every line by its number.
#include <sys/resource.h>

#include <csignal>

#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

class BatchLinesTest : public StoreTest {
  protected:
    void TearDown() override {
        TZLH_CyosaDataRenewalBatchAbandon();
        StoreTest::TearDown();
    }

    std::vector<std::string> batchLines() const {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < TZLH_CyosaDataRenewalBatchRecordCount(); ++i) {
            std::string line(rec::formKind(2)->lineSize, '\0');
            EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(i, line.data()), 0) << i;
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(BatchLinesTest, StoresEveryLineEndAsOneCallPerRecordWould) {
    const std::string store = surveyLine(2, {.numbering = numbered(1)}) + "\r\n" +
                              surveyLine(2, {.numbering = numbered(2)}) + "\n" +
                              surveyLine(2, {.numbering = numbered(3), .older = true}) + "\r\n" +
                              surveyLine(2, {.numbering = numbered(4), .status = '1'});
    const std::string added = surveyLine(2, {.numbering = numbered(5)});
    const struct {
        int op;
        std::string line;
    } changes[] = {{1, added},
                   {2, surveyLine(2, {.numbering = numbered(2), .group = '4'})},
                   {2, surveyLine(2, {.numbering = numbered(3), .group = '4'})},
                   {2, surveyLine(2, {.numbering = numbered(4), .group = '4'})},
                   {2, surveyLine(2, {.numbering = numbered(5), .group = '5'})}};
    writeFile(storePath(2), store);
    for (const auto& c : changes) ASSERT_EQ(renew(2, c.op, 1, c.line), 0);
    const std::string perCall = readFile(storePath(2));

    writeFile(storePath(2), store);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
    for (const auto& c : changes)
        ASSERT_EQ(c.op == 1 ? TZLH_CyosaDataRenewalBatchAdd(1, c.line.c_str())
                            : TZLH_CyosaDataRenewalBatchReplace(1, c.line.c_str()),
                  0);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), 0);
    EXPECT_EQ(readFile(storePath(2)), perCall);
}

TEST_F(BatchLinesTest, ManyAddedRecordsStayInOrderAndAreFoundByNumber) {
    constexpr int kStored = 3;
    constexpr int kAdded = 2500;  // several blocks of added lines, a grown index
    std::vector<std::string> stored;
    for (int n = 1; n <= kStored; ++n) stored.push_back(surveyLine(2, {.numbering = numbered(n)}));
    writeStore(2, stored);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
    for (int n = kStored + 1; n <= kStored + kAdded; ++n)
        ASSERT_EQ(
            TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(n)}).c_str()), 0)
            << n;
    for (const int taken : {1, kStored, kStored + 1, 1500, kStored + kAdded})
        EXPECT_EQ(
            TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(taken)}).c_str()),
            -3)
            << taken;
    for (const int replaced : {2, 1500, kStored + kAdded})
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchReplace(
                      2, surveyLine(2, {.numbering = numbered(replaced), .group = '4'}).c_str()),
                  0)
            << replaced;

    const std::vector<std::string> lines = batchLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kStored + kAdded));
    for (int n = 1; n <= kStored + kAdded; ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(rec::fieldAt(line, rec::header::kNumberingNo), numbered(n));
        const bool replaced = n == 2 || n == 1500 || n == kStored + kAdded;
        EXPECT_EQ(rec::fieldAt(line, rec::header::kCheckStatus), replaced ? "2" : "0") << n;
    }
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), 0);
    EXPECT_EQ(readFile(storePath(2)), crlf(lines));
}

// The batch copies the store's lines from the open file when asked and at
// the commit: a store some other program cut short meanwhile is never taken
// for a shorter store, and is left as that program left it.
TEST_F(BatchLinesTest, AStoreCutShortUnderTheBatchFailsTheCommitAndIsLeftAsItIs) {
    std::vector<std::string> stored;
    for (int n = 1; n <= 3; ++n) stored.push_back(surveyLine(2, {.numbering = numbered(n)}));
    writeStore(2, stored);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
    const std::string cut = stored[0] + "\r\n";
    std::filesystem::resize_file(storePath(2), cut.size());

    std::string line(rec::formKind(2)->lineSize, '\0');
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(0, line.data()), 0);
    EXPECT_EQ(line, stored[0]);
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(2, line.data()), -2);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(4)}).c_str()),
              0);
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), -2);
    EXPECT_EQ(readFile(storePath(2)), cut);
}

// Lines that cannot be kept (here the file size a process may write is
// limited) fail the add, no line kept before reads back as anything else,
// and the commit leaves the store as it was.
TEST_F(BatchLinesTest, LinesThatCannotBeKeptFailTheBatchAndLeaveTheStore) {
    writeStore(2, {surveyLine(2, {.numbering = numbered(1)})});
    const std::string before = readFile(storePath(2));
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);

    rlimit allowed{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &allowed), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{64 * 1024, allowed.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    int32_t added = 0;
    for (int n = 2; added == 0 && n < 1000; ++n)
        added = TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(n)}).c_str());
    ::setrlimit(RLIMIT_FSIZE, &allowed);
    std::signal(SIGXFSZ, ignored);

    EXPECT_EQ(added, -2);
    std::string line(rec::formKind(2)->lineSize, '\0');
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(0, line.data()), 0) << "the store's own line";
    for (const int32_t kept : {1, TZLH_CyosaDataRenewalBatchRecordCount() - 1})
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(kept, line.data()), -2) << kept;
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), -2);
    EXPECT_EQ(readFile(storePath(2)), before);
}

}  // namespace
}  // namespace storetest
