// The insurer list's rows, categories, totals and heading orders, built
// from management records without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ostrand/InsurerList.h"
#include "ostrand/Sjis.h"
#include "testsupport/Files.h"

namespace ostrand::hoklist::test {
namespace {

using testsupport::sj;

// Short names "n 群n" of groups 1 to 4 and the two categories; group 5 and
// every long name are unknown.
std::optional<std::string> names(std::string_view kind, const std::string& code, int32_t form) {
    if (form != 1) return std::nullopt;
    // Any category code other than "1" yields the association name.
    if (kind == "hokensya_syu") return code == "1" ? sj(u8"市町村") : sj(u8"国保組合");
    if (kind == "hihokensya_kibo" && code >= "1" && code <= "4") return code + sj(u8" 群");
    return std::nullopt;
}

// All counts, groups and flags start at zero, so a record stands for an insurer that sent nothing
// until forms() fills it. The last argument is a position in the information table, with -1 for
// none.
rec::KnrTblRec record(const char* key, const char* name, int32_t info) {
    rec::KnrTblRec r{};
    std::strcpy(r.key, key);
    std::strcpy(r.name, name);
    r.infoIndex = info;
    return r;
}

// The normal count is derived, so the three always agree: 30 forms with 3 errors leave 27.
void counts(rec::KnrKindCounts& c, int32_t n, int32_t errors) {
    c.records = n;
    c.notNormal = errors;
    c.normal = n - errors;
}

// Kinds and total are set together, because a total that disagreed with its kinds would describe
// no real record. 1, 120 and 30 forms with 1, 0 and 3 errors give a total of 151 with 4 errors.
void forms(rec::KnrTblRec& r, int32_t insurer, int32_t insurerErr, int32_t household,
           int32_t householdErr, int32_t member, int32_t memberErr) {
    counts(r.insurerForm, insurer, insurerErr);
    counts(r.householdForm, household, householdErr);
    counts(r.memberForm, member, memberErr);
    counts(r.total, insurer + household + member, insurerErr + householdErr + memberErr);
}

// Rows are found by position, so the order of the groups matters: with {3, 0, 4}, index 2 is group
// 4. The table has to be sized before the loop writes into its rows.
HokenInfoTableT info(std::initializer_list<int32_t> groups) {
    HokenInfoTableT t;
    t.size(static_cast<int32_t>(groups.size()));
    t.count = static_cast<int32_t>(groups.size());
    std::size_t i = 0;
    for (const int32_t g : groups) t.rows[i++].group = g;
    return t;
}

// The count is taken before the move, since the vector's size cannot be relied on afterwards.
KnrTableT table(std::vector<rec::KnrTblRec> rows) {
    KnrTableT t;
    t.count = static_cast<int32_t>(rows.size());
    t.rows = std::move(rows);
    return t;
}

// Columns count from 1, so cell 0 is left out and the first text is that of column 1.
std::vector<std::string> texts(const Row& row) {
    std::vector<std::string> out;
    for (int c = 1; c <= kColumns; ++c) out.push_back(row.cells[c].text);
    return out;
}

// Besides collecting, this checks the text colour of each marked cell. The columns come out in
// ascending order, which the expected lists have to match.
std::vector<int> markedColumns(const Row& row) {
    std::vector<int> out;
    for (int c = 1; c <= kColumns; ++c)
        if (row.cells[c].marked) {
            // The mark on its blue back shows white, the rest blue.
            EXPECT_EQ(row.cells[c].fore, c == ColMark ? kWhite : kBlue) << c;
            out.push_back(c);
        }
    return out;
}

// The last three digits decide: 300 to 399 is an association, so 13299 and 13400 fall just outside
// on either side. A key that is not a number gives an empty category even when the insurer is
// unknown; the starred text needs a numeric key.
TEST(InsurerList, CategoryByInsurerNumber) {
    const std::string municipal = "M", association = "A";
    struct Case {
        const char* key;
        bool known;
        std::string expected;
    };
    const Case cases[] = {
        {"13299", true, municipal},
        {"13300", true, association},
        {"13399", true, association},
        {"13400", true, municipal},
        {"13001", true, municipal},
        {"13A01", true, ""},
        {"13A01", false, ""},
        {"13301", false, sj(u8"* ＊＊＊")},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(categoryOf(c.key, c.known, municipal, association), c.expected) << c.key;
}

// Five records cover the kinds of row, against information for three insurers. The helpers leave
// flags at zero, so what a row needs beyond its counts is set on rows.back() straight after it is
// added.
TEST(InsurerList, RowsCarryCountsGroupsAndMarks) {
    std::vector<rec::KnrTblRec> rows;
    rows.push_back(record("13101", sj(u8"千代田区").c_str(), 0));  // all kinds, errors
    forms(rows.back(), 1, 1, 120, 0, 30, 3);
    rows.back().householdGroup = 2;
    rows.back().memberGroup = 5;
    rows.push_back(record("13102", sj(u8" 中央区 ").c_str(), 1));  // nothing received
    rows.push_back(record("13301", "X", 2));                       // insurer form only
    forms(rows.back(), 1, 0, 0, 0, 0, 0);
    rows.push_back(record("13999", sj(u8"＊＊＊＊").c_str(), -1));  // not in the information
    forms(rows.back(), 0, 0, 2, 1, 0, 0);
    rows.back().householdGroup = 1;
    rows.back().householdGroupMismatch = 1;
    rows.push_back(record("13105", "Y", 7));  // an index past the information
    const InsurerList list = buildInsurerList(table(rows), info({3, 0, 4}), names);

    using T = std::vector<std::string>;
    // A submitted row without a flag has a single space as its mark. Group 5 has no name, so the
    // member group falls back to its bare number.
    EXPECT_EQ(texts(list.rows[0]), (T{" ", "101", sj(u8"千代田区"), sj(u8"市町村"), sj(u8"3 群"),
                                      "1", "1", "120", "0", sj(u8"2 群"), "30", "3", "5", "0"}));
    // An insurer without forms has an empty mark and blank counts. The name loses its outer
    // spaces, and information group 0 shows as blank.
    EXPECT_EQ(texts(list.rows[1]), (T{"", "102", sj(u8"中央区"), sj(u8"市町村"), "", "", "", "", "",
                                      "", "", "", "", "1"}));
    // A kind without forms is blank for household and member, though this insurer did submit.
    EXPECT_EQ(texts(list.rows[2]), (T{" ", "301", "X", sj(u8"国保組合"), sj(u8"4 群"), "1", "0", "",
                                      "", "", "", "", "", "2"}));
    // The insurer columns behave differently: they show 0 and 0 once forms of another kind have
    // come in. Index -1 gives the starred category and no group.
    EXPECT_EQ(texts(list.rows[3]), (T{"!", "999", sj(u8"＊＊＊＊"), sj(u8"* ＊＊＊"), "", "0", "0",
                                      "2", "1", sj(u8"1 群"), "", "", "", "3"}));
    // Index 7 lies past the three information rows and is treated like -1, not read.
    EXPECT_EQ(texts(list.rows[4]),
              (T{"", "105", "Y", sj(u8"* ＊＊＊"), "", "", "", "", "", "", "", "", "", "4"}));

    // Error counts above 0 in red; the mark column's back colour.
    EXPECT_EQ(list.rows[0].cells[ColInsurerErrors].fore, kRed);
    EXPECT_EQ(list.rows[0].cells[ColHouseholdErrors].fore, kBlack);
    EXPECT_EQ(list.rows[0].cells[ColMemberErrors].fore, kRed);
    EXPECT_EQ(list.rows[0].markBack, kWhite);
    // Red back marks an insurer that sent nothing, blue a flagged one, white the rest.
    EXPECT_EQ(list.rows[1].markBack, kRed);
    EXPECT_EQ(list.rows[3].markBack, kBlue);
    EXPECT_FALSE(list.rows[1].submitted);
    EXPECT_TRUE(list.rows[3].flagged);

    // Rows 1 and 4 have no forms, which leaves 3 of 5 submitted in the totals text.
    EXPECT_EQ(list.notSubmitted, 2);
    EXPECT_TRUE(list.anyFlagged);
    // Pairs of forms and errors by kind, added over the rows: household forms are 120 + 0 + 2 =
    // 122.
    EXPECT_EQ(list.sums, (std::array<int64_t, 6>{2, 1, 122, 1, 30, 3}));
    EXPECT_EQ(list.totalsText(), sj(u8"全保険者 ： 5 （ 提出済 ： 3 / 未提出 ： 2 ）"));
}

// Each case sets one flag on a fresh record, so the marked columns can come from that flag alone.
TEST(InsurerList, EachFlagMarksItsColumnsBlue) {
    using C = std::vector<int>;
    const C head = {ColMark, ColNumber, ColName, ColCategory};
    // Sorted because markedColumns() lists columns in ascending order, whatever order they are
    // joined in here.
    auto with = [](C a, const C& b) {
        a.insert(a.end(), b.begin(), b.end());
        std::sort(a.begin(), a.end());
        return a;
    };
    // The group column belongs to the household and member sets, but an insurer form flag leaves
    // it unmarked.
    const C household = {ColGroup, ColHouseholdForms, ColHouseholdErrors, ColHouseholdGroup};
    const C member = {ColGroup, ColMemberForms, ColMemberErrors, ColMemberGroup};
    struct Case {
        int32_t rec::KnrTblRec::*flag;
        C marked;
    };
    const Case cases[] = {
        {&rec::KnrTblRec::insurerNumberingFlag, with(head, {ColInsurerForms, ColInsurerErrors})},
        {&rec::KnrTblRec::householdGroupMismatch, with(head, household)},
        {&rec::KnrTblRec::householdNumberingFlag, with(head, household)},
        {&rec::KnrTblRec::memberGroupMismatch, with(head, member)},
        {&rec::KnrTblRec::memberNumberingFlag, with(head, member)},
    };
    for (const Case& c : cases) {
        rec::KnrTblRec r = record("13101", "A", 0);
        // Every kind gets an error, so each error cell has a reason to be red and the blue has
        // something to override.
        forms(r, 1, 1, 1, 1, 1, 1);
        r.*c.flag = 1;
        const InsurerList list = buildInsurerList(table({r}), info({1}), names);
        EXPECT_EQ(markedColumns(list.rows[0]), c.marked);
        // Blue wins over the red of an error count.
        EXPECT_EQ(list.rows[0].cells[ColMark].text, "!");
    }
    rec::KnrTblRec plain = record("13101", "A", 0);
    forms(plain, 1, 1, 1, 1, 1, 1);
    plain.householdGroupMismatch = 2;  // only 1 flags
    const InsurerList list = buildInsurerList(table({plain}), info({1}), names);
    EXPECT_TRUE(markedColumns(list.rows[0]).empty());
    EXPECT_FALSE(list.anyFlagged);
}

// One RowOrder and one row list go through all steps, so each result depends on the clicks before
// it and the steps cannot be reordered.
TEST(InsurerList, HeadingClicksSortAndSwitch) {
    // Number, name, mark and position of four insurers.
    struct R {
        const char* number;
        const char* name;
        const char* mark;
    };
    const R data[] = {{"102", "b", " "}, {"101", "c", ""}, {"101", "a", "!"}, {"103", "a", " "}};
    std::vector<Row> rows;
    for (int32_t i = 0; i < 4; ++i) {
        Row r;
        // The position breaks ties and also identifies the row when seqs() reads the order back:
        // both 101 rows keep 1 before 2.
        r.seq = i;
        r.cells[ColNumber].text = data[i].number;
        r.cells[ColName].text = data[i].name;
        r.cells[ColMark].text = data[i].mark;
        rows.push_back(r);
    }
    auto seqs = [&] {
        std::vector<int32_t> out;
        for (const Row& r : rows) out.push_back(r.seq);
        return out;
    };
    using S = std::vector<int32_t>;
    struct Step {
        int click;  // 0: the first order
        bool changes;
        S order;
    };
    // A first click on a column sorts ascending, a second one reverses it. Coming back to the
    // number column after another starts ascending again. Reversed, 103 and 102 lead, yet the two
    // 101 rows stay in position order, giving 3, 0, 1, 2. Columns that do not sort report false
    // and leave the order alone.
    const Step steps[] = {
        {0, true, {1, 2, 0, 3}},  // number, position
        {ColName, true, {2, 3, 0, 1}},
        {ColName, true, {1, 0, 2, 3}},  // switched: descending, position ascending
        {ColName, true, {2, 3, 0, 1}},
        {ColMark, true, {1, 0, 3, 2}},  // "" < " " < "!", then number
        {ColMark, true, {1, 0, 3, 2}},  // the mark column never switches
        {ColNumber, true, {1, 2, 0, 3}},
        {ColNumber, true, {3, 0, 1, 2}},
        {ColInsurerForms, false, {3, 0, 1, 2}},
        {ColSeq, false, {3, 0, 1, 2}},
    };
    RowOrder order;
    for (const Step& s : steps) {
        // Step 0 skips the click, so the order a new RowOrder starts with is tested as well.
        if (s.click != 0) {
            EXPECT_EQ(order.headingClicked(s.click), s.changes) << s.click;
        }
        // Applied even after a refused click, to show that sorting again by the current order
        // changes nothing.
        order.apply(rows);
        EXPECT_EQ(seqs(), s.order) << s.click;
    }
}

}  // namespace
}  // namespace ostrand::hoklist::test
