/*
 * Checks that a new engine comes with an object library.
 */
#include <gtest/gtest.h>
#include "report_layout/Report.h"
TEST(Smoke, Engine) {
    auto e = report_layout::makeEngine();
    ASSERT_NE(e->objectLibrary(), nullptr);
}
