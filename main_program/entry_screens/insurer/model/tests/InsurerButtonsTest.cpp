// What the insurer screen's rules change in the shared button rules: no
// list in any work mode, the recalculation in modify mode only.
#include "ostrand/InsurerButtons.h"

#include <gtest/gtest.h>

namespace ostrand::insurer {
namespace {

TEST(InsurerButtons, NeverListAndRecalculateInModify) {
    using enum WorkMode;
    for (WorkMode mode : {New, Modify, Delete, Inquiry}) {
        entry::ButtonInputs in;
        in.mode = mode;
        in.storedForms = 1;
        const entry::ButtonStates b = entry::BtnCtrl(in, kButtonRules);
        const int32_t number = static_cast<int32_t>(mode);
        EXPECT_FALSE(b.list) << number;
        EXPECT_EQ(b.cal, mode == Modify) << number;
        EXPECT_EQ(b.calVisible, mode == Modify) << number;
    }
}

}  // namespace
}  // namespace ostrand::insurer
