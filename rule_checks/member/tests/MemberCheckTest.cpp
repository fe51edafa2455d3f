/*
 * Runs tz_KI_DataChk on member forms built in memory and compares its status, its hit count and
 * the rule keys marked in the message table. Each form starts as cleanBody, which breaks no rule,
 * so the expected keys follow from the changes a test makes to it. The fixture holds the code
 * lists and messages; its fired method builds the changed form and passes it to check, which
 * clears old marks before the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SurveyRecords.h"
#include "checktest/TestTables.h"
#include "tz_KI_DataChk.h"

namespace {

namespace m = rec::member;
using checktest::Body;
using checktest::TestTables;
using Change = std::function<void(Body&)>;

// Above the ages on the clean form (49, 47 and 21), so rules 29 and 35 stay silent until a case
// makes someone older.
constexpr int32_t kOldAge = 65;

// Keys without a person index. Rules 22, 24, 25, 27 and 29 to 32 are absent because their keys end
// in the number of the person.
const std::vector<std::string> kFixedKeys = {"01", "02", "03", "04", "05", "06", "07", "08", "09",
                                             "10", "11", "12", "13", "14", "15", "16", "17", "18",
                                             "19", "20", "21", "23", "26", "28", "33", "34", "35"};

// Every key the library can ask for, with the same flags and severity.
std::string allMessages(const std::string& flags, const std::string& severity) {
    std::string text;
    for (const auto& key : kFixedKeys) text += key + " " + flags + " " + severity + "\n";
    // These two rules also apply to the member, who is index 0; index 9 is the last entry
    // examined.
    for (const std::string rule : {"22", "24"})
        for (int i = 0; i < 10; ++i)
            text += rule + "-" + std::to_string(i) + " " + flags + " " + severity + "\n";
    // These rules concern entries only, so their keys start at 1.
    for (const std::string rule : {"25", "27", "29", "30", "31", "32"})
        for (int i = 1; i < 10; ++i)
            text += rule + "-" + std::to_string(i) + " " + flags + " " + severity + "\n";
    return text;
}

// Index 0 writes the member's own fields and a higher index the fields of that entry, the same
// numbering as in the keys, such as 22-0 and 22-1.
void putPerson(Body& b, int i, const char* relationship, const char* sex, const char* birth) {
    b.put(i == 0 ? m::kK51Member.offset : m::entryRelationship(i).offset, relationship);
    b.put(i == 0 ? m::kK52Member.offset : m::entrySex(i).offset, sex);
    b.put(i == 0 ? m::kK53Member.offset : m::entryBirth(i).offset, birth);
}

// A member form that passes every rule with the reference date 令和6年10月:
// the member (man, born 1975-04, age 49, insured), his wife (1977-06, 47)
// and a son (2003-05, 21); entries 3 to 12 hold parents of 21 that the count
// leaves out.
Body cleanBody() {
    Body b(m::kBodySize);
    b.put(m::kK01.offset, "13").put(m::kK02.offset, "350").put(m::kK03.offset, "1");
    b.put(m::kK04.offset, "00123");
    // In each of the four blocks the first amount is the sum of the other two: 1000 = 400 + 600. A
    // case that changes one amount alone therefore breaks the equation as well.
    for (rec::Field f : {m::kK11, m::kK21, m::kK31, m::kK41}) b.put(f.offset, "1000", f.width);
    for (rec::Field f : {m::kK12, m::kK22, m::kK32, m::kK42}) b.put(f.offset, "400", f.width);
    for (rec::Field f : {m::kK13, m::kK23, m::kK33, m::kK43}) b.put(f.offset, "600", f.width);
    // The count includes the member, so 03 means the member and entries 1 and 2.
    b.put(m::kPersonCount.offset, "03");
    putPerson(b, 0, "0", "1", "35004");
    b.put(m::kK54.offset, "1");
    putPerson(b, 1, "1", "2", "35206");
    putPerson(b, 2, "2", "1", "41505");
    // The unused entries hold acceptable values, so a case can raise the count to 10 or 12 without
    // setting off rules by that alone.
    for (int i = 3; i <= m::kEntries; ++i) putPerson(b, i, "3", "1", "41505");
    return b;
}

// GoogleTest builds a new fixture for each test, so messages removed or replaced in one test do
// not reach the next. The hit count starts at -1 to show whether the check wrote it.
struct MemberCheck : ::testing::Test {
    TestTables t;
    int32_t hits = -1;
    MemberCheck() {
        t.setCodes("todoufuken_cd 01 13 47\nhihokensya_kibo 1 2 3\nsex 1 2");
        // Digit n of each text belongs to mode n: the rules are on in mode 1 only and count as
        // errors there.
        t.setMessages(allMessages("10000", "12222"));
    }
    // Marks are cleared on each call so that a second check in the same test does not show those
    // of the first. The messages themselves stay as the test set them.
    int32_t check(const Body& b, int32_t mode = 1, int32_t oldAge = kOldAge) {
        t.clearLevels();
        return tz_KI_DataChk(mode, &t.info(), oldAge, b.c_str(), &hits);
    }
    // Works on a new clean form each time, so the cases in a loop do not affect one another.
    std::vector<std::string> fired(const Change& change, int32_t oldAge = kOldAge) {
        Body b = cleanBody();
        change(b);
        check(b, 1, oldAge);
        return t.fired();
    }
};

using Keys = std::vector<std::string>;

TEST_F(MemberCheck, CleanFormGivesZero) {
    EXPECT_EQ(check(cleanBody()), datachk::kClean);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(t.fired(), Keys{});
}

// One change to the clean form and the complete list of keys it must mark, in order; an empty list
// means that the value is still allowed.
struct RuleCase {
    const char* name;
    Change change;
    Keys keys;
};

TEST_F(MemberCheck, EachRuleFiresOnItsOwnChange) {
    auto at = [](rec::Field f, const char* v) {
        return [f, v](Body& b) { b.put(f.offset, v, f.width); };
    };
    auto person = [](int i, const char* r, const char* s, const char* birth) {
        return [=](Body& b) { putPerson(b, i, r, s, birth); };
    };
    // Limits are tested from both sides where they matter: insurers 300 and 399 pass while 299 and
    // 400 fire. Some changes mark several keys, since an unreadable birth or an age of 14 for the
    // member also fires 32-2 for the son.
    const std::vector<RuleCase> cases = {
        {"unknown prefecture", at(m::kK01, "99"), {"01"}},
        {"insurer 299", at(m::kK02, "299"), {"02"}},
        {"insurer 400", at(m::kK02, "400"), {"02"}},
        {"insurer 300", at(m::kK02, "300"), {}},
        {"insurer 399", at(m::kK02, "399"), {}},
        {"unknown group", at(m::kK03, "9"), {"03"}},
        {"extraction 0", at(m::kK04, "00000"), {"04"}},
        {"extraction 99999", at(m::kK04, "99999"), {}},
        {"first amount negative", at(m::kK11, "-1"), {"05", "08"}},
        {"second amount negative",
         [](Body& b) {
             // The pair still adds up to 1000 (-100 + 1100), so the equation holds and only the
             // sign rule fires.
             b.put(m::kK22.offset, "-100", 12);
             b.put(m::kK23.offset, "1100", 9);
         },
         {"10"}},
        {"third amount negative",
         [](Body& b) {
             b.put(m::kK32.offset, "1100", 12);
             b.put(m::kK33.offset, "-100", 9);
         },
         {"15"}},
        {"block equation", at(m::kK43, "601"), {"20"}},
        {"blank block reads as zeros",
         [](Body& b) {
             // All three amounts go blank together, because 0 = 0 + 0 keeps the equation true.
             for (rec::Field f : {m::kK21, m::kK22, m::kK23}) b.put(f.offset, "", f.width);
         },
         {}},
        {"decimal amounts", at(m::kK13, "600.0"), {}},
        {"no persons", at(m::kPersonCount, "00"), {"21"}},
        {"blank member relationship", person(0, " ", "1", "35004"), {"22-0"}},
        {"entry relationship 5", person(1, "5", "2", "35206"), {"22-1"}},
        {"entry relationship 0", person(2, "0", "1", "41505"), {"22-2"}},
        {"two spouses", person(2, "1", "1", "41505"), {"23", "25-2"}},
        {"member sex 3", person(0, "0", "3", "35004"), {"24-0"}},
        {"spouse of the member's sex", person(1, "1", "1", "35206"), {"25-1"}},
        {"entry born in 令和", person(2, "2", "1", "50106"), {"27-2"}},
        {"entry birth month 13", person(2, "2", "1", "41513"), {"27-2"}},
        {"member birth unreadable", person(0, "0", "1", "3xx04"), {"26", "28", "32-2"}},
        {"member aged 14", person(0, "0", "1", "42204"), {"28", "32-2"}},
        {"member aged 110", person(0, "0", "1", "20304"), {"28", "35"}},
        {"old entry", person(1, "1", "2", "31001"), {"29-1"}},
        {"boy spouse", person(1, "1", "1", "42204"), {"25-1", "30-1"}},
        {"girl spouse", person(1, "1", "2", "42204"), {"31-1"}},
        {"child as old as the member", person(2, "2", "1", "35004"), {"32-2"}},
        {"insured flag 3", at(m::kK54, "3"), {"33"}},
        {"insured flag 2 below the old age", at(m::kK54, "2"), {"34"}},
        {"insured member aged 76", person(0, "0", "1", "32304"), {"35"}},
        {"entries past the count are not examined", person(3, "9", "9", "99999"), {}},
        {"count above ten examines nine entries",
         [](Body& b) {
             // Entry 10 is wrong in every field and lies within a count of 12, yet nothing fires
             // because examination ends at entry 9.
             b.put(m::kPersonCount.offset, "12");
             putPerson(b, 10, "9", "9", "99999");
         },
         {}},
        {"ninth entry examined",
         [](Body& b) {
             // A count of 10 is the member and nine entries, which makes entry 9 the last one
             // reached.
             b.put(m::kPersonCount.offset, "10");
             putPerson(b, 9, "9", "1", "41505");
         },
         {"22-9"}},
    };
    for (const RuleCase& c : cases) EXPECT_EQ(fired(c.change), c.keys) << c.name;
}

// Above the threshold the rule fires whatever the month. At exactly 75 it fires only for a birth
// month before the reference month: 9 fires, 10 does not.
TEST_F(MemberCheck, OldAgeThresholdAndBirthMonth) {
    // Reference month 10; threshold 75.
    struct Case {
        const char* birth;
        Keys keys;
    };
    for (const Case& c : {Case{"32309", {"29-1"}},  // 76
                          Case{"32409", {"29-1"}},  // 75, birth month 9
                          Case{"32410", {}},        // 75, birth month 10
                          Case{"32411", {}}}) {     // 74
        EXPECT_EQ(fired([&](Body& b) { putPerson(b, 1, "1", "2", c.birth); }, 75), c.keys)
            << c.birth;
    }
}

TEST_F(MemberCheck, SeverityGivesFourOrSeven) {
    Body b = cleanBody();
    b.put(m::kK02.offset, "299");
    // The first severity digit is now 2, so a rule that fires in mode 1 is a warning.
    t.setMessages(allMessages("10000", "21111"));
    EXPECT_EQ(check(b), datachk::kWarningsOnly);
    EXPECT_EQ(t.level("02"), "2");
    b.put(m::kK01.offset, "99");
    t.setMessages(allMessages("10000", "21111"));
    t.removeMessage("01");
    // Rule 01 alone becomes an error again. With one warning and one error the status is that for
    // errors, and both count as hits.
    t.addMessage("01", "10000", "12222");
    EXPECT_EQ(check(b), datachk::kErrors);
    EXPECT_EQ(hits, 2);
}

TEST_F(MemberCheck, MissingRuleKeyGivesFiveAndKeepsEarlierMarks) {
    Body b = cleanBody();
    b.put(m::kK02.offset, "299");
    // Entry 2 is the son, so the check asks for this key only after rule 02 has fired; that mark
    // and its hit must survive the early end.
    t.removeMessage("24-2");
    EXPECT_EQ(check(b), datachk::kMissingRule);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(t.fired(), Keys{"02"});
    // With two persons the key is never asked for.
    b.put(m::kPersonCount.offset, "02");
    EXPECT_EQ(check(b), datachk::kErrors);
}

TEST_F(MemberCheck, ModeFlagsDecide) {
    Body b = cleanBody();
    b.put(m::kK02.offset, "299");
    // Only the second flag is on, so the same bad insurer number passes in mode 1 and is an error
    // in mode 2.
    t.setMessages(allMessages("01000", "11111"));
    EXPECT_EQ(check(b), datachk::kClean);
    EXPECT_EQ(check(b, 2), datachk::kErrors);
    EXPECT_EQ(check(b, 0), datachk::kBadMode);
    // The refused mode resets the hit count left by the mode 2 run.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(tz_KI_DataChk(1, &t.info(), kOldAge, nullptr, &hits), datachk::kNullRecord);
    EXPECT_EQ(check(b, 3), datachk::kMissingTable);  // no table items
}

TEST_F(MemberCheck, ParentRowsMarkedInModesThreeAndFour) {
    t.setTableItems("tz_kumiaiin_tbl K03 hihokensya_kibo 0 0\ntz_kumiaiin_tbl K52 sex 0 0");
    t.setCodes("todoufuken_cd 13\nhihokensya_kibo 1\nsex 1 2\nK03 1\nK52 1 2");
    // The third severity digit is 2, so 22-1 is a warning in mode 3 and an error in modes 1 and 4.
    // The row for 22 itself has severity 1 in every mode.
    t.setMessages(allMessages("11111", "11211") + "22 11111 11111\n");
    Body b = cleanBody();
    putPerson(b, 1, "5", "2", "35206");
    for (int mode : {1, 3, 4}) {
        EXPECT_EQ(check(b, mode), mode == 3 ? datachk::kWarningsOnly : datachk::kErrors);
        EXPECT_EQ(hits, 1) << mode;
        // The parent row takes the level of the person's row, not its own severity: 2 in mode 3
        // despite its digit 1. Mode 1 leaves it unmarked, and it adds no hit in any of the three
        // modes.
        EXPECT_EQ(t.level("22"), mode == 1 ? "" : mode == 3 ? "2" : "1") << mode;
    }
}

TEST_F(MemberCheck, AgeIsNotCarriedFromThePersonBefore) {
    // Without its birth rule the son's age is unknown, not the 84 years of
    // the wife examined before him.
    t.removeMessage("27-2");
    // The rule is switched off by its flags, not left out, since a missing key would end the check
    // with kMissingRule. If the wife's age were carried over, 29-2 would fire too.
    t.addMessage("27-2", "00000", "11111");
    EXPECT_EQ(fired([](Body& b) { putPerson(b, 1, "1", "2", "30401"); }), Keys{"29-1"});
}

// With rule 28 switched off the member's age stays unknown although the birth is readable. Entry 1
// becomes a second child, to show that the rule fires for both.
TEST_F(MemberCheck, UnknownMemberAgeFiresTheChildRuleForEveryChild) {
    t.removeMessage("28");
    t.addMessage("28", "00000", "11111");
    EXPECT_EQ(fired([](Body& b) { putPerson(b, 1, "2", "1", "41505"); }), (Keys{"32-1", "32-2"}));
}

TEST_F(MemberCheck, ShortBodyReadsEmptyPastItsEnd) {
    Body b = cleanBody();
    // With the member alone on the form, entry fields lost by the cut cannot add marks of their
    // own.
    b.put(m::kPersonCount.offset, "01");
    b.text().resize(m::kK54.offset);  // ends before the insured flag
    EXPECT_EQ(check(b), datachk::kErrors);
    EXPECT_EQ(t.fired(), Keys{"33"});
}

}  // namespace
