// The member screen's own button rules and its required items.
#include "ostrand/MemberButtons.h"

#include <gtest/gtest.h>

#include "ostrand/MemberRequiredItems.h"
#include "ostrand/Sjis.h"

namespace ostrand::member::test {
namespace {

// What the member screen's rules change in the shared button rules: no
// recalculation, and undo and redo only once a check run has filled the
// ring since its reset.
TEST(MemberButtonsTest, NoRecalculationAndUndoAfterACheck) {
    struct Case {
        WorkMode mode;
        bool empty;
        bool undo;  // undo and redo, the ring allowing both
    };
    using enum WorkMode;
    const Case cases[] = {
        {New, true, false},
        {New, false, true},
        {Modify, true, false},
        {Modify, false, true},
    };
    for (const Case& c : cases) {
        entry::ButtonInputs in;
        in.mode = c.mode;
        in.historyEmpty = c.empty;
        in.ring = {true, true};
        in.storedForms = 1;
        const entry::ButtonStates b = entry::BtnCtrl(in, kButtonRules);
        const int32_t number = static_cast<int32_t>(c.mode);
        EXPECT_EQ(b.undo, c.undo) << number << " empty " << c.empty;
        EXPECT_EQ(b.redo, c.undo) << number << " empty " << c.empty;
        EXPECT_TRUE(b.list) << number;
        EXPECT_FALSE(b.cal || b.calVisible) << number;
    }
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
