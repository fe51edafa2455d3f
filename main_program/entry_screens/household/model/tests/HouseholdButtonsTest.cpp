// What the household screen's rules add to the shared button rules: the
// stored forms listed, the recalculation in modify mode, and undo and redo
// as soon as the ring allows, before any check run.
#include "ostrand/HouseholdButtons.h"

#include <gtest/gtest.h>

namespace ostrand::household {
namespace {

TEST(SetaiButtons, ListRecalculationAndTheRingAlone) {
    entry::ButtonInputs in;
    in.mode = WorkMode::Modify;
    in.storedForms = 2;
    in.ring = {true, true};
    const entry::ButtonStates modify = entry::BtnCtrl(in, kButtonRules);
    EXPECT_TRUE(modify.list);
    EXPECT_TRUE(modify.cal);
    EXPECT_TRUE(modify.calVisible);
    EXPECT_TRUE(modify.undo);
    EXPECT_TRUE(modify.redo);

    in.mode = WorkMode::Inquiry;
    in.storedForms = 0;
    EXPECT_TRUE(entry::BtnCtrl(in, kButtonRules).list);
}

}  // namespace
}  // namespace ostrand::household
