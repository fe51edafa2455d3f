// Replacing many records in one batch: the same bytes as one replacement
// call per record, the same refusals, and the batch's lines readable while
// it is open.
#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

// Runs the same replacements once as single calls and once as a batch over an identical store, and
// expects equal bytes and equal management counts. Further tests show that a refused record leaves
// the open batch usable, and that its lines can be read back before the commit. The fixture
// supplies the starting lines and the replacing records, so both ways work on the same input.
class BatchReplaceTest : public StoreTest {
  protected:
    void TearDown() override {
        // The open batch is state of the library, not of the fixture: a test stopped by a failed
        // ASSERT would otherwise pass it on to the next test. It is given up before the base class
        // tears down.
        TZLH_CyosaDataRenewalBatchAbandon();
        StoreTest::TearDown();
    }

    // A store of every sort of line a replacement meets: live, deleted,
    // an older shorter one, a doubled number, and one nobody replaces.
    std::vector<std::string> storeLines(int kind) const {
        // A size of 0 means the kind has no older form; its third line then has the usual length.
        const bool older = rec::formKind(kind)->olderLineSize != 0;
        return {surveyLine(kind, {.numbering = numbered(1), .status = '1'}),
                surveyLine(kind, {.numbering = numbered(2), .deleted = '1'}),
                surveyLine(kind, {.numbering = numbered(3), .older = older}),
                surveyLine(kind, {.numbering = numbered(4)}),
                surveyLine(kind, {.numbering = numbered(4), .status = '2'}),
                surveyLine(kind, {.numbering = numbered(5)})};
    }

    struct Change {
        int number;
        int status;
    };
    // Number 4 stands twice in the store, so one change must replace both lines. Number 1 is
    // changed twice, first with status 0 and then with 2, so the later change has to win.
    static constexpr Change kChanges[] = {{1, 0}, {2, 1}, {3, 2}, {4, 1}, {1, 2}};

    std::string replacement(int kind, const Change& c) const {
        // The status is left out of the record, since it goes to the call as an argument; group 4
        // marks the line as replaced.
        return surveyLine(kind, {.numbering = numbered(c.number), .group = '4'});
    }
};

TEST_F(BatchReplaceTest, StoresTheSameBytesAndCountsAsOneReplacementCallPerRecord) {
    for (int kind = 1; kind <= 3; ++kind) {
        writeStore(kind, storeLines(kind));
        rec::KnrTblRec callKnr{};
        // Each call gets the same record, so after the loop it holds what the last call left,
        // which is compared with the counts of the single commit.
        for (const Change& c : kChanges)
            ASSERT_EQ(renew(kind, 2, c.status, replacement(kind, c), &callKnr), 0);
        const std::string perCall = readFile(storePath(kind));

        // Puts the starting lines back, as the calls above have already changed the store.
        writeStore(kind, storeLines(kind));
        ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(kind, 0), 0);
        for (const Change& c : kChanges)
            ASSERT_EQ(TZLH_CyosaDataRenewalBatchReplace(c.status, replacement(kind, c).c_str()), 0);
        // Nothing reaches the store before the commit.
        EXPECT_EQ(readFile(storePath(kind)), crlf(storeLines(kind))) << "kind " << kind;
        rec::KnrTblRec batchKnr{};
        ASSERT_EQ(TZLH_CyosaDataRenewalBatchCommit(&batchKnr), 0);
        EXPECT_EQ(readFile(storePath(kind)), perCall) << "kind " << kind;
        EXPECT_EQ(std::memcmp(&batchKnr, &callKnr, sizeof batchKnr), 0) << "kind " << kind;
    }
}

TEST_F(BatchReplaceTest, RefusedRecordsChangeNothingAndLeaveTheBatchOpen) {
    writeStore(2, storeLines(2));
    std::string withLineEnd = replacement(2, {1, 0});
    // Overwrites one character, so the length stays right and only the line end can be the cause
    // of the refusal.
    withLineEnd[100] = '\n';
    const struct {
        const char* what;
        int status;
        std::string record;
        int32_t expected;
    } refusals[] = {
        {"unknown number", 0, surveyLine(2, {.numbering = numbered(9)}), -3},
        {"status 3", 3, replacement(2, {1, 0}), -5},
        {"status -1", -1, replacement(2, {1, 0}), -5},
        {"line end inside", 0, withLineEnd, -5},
    };
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, 0), 0);
    for (const auto& r : refusals)
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchReplace(r.status, r.record.c_str()), r.expected)
            << r.what;
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchReplace(0, nullptr), -5);
    // That the commit succeeds shows the batch outlived the refusals; the unchanged bytes show
    // that none of them left a trace.
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchCommit(nullptr), 0);
    EXPECT_EQ(readFile(storePath(2)), crlf(storeLines(2)));
    // The commit closed the batch, so even a record that would be accepted is now refused.
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchReplace(0, replacement(2, {1, 0}).c_str()), -5);
}

TEST_F(BatchReplaceTest, ReadsTheBatchLinesAsTheyStandPaddingOlderOnes) {
    const std::vector<std::string> lines = storeLines(3);
    writeStore(3, lines);
    // Without an open batch the count is a negative status, which a caller must not take for a
    // number of lines.
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordCount(), -5);
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchOpen(3, 0), 0);
    const std::string added = surveyLine(3, {.numbering = numbered(6)});
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, added.c_str()), 0);
    const std::string replaced = replacement(3, {5, 2});
    ASSERT_EQ(TZLH_CyosaDataRenewalBatchReplace(2, replaced.c_str()), 0);

    ASSERT_EQ(TZLH_CyosaDataRenewalBatchRecordCount(), 7);
    const std::size_t size = rec::formKind(3)->lineSize;
    std::vector<std::string> read;
    for (int32_t i = 0; i < 7; ++i) {
        std::string record(size, '\0');
        ASSERT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(i, record.data()), 0);
        read.push_back(record);
    }
    std::string older = lines[2];
    // A caller gets the kind's full length for an older line too, with spaces after its own text.
    older.resize(size, ' ');
    EXPECT_EQ(read[0], lines[0]);
    EXPECT_EQ(read[2], older);
    // This 2 comes from the argument of the replace call.
    EXPECT_EQ(rec::fieldAt(read[5], rec::header::kCheckStatus), "2");
    EXPECT_EQ(rec::fieldAt(read[5], rec::header::kUpdateTime), "123456");
    EXPECT_EQ(rec::fieldAt(read[6], rec::header::kNumberingNo), numbered(6));
    std::string buffer(size, '\0');
    // Valid positions are 0 to 6, so these are the nearest ones outside at either end.
    for (const int32_t bad : {-1, 7})
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(bad, buffer.data()), -5) << bad;
    EXPECT_EQ(TZLH_CyosaDataRenewalBatchRecordGet(0, nullptr), -5);
}

}  // namespace
}  // namespace storetest
