/*
 * Runs the insurer check through its exported function on bodies built from one clean form. Each
 * test starts from cleanBody, changes single items and compares the result, the hit count or the
 * list of marked keys. The fixture holds the tables and the hit count; its check method clears the
 * marks before each call, so a list of fired keys belongs to the last call alone. The clean form's
 * numbers depend on each other, so one changed item often breaks several rules, and the expected
 * lists name all of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SurveyRecords.h"
#include "checktest/TestTables.h"
#include "tz_HS_DataChk.h"

namespace {

namespace ins = rec::insurer;
using checktest::Body;
using checktest::TestTables;
using Change = std::function<void(Body&)>;
using Keys = std::vector<std::string>;

// Gives the rules "01" to "43" the same flags and severities, one line each, such as "01 10000
// 12222". Both strings are read by mode from the left: "10000" enables mode 1 and "00010" mode 4.
std::string allMessages(const std::string& flags, const std::string& severity) {
    std::string text;
    for (int n = 1; n <= 43; ++n) {
        char key[3];
        std::snprintf(key, sizeof key, "%02d", n);
        text += std::string(key) + " " + flags + " " + severity + "\n";
    }
    return text;
}

void put(Body& b, rec::Field f, const std::string& v) { b.put(f.offset, v, f.width); }

// An insurer form that passes every rule: for age class n = 1..14 the
// counts are T = n, I = 2n, K = 3n; class 15 holds 5 (K15 = I15); the totals
// are K16 = 320, I16 = 215, T16 = 105; category 08 allows every count.
Body cleanBody() {
    Body b(ins::kBodySize);
    put(b, ins::kH01, "13");
    put(b, ins::kH02, "101");
    put(b, ins::kH03, "08");
    // The numbers 1 to 14 add up to 105. That gives T16 = 105, I16 = 2 * 105 + 5 = 215 and K16 = 3
    // * 105 + 5 = 320, which is also T16 + I16, as rule "35" asks.
    for (int n = 1; n <= 14; ++n) {
        put(b, ins::tCount(n), std::to_string(n));
        put(b, ins::iCount(n), std::to_string(2 * n));
        put(b, ins::kCount(n), std::to_string(3 * n));
    }
    put(b, ins::kCount(15), "5");
    put(b, ins::iCount(15), "5");
    put(b, ins::kCount(16), "320");
    put(b, ins::iCount(16), "215");
    put(b, ins::kT16, "105");
    put(b, ins::kCount(17), "10");
    put(b, ins::kCount(18), "20");
    put(b, ins::kCount(19), "30");
    put(b, ins::kCount(20), "5");
    put(b, ins::kH04, "100");
    put(b, ins::kH05, "50");
    put(b, ins::kH06, "150");
    put(b, ins::kH07, "140");
    return b;
}

struct InsurerCheck : ::testing::Test {
    TestTables t;
    int32_t hits = -1;
    InsurerCheck() {
        // Prefecture 99 and category 09 are left out of these lists, and the cases for "01" and
        // "03" rely on that.
        t.setCodes("todoufuken_cd 01 13 47\ns_hokensya_kbn 01 02 03 04 05 06 07 08");
        t.setMessages(allMessages("10000", "12222"));
    }
    int32_t check(const Body& b, int32_t mode = 1) {
        // Without this, marks from an earlier call would show up in fired().
        t.clearLevels();
        return tz_HS_DataChk(mode, &t.info(), b.c_str(), &hits);
    }
};

TEST_F(InsurerCheck, CleanFormGivesZero) {
    EXPECT_EQ(check(cleanBody()), datachk::kClean);
    EXPECT_EQ(hits, 0);
}

TEST_F(InsurerCheck, EachRuleFiresOnItsOwnChange) {
    struct Case {
        const char* name;
        Change change;
        Keys keys;
    };
    // Keeps the bare pointer v, which works because the cases pass string literals, and these live
    // as long as the program.
    auto at = [](rec::Field f, const char* v) { return [f, v](Body& b) { put(b, f, v); }; };
    // Expected keys follow from the clean numbers. K16 as letters stays not set, which is
    // negative: "05" fires, "06" and "35" because the totals no longer match, "08" and "10"
    // because K17 = 10 and K18 = 20 are now above it. K19 at -1 also fires "13", since K20 = 5
    // exceeds it.
    const std::vector<Case> cases = {
        {"unknown prefecture", at(ins::kH01, "99"), {"01"}},
        {"insurer 0", at(ins::kH02, "000"), {"02"}},
        {"insurer 1", at(ins::kH02, "1"), {}},
        {"insurer 999", at(ins::kH02, "999"), {}},
        {"unknown category", at(ins::kH03, "09"), {"03"}},
        {"K01 to K15 negative", at(ins::kCount(1), "-400"), {"04", "06", "20"}},
        {"K16 a letter", at(ins::kCount(16), "abc"), {"05", "06", "08", "10", "35"}},
        {"K16 99", at(ins::kCount(16), "99"), {"06", "35"}},
        {"K17 negative", at(ins::kCount(17), "-1"), {"07"}},
        {"K17 = K16", at(ins::kCount(17), "320"), {}},
        {"K17 = K16 + 1", at(ins::kCount(17), "321"), {"08"}},
        {"K18 negative", at(ins::kCount(18), "-1"), {"09"}},
        {"K18 above K16", at(ins::kCount(18), "321"), {"10"}},
        {"K19 negative", at(ins::kCount(19), "-1"), {"11", "13"}},
        {"K20 negative", at(ins::kCount(20), "-1"), {"12"}},
        {"K20 above K19", at(ins::kCount(20), "31"), {"13"}},
        {"I03 negative", at(ins::iCount(3), "-6"), {"14", "16", "22"}},
        {"I16 negative", at(ins::iCount(16), "-1"), {"15", "16", "35"}},
        {"T05 negative", at(ins::tCount(5), "-5"), {"17", "19", "24"}},
        {"T16 negative", at(ins::kT16, "-1"), {"18", "19", "35"}},
        {"K03 13", at(ins::kCount(3), "10"), {"06", "22"}},
        {"K14 class total", at(ins::kCount(14), "43"), {"06", "33"}},
        {"I15 differs from K15", at(ins::iCount(15), "6"), {"16", "34"}},
        {"category 02 with counts K17 to K20", at(ins::kH03, "02"), {"36"}},
        {"category 06 with T counts", at(ins::kH03, "06"), {"37"}},
        {"H04 negative", at(ins::kH04, "-100"), {"38", "41"}},
        {"H05 negative", at(ins::kH05, "-50"), {"39", "41"}},
        {"H06 151", at(ins::kH06, "151"), {"41"}},
        {"H06 negative", at(ins::kH06, "-150"), {"40", "41", "43"}},
        {"H07 negative", at(ins::kH07, "-1"), {"42"}},
        {"H07 above H06", at(ins::kH07, "151"), {"43"}},
        {"blank count reads 0",
         [](Body& b) {
             // Blank items read as 0, which is neither negative nor above K16, so rules "07" to
             // "10" stay silent.
             put(b, ins::kCount(17), "");
             put(b, ins::kCount(18), "");
         },
         {}},
        {"trailing blank is not a number",
         [](Body& b) { b.put(ins::kCount(20).offset, "5 "); },
         {"12"}},
    };
    for (const Case& c : cases) {
        Body b = cleanBody();
        c.change(b);
        check(b);
        // Compares the whole list, so an additional mark fails the case just as a missing one
        // does.
        EXPECT_EQ(t.fired(), c.keys) << c.name;
    }
}

TEST_F(InsurerCheck, CategoryFiveToSevenPassesWithoutTCounts) {
    Body b = cleanBody();
    put(b, ins::kH03, "07");
    put(b, ins::kT16, "0");
    for (int n = 1; n <= 14; ++n) {
        put(b, ins::tCount(n), "0");
        put(b, ins::iCount(n), std::to_string(3 * n));
    }
    put(b, ins::iCount(16), "320");
    EXPECT_EQ(check(b), datachk::kClean);
    put(b, ins::kT16, "");  // blank is 0
    EXPECT_EQ(check(b), datachk::kClean);
}

TEST_F(InsurerCheck, SeverityMissingKeysAndModes) {
    Body b = cleanBody();
    put(b, ins::kH07, "-1");
    // The first severity digit is now 2, so the single hit of "42" is a warning; it still counts
    // as a hit.
    t.setMessages(allMessages("10000", "21111"));
    EXPECT_EQ(check(b), datachk::kWarningsOnly);
    EXPECT_EQ(hits, 1);

    // Only mode 4 is enabled, so the same bad H07 passes in mode 1 and fires "42" in mode 4.
    t.setMessages(allMessages("00010", "11111"));
    EXPECT_EQ(check(b), datachk::kClean);
    // For the mode 4 call the table item ties H03 to its kind and the valid categories are listed
    // under H03. That "42" fires alone shows that the category was found.
    t.setTableItems("tz_hokensya_tbl H03 s_hokensya_kbn 0 0");
    t.setCodes("todoufuken_cd 13\nH03 08");
    EXPECT_EQ(check(b, 4), datachk::kErrors);
    EXPECT_EQ(t.fired(), Keys{"42"});

    // A missing key stops the call; the marks made before it stay.
    t.setMessages(allMessages("10000", "11111"));
    t.setCodes("todoufuken_cd 13\ns_hokensya_kbn 08");
    // Key "22" is the total of class 3, in the second group. The unknown prefecture has marked
    // "01" by then, while the bad H07 belongs to the third group, which no longer runs.
    t.removeMessage("22");
    put(b, ins::kH01, "99");
    EXPECT_EQ(check(b), datachk::kMissingRule);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(t.fired(), Keys{"01"});
}

TEST_F(InsurerCheck, ShortBodyReadsEmptyPastItsEnd) {
    Body b = cleanBody();
    b.text().resize(ins::kH07.offset);  // no H07: blank reads as 0
    EXPECT_EQ(check(b), datachk::kClean);
}

}  // namespace
