// Checks a screen laid out from fixed places: what it shows must fit the
// places its table gives, under the fonts the program runs with.
#pragma once

#include <gtest/gtest.h>

class QWidget;

namespace ostrand::exchange::test {

// Succeeds when every shown control of the window lies within the window
// or frame holding it, no two shown controls of one holder overlap, and
// every label, button and frame caption shows its whole text (a label that
// wraps, in its height); else lists the faults.
::testing::AssertionResult showsWholeAndApart(QWidget& window);

}  // namespace ostrand::exchange::test
