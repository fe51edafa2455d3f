// The CSV run's reader of received files against the data store's fetch
// of one record: the same record or the same status for every number, with
// each file read once.
#include "FormLines.h"
#include "StateFixture.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RunFormReader.h"

namespace ostrand::test {
namespace {

constexpr const char* kFile = "TZ_R05_13101_SE.txt";

std::string line(const char* numbering, char deleted, const char* extraction, bool older = false) {
    std::string l = formLine(2, numbering,
                             {{rec::header::kDeletedFlag, std::string_view(&deleted, 1)},
                              {rec::line::kHouseholdExtraction, extraction}});
    if (older) l.resize(rec::formKind(2)->olderLineSize);
    return l;
}

class RunFormReaderTest : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(startOn({{"VAL", "VAL_USER_KBN", "2"}}), StartupOutcome::Ready);
    }
    void writeReceived(const std::string& bytes, const std::string& file = kFile) {
        testsupport::writeFile(install().folder("IN_DATA") / file, bytes);
    }
    // Both fetches of every number: the same result, status and record.
    void expectSameAsOneRecordFetch(const std::vector<std::string>& numbers,
                                    const std::string& file = kFile) {
        csv::RunFormReader reader;
        for (const std::string& n : numbers) {
            takeRecordLine("2", std::string(1855, 'x'));
            int32_t single = 99, run = 99;
            const bool singleOk = tz_TZLH_CyosaDataGet("2", file, n, single);
            const std::string singleRecord = currentRecordLine("2");
            takeRecordLine("2", std::string(1855, 'x'));
            EXPECT_EQ(reader.fetch("2", file, n, run), singleOk) << n;
            EXPECT_EQ(run, single) << n;
            EXPECT_EQ(currentRecordLine("2"), singleRecord) << n;
        }
        EXPECT_LE(reader.readsOf("2", file), 1);
    }
};

TEST_F(RunFormReaderTest, EveryNumberAsTheOneRecordFetchGivesIt) {
    // The first line of a number wins, deleted or not; older lines count.
    writeReceived(line("1310100001", '1', "000001") + "\r\n" + line("1310100002", '0', "000002") +
                  "\r\n" + line("1310100001", '0', "000003") + "\r\n" +
                  line("1310100004", '0', "000004", true) + "\r\n" +
                  line("1310100005", '0', "000005"));
    expectSameAsOneRecordFetch(
        {"1310100001", "1310100002", "1310100004", "1310100005", "1310100009", "131010000", ""});
}

TEST_F(RunFormReaderTest, ForeignLineEndsTheFileWhereTheFetchStops) {
    writeReceived(line("1310100001", '0', "000001") + "\r\n" + "short\r\n" +
                  line("1310100002", '0', "000002") + "\r\n");
    expectSameAsOneRecordFetch({"1310100001", "1310100002", "1310100003"});
}

// The store takes no longer path, however short the folder; the run reads
// none of such a file's forms either.
TEST_F(RunFormReaderTest, AFilePathLongerThanTheStoreTakesIsRefusedAsByTheFetch) {
    const std::string file = std::string(kStoreCallerPathMax, 'L') + ".txt";
    writeReceived(line("1310100001", '0', "000001") + "\r\n", file);
    expectSameAsOneRecordFetch({"1310100001", "1310100002"}, file);
    csv::RunFormReader reader;
    int32_t rtn = 0;
    EXPECT_FALSE(reader.fetch("2", file, "1310100001", rtn));
    EXPECT_EQ(rtn, -5);
}

TEST_F(RunFormReaderTest, MissingFileAndBadArguments) {
    expectSameAsOneRecordFetch({"1310100001"});
    csv::RunFormReader reader;
    int32_t rtn = 99;
    EXPECT_FALSE(reader.fetch("", kFile, "1310100001", rtn));
    EXPECT_EQ(rtn, 0);
    EXPECT_FALSE(reader.fetch("2", "", "1310100001", rtn));
    EXPECT_EQ(rtn, 0);
    EXPECT_FALSE(reader.fetch("4", kFile, "1310100001", rtn));
    int32_t single = 0;
    tz_TZLH_CyosaDataGet("4", kFile, "1310100001", single);
    EXPECT_EQ(rtn, single);
}

TEST_F(RunFormReaderTest, EachFileIsReadOnce) {
    writeReceived(line("1310100001", '0', "000001") + "\r\n" + line("1310100002", '0', "000002") +
                  "\r\n");
    csv::RunFormReader reader;
    int32_t rtn = 0;
    ASSERT_TRUE(reader.fetch("2", kFile, "1310100001", rtn));
    // Gone after the first read: the run goes on from memory.
    std::filesystem::remove(install().folder("IN_DATA") / kFile);
    ASSERT_TRUE(reader.fetch("2", kFile, "1310100002", rtn));
    EXPECT_EQ(state().CurHeader.substr(4, 10), "1310100002");
    EXPECT_EQ(reader.readsOf("2", kFile), 1);
    EXPECT_EQ(reader.readsOf("2", "other.txt"), 0);
}

}  // namespace
}  // namespace ostrand::test
