// Checks a screen laid out from fixed places: what it shows must fit the
// places its table gives, under the fonts the program runs with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

class QLabel;
class QString;
class QWidget;

namespace ostrand::exchange::test {

// Succeeds when every shown control of the window lies within the window
// or frame holding it, no two shown controls of one holder overlap, and
// every label, button and frame caption shows its whole text (a label that
// wraps, in its height; a path label within its box, and where it shortens
// the path, visibly, with the whole at hand); else lists the faults.
::testing::AssertionResult showsWholeAndApart(QWidget& window);

// Succeeds once `label` describes `whole` to assistive technology: a path
// label takes up a new text at the latest when it draws it.
::testing::AssertionResult describesWhole(const QLabel& label, const QString& whole);

// A folder made under `under` whose path no path label of the screens
// holds whole, wherever the tests run.
std::filesystem::path longFolder(const std::filesystem::path& under);

}  // namespace ostrand::exchange::test
