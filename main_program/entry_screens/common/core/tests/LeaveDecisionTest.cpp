// Leaving a form or paging away from it: by work mode, check run, change,
// answer and renumbering, whether the screen goes on, asks, stores first or
// stays.
#include "entry/LeaveDecision.h"

#include <gtest/gtest.h>

namespace ostrand::entry {
namespace {

// Runs each row through decideLeaving and compares both results, the step and requiredItemsFirst,
// since a row can have the right step with the wrong flag.
TEST(LeaveDecision, ModeCheckRunChangeAnswerAndRenumberingDecide) {
    using enum LeaveStep;
    using enum WorkMode;
    // In a CheckRun the first flag tells that the grids were taken and the second that the checks
    // ran. An unchanged form with {true, false} may go, while one with {false, false} must ask.
    constexpr CheckRun kCompleted{true, true};
    constexpr CheckRun kNotChecked{true, false};
    constexpr CheckRun kNotTaken{false, false};
    // An empty answer means the question has not been put yet, which differs from false, the
    // answer No. A changed form gives Ask while unasked and Go after No.
    constexpr std::optional<bool> kUnasked;
    struct Case {
        const char* what;
        // Filled by position: work mode, check run, changed, answer, renumbered.
        LeaveFacts facts;
        LeaveDecision expected;
    };
    // After Yes, the check run picks StoreAndGo or Stay, and renumbering only turns
    // requiredItemsFirst off.
    const Case cases[] = {
        {"delete never writes", {Delete, kCompleted, true, true, false}, {Go, false}},
        {"inquiry never writes", {Inquiry, kNotTaken, true, kUnasked, false}, {Go, false}},
        {"print never writes", {Print, kCompleted, true, true, false}, {Go, false}},
        {"unchanged new form", {New, kCompleted, false, kUnasked, false}, {Go, false}},
        {"unchanged, checks not run", {Modify, kNotChecked, false, kUnasked, false}, {Go, false}},
        {"changed: ask", {Modify, kCompleted, true, kUnasked, false}, {Ask, false}},
        {"grids not taken: ask", {New, kNotTaken, false, kUnasked, false}, {Ask, false}},
        {"No leaves the changes", {Modify, kCompleted, true, false, false}, {Go, false}},
        {"No leaves untaken grids", {Modify, kNotTaken, false, false, false}, {Go, false}},
        {"Yes stores", {Modify, kCompleted, true, true, false}, {StoreAndGo, true}},
        {"Yes stores a new form", {New, kCompleted, true, true, false}, {StoreAndGo, true}},
        {"Yes, renumbered", {Modify, kCompleted, true, true, true}, {StoreAndGo, false}},
        {"Yes, checks not run", {Modify, kNotChecked, true, true, false}, {Stay, true}},
        {"Yes, grids not taken", {New, kNotTaken, true, true, false}, {Stay, true}},
        {"Yes, renumbered, not taken", {Modify, kNotTaken, true, true, true}, {Stay, false}},
    };
    for (const Case& c : cases) {
        const LeaveDecision got = decideLeaving(c.facts);
        EXPECT_EQ(got.step, c.expected.step) << c.what;
        EXPECT_EQ(got.requiredItemsFirst, c.expected.requiredItemsFirst) << c.what;
    }
}

}  // namespace
}  // namespace ostrand::entry
