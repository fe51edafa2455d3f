/*
 * Runs both padding functions through one function pointer type, so a single table covers left and
 * right justification. Texts are padded in place inside larger buffers whose remaining bytes hold
 * a guard value, and the checks compare status, resulting text and guard bytes. Refused calls must
 * leave the buffer as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Brn_String.h"

namespace {

using PadFn = int32_t (*)(const char*, int32_t, char*);

struct PadCase {
    const char* name;
    PadFn pad;
    const char* fill;
    int32_t width;
    const char* text;
    int32_t status;
    const char* expected;
};

// Marks bytes that padding must leave alone; no text or fill used here contains it.
constexpr char kGuard = '\xEE';

TEST(Padding, FillsToTheWidthOrRefuses) {
    const PadCase cases[] = {
        {"back", BNS_SetStrBack, "0", 6, "12", 0, "12000"},
        {"front", BNS_SetStrFront, "0", 6, "12", 0, "00012"},
        {"back blank", BNS_SetStrBack, " ", 4, "", 0, "   "},
        {"front blank", BNS_SetStrFront, " ", 5, "ab", 0, "  ab"},
        {"back full", BNS_SetStrBack, "0", 3, "12", 0, "12"},
        {"front full", BNS_SetStrFront, "0", 3, "12", 0, "12"},
        {"back too narrow", BNS_SetStrBack, "0", 2, "12", -1, "12"},
        {"front too narrow", BNS_SetStrFront, "0", 2, "12", -1, "12"},
        {"back two-char fill", BNS_SetStrBack, "00", 6, "12", -1, "12"},
        {"front empty fill", BNS_SetStrFront, "", 6, "12", -1, "12"},
        {"back zero width", BNS_SetStrBack, "0", 0, "12", -1, "12"},
        {"front negative width", BNS_SetStrFront, "0", -5, "12", -1, "12"},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is larger than the width: nothing past the width may change.
        std::string buffer(64, kGuard);
        std::memcpy(buffer.data(), c.text, std::strlen(c.text) + 1);
        EXPECT_EQ(c.pad(c.fill, c.width, buffer.data()), c.status);
        EXPECT_STREQ(buffer.c_str(), c.expected);
        // A successful call owns exactly `width` bytes, so "12" at width 6 leaves 58 guards; after
        // a refusal only the text and terminator copied in above may differ from the guard.
        const size_t written =
            c.status == 0 ? static_cast<size_t>(c.width) : std::strlen(c.text) + 1;
        EXPECT_EQ(buffer.substr(written), std::string(64 - written, kGuard));
    }
}

TEST(Padding, NullArgumentsAreRefused) {
    char text[8] = "12";
    EXPECT_EQ(BNS_SetStrBack(nullptr, 6, text), -1);
    EXPECT_EQ(BNS_SetStrFront("0", 6, nullptr), -1);
    EXPECT_STREQ(text, "12");
}

// A text with no terminator inside the width is too long for it: neither
// function may read or write past the width.
TEST(Padding, UnterminatedTextInsideTheWidthIsRefused) {
    for (PadFn pad : {BNS_SetStrBack, BNS_SetStrFront}) {
        std::string buffer = "123456";
        buffer += std::string(8, kGuard);
        // No NUL lies in the first 6 bytes, so the measured length equals the width and the call
        // is refused before any write.
        EXPECT_EQ(pad("0", 6, buffer.data()), -1);
        EXPECT_EQ(buffer, "123456" + std::string(8, kGuard));
    }
}

TEST(Padding, RightJustifyMovesTextsOfUpTo511Characters) {
    std::string fits(511, 'x');
    fits.push_back('\0');
    fits.resize(600, kGuard);
    // One fill byte goes in front: 513 - 1 - 511 = 1.
    EXPECT_EQ(BNS_SetStrFront("0", 513, fits.data()), 0);
    EXPECT_EQ(fits.substr(0, 513), "0" + std::string(511, 'x') + '\0');
    EXPECT_EQ(fits.substr(513), std::string(87, kGuard));

    std::string tooLong(512, 'x');
    tooLong.push_back('\0');
    tooLong.resize(700, kGuard);
    const std::string before = tooLong;
    // Width 600 has room for the text; the refusal comes from its 512 characters, one more than
    // the function's save buffer takes beside the terminator.
    EXPECT_EQ(BNS_SetStrFront("0", 600, tooLong.data()), -1);
    EXPECT_EQ(tooLong, before);
    // Left-justifying moves nothing, so it takes any length.
    EXPECT_EQ(BNS_SetStrBack("0", 600, tooLong.data()), 0);
    // The fill is 600 - 1 - 512 = 87 zeros, with the terminator at index 599.
    EXPECT_EQ(tooLong.substr(0, 600), std::string(512, 'x') + std::string(87, '0') + '\0');
    EXPECT_EQ(tooLong.substr(600), std::string(100, kGuard));
}

}  // namespace
