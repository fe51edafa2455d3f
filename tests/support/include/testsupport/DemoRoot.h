// The demo installation that the test run lays out once (the CTest fixture
// demo_root) and names in the environment variable TZ_DEMO_ROOT. Tests read
// it as it is: tests run side by side, so one that writes into an
// installation works on a copy of its own.
#pragma once

#include <filesystem>

namespace testsupport {

// The root of the laid-out demo installation; an empty path, with a failure
// of the running test, when the test was started without it.
std::filesystem::path demoRoot();

}  // namespace testsupport
