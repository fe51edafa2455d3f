/*
 * Checks reading a version stamp from a built ELF file, using the running test program as the
 * sample: whole, it has to give TZ_EXPECTED_VERSION, and cut short, altered or replaced by
 * something else it must never give a wrong version.
 */
#include "platform/VersionStamp.h"

#include <gtest/gtest.h>

#include "platform/SystemInfo.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

// On Linux this leads to the executable of the running process.
const char* const kSelf = "/proc/self/exe";

TEST(VersionStamp, ReadsTheStampOfABuiltFile) {
    const auto version = platform::readVersionStamp(kSelf);
    ASSERT_TRUE(version);
    EXPECT_EQ(platform::formatVersion(*version), TZ_EXPECTED_VERSION);
}

TEST(VersionStamp, Formats) {
    EXPECT_EQ(platform::formatVersion({1, 2, 3, 4}), "1.2.3.4");
    EXPECT_EQ(platform::formatVersion({65535, 0, 10, 200}), "65535.0.10.200");
}

TEST(VersionStamp, FilesWithoutAStampHaveNoVersion) {
    testsupport::TempDir dir;
    const std::string self = testsupport::readFile(kSelf);
    // The first 64 bytes are the whole ELF header of a 64-bit file, with nothing it points to.
    // Byte 4 is the class, where 1 means 32-bit.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "[VERSION]\r\nEXE_MENU=1.0.0.0\r\n"},
        {"ELF magic only",
         "\x7F"
         "ELF"},
        {"header only", self.substr(0, 64)},
        {"half of it", self.substr(0, self.size() / 2)},
        {"all but the last byte", self.substr(0, self.size() - 1)},
        {"32-bit class", self.substr(0, 4) + "\x01" + self.substr(5)},
    };
    for (const auto& c : cases) {
        const auto path = dir / "file";
        testsupport::writeFile(path, c.bytes);
        EXPECT_EQ(platform::readVersionStamp(path.string()), std::nullopt) << c.name;
    }
    EXPECT_EQ(platform::readVersionStamp((dir / "missing").string()), std::nullopt);
    EXPECT_EQ(platform::readVersionStamp(platform::systemFolder() + "/libc.so.6"), std::nullopt)
        << "an ELF file without the section";
    EXPECT_EQ(platform::readVersionStamp(dir.str()), std::nullopt) << "a folder";
}

// Damaged section tables must be refused without reading outside the file
// (the sanitizer build watches).
TEST(VersionStamp, SurvivesDamagedHeaders) {
    testsupport::TempDir dir;
    const std::string self = testsupport::readFile(kSelf);
    const auto path = dir / "damaged";
    // The offset field takes 8 bytes, 0x28 to 0x2F, lowest first: 0xFF in the last one puts the
    // section table near the top of the 64-bit range, where adding a size to it can overflow.
    for (std::size_t offset :
         {0x28u, 0x2Fu, 0x3Au, 0x3Cu, 0x3Eu}) {  // shoff, shentsize, shnum, shstrndx
        for (unsigned char value : {0x00, 0x01, 0x7F, 0xFF}) {
            std::string bytes = self;
            bytes[offset] = static_cast<char>(value);
            testsupport::writeFile(path, bytes);
            const auto version = platform::readVersionStamp(path.string());
            // Either result is allowed, as a written value may equal the byte already there, which
            // leaves the file undamaged; a version that is returned has to be the right one.
            if (version) {
                EXPECT_EQ(platform::formatVersion(*version), TZ_EXPECTED_VERSION);
            }
        }
    }
}

}  // namespace
