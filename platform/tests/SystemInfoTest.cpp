/*
 * Checks that the system, kernel and processor names are not empty and that the system folder
 * exists, without expecting particular values.
 */
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SystemInfo, NamesTheSystem) {
    EXPECT_FALSE(platform::operatingSystemName().empty());
    EXPECT_FALSE(platform::kernelRelease().empty());
    EXPECT_FALSE(platform::processorName().empty());
    EXPECT_TRUE(std::filesystem::is_directory(platform::systemFolder()));
}

}  // namespace
