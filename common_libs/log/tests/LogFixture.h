// A fixed clock and a temporary folder for the log tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

// 2024-01-05 was a Friday.
inline constexpr const char* kFixedTime = "20240105090307";
// kFixedTime as the log line shows it, with the weekday worked out from the date.
inline constexpr const char* kFixedStamp = "2024-01-05(Fri) 09:03:07";

class LogTest : public testing::Test {
  protected:
    // File times are shown in local time, so the zone is set to UTC and tzset makes the C library
    // take it up before a test compares them.
    void SetUp() override {
        ::setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override { ::unsetenv("TZSYS_FIXED_TIME"); }

    std::string read(const std::string& name) const { return testsupport::readFile(dir / name); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    testsupport::TempDir dir;
};
