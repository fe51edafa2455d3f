// Other households of the household store file.
#include "StateFixture.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/OtherHouseholds.h"

namespace ostrand::test {
namespace {

// A household line: numbering number, A21 code, deleted flag; A05 tells
// the lines apart.
std::string household(int number, const std::string& a21, char deleted = '0') {
    std::string line(rec::kFormKinds[1].lineSize, ' ');
    char no[16];
    std::snprintf(no, sizeof no, "%010d", number);
    line.replace(4, 10, no);
    line[35] = deleted;
    line.replace(50 + 8, 6, std::string(6, static_cast<char>('0' + number)));
    line.replace(50 + 56, a21.size(), a21);
    return line;
}

class OtherHouseholdsTest : public StateTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
        state().CurrentDataFile = "CyosaData_SE.txt";
    }
    void writeStore(const std::vector<std::string>& lines) {
        testsupport::writeFile(install().folder("DATA") / "CyosaData_SE.txt",
                               testsupport::crlf(lines));
    }
    // The A05 digits of the collected households, in order.
    std::string collected() const {
        std::string out;
        for (std::size_t i = 1; i < state().OtherSetaiList.size(); ++i)
            out += state().OtherSetaiList[i].setai[8];
        return out;
    }
};

TEST_F(OtherHouseholdsTest, CollectsTheMatchingLiveHouseholdsOtherThanTheOneInWork) {
    writeStore({household(1, "3"), household(2, "1"), household(3, "5"), household(4, "3"),
                household(5, "3", '1'), household(6, "5"), std::string(900, ' '),
                household(7, "3").substr(0, 983), household(8, ""), household(2, "5")});
    struct Case {
        int self;
        std::string codes, expected;
    };
    const Case cases[] = {
        {2, "3,5", "1346"},     // deleted, short and foreign lines and both lines
                                //   of the household in work are passed over
        {1, "1", "2"},          //
        {2, "1", ""},           // the only "1" is the household in work
        {99, "3, 5", "13462"},  // codes are trimmed
        {1, "", "234682"},      // every other live household
    };
    for (const Case& c : cases) {
        char no[16];
        std::snprintf(no, sizeof no, "%010d", c.self);
        EXPECT_TRUE(tz_GetOtherSetaiData(no, c.codes)) << c.self << " " << c.codes;
        EXPECT_EQ(collected(), c.expected) << c.self << " " << c.codes;
        EXPECT_TRUE(state().OtherSetaiList[0].setai.empty());
    }
    EXPECT_EQ(state().OtherSetaiList[1].header.size(), 50u);
    EXPECT_EQ(state().OtherSetaiList[1].setai.size(), 934u);
}

TEST_F(OtherHouseholdsTest, NoFileGivesFalseAndAnEmptyList) {
    state().OtherSetaiList.push_back({});
    state().OtherSetaiList.push_back({});
    EXPECT_FALSE(tz_GetOtherSetaiData("0000000001", "3,5"));
    EXPECT_EQ(state().OtherSetaiList.size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OtherHouseholdsTest, APrefectureReadsItsInputFolder) {
    install().writeIni({{"VAL", "VAL_USER_KBN", "2"}});
    ASSERT_EQ(restart(), StartupOutcome::Ready);
    state().CurrentDataFile = "13101_SE.txt";
    testsupport::writeFile(install().folder("IN_DATA") / "13101_SE.txt",
                           testsupport::crlf({household(1, "1"), household(2, "1")}));
    EXPECT_TRUE(tz_GetOtherSetaiData("0000000001", "1"));
    EXPECT_EQ(collected(), "2");
}

// Writes `line` through the store wrapper as the entry screens do: 1 adds,
// 2 replaces, 3 marks deleted.
void store(const std::string& line, int32_t operation) {
    takeRecordLine("2", line);
    int32_t rtn = 0;
    ASSERT_TRUE(tz_TZLH_CyosaDataRenewalAs("2", operation, rtn)) << rtn;
}

TEST_F(OtherHouseholdsTest, WrittenHouseholdsAreKeptWithoutReadingTheStoreAgain) {
    writeStore({household(1, "3"), household(2, "3"), household(3, "1")});
    ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5"));
    const auto households = state().OtherSetaiList.households();
    struct Step {
        std::string line;
        int32_t operation;
        std::string listed, listedAsOne;
    };
    const Step steps[] = {
        {household(4, "5"), 1, "124", "3"},  // added
        {household(2, "1"), 2, "14", "23"},  // its A21 changed
        {household(1, "3"), 3, "4", "23"},   // marked deleted
        {household(1, "3"), 2, "14", "23"},  // back again
    };
    for (const Step& step : steps) {
        store(step.line, step.operation);
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5"));
        EXPECT_EQ(collected(), step.listed) << step.line.substr(4, 10);
        EXPECT_EQ(state().OtherSetaiList.households(), households) << "read again";
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "1"));
        EXPECT_EQ(collected(), step.listedAsOne) << step.line.substr(4, 10);
    }
    // The same lists as a fresh read of the store gives.
    forgetStoredHouseholds();
    ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5"));
    EXPECT_EQ(collected(), "14");
    EXPECT_NE(state().OtherSetaiList.households(), households);
}

TEST_F(OtherHouseholdsTest, AStoreNotChangedByTheWriteAloneIsReadAgain) {
    const std::string crLf = "\r\n";
    const struct {
        const char* what;
        std::string before, between;  // the store's bytes, and after the list
        std::string line;
        int32_t operation;
        std::string listed;
    } cases[] = {
        {"another writer's line in between", household(1, "3") + crLf,
         household(1, "3") + crLf + household(5, "3") + crLf, household(2, "3"), 1, "152"},
        {"a deleted line of a kept number brought back",
         household(1, "3") + crLf + household(2, "3") + crLf + household(2, "3", '1') + crLf, "",
         household(2, "3"), 2, "122"},
        {"an LF alone rewritten as CR LF", household(1, "3") + "\n", "", household(1, "5"), 2, "1"},
    };
    const auto storeFile = install().folder("DATA") / "CyosaData_SE.txt";
    for (const auto& c : cases) {
        forgetStoredHouseholds();
        testsupport::writeFile(storeFile, c.before);
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5")) << c.what;
        if (!c.between.empty()) testsupport::writeFile(storeFile, c.between);
        store(c.line, c.operation);
        ASSERT_TRUE(tz_GetOtherSetaiData("0000000009", "3,5")) << c.what;
        EXPECT_EQ(collected(), c.listed) << c.what;
    }
}

}  // namespace
}  // namespace ostrand::test
