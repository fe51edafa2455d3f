// What a rewrite of a store keeps of the bytes it read: every line's text
// with CR LF after it, whatever line end it had; a store whose line ends
// hide a line of a foreign length is refused and left alone; a batch hands
// back the counts of the lines it wrote.
#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

class StoreRewriteTest : public StoreTest {
  protected:
    const std::string a_ = surveyLine(2, {.numbering = numbered(1)});
    const std::string b_ = surveyLine(2, {.numbering = numbered(2)});
    const std::string added_ = surveyLine(2, {.numbering = numbered(3)});
};

TEST_F(StoreRewriteTest, EveryLineGoesBackWithCrLf) {
    const std::vector<std::pair<const char*, std::string>> stores = {
        {"CR LF", a_ + "\r\n" + b_ + "\r\n"},
        {"LF alone", a_ + "\n" + b_ + "\n"},
        {"LF alone, then CR LF", a_ + "\n" + b_ + "\r\n"},
        {"no line end after the last line", a_ + "\r\n" + b_},
    };
    for (const auto& [name, bytes] : stores) {
        writeFile(storePath(2), bytes);
        ASSERT_EQ(renew(2, 1, 0, added_), 0) << name;
        const std::string written = readFile(storePath(2));
        EXPECT_EQ(written.substr(0, 2 * (a_.size() + 2)), crlf({a_, b_})) << name;
        EXPECT_EQ(written.size(), 3 * (a_.size() + 2)) << name;
        EXPECT_TRUE(written.ends_with("\r\n")) << name;
    }
}

TEST_F(StoreRewriteTest, LineEndsThatHideAForeignLengthLeaveTheStoreAlone) {
    const std::vector<std::pair<const char*, std::string>> stores = {
        {"a CR without LF at the end is data", a_ + "\r\n" + b_ + "\r"},
        {"only one CR belongs to the line end", a_ + "\r\r\n" + b_ + "\r\n"},
        {"an empty line", a_ + "\r\n\r\n" + b_ + "\r\n"},
        {"a line one byte too long", a_ + " \r\n" + b_ + "\r\n"},
    };
    for (const auto& [name, bytes] : stores) {
        writeFile(storePath(2), bytes);
        EXPECT_EQ(renew(2, 2, 0, a_), -3) << name;
        EXPECT_EQ(readFile(storePath(2)), bytes) << name;
    }
}

TEST_F(StoreRewriteTest, BatchHandsBackTheCountsOfTheLinesItWrote) {
    writeStore(2, {a_, surveyLine(2, {.numbering = numbered(2), .deleted = '1'})});
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchAdd(1, added_.c_str()), 0);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, surveyLine(2, {.numbering = numbered(4)}).c_str()),
              0);
    rec::KnrTblRec knr{};
    std::memcpy(knr.key, "13101", 6);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchCommit(&knr), 0);

    rec::KnrTblRec expected{};
    std::memcpy(expected.key, "13101", 6);
    expected.total = expected.householdForm = {3, 1, 2};  // the deleted line left out
    EXPECT_EQ(std::memcmp(&knr, &expected, sizeof knr), 0);
    EXPECT_EQ(readFile(storePath(2)).size(), 4 * (a_.size() + 2));
}

}  // namespace
}  // namespace storetest
