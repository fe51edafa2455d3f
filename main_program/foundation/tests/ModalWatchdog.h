// Keeps a GUI test from hanging on a modal window that nobody closes (a
// screen the test did not expect, a closer that missed it): a modal window
// that stays up longer than the limit fails the running test and is closed.
#pragma once

#include <chrono>

namespace ostrand::test {

inline constexpr std::chrono::milliseconds kModalLimit{30000};

// Starts watching, or changes the limit of the watch already running.
void watchModalWindows(std::chrono::milliseconds limit = kModalLimit);

}  // namespace ostrand::test
