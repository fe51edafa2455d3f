// The rows an error list shows: fired rows enabled for the user type with
// numeric severities, their kinds, texts read within their widths, and the
// check status of the list.
#include "entry/ErrorListRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ostrand::entry {
namespace {

// Fills a fixed-width field as the table holds it: text, then a NUL if there is room, then blanks.
// A text of full width gets no NUL, and a longer one is cut so that the next field stays intact.
void put(char* field, std::size_t width, const std::string& text) {
    std::memset(field, ' ', width);
    std::memcpy(field, text.data(), std::min(text.size(), width));
    if (text.size() < width) field[text.size()] = '\0';
}

// The parts of a table row that decide on listing; enable and severity hold one character per user
// type.
struct Row {
    const char* key;
    const char* level;
    const char* enable;
    const char* severity;
};

// Rows keep their order, so a row's index here is the table position the tests expect.
ChkErrMsgTable tableOf(const std::vector<Row>& rows) {
    ChkErrMsgTable table;
    table.size(static_cast<int32_t>(rows.size()));
    // listedRows goes by count as well as by the rows held, so it is set along with the size.
    table.count = static_cast<int32_t>(rows.size());
    std::size_t i = 0;
    for (const Row& r : rows) {
        ErrMsgHead& h = table.rows[i++].head;
        put(h.ruleKey, sizeof h.ruleKey, r.key);
        put(h.checkLevel, sizeof h.checkLevel, r.level);
        put(h.enableFlags, sizeof h.enableFlags, r.enable);
        put(h.severity, sizeof h.severity, r.severity);
        put(h.message, sizeof h.message, std::string("message ") + r.key);
    }
    return table;
}

// Writes each entry as key:kind@position with a blank behind it, so one string comparison covers
// selection, order, kind and table position.
std::string listed(const ChkErrMsgTable& table, int32_t userType) {
    std::string out;
    for (const ErrListEntry& e : listedRows(table, userType))
        out += e.ruleKey + ":" + e.kind + "@" + std::to_string(e.tablePosition) + " ";
    return out;
}

// User type 1 reads the first character of each text, type 2 the second. Row "01" with "121212" is
// therefore kind 1 for the first and 2 for the second, and "03" with "011111" is listed only for
// the second. Positions such as 05@4 show that skipped rows still count.
TEST(ErrorListRows, ListsFiredRowsEnabledForTheUserWithTheirKind) {
    const ChkErrMsgTable table = tableOf({
        {"01", "1", "111111", "121212"},  // error for user 1, warning for user 2
        {"02", "0", "111111", "111111"},  // not fired
        {"03", "2", "011111", "222222"},  // not enabled for user 1
        {"04", "2", "111111", "3x3333"},  // severity not numeric
        {"05", "2", "111111", "333333"},  // neither error nor warning: "0"
        {"130-2", "1", "111111", "111111"},
    });
    EXPECT_EQ(listed(table, 1), "01:1@0 05:0@4 130-2:1@5 ");
    EXPECT_EQ(listed(table, 2), "01:2@0 03:2@2 05:0@4 130-2:1@5 ");
    EXPECT_EQ(listed(table, 7), "");  // beyond the flags
}

// The status comes from the listed rows only: a fired row that is not enabled leaves '0'. Kinds 2
// and 0 together give '2', and a kind 1 after a kind 2 still gives '1'.
TEST(ErrorListRows, StatusFollowsTheListedKinds) {
    struct Case {
        std::vector<Row> rows;
        char status;
    };
    const Case cases[] = {
        {{}, '0'},
        {{{"01", "1", "011111", "111111"}}, '0'},  // fired, yet not listed
        {{{"01", "2", "111111", "222222"}, {"02", "2", "111111", "333333"}}, '2'},
        {{{"01", "2", "111111", "222222"}, {"02", "1", "111111", "111111"}}, '1'},
    };
    for (const Case& c : cases) {
        const ChkErrMsgTable table = tableOf(c.rows);
        EXPECT_EQ(checkStatusOf(listedRows(table, 1)), c.status);
    }
}

// Filling the whole fields overwrites the NUL put had set, so the texts must end at the field's
// width and not run on into what follows.
TEST(ErrorListRows, TextsWithoutAnEndAreReadWithinTheirWidth) {
    ChkErrMsgTable table = tableOf({{"01", "1", "111111", "111111"}});
    ErrMsgHead& h = table.rows[0].head;
    std::memset(h.message, 'm', sizeof h.message);
    std::memset(h.ruleKey, 'k', sizeof h.ruleKey);
    const std::vector<ErrListEntry> entries = listedRows(table, 1);
    // Stops the test here if the row is not listed, as entries[0] below would not exist.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, std::string(sizeof h.message, 'm'));
    EXPECT_EQ(entries[0].ruleKey, std::string(sizeof h.ruleKey, 'k'));
}

}  // namespace
}  // namespace ostrand::entry
