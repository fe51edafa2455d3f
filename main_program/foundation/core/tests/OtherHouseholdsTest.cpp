// Other households of the household store file.
#include "StateFixture.h"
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

}  // namespace
}  // namespace ostrand::test
