// Which controls the household screen allows, by work mode, a running list
// or print, the error list, the place among the listed forms, the stored
// forms and the undo ring, decided without the screen.
#include "ostrand/HouseholdButtons.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrand::household {
namespace {

// The states as one text: inputs print undo redo list chk save del cancel
// previous next cal calVisible errList, then errTools and errAll as
// '1', '0' or '-' (left as they are).
std::string flags(const ButtonStates& s) {
    std::string out;
    for (bool b : {s.inputs, s.print, s.undo, s.redo, s.list, s.chk, s.save, s.del, s.cancel,
                   s.previous, s.next, s.cal, s.calVisible, s.errList})
        out += b ? '1' : '0';
    out += ' ';
    for (const std::optional<bool>& o : {s.errTools, s.errAll}) out += o ? (*o ? '1' : '0') : '-';
    return out;
}

TEST(SetaiButtons, FollowModeBusinessListPlaceFormsAndRing) {
    struct Case {
        const char* what;
        ButtonInputs in;
        const char* expected;
    };
    // Positions: 2 of 3 unless said.
    const auto in = [](int32_t mode) {
        ButtonInputs i;
        i.mode = static_cast<entry::WorkMode>(mode);
        i.selectedKeyPos = 2;
        i.selectedKeyCount = 3;
        return i;
    };
    const auto with = [](ButtonInputs i, auto change) {
        change(i);
        return i;
    };
    const Case cases[] = {
        {"new, no check run yet",
         with(in(1), [](auto& i) { i.selectedKeyPos = i.selectedKeyCount = 0; }),
         "11000100100001 --"},
        {"new, checked, forms stored",
         with(in(1),
              [](auto& i) {
                  i.selectedKeyPos = i.selectedKeyCount = 0;
                  i.historyEmpty = false;
                  i.historySeq = 1;
                  i.knrEntry = true;
                  i.knrHouseholdForms = 4;
              }),
         "11001110100001 --"},
        {"new, management entry without household forms",
         with(in(1),
              [](auto& i) {
                  i.selectedKeyPos = i.selectedKeyCount = 0;
                  i.knrEntry = true;
              }),
         "11000100100001 --"},
        {"modify, opening snapshot only", with(in(2), [](auto& i) { i.historyEmpty = false; }),
         "11000100111111 --"},
        {"modify after a further check",
         with(in(2),
              [](auto& i) {
                  i.historyEmpty = false;
                  i.historySeq = 2;
              }),
         "11000110111111 --"},
        {"modify, the ring steps both ways",
         with(in(2),
              [](auto& i) {
                  i.historyEmpty = false;
                  i.historySeq = 3;
                  i.ring = {true, true};
              }),
         "11110110111111 --"},
        {"delete: previous page never", in(3), "01001001101001 --"},
        {"inquiry: no undo whatever the ring",
         with(in(4),
              [](auto& i) {
                  i.ring = {true, true};
              }),
         "01001001111001 --"},
        {"inquiry", in(4), "01001001111001 --"},
        {"first of three", with(in(4), [](auto& i) { i.selectedKeyPos = 1; }), "01001001101001 --"},
        {"last of three", with(in(2), [](auto& i) { i.selectedKeyPos = 3; }), "11000100110111 --"},
        {"error list shown, empty", with(in(2), [](auto& i) { i.errListShown = true; }),
         "11000100111111 10"},
        {"error list shown with rows",
         with(in(2),
              [](auto& i) {
                  i.errListShown = true;
                  i.errListRows = 3;
              }),
         "11000100111111 11"},
        {"busy: everything off",
         with(in(2),
              [](auto& i) {
                  i.busy = true;
                  i.errListShown = true;
                  i.errListRows = 3;
                  i.ring = {true, true};
              }),
         "00000000000000 00"},
    };
    for (const Case& c : cases) EXPECT_EQ(flags(BtnCtrl(c.in)), c.expected) << c.what;
}

}  // namespace
}  // namespace ostrand::household
