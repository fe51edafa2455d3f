// Loading the insurer information file and finding an insurer in it.
#include "StoreFixture.h"

namespace storetest {
namespace {

// Checks how TZLH_HokenInfoGet turns comma-separated lines into fixed-size records, and how
// TZLH_HokenOffsetGet then finds an insurer among them. Tests go through load(), which writes the
// file, clears the table and the count, and makes the call. The lookup test needs a loaded table
// first, because the index it gets back refers to that array.
class InsurerInfoTest : public StoreTest {
  protected:
    int32_t load(const std::vector<std::string>& lines, std::vector<rec::HokenInfoRec>& table,
                 int32_t maximum = 8) {
        writeInsurerInfo(lines);
        table.assign(static_cast<std::size_t>(maximum), rec::HokenInfoRec{});
        count_ = -1;
        return TZLH_HokenInfoGet(relative("TXT_DB", "HokensyaInfo.txt").c_str(), maximum,
                                 table.data(), &count_);
    }
    int32_t count_ = -1;
};

TEST_F(InsurerInfoTest, LineFillsOneRecord) {
    std::vector<rec::HokenInfoRec> table;
    ASSERT_EQ(load({"13101," + sj(u8"千代田区") + ",2,2,1,3"}, table), 0);
    ASSERT_EQ(count_, 1);
    // Starting from zeros makes the memcmp cover the unused tail of the text fields as well, so
    // leftover bytes there would fail the test.
    rec::HokenInfoRec expected{};
    std::memcpy(expected.key, "13101", 6);
    const std::string name = sj(u8"千代田区");
    std::memcpy(expected.name, name.c_str(), name.size() + 1);
    expected.insurerFormFlag = 2;
    expected.householdFormFlag = 2;
    expected.memberFormFlag = 1;
    expected.group = 3;
    EXPECT_EQ(std::memcmp(&table[0], &expected, sizeof expected), 0);
}

TEST_F(InsurerInfoTest, FieldsBreakingTheirRulesAreBadContent) {
    // 37 bytes is the longest accepted name; the case that appends one more 'n' makes 38 and is
    // refused.
    const std::string name37(37, 'n');
    const struct {
        std::string line;
        int32_t expected;
    } cases[] = {
        {"13101,A,2,2,1,3,x", -3},
        {"13101,A,0,2,1,3", -3},
        {"13101,A,2,3,1,3", -3},
        {"13101,A,2,2,1,6", -3},
        {"13101,A,2,2,1,33", -3},
        {"131011,A,2,2,1,3", -3},
        {"13101," + name37 + "n,2,2,1,3", -3},
        {"13101," + name37 + ",2,2,1,3", 0},
        {"13101,,A,,2,2,1,3", 0},  // consecutive commas are one separator
        {"13101,A", 0},            // missing fields keep what the array held
        {std::string(256, 'x'), -3},
    };
    // A fresh table for each case keeps values of an earlier line from showing through where a
    // field is missing.
    for (const auto& c : cases) {
        std::vector<rec::HokenInfoRec> table;
        EXPECT_EQ(load({c.line}, table), c.expected) << c.line;
    }
}

TEST_F(InsurerInfoTest, CountsMaximumAndEmptyFile) {
    std::vector<rec::HokenInfoRec> table;
    EXPECT_EQ(load({"13101,A,2,2,1,3", "13102,B,2,2,1,3"}, table, 2), 0);
    EXPECT_EQ(count_, 2);
    // Two lines fit a maximum of 2 exactly. The third one causes -4, and the count stays at the
    // two records stored.
    EXPECT_EQ(load({"13101,A,2,2,1,3", "13102,B,2,2,1,3", "13103,C,2,2,1,3"}, table, 2), -4);
    EXPECT_EQ(count_, 2);
    // An empty file is bad content, -3, whereas a file that does not exist gives -2.
    EXPECT_EQ(load({}, table), -3);
    EXPECT_EQ(TZLH_HokenInfoGet("..\\TXT_DB\\none.txt", 2, table.data(), &count_), -2);
    EXPECT_EQ(TZLH_HokenInfoGet("x", 0, table.data(), &count_), -5);
    EXPECT_EQ(TZLH_HokenInfoGet(nullptr, 2, table.data(), &count_), -5);
    EXPECT_EQ(TZLH_HokenInfoGet("x", 2, nullptr, &count_), -5);
}

TEST_F(InsurerInfoTest, KeyListedTwiceIsChosenByTheFormKindsTargetFlag) {
    std::vector<rec::HokenInfoRec> table;
    ASSERT_EQ(load({"13100,Z,2,2,2,1", "13101,A,2,1,2,3", "13101,A,2,2,1,4"}, table), 0);
    int32_t index = 99;
    // For form kind 2, index 1 has household flag 1 and is passed over, while index 2 has flag 2
    // and is taken. Form kind 0 looks at no flag and takes the first line with the key.
    EXPECT_EQ(TZLH_HokenOffsetGet("13101", 2, 3, table.data(), &index), 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(TZLH_HokenOffsetGet("13101", 0, 3, table.data(), &index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(TZLH_HokenOffsetGet("13101", 3, 3, table.data(), &index), 0);
    EXPECT_EQ(index, 1);  // the second line is not surveyed for the member form
    // Part of a key does not match. A failed lookup writes -1 to the index, while the argument
    // errors below leave it at 99.
    EXPECT_EQ(TZLH_HokenOffsetGet("1310", 2, 3, table.data(), &index), -2);
    EXPECT_EQ(index, -1);
    index = 99;
    EXPECT_EQ(TZLH_HokenOffsetGet("13101", 4, 3, table.data(), &index), -5);
    EXPECT_EQ(TZLH_HokenOffsetGet("13101", 2, 0, table.data(), &index), -5);
    EXPECT_EQ(TZLH_HokenOffsetGet(nullptr, 2, 3, table.data(), &index), -5);
    EXPECT_EQ(index, 99);
}

}  // namespace
}  // namespace storetest
