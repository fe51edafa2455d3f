// The controls an entry screen allows under the shared rules, by work mode,
// a running list or print, the error list, the place among the listed
// forms, the stored forms and the undo ring, decided without the screen.
// What each screen's rules change is tested with its record model.
#include "entry/FormButtons.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrand::entry {
namespace {

// The states as one text: inputs inputFrame print undo redo list chk save
// del cancel previous next cal calVisible errList, then errTools and errAll
// as '1', '0' or '-' (left as they are).
std::string flags(const ButtonStates& s) {
    std::string out;
    for (bool b : {s.inputs, s.inputFrame, s.print, s.undo, s.redo, s.list, s.chk, s.save, s.del,
                   s.cancel, s.previous, s.next, s.cal, s.calVisible, s.errList})
        out += b ? '1' : '0';
    out += ' ';
    for (const std::optional<bool>& o : {s.errTools, s.errAll}) out += o ? (*o ? '1' : '0') : '-';
    return out;
}

TEST(FormButtons, FollowModeBusinessListPlaceFormsAndRing) {
    struct Case {
        const char* what;
        WorkMode mode;
        bool busy;
        // The error list: -1 hidden, else shown with so many rows.
        int32_t errRows;
        int32_t pos, count;
        int32_t stored;
        bool empty;
        int32_t seq;
        UndoButtons ring;
        const char* expected;
    };
    using enum WorkMode;
    constexpr UndoButtons kNone{}, kBack{true, false}, kForward{false, true}, kBoth{true, true};
    const Case cases[] = {
        {"new, no check run yet", New, false, -1, 0, 0, 0, true, 0, kNone, "111000100100001 --"},
        {"new, checked, forms stored", New, false, -1, 0, 0, 4, false, 1, kNone,
         "111001110100001 --"},
        {"new, checked, no form stored", New, false, -1, 0, 0, 0, false, 1, kNone,
         "111000110100001 --"},
        {"new, the ring steps back", New, false, -1, 0, 0, 3, false, 1, kBack,
         "111101110100001 --"},
        {"modify, opening snapshot only", Modify, false, -1, 2, 3, 0, false, 0, kNone,
         "111000100111111 --"},
        {"modify after a further check", Modify, false, -1, 2, 3, 0, false, 2, kNone,
         "111000110111111 --"},
        {"modify, the ring steps both ways", Modify, false, -1, 2, 3, 0, false, 3, kBoth,
         "111110110111111 --"},
        {"modify, steps forward, a form stored, last of three", Modify, false, -1, 3, 3, 1, false,
         2, kForward, "111011110110111 --"},
        {"delete: previous page never, no undo whatever the ring", Delete, false, -1, 2, 3, 0,
         false, 4, kBoth, "011001001101001 --"},
        {"inquiry: no undo whatever the ring", Inquiry, false, -1, 2, 3, 0, true, 0, kBoth,
         "011001001111001 --"},
        {"inquiry", Inquiry, false, -1, 2, 3, 0, true, 0, kNone, "011001001111001 --"},
        {"first of three", Inquiry, false, -1, 1, 3, 0, true, 0, kNone, "011001001101001 --"},
        {"last of three", Modify, false, -1, 3, 3, 0, true, 0, kNone, "111000100110111 --"},
        {"error list shown, empty", Modify, false, 0, 2, 3, 0, true, 0, kNone,
         "111000100111111 10"},
        {"error list shown with rows", Modify, false, 3, 2, 3, 0, true, 0, kNone,
         "111000100111111 11"},
        {"busy: everything off", Modify, true, 3, 2, 3, 0, true, 0, kBoth, "000000000000000 00"},
        {"busy in delete mode", Delete, true, -1, 2, 3, 0, true, 0, kNone, "000000000000000 00"},
    };
    for (const Case& c : cases) {
        ButtonInputs in;
        in.mode = c.mode;
        in.busy = c.busy;
        in.errListShown = c.errRows >= 0;
        in.errListRows = c.errRows;
        in.selectedKeyPos = c.pos;
        in.selectedKeyCount = c.count;
        in.storedForms = c.stored;
        in.historyEmpty = c.empty;
        in.historySeq = c.seq;
        in.ring = c.ring;
        EXPECT_EQ(flags(BtnCtrl(in, ButtonRules{})), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace ostrand::entry
