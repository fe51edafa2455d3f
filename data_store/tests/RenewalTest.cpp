// Adding, replacing and delete-marking records of a store file.
#include <chrono>
#include <future>

#include "StoreFixture.h"
#include "platform/FileLock.h"

namespace storetest {
namespace {

// The header stamps of the fixed clock on a record written with `status`.
std::string stamped(std::string line, int kind, char status, char deleted) {
    // Overwrites fixed positions without changing the length: date at 14 to 21, form kind at 22,
    // status at 24, zeros at 25 and 26, time at 27 to 32, delete mark at 35. Every other byte
    // stays as the caller gave it, so a comparison also shows that the save left the rest alone.
    line.replace(14, 8, "20231005");
    line[22] = static_cast<char>('0' + kind);
    line[24] = status;
    line[25] = '0';
    line[26] = '0';
    line.replace(27, 6, "123456");
    line[35] = deleted;
    return line;
}

// The tests call renew(kind, operation, status, line, knr), where operation 1 adds, 2 replaces and
// 3 marks as deleted. The results they expect are 0 for success, -2 for a file error, -3 when the
// store's content or the number does not allow the operation, and -5 for a bad argument.
class RenewalTest : public StoreTest {};

TEST_F(RenewalTest, FirstAdditionCreatesTheStoreWithOneStampedLine) {
    for (int kind = 1; kind <= 3; ++kind) {
        // The record arrives with status 1 and a blank date and time, while the call passes status
        // 2. The stored line must carry the call's status and the clock's stamps, not what the
        // record held.
        const std::string line =
            surveyLine(kind, {.status = '1', .date = "        ", .time = "      "});
        rec::KnrTblRec knr{};
        std::memcpy(knr.key, "13101", 6);
        // Filled with letters so that the comparison below fails if the save leaves the old name
        // in place.
        std::memset(knr.name, 'x', sizeof knr.name);
        ASSERT_EQ(renew(kind, 1, 2, line, &knr), 0);
        EXPECT_EQ(readFile(storePath(kind)), crlf({stamped(line, kind, '2', '0')}));
        // The key stays; everything else is this kind's counts.
        rec::KnrTblRec expected{};
        std::memcpy(expected.key, "13101", 6);
        // The new store holds one live record, so the total and this kind's own counts are alike
        // and the other two kinds stay zero, even though the earlier rounds of the loop have
        // already created their stores.
        expected.total = {1, 1, 0};
        (kind == 1   ? expected.insurerForm
         : kind == 2 ? expected.householdForm
                     : expected.memberForm) = {1, 1, 0};
        EXPECT_EQ(std::memcmp(&knr, &expected, sizeof knr), 0) << "kind " << kind;
    }
    EXPECT_EQ(testsupport::listFolder(folder("DATA")).size(),
              6u);  // three stores, three lock files
}

TEST_F(RenewalTest, ReplaceAndDeleteKeepTheLinePositionAndReviveADeletedLine) {
    const std::string a = surveyLine(2, {.numbering = numbered(1)});
    const std::string b = surveyLine(2, {.numbering = numbered(2), .deleted = '1'});
    const std::string c = surveyLine(2, {.numbering = numbered(3)});
    writeStore(2, {a, b, c});

    std::string newB = surveyLine(2, {.numbering = numbered(2), .group = '4'});
    ASSERT_EQ(renew(2, 2, 0, newB), 0);
    ASSERT_EQ(renew(2, 3, 1, c), 0);
    EXPECT_EQ(readFile(storePath(2)),
              crlf({a, stamped(newB, 2, '0', '0'), stamped(c, 2, '1', '1')}));
}

// A store may hold the same number twice. The replacement must not stop at the first match, or the
// two lines would disagree afterwards.
TEST_F(RenewalTest, ReplaceWritesEveryLineOfADoubledNumber) {
    const std::string a = surveyLine(3, {.numbering = numbered(7)});
    writeStore(3, {a, a});
    const std::string repl = surveyLine(3, {.numbering = numbered(7), .group = '5'});
    ASSERT_EQ(renew(3, 2, 0, repl), 0);
    EXPECT_EQ(readFile(storePath(3)),
              crlf({stamped(repl, 3, '0', '0'), stamped(repl, 3, '0', '0')}));
}

TEST_F(RenewalTest, ManagementCountsLeaveOutDeletedLines) {
    writeStore(1, {surveyLine(1, {.numbering = numbered(1), .status = '0'}),
                   surveyLine(1, {.numbering = numbered(2), .status = '1'})});
    rec::KnrTblRec knr{};
    // Marks the record with status 1 as deleted. The counts are taken after the change, so only
    // record 1 remains: one record, one normal and none not normal.
    ASSERT_EQ(renew(1, 3, 0, surveyLine(1, {.numbering = numbered(2)}), &knr), 0);
    EXPECT_EQ(knr.total.records, 1);
    EXPECT_EQ(knr.insurerForm.normal, 1);
    EXPECT_EQ(knr.insurerForm.notNormal, 0);
}

TEST_F(RenewalTest, PrefectureInstallationHandsBackOnlyTheKey) {
    prefectureInstallation();
    rec::KnrTblRec knr{};
    std::memcpy(knr.key, "13101", 6);
    // A count that is plainly not zero, so that the comparison shows it was cleared. The save
    // itself succeeds; a prefecture installation just gets no counts back.
    knr.total.records = 99;
    ASSERT_EQ(renew(2, 1, 0, surveyLine(2), &knr), 0);
    rec::KnrTblRec expected{};
    std::memcpy(expected.key, "13101", 6);
    EXPECT_EQ(std::memcmp(&knr, &expected, sizeof knr), 0);
}

TEST_F(RenewalTest, RefusalsLeaveStoreAndManagementRecordAsTheyWere) {
    const std::string live = surveyLine(2, {.numbering = numbered(1)});
    const std::string deleted = surveyLine(2, {.numbering = numbered(2), .deleted = '1'});
    writeStore(2, {live, deleted});
    const std::string before = readFile(storePath(2));
    // Store lines end in CR LF, so a record with either byte inside could no longer be read back
    // as one line, and a NUL ends a C string early. All three use the unused number 9, so the -5
    // cannot come from a number already taken.
    std::string withNul = surveyLine(2, {.numbering = numbered(9)});
    withNul[900] = '\0';
    std::string withCr = surveyLine(2, {.numbering = numbered(9)});
    withCr[60] = '\r';
    std::string withLf = surveyLine(2, {.numbering = numbered(9)});
    withLf[1854] = '\n';
    struct Case {
        const char* what;
        // The order matches the arguments of renew. The cases mark out the accepted ranges from
        // outside: kinds 1 to 3, operations 1 to 3, status 0 to 2.
        int kind, op, status;
        std::string line;
        int32_t expected;
    } cases[] = {
        {"add a live number", 2, 1, 0, live, -3},
        {"add the number of a deleted line", 2, 1, 0, deleted, -3},
        {"replace a missing number", 2, 2, 0, surveyLine(2, {.numbering = numbered(5)}), -3},
        {"delete a missing number", 2, 3, 0, surveyLine(2, {.numbering = numbered(5)}), -3},
        {"NUL inside the record", 2, 1, 0, withNul, -5},
        {"CR inside the record", 2, 1, 0, withCr, -5},
        {"LF inside the record", 2, 1, 0, withLf, -5},
        {"form kind 0", 0, 1, 0, live, -5},
        {"form kind 4", 4, 1, 0, live, -5},
        {"operation 0", 2, 0, 0, live, -5},
        {"operation 4", 2, 4, 0, live, -5},
        {"status 3", 2, 1, 3, live, -5},
        {"status -1", 2, 1, -1, live, -5},
    };
    for (const Case& c : cases) {
        rec::KnrTblRec knr{};
        // A pattern that is neither zero nor a plausible count, so that even clearing the record
        // before a refusal would show.
        std::memset(&knr, 0x5A, sizeof knr);
        const rec::KnrTblRec saved = knr;
        EXPECT_EQ(renew(c.kind, c.op, c.status, c.line, &knr), c.expected) << c.what;
        EXPECT_EQ(std::memcmp(&knr, &saved, sizeof knr), 0) << c.what;
        // Also checked for the bad form kinds, which must not fall back to the household store.
        EXPECT_EQ(readFile(storePath(2)), before) << c.what;
    }
    rec::KnrTblRec knr{};
    EXPECT_EQ(TZLH_CyosaDataRenewal(2, 1, 0, nullptr, &knr), -5);
    EXPECT_EQ(TZLH_CyosaDataRenewal(2, 1, 0, live.c_str(), nullptr), -5);
}

// Only an addition may create a store. Replacing or deleting without one gives the same -3 as a
// missing number, and must not leave an empty store behind.
TEST_F(RenewalTest, ReplaceOrDeleteOnAMissingStoreIsRefused) {
    EXPECT_EQ(renew(1, 2, 0, surveyLine(1)), -3);
    EXPECT_EQ(renew(1, 3, 0, surveyLine(1)), -3);
    EXPECT_FALSE(std::filesystem::exists(storePath(1)));
}

TEST_F(RenewalTest, StoreWithALineOfAForeignLengthIsNotRewritten) {
    const std::string body =
        crlf({surveyLine(2, {.numbering = numbered(1)}), std::string(400, ' ')});
    // The 400-byte line is not the one being changed, yet it makes the whole save fail, because an
    // addition rewrites the file with all its lines.
    writeFile(storePath(2), body);
    EXPECT_EQ(renew(2, 1, 0, surveyLine(2, {.numbering = numbered(2)})), -3);
    EXPECT_EQ(readFile(storePath(2)), body);
}

// Unlike the foreign length above, the older household layout is accepted. Its line is copied
// without padding or stamping, so one store can hold both layouts.
TEST_F(RenewalTest, OlderHouseholdLinesAreKeptAsTheyAre) {
    const std::string older = surveyLine(2, {.numbering = numbered(1), .older = true});
    writeStore(2, {older});
    const std::string added = surveyLine(2, {.numbering = numbered(2)});
    ASSERT_EQ(renew(2, 1, 0, added), 0);
    EXPECT_EQ(readFile(storePath(2)), crlf({older, stamped(added, 2, '0', '0')}));
}

TEST_F(RenewalTest, MissingStoreFolderIsAnIoError) {
    // The save does not create the folder again; its absence is reported as -2.
    std::filesystem::remove_all(folder("DATA"));
    EXPECT_EQ(renew(2, 1, 0, surveyLine(2)), -2);
}

// A caller that holds the store's lock itself: the save neither waits for
// that lock nor takes it, and writes, stamps and counts as the save that
// takes the lock.
TEST_F(RenewalTest, SaveUnderTheCallersLockWritesAsTheSaveThatTakesIt) {
    const std::vector<std::string> initial = {
        surveyLine(2, {.numbering = numbered(1)}),
        surveyLine(2, {.numbering = numbered(2), .status = '1'})};
    // The last two cases are refusals, so the two functions are also compared where nothing is
    // written.
    const struct {
        const char* what;
        int op, status;
        std::string line;
    } cases[] = {
        {"addition", 1, 2, surveyLine(2, {.numbering = numbered(3)})},
        {"replacement", 2, 1, surveyLine(2, {.numbering = numbered(1), .group = '4'})},
        {"delete-mark", 3, 0, surveyLine(2, {.numbering = numbered(2)})},
        {"addition of a taken number", 1, 0, initial[0]},
        {"replacement of a missing number", 2, 0, surveyLine(2, {.numbering = numbered(7)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStore(2, initial);
        rec::KnrTblRec expectedKnr{};
        std::memcpy(expectedKnr.key, "13101", 6);
        // The save that takes the lock sets the reference: its status, stored bytes and counts are
        // what the second run must repeat.
        const int32_t expected =
            TZLH_CyosaDataRenewal(2, c.op, c.status, c.line.c_str(), &expectedKnr);
        const std::string expectedStore = readFile(storePath(2));

        // Puts the first run's changes back, since otherwise the second addition of number 3 would
        // find it taken.
        writeStore(2, initial);
        // Declared inside the loop, so that it is gone before the next case's ordinary save needs
        // the same lock.
        platform::FileLock lock;
        ASSERT_TRUE(lock.acquire(storePath(2).string()));
        rec::KnrTblRec knr{};
        std::memcpy(knr.key, "13101", 6);
        // Runs on another thread so that this one can watch the time. The lambda uses `knr` and
        // `c` by reference, so the result must be collected before this round ends.
        auto saved = std::async(std::launch::async, [&] {
            return TZLH_CyosaDataRenewalLocked(2, c.op, c.status, c.line.c_str(), &knr);
        });
        // A save that waited for the lock would wait for ever: past a
        // generous deadline the lock goes, so that it ends.
        if (saved.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
            ADD_FAILURE() << "the save waited for the lock its caller holds";
            // Lets the waiting save finish, so that get() below returns and the test fails instead
            // of hanging.
            lock.release();
        }
        EXPECT_EQ(saved.get(), expected);
        EXPECT_TRUE(readFile(storePath(2)) == expectedStore) << "other bytes stored";
        EXPECT_EQ(std::memcmp(&knr, &expectedKnr, sizeof knr), 0);
    }
}

// Every write, the fsync and the rename failing in turn: the store keeps its
// bytes and no temporary file is left for a later run to misread.
TEST_F(RenewalTest, AFailureAtAnyFileStepLeavesTheStoreByteIdentical) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 4; ++i) lines.push_back(surveyLine(2, {.numbering = numbered(i)}));
    writeStore(2, lines);
    const std::string before = readFile(storePath(2));
    // Taken before any save has run, so the lock file may not exist yet.
    const auto folderBefore = testsupport::listFolder(folder("DATA"));
    const std::string added = surveyLine(2, {.numbering = numbered(5)});

    for (const char* op : {"open", "write", "fsync", "rename"}) {
        // The four lines kept go in one run, the added one after them.
        for (int n = 1; n <= (std::string(op) == "write" ? 2 : 1); ++n) {
            // The number says which call of that kind fails: "write:2" lets the kept lines through
            // and fails on the added one.
            const std::string fault = std::string(op) + ":" + std::to_string(n);
            setenv("TZSYS_FAULT", fault.c_str(), 1);
            const int32_t st = renew(2, 1, 0, added);
            unsetenv("TZSYS_FAULT");
            // Each failure leaves the store as it was, so the next round starts from the same four
            // lines without writing them again.
            EXPECT_EQ(st, -2) << fault;
            EXPECT_EQ(readFile(storePath(2)), before) << fault;
            auto now = testsupport::listFolder(folder("DATA"));
            // The lock file may stay after a failed save, so it is taken out of both listings.
            // Anything else that is new, such as a temporary file, makes them differ.
            now.erase(std::remove(now.begin(), now.end(), ".CyosaData_SE.txt.lock"), now.end());
            auto expected = folderBefore;
            expected.erase(std::remove(expected.begin(), expected.end(), ".CyosaData_SE.txt.lock"),
                           expected.end());
            EXPECT_EQ(now, expected) << fault;
        }
    }
}

}  // namespace
}  // namespace storetest
