/*
 * Sets up one of three obstacles to writing the configuration file and undoes the same one on
 * destruction, chosen by the stored way. A set-up that fails marks the test failed without
 * stopping it.
 */
#include "testsupport/SettingsFileRefusal.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/FaultInjection.h"

namespace testsupport {

namespace fs = std::filesystem;

SettingsFileRefusal::SettingsFileRefusal(Way way, fs::path ini) : way_(way), ini_(std::move(ini)) {
    switch (way_) {
        case Way::HeldByAnotherProgram:
            EXPECT_TRUE(otherProgram_.acquire(ini_.string())) << ini_;
            break;
        case Way::ReadOnly: {
            std::error_code error;
            // Takes away the owner's write bit and leaves the other permissions alone.
            fs::permissions(ini_, fs::perms::owner_write, fs::perm_options::remove, error);
            EXPECT_FALSE(error) << ini_;
            break;
        }
        case Way::WriteFails:
            // The fault is not tied to this file: the test must not write another one before the
            // rewrite it wants to fail.
            platform::fault::failNth(platform::fault::Op::Write, 1);
            break;
    }
}

SettingsFileRefusal::~SettingsFileRefusal() {
    switch (way_) {
        case Way::HeldByAnotherProgram:
            otherProgram_.release();
            break;
        case Way::ReadOnly: {
            // A destructor must not throw, so a file that has gone meanwhile is passed over.
            std::error_code ignored;
            fs::permissions(ini_, fs::perms::owner_write, fs::perm_options::add, ignored);
            break;
        }
        case Way::WriteFails:
            // Clears a fault that no write has used up, which could otherwise hit a later test.
            platform::fault::reset();
            break;
    }
}

std::string nameOf(SettingsFileRefusal::Way way) {
    switch (way) {
        case SettingsFileRefusal::Way::HeldByAnotherProgram:
            return "held by another program";
        case SettingsFileRefusal::Way::ReadOnly:
            return "read-only";
        case SettingsFileRefusal::Way::WriteFails:
            return "its write failing";
    }
    return {};
}

}  // namespace testsupport
