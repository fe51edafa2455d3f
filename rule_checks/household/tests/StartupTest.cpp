// The whole-body character check, the start-up results and the result of a
// call as a whole.
#include <cstring>
#include <memory>

#include "HouseholdFixture.h"
#include "tz_SE_DataChk.h"

namespace setest {
namespace {

using Startup = HouseholdCheck;

// An untouched form gives result 0, no hits and no marks, so what the other tests see comes from
// their own changes.
TEST_F(Startup, CleanHouseholdPassesEveryRule) {
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(fired().empty());
}

TEST_F(Startup, RefusesBadModesTablesAndBodiesWithoutMarking) {
    const std::string body = form.body();
    for (int32_t mode : {0, 5}) {
        EXPECT_EQ(run(body, mode), 1);
        EXPECT_EQ(hits, 0);
    }
    EXPECT_EQ(run(body, 3), 2) << "mode 3 needs the table items";

    // Set to -1 so that the 0 expected next can only come from the call itself. A null body gives
    // 3, while null tables give 2 even with a good body.
    hits = -1;
    EXPECT_EQ(tz_SE_DataChk(1, &tables.info(), 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, &hits), 3);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(tz_SE_DataChk(1, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, body.c_str(), &hits), 2);

    // An empty calendar gives the same result as null tables or absent table items, and leaves no
    // mark.
    tables.setCalendar("");
    EXPECT_EQ(run(body), 2);
    EXPECT_TRUE(fired().empty());
}

TEST_F(Startup, BodyOfOtherCharactersFiresOnlyTheBodyRule) {
    for (const char* bad : {"A", ".", "\x95\x5c", "+"}) {
        SCOPED_TRACE(bad);
        std::string body = form.body();
        // The replacement takes out as many bytes as it puts in, so the text behind position 1500
        // keeps its place and no other rule fires from a shift. The third sample is two bytes
        // long, the second being an ASCII backslash.
        body.replace(1500, std::char_traits<char>::length(bad), bad);
        EXPECT_EQ(run(body), 4);
        EXPECT_EQ(fired(), std::set<std::string>{"000"});
        EXPECT_EQ(hits, 1);
    }
    EXPECT_EQ(run(std::string()), 4) << "an empty body fails";
    EXPECT_EQ(fired(), std::set<std::string>{"000"});

    std::string withLineEnd = form.body() + "\t\r\n-";
    EXPECT_EQ(run(withLineEnd), 0) << "white space and '-' pass";
}

// Flags of "0000" enable a rule in no mode, yet this one fires. Its severity still counts: a
// single hit at level 2 gives 7 instead of 4.
TEST_F(Startup, BodyRuleFiresWhateverItsFlagsAndGivesAWarning) {
    tables.removeMessage("000");
    tables.addMessage("000", "0000", "2222");
    std::string body = form.body();
    body[10] = 'x';
    EXPECT_EQ(run(body), 7);
    EXPECT_EQ(tables.level("000"), "2");
}

// A02 of "300" fires "002" in the next test. Here the call returns 5 before that rule is reached,
// hence no mark.
TEST_F(Startup, MissingBodyRuleGivesFiveBeforeAnyMark) {
    tables.removeMessage("000");
    form.set("A02", "300");
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(fired().empty());
}

TEST_F(Startup, MissingKeyInAnyGroupEndsTheCallKeepingEarlierMarks) {
    form.set("A02", "300");
    for (const char* key : {"019", "121", "124-1", "188"}) {
        SCOPED_TRACE(key);
        // Copied before the removal and put back at the end of the round, so that just one key is
        // missing each time.
        checktest::TestTables full = tables;
        tables.removeMessage(key);
        EXPECT_EQ(run(), 5);
        EXPECT_EQ(fired(), std::set<std::string>{"002"});
        EXPECT_EQ(hits, 1);
        tables = full;
    }
}

// The form holds persons 0 and 1, so keys ending in "-2" are not looked up and a missing one does
// not end the call.
TEST_F(Startup, MissingPersonKeyOfAnAbsentPersonIsNeverAsked) {
    tables.removeMessage("124-2");
    EXPECT_EQ(run(), 0);
}

TEST_F(Startup, SeverityDigitOfTheModeDecidesWarnings) {
    tables.removeMessage("002");
    // Severity "2111" gives level 2 here, so the first digit counts in the default mode of run(),
    // as the third does for mode 3 below.
    tables.addMessage("002", "0001", "2111");
    form.set("A02", "300");
    EXPECT_EQ(run(), 7) << "every hit a warning";
    EXPECT_EQ(tables.level("002"), "2");

    // Adds a second hit that is an error. One error among the hits turns 7 into 4, and the count
    // takes in both kinds.
    form.set("A07", "9");
    EXPECT_EQ(run(), 4) << "a warning and an error";
    EXPECT_EQ(hits, 2);
}

TEST_F(Startup, RuleDisabledInTheModeDoesNotFire) {
    tables.removeMessage("002");
    // Flags "0010" keep the rule silent where "0001" in the test above let it fire on the same A02
    // value.
    tables.addMessage("002", "0010", "1111");
    form.set("A02", "300");
    EXPECT_EQ(run(), 0);
}

TEST_F(Startup, ModeThreeResolvesCodeKindsAndMarksParents) {
    for (auto& row : tables.messages()) {
        std::memcpy(row.head.enableFlags, "1111", 5);
    }
    tables.setTableItems(
        "s_tz_setai_tbl A04 hihokensya_kibo 0 0\n"
        "s_tz_setai_tbl A06 s_gisei_setai_kbn 0 0\n"
        "s_tz_setai_tbl A07 s_city_tax_kbn 0 0\n"
        "s_tz_setai_tbl A08 s_keigen_setai_kbn2 0 0\n"
        "s_tz_setai_tbl A09 s_work_kbn2 0 0\n"
        "s_tz_setai_tbl A11 s_work_kbn2 0 0\n"
        "s_tz_setai_tbl A20 s_tanki_koufu_kbn 0 0\n"
        "s_tz_setai_tbl A21 s_fuka_keika_kbn 202501 0\n"
        "s_tz_setai_tbl D04 sex 0 0\n"
        "s_tz_setai_tbl D07 s_syotoku_kind_kbn 0 0\n");
    // A21's kind is valid only from after the reference month; A01 is looked
    // up directly by its kind in every mode.
    EXPECT_EQ(run(3), 4);
    EXPECT_EQ(fired(), std::set<std::string>{"019"});

    // Index 2 is the severity digit of mode 3.
    for (auto& row : tables.messages())
        if (std::string(row.head.ruleKey) == "124-1") row.head.severity[2] = '2';
    form.set("A21", "");
    form.set("D02-1", "4");
    run(3);
    EXPECT_EQ(tables.level("124-1"), "2");
    EXPECT_EQ(tables.level("124"), "2") << "parent marked, not counted";
    EXPECT_EQ(hits, 2);  // 019 and 124-1
}

TEST_F(Startup, ShortBodyIsReadOnlyUpToItsTerminator) {
    // Household part and the head only; D00 says two persons. The body lies
    // in a buffer of its exact size, so a read past its end would be caught.
    const std::string text = form.body().substr(0, 934 + 67);
    // 934 + 67 is 1001 characters, so the buffer has 1002 bytes. A std::string may keep spare room
    // behind its text, which would hide a read too far.
    auto exact = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);
    hits = -1;
    tables.clearLevels();
    EXPECT_EQ(tz_SE_DataChk(1, &tables.info(), caps.iryo, caps.iryoLast, caps.kouki, caps.koukiLast,
                            caps.kaigo, caps.kaigoLast, caps.kiso, caps.roujinAge, caps.nenkin,
                            exact.get(), &hits),
              4);
    const std::set<std::string> got = fired();
    for (const char* key : {"124-1", "126-1", "130-1", "133-1"}) EXPECT_TRUE(got.count(key)) << key;
    for (const std::string& key : got) EXPECT_EQ(key.find("-0"), std::string::npos) << key;
}

TEST_F(Startup, TwelvePersonsCheckOnlyTheFirstTen) {
    for (int p = 2; p < 13; ++p) form.addChild(p);
    form.set("D00", "12");
    EXPECT_EQ(run(), 0) << "no key of persons 10 to 12 is asked";

    // Persons count from 0, so person 9 is the tenth and last one checked: the same bad value
    // fires "149-9" but nothing for person 10.
    form.set("D17-9", "-1");
    form.set("D17-10", "-1");
    EXPECT_EQ(run(), 4);
    EXPECT_EQ(fired(), std::set<std::string>{"149-9"});
}

}  // namespace
}  // namespace setest
