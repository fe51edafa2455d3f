/*
 * Tests the check frame from the start of a call to its result, then the helpers for codes, ages,
 * era dates, characters and body texts. A fixture test fills TestTables from short text lines,
 * starts a call with beginCall and runs rules by key; the levels that firing rules leave are read
 * back through level(). The frame keeps the mode, tables and hit count between these functions, so
 * beginCall has to come before the checkRule, hits and endCall calls that belong to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CheckFrame.h"
#include "checktest/TestTables.h"

namespace {

using namespace checkframe;
using checktest::TestTables;

struct FrameTest : ::testing::Test {
    TestTables t;
    FrameTest() {
        // Each line is a code kind followed by its codes, so "sex" knows 1 and 2 but not 3.
        t.setCodes("sex 1 2\ntodoufuken_cd 01 47");
        // Columns are rule key, enable flags and one severity digit per mode. Rule "01" runs in
        // mode 1 and marks "1" there, while "02" is enabled for mode 2.
        t.setMessages("01 10000 12222\n02 01000 21111");
    }
    int32_t begin(int32_t mode, const FrameStyle& style = kFormStyle) {
        // Static, so the text outlives begin() and stays readable while the rules of the call run.
        static const char body[] = "1";
        return beginCall(style, mode, &t.info(), body);
    }
    // Runs `key`'s rule with a condition that holds; true when it ran.
    bool runs(const char* key) {
        bool ran = false;
        // A disabled rule also returns 0, so the result cannot tell whether the rule ran. The
        // assignment inside the condition does: it records the call and yields true.
        EXPECT_EQ(checkRule(key, [&] { return ran = true; }), 0);
        return ran;
    }
};

TEST_F(FrameTest, StartOfACall) {
    static const char body[] = "1";
    EXPECT_EQ(beginCall(kFormStyle, 0, &t.info(), body), datachk::kBadMode);
    EXPECT_EQ(beginCall(kFormStyle, 5, &t.info(), body), datachk::kBadMode);
    EXPECT_EQ(beginCall(kFormStyle, 1, nullptr, body), datachk::kMissingTable);
    EXPECT_EQ(beginCall(kFormStyle, 1, &t.info(), nullptr), datachk::kNullRecord);
    EXPECT_EQ(beginCall(kFormStyle, 1, &t.info(), body), 0);
    // Modes 3 and 4 need the table items too.
    EXPECT_EQ(beginCall(kFormStyle, 3, &t.info(), body), datachk::kMissingTable);
    // One row of table, item, code kind, first month and last month, where 0 leaves that end open.
    t.setTableItems("tz_x_tbl K03 sex 0 0");
    EXPECT_EQ(beginCall(kFormStyle, 3, &t.info(), body), 0);
    EXPECT_EQ(referenceDateNumber(), 20241001);
    t.setCalendar("");
    EXPECT_EQ(beginCall(kFormStyle, 1, &t.info(), body), datachk::kMissingTable);
    // Starts at -1 so that the 0 below proves endCall wrote the count on a failed call too.
    int32_t hits = -1;
    EXPECT_EQ(endCall(datachk::kMissingTable, &hits), datachk::kMissingTable);
    EXPECT_EQ(hits, 0);
}

// Household flags add up as binary weights 8, 4, 2, 1, with mode 1 in the lowest bit, so "0002"
// means mode 2. The short "1" gives 8 - 48 * 7 = -328, whose low four bits are 1000: mode 4. Form
// flags are read by position instead, the first character for mode 1, and the fifth enables none
// of the four modes.
TEST_F(FrameTest, EnableFlagsByStyleAndMode) {
    struct Case {
        const char* flags;
        const FrameStyle& style;
        std::vector<int> modes;
    };
    const std::vector<Case> cases = {
        {"0001", kHouseholdStyle, {1}},
        {"1000", kHouseholdStyle, {4}},
        {"0002", kHouseholdStyle, {2}},
        {"1111", kHouseholdStyle, {1, 2, 3, 4}},
        // A short field adds its NUL bytes as characters of code 0: "1"
        // leaves only the mode-4 bit of the 16-bit sum.
        {"1", kHouseholdStyle, {4}},
        {"10000", kFormStyle, {1}},
        {"01000", kFormStyle, {2}},
        {"00010", kFormStyle, {4}},
        {"00001", kFormStyle, {}},
    };
    // Without table items begin() would fail in modes 3 and 4.
    t.setTableItems("tz_x_tbl K03 sex 0 0");
    for (const Case& c : cases) {
        t.setMessages(std::string("r ") + c.flags + " 1111");
        for (int mode = 1; mode <= 4; ++mode) {
            ASSERT_EQ(begin(mode, c.style), 0);
            const bool expected = std::find(c.modes.begin(), c.modes.end(), mode) != c.modes.end();
            EXPECT_EQ(runs("r"), expected) << c.flags << " mode " << mode;
        }
    }
}

// "03" has no row, and person 2 of rule "01" needs a row "01-2" of its own; the row "01" does not
// stand in for it. Neither counts as a hit, although both conditions hold.
TEST_F(FrameTest, MissingKeyGivesFive) {
    ASSERT_EQ(begin(1), 0);
    EXPECT_EQ(checkRule("03", [] { return true; }), datachk::kMissingRule);
    EXPECT_EQ(checkPersonRule("01", 2, [] { return true; }), datachk::kMissingRule);
    EXPECT_EQ(hits(), 0);
}

TEST_F(FrameTest, HitsCountOnceAndWarningsOnlyGiveSeven) {
    t.setMessages("01 10000 12222\n02 10000 21111\n03 10000 22222");
    ASSERT_EQ(begin(1), 0);
    EXPECT_EQ(checkRule("02", [] { return true; }), 0);
    EXPECT_EQ(checkRule("02", [] { return true; }), 0);
    EXPECT_EQ(checkRule("03", [] { return false; }), 0);
    // "02" fired twice but counts once, and "03" was enabled but its condition did not hold.
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(t.level("02"), "2");
    EXPECT_EQ(t.level("03"), "");
    int32_t count = 0;
    EXPECT_EQ(endCall(groupResult(), &count), datachk::kWarningsOnly);
    EXPECT_EQ(count, 1);

    t.clearLevels();
    // A new call counts from zero, so the result is 2 and not 3. One error among the hits is
    // enough to turn the result from warnings only to errors.
    ASSERT_EQ(begin(1), 0);
    checkRule("01", [] { return true; });
    checkRule("02", [] { return true; });
    EXPECT_EQ(t.level("01"), "1");
    EXPECT_EQ(endCall(groupResult(), &count), datachk::kErrors);
    EXPECT_EQ(count, 2);
}

// In mode 3 a firing person rule also marks the row of its parent key; in mode 1 the parent stays
// blank. The mark on the parent is not a hit of its own.
TEST_F(FrameTest, ParentMarkingInModesThreeAndFour) {
    t.setTableItems("tz_x_tbl K03 sex 0 0");
    struct Case {
        const FrameStyle& style;
        const char* parent;
        const char* child;
        const char* otherChild;
    };
    for (const Case& c :
         {Case{kHouseholdStyle, "130", "130-2", "130-1"}, Case{kFormStyle, "29", "29-3", "29-1"}}) {
        // Case holds a reference, so comparing addresses tells which style it is and how many flag
        // characters it needs.
        const std::string flags = &c.style == &kHouseholdStyle ? "1111" : "11111";
        // The third severity digit of the first child is 2: it fires as an error in mode 1 and as
        // a warning in mode 3.
        t.setMessages(std::string(c.parent) + " " + flags + " 1111\n" + c.child + " " + flags +
                      " 1121\n" + c.otherChild + " " + flags + " 1111");
        for (int mode : {1, 3}) {
            t.clearLevels();
            ASSERT_EQ(begin(mode, c.style), 0);
            // Takes the digit behind the hyphen: "130-2"[4] gives person 2. This works for
            // one-digit persons.
            checkPersonRule(c.parent, c.child[std::string(c.parent).size() + 1] - '0',
                            [] { return true; });
            EXPECT_EQ(t.level(c.child), mode == 3 ? "2" : "1") << c.child;
            EXPECT_EQ(t.level(c.parent), mode == 3 ? "2" : "") << c.parent;
            EXPECT_EQ(hits(), 1);
            // An error child sets the parent to "1" over the earlier mark.
            checkRule(c.otherChild, [] { return true; });
            EXPECT_EQ(t.level(c.parent), mode == 3 ? "1" : "") << c.parent;
            EXPECT_EQ(hits(), 2);
        }
    }
}

TEST(ErrKeyMake, PersonKeys) {
    char key[kKeySize];
    // The filler shows that bytes behind the terminator are written too: the key ends at index 5,
    // yet index 31 must be NUL.
    std::memset(key, 'x', sizeof key);
    ErrKeyMake("22", 10, key);
    EXPECT_STREQ(key, "22-10");
    EXPECT_EQ(key[31], '\0');
}

// CodeChk gives 0 for a known code and 1 otherwise. Codes compare exactly, so "1 " is not "1".
TEST_F(FrameTest, CodeLookup) {
    const auto& i = t.info();
    auto chk = [&](int mode, const char* prefix, int32_t ref, const char* kind, const char* code) {
        return CodeChk(mode, prefix, ref, kind, code, i.codeCount, i.codes, i.tblItemCount,
                       i.tblItems);
    };
    EXPECT_EQ(chk(1, nullptr, 0, "sex", "1"), 0);
    EXPECT_EQ(chk(1, nullptr, 0, "sex", "3"), 1);
    EXPECT_EQ(chk(1, nullptr, 0, "sex", "1 "), 1);
    EXPECT_EQ(chk(1, nullptr, 0, "", "1"), 1);
    EXPECT_EQ(chk(4, "tz_kumiaiin_tbl", 20241001, "K52", "1"), 1);  // kind taken as it is
    t.setTableItems(
        "tz_hokensya_tbl K52 todoufuken_cd 0 0\n"
        "tz_kumiaiin_tbl_v2 K52 todoufuken_cd 0 202303\n"
        "tz_kumiaiin_tbl_v3 K52 sex 202304 0\n");
    const auto& j = t.info();
    auto chk3 = [&](int32_t ref, const char* code) {
        return CodeChk(3, "tz_kumiaiin_tbl", ref, "K52", code, j.codeCount, j.codes, j.tblItemCount,
                       j.tblItems);
    };
    EXPECT_EQ(chk3(20241001, "1"), 0);   // valid from 2023-04, open-ended
    EXPECT_EQ(chk3(20230301, "01"), 0);  // the earlier row's kind
    EXPECT_EQ(chk3(20230301, "1"), 1);
}

// Failures name the part at fault: -1 era, -2 year, -3 month, -4 a birth after the reference date.
// 昭和50 is 1975, so October gives 2024 - 1975 = 49 and November, not yet reached, 48.
TEST_F(FrameTest, AgeGet) {
    struct Case {
        const char* era;
        const char* year;
        const char* month;
        int32_t status;
        int32_t age;
    };
    // Reference date 令和6年10月 (2024-10).
    const std::vector<Case> cases = {
        {"3", "50", "10", 0, 49},  // birth month = reference month: year completed
        {"3", "50", "11", 0, 48},  // birth month after the reference month
        {"4", " 1", " 1", 0, 35},  // blanks allowed in year and month
        {"3", "64", " 1", 0, 35},  // 1989-01 lies within 昭和's last month
        {"3", "64", " 2", -3, 0},  // after the end of its era
        {"4", " 1", " 0", -3, 0},  // month 0
        {"4", " 1", "13", -3, 0}, {"x", "50", "10", -1, 0},  // era not a digit
        {"9", "50", "10", -1, 0},                            // era not in the calendar
        {"3", "5x", "10", -2, 0}, {"3", "50", "1x", -3, 0},
        {"5", "10", " 1", -4, 0},  // born after the reference date
    };
    const auto& i = t.info();
    for (const Case& c : cases) {
        // Era at 0, year at 2 and month at 5; the zeroed gaps end each part.
        char birth[48] = {};
        std::memcpy(birth + 0, c.era, std::strlen(c.era));
        std::memcpy(birth + 2, c.year, std::strlen(c.year));
        std::memcpy(birth + 5, c.month, std::strlen(c.month));
        // An impossible age, so the expected 0 shows that failures overwrite it.
        int32_t age = -99;
        EXPECT_EQ(AgeGet(i.calendarCount, i.calendar, birth, i.referenceDate, &age), c.status)
            << c.era << c.year << c.month;
        EXPECT_EQ(age, c.age) << c.era << c.year << c.month;
    }
}

// Format 1 turns year and month into yyyymm, format 2 a full date into yyyymmdd: 平成17 is 1988 + 17
// = 2005. An unknown format or era gives 0.
TEST_F(FrameTest, EraDateToNum) {
    const auto& i = t.info();
    int32_t n = -1;
    EraDateToNum(1, "4", "1703", i.calendarCount, i.calendar, &n);
    EXPECT_EQ(n, 200503);
    EraDateToNum(2, "4", "170401", i.calendarCount, i.calendar, &n);
    EXPECT_EQ(n, 20050401);
    EraDateToNum(3, "4", "170401", i.calendarCount, i.calendar, &n);
    EXPECT_EQ(n, 0);
    EraDateToNum(2, "9", "170401", i.calendarCount, i.calendar, &n);
    EXPECT_EQ(n, 0);
}

// A character outside the chosen classes gives -2, an empty text -1.
TEST(CharChk, DigitsBlanksAndMinus) {
    const int32_t flags = 0x004 | 0x100;
    auto chk = [&](const std::string& s) {
        return CharChk(flags, s.c_str(), static_cast<int32_t>(s.size()));
    };
    EXPECT_EQ(chk("12 -3\t\r\n"), 0);
    EXPECT_EQ(chk("12a"), -2);
    EXPECT_EQ(chk("1.5"), -2);
    EXPECT_EQ(chk("\x95\x5c"), -2);
    EXPECT_EQ(chk(""), -1);
    EXPECT_EQ(CharChk(0x400, "1", 1), -1);
    EXPECT_EQ(CharChk(0x040, "-A-", 3), 0);  // "-" passes whatever classes are chosen
}

TEST(BodyText, PositionsBehindTheTerminatorAreEmpty) {
    // The literal is split because "\0456789" would be read as the octal escape \045 followed by
    // 6789.
    const char body[] =
        "0123\0"
        "456789";
    const BodyText text(body, 10);
    // The text ends at index 4, so a field of width 4 from 2 is cut to two characters, and one
    // starting at 5 is empty even though bytes follow there.
    EXPECT_EQ(text.field({2, 4}), "23");
    EXPECT_EQ(text.field({5, 3}), "");
}

}  // namespace
