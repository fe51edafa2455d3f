/*
 * Checks two rules for configured names: one accepts a bare file name, the other a folder path
 * that does not climb above its base. Both take '\' and '/' as separators and must read Shift-JIS
 * by character, since the second byte of 表 or ソ equals '\'.
 */
#include "platform/ConfiguredNames.h"

#include <gtest/gtest.h>

#include "testsupport/Files.h"

namespace {

using testsupport::sj;

TEST(ConfiguredNames, AFileNameKeyHoldsANameAlone) {
    const struct {
        std::string value;
        bool plain;
    } cases[] = {
        {"TZ_R05_CYOSA_SE.txt", true},
        {sj(u8"表ソ―.txt"), true},  // trail bytes 0x5C are no separators
        {"..x", true},
        {"x..", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../BIN/TZ_HF.ini", false},
        {"..\\BIN\\TZ_HF.ini", false},
        {"\\tmp\\x.log", false},
        {"/tmp/x.log", false},
        {"sub\\x.txt", false},
        {sj(u8"表") + "\\x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::isPlainFileName(c.value), c.plain) << c.value;
}

TEST(ConfiguredNames, AFolderKeyStaysBelowItsBase) {
    // Depth counts at each step, not just at the end. \DATA\.\.. goes down one, stays and returns
    // to the base, which is allowed; \DATA\..\..\x leaves the base at its second .. and is
    // refused.
    const struct {
        std::string value;
        bool below;
    } cases[] = {
        {"\\DATA", true},
        {"\\DATA\\", true},
        {"\\", true},
        {"\\..DATA\\x..", true},
        {"\\LOG\\..\\LOG", true},
        {"\\DATA\\.\\..", true},
        {"\\" + sj(u8"表") + "\\" + sj(u8"ソ"), true},
        {"\\..", false},
        {"\\..\\..\\x", false},
        {"\\DATA\\..\\..\\x", false},
        {"..\\DATA", false},
        {"/../x", false},
        {"\\DATA/../..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::staysBelow(c.value), c.below) << c.value;
}

}  // namespace
