// Which controls the insurer screen allows, by work mode, a running print,
// the error list and the undo ring, decided without the screen.
#include "ostrand/InsurerButtons.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrand::insurer {
namespace {

TEST(InsurerButtons, FollowTheModeTheRunningPrintAndTheRing) {
    struct Case {
        int32_t mode;
        bool busy;
        bool empty;
        int32_t seq;
        entry::UndoButtons ring;
        int32_t listed;
        // inputs print undo redo chk save del cancel cal calVisible errList errAll
        const char* expected;
    };
    const Case cases[] = {
        {1, false, true, 0, {}, 0, "110010010010"},
        {1, false, false, 0, {}, 0, "110011010010"},
        {1, false, false, 2, {true, false}, 3, "111011010011"},
        {2, false, true, 0, {}, 0, "110010011110"},
        {2, false, false, 0, {}, 1, "110010011111"},
        {2, false, false, 4, {true, true}, 1, "111111011111"},
        {3, false, false, 0, {true, true}, 1, "010000110011"},
        {4, false, false, 0, {}, 0, "010000110010"},
        {2, true, false, 4, {true, true}, 1, "000000000000"},
        {3, true, false, 0, {}, 1, "000000000000"},
    };
    for (const Case& c : cases) {
        ButtonInputs in;
        in.mode = static_cast<entry::WorkMode>(c.mode);
        in.busy = c.busy;
        in.historyEmpty = c.empty;
        in.historySeq = c.seq;
        in.ring = c.ring;
        in.errListRows = c.listed;
        const ButtonStates b = BtnCtrl(in);
        std::string got;
        for (bool on : {b.inputs, b.print, b.undo, b.redo, b.chk, b.save, b.del, b.cancel, b.cal,
                        b.calVisible, b.errList, b.errAll})
            got += on ? '1' : '0';
        EXPECT_EQ(got, c.expected) << c.mode << (c.busy ? " busy" : "") << " seq " << c.seq;
        EXPECT_FALSE(b.list);
        EXPECT_EQ(b.inputFrame, !c.busy);
    }
}

}  // namespace
}  // namespace ostrand::insurer
