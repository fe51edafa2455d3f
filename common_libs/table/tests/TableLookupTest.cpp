/*
 * Checks the table searches: one finds a message by its id, the others find a code by kind and
 * code, with a second form that also takes the number. The tests build their rows in memory
 * through the slot writers, call a lookup and compare its status, and in places the index it
 * leaves, with the expected ones. A match gives 0 and no match -2; only the message lookup answers
 * -1 to a null argument. The code lookups run through a list of function pointers, so the three
 * record layouts must pass the same checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Brn_Table.h"

namespace {

std::vector<char> messages(const std::vector<std::string>& ids) {
    // Filled with 'z' so that bytes no test sets are neither blanks nor terminators; a comparison
    // that ran past the end of an id would meet letters.
    std::vector<char> records(ids.size() * SysMsgRec::Size, 'z');
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_TRUE(bnt::putText(bnt::row(records.data(), static_cast<int32_t>(i), SysMsgRec::Size),
                                 SysMsgRec::MsgId, ids[i]));
    return records;
}

TEST(SysMsgChg, FindsTheFirstRowWithExactlyTheId) {
    const auto records = messages({"B0010", "B0020", "B0010", ""});
    struct Case {
        const char* id;
        int32_t rowCount;
        int32_t status;
        int32_t index;
    };
    const Case cases[] = {
        {"B0020", 4, 0, 1},    {"B0010", 4, 0, 0},  // the first of two
        {"B0010 ", 4, -2, -1},                      // a trailing blank is no match
        {"b0010", 4, -2, -1},  {"B001", 4, -2, -1},
        {"", 4, 0, 3},         {"B0020", 1, -2, -1},  // only the first row-count rows are searched
        {"B0010", 0, -2, -1},  {"B0010", -5, -2, -1},
    };
    for (const Case& c : cases) {
        // 77 is neither a row of the table nor -1, so a lookup that leaves the index unwritten
        // fails the check below.
        int32_t index = 77;
        EXPECT_EQ(BNT_SysMsgChg(c.id, c.rowCount, records.data(), &index), c.status) << c.id;
        EXPECT_EQ(index, c.index) << c.id;
    }
}

TEST(SysMsgChg, NullIdOrArrayGivesMinusOne) {
    const auto records = messages({"B0010"});
    int32_t index = 77;
    EXPECT_EQ(BNT_SysMsgChg(nullptr, 1, records.data(), &index), -1);
    EXPECT_EQ(index, -1);
    index = 77;
    EXPECT_EQ(BNT_SysMsgChg("B0010", 1, nullptr, &index), -1);
    EXPECT_EQ(index, -1);
    // The id is in row 0, yet without a place for the index the call still gives -1.
    EXPECT_EQ(BNT_SysMsgChg("B0010", 1, records.data(), nullptr), -1);
}

TEST(SysMsgChg, ReadsAnUnterminatedIdSlotWithinItsWidth) {
    // The 'B's run on past the id slot. Six of them match and seven do not, so the id is taken as
    // six characters and the bytes after it stay out of the comparison.
    std::vector<char> records(SysMsgRec::Size, 'B');  // no terminator anywhere
    int32_t index = 77;
    EXPECT_EQ(BNT_SysMsgChg("BBBBBBB", 1, records.data(), &index), -2);
    EXPECT_EQ(BNT_SysMsgChg("BBBBBB", 1, records.data(), &index), 0);
}

using CodeLookup = int32_t (*)(const char*, const char*, int32_t, const void*, int32_t*);
using CodeLookup2 = int32_t (*)(int32_t, const char*, const char*, int32_t, const void*, int32_t*);

// One record layout with the two lookups that search it. The size is the step from row to row, and
// the name only labels failed checks.
struct CodeTable {
    const char* name;
    int32_t size;
    BntSlot number, codeKind, code;
    CodeLookup find;
    CodeLookup2 find2;
};

// The tests below loop over this list, so a layout added here is covered by both of them.
const CodeTable kCodeTables[] = {
    {"CodeInfo", CodeInfoRec::Size, CodeInfoRec::Number, CodeInfoRec::CodeKind, CodeInfoRec::Code,
     BNT_TxtCodeInfoChg, BNT_TxtCodeInfoChg2},
    {"ClsInfo", ClsInfoRec::Size, ClsInfoRec::Number, ClsInfoRec::CodeKind, ClsInfoRec::Code,
     BNT_TxtClsInfoChg, BNT_TxtClsInfoChg2},
    {"CodeInfot", CodeInfotRec::Size, CodeInfotRec::Number, CodeInfotRec::CodeKind,
     CodeInfotRec::Code, BNT_TxtCodeInfotChg, BNT_TxtCodeInfotChg2},
};

struct Row {
    int32_t number;
    const char* kind;
    const char* code;
};

// Builds rows in the layout of `t`. The number goes in as a 32-bit integer, the kind and code as
// text; other slots keep the 'z' fill.
std::vector<char> codeRows(const CodeTable& t, const std::vector<Row>& rows) {
    std::vector<char> records(rows.size() * t.size, 'z');
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char* rec = bnt::row(records.data(), static_cast<int32_t>(i), t.size);
        bnt::putInt32(rec, t.number, rows[i].number);
        EXPECT_TRUE(bnt::putText(rec, t.codeKind, rows[i].kind));
        EXPECT_TRUE(bnt::putText(rec, t.code, rows[i].code));
    }
    return records;
}

TEST(CodeLookups, MatchKindAndCodeAndForChg2TheNumber) {
    for (const CodeTable& t : kCodeTables) {
        // Rows 1 and 2 differ only in their number. The plain lookup must stop at the first, index
        // 1, while number 3 must lead the second form on to index 2.
        const auto records = codeRows(t, {{1, "sex", "1"}, {2, "pref", "13"}, {3, "pref", "13"}});
        int32_t index = 77;
        EXPECT_EQ(t.find("pref", "13", 3, records.data(), &index), 0) << t.name;
        EXPECT_EQ(index, 1) << t.name;
        EXPECT_EQ(t.find2(3, "pref", "13", 3, records.data(), &index), 0) << t.name;
        EXPECT_EQ(index, 2) << t.name;
        // Right kind and code, another number.
        EXPECT_EQ(t.find2(9, "pref", "13", 3, records.data(), &index), -2) << t.name;
        EXPECT_EQ(index, -1) << t.name;
        // Near misses: a code and a kind that are only the start of the stored ones, a code with a
        // trailing blank, and a kind and code that both occur but in different rows.
        const char* misses[][2] = {{"pref", "1"}, {"pre", "13"}, {"pref", "13 "}, {"sex", "13"}};
        for (const auto& miss : misses) {
            index = 77;
            EXPECT_EQ(t.find(miss[0], miss[1], 3, records.data(), &index), -2) << t.name;
            EXPECT_EQ(index, -1) << t.name;
        }
    }
}

TEST(CodeLookups, NullArgumentsGiveNoMatch) {
    for (const CodeTable& t : kCodeTables) {
        const auto records = codeRows(t, {{1, "sex", "1"}});
        int32_t index = 77;
        // Unlike the message lookup, a null kind, code or array counts as no match, -2, and the
        // index is still set to -1.
        EXPECT_EQ(t.find(nullptr, "1", 1, records.data(), &index), -2) << t.name;
        EXPECT_EQ(index, -1);
        index = 77;
        EXPECT_EQ(t.find("sex", nullptr, 1, records.data(), &index), -2) << t.name;
        EXPECT_EQ(index, -1);
        index = 77;
        EXPECT_EQ(t.find2(1, "sex", "1", 1, nullptr, &index), -2) << t.name;
        EXPECT_EQ(index, -1);
        EXPECT_EQ(t.find("sex", "1", 1, records.data(), nullptr), -2) << t.name;
    }
}

}  // namespace
