// BtnCtrl of the member screen as a table over work mode, busy, ring, list
// count and position; and the required items.
#include "ostrand/MemberButtons.h"

#include <gtest/gtest.h>

#include "ostrand/MemberRequiredItems.h"
#include "ostrand/Sjis.h"

namespace ostrand::member::test {
namespace {

// The enabled flags in this order: inputs print undo redo list chk save del
// cancel previous next.
std::string flags(const ButtonStates& b) {
    std::string out;
    for (bool on : {b.inputs, b.print, b.undo, b.redo, b.list, b.chk, b.save, b.del, b.cancel,
                    b.previous, b.next})
        out += on ? '1' : '0';
    return out;
}

TEST(MemberButtonsTest, EachStateEnablesItsControls) {
    struct Case {
        int32_t mode;
        bool busy;
        bool empty;
        int32_t seq;
        entry::UndoButtons ring;
        int32_t forms;
        int32_t pos, count;
        const char* expected;
    };
    const Case cases[] = {
        // New form before its first check: no save, no undo, paging off.
        {1, false, true, 0, {}, 0, 0, 0, "11000100100"},
        {1, false, false, 0, {}, 3, 0, 0, "11001110100"},
        {1, false, false, 1, {true, false}, 3, 0, 0, "11101110100"},
        // Modify: save waits for a check after the opening's.
        {2, false, false, 0, {}, 1, 1, 3, "11001100101"},
        {2, false, false, 2, {true, true}, 0, 2, 3, "11110110111"},
        {2, false, false, 2, {false, true}, 1, 3, 3, "11011110110"},
        {2, false, true, 0, {}, 1, 2, 3, "11001100111"},
        // Delete: previous always off; inquiry: delete on though hidden.
        {3, false, false, 4, {true, true}, 1, 2, 3, "01001001101"},
        {4, false, false, 0, {}, 0, 2, 2, "01001001110"},
        // Busy: everything off.
        {2, true, false, 2, {true, true}, 1, 2, 3, "00000000000"},
    };
    for (const Case& c : cases) {
        ButtonInputs in;
        in.mode = static_cast<entry::WorkMode>(c.mode);
        in.busy = c.busy;
        in.historyEmpty = c.empty;
        in.historySeq = c.seq;
        in.ring = c.ring;
        in.knrMemberForms = c.forms;
        in.selectedKeyPos = c.pos;
        in.selectedKeyCount = c.count;
        in.errListShown = true;
        in.errListRows = 2;
        const ButtonStates b = BtnCtrl(in);
        EXPECT_EQ(flags(b), c.expected) << c.mode << " busy " << c.busy << " seq " << c.seq;
        EXPECT_EQ(b.errTools, !c.busy);
        EXPECT_EQ(b.errAll, !c.busy);
    }
    ButtonInputs hidden;
    EXPECT_FALSE(BtnCtrl(hidden).errTools);
    hidden.errListShown = true;
    EXPECT_EQ(BtnCtrl(hidden).errAll, false);  // no row listed
}

TEST(MemberRequiredItemsTest, ExtractionNumberThenRelationship) {
    struct Case {
        const char* extraction;
        const char* relationship;
        const char* msgId;  // empty: passes
        std::u8string_view item;
        int column;
    };
    const Case cases[] = {
        {"", "0 a", "B0120", u8"抽出番号", 4},
        {"00000", "0 a", "B0120", u8"抽出番号", 4},
        {" 000 ", "0 a", "B0120", u8"抽出番号", 4},
        {"12a", "0 a", "B0100", u8"抽出番号", 4},
        {"-1", "0 a", "B0100", u8"抽出番号", 4},
        {"1.5", "0 a", "B0100", u8"抽出番号", 4},
        {"\xef\xbc\x91", "0 a", "B0100", u8"抽出番号", 4},  // a full-width digit
        {"123456", "0 a", "B0100", u8"抽出番号", 4},
        {"00012", "  ", "B0120", u8"組合員との続柄", 3},
        {"99999", "0 a", "", u8"", 0},
        {"   12", "0 a", "", u8"", 0},
    };
    for (const Case& c : cases) {
        const std::optional<Finding> f = ChkHissuItem(c.extraction, c.relationship);
        if (*c.msgId == '\0') {
            EXPECT_FALSE(f) << c.extraction;
            continue;
        }
        ASSERT_TRUE(f) << c.extraction;
        EXPECT_EQ(f->msgId, c.msgId) << c.extraction;
        EXPECT_EQ(f->paramX, sjis(c.item)) << c.extraction;
        ASSERT_TRUE(f->cursor);
        EXPECT_EQ(f->cursor->column, c.column);
    }
}

}  // namespace
}  // namespace ostrand::member::test
