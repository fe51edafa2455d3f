// The program's texts are written in UTF-8 and written out as code page 932:
// the characters with more than one Unicode form, or none in plain
// Shift-JIS, must come out as the bytes the Windows system wrote.
#include <gtest/gtest.h>

#include <string>

#include "Texts.h"

namespace reception {
namespace {

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

TEST(Texts, AreTheCodePage932BytesOfTheSystem) {
    const struct {
        const char* what;
        std::string_view text;
        std::string_view bytes;
    } cases[] = {
        {"full-width hyphen-minus", text::kEndLine,
         "2020202020202020202020202020202020202020202020202020202020817C817C817C2020456E6420817C817"
         "C"
         "817C2020"},
        {"ideographic space, full-width colon and bracket", text::kRunDate,
         "2020202081A1208EC08D7393FA81408146202564944E2532648C8E25326493FA816925732920"},
        {"full-width tilde", text::kRunTime,
         "2020202081A1208EC08D738E9E8AD48146202564944E2532648C8E25326493FA8169257329202532643A2530"
         "32643A25303264208160202564944E2532648C8E25326493FA8169257329202532643A253032643A25303264"
         "20"},
        {"full-width letters and solidus", text::kExitTexts[5],
         "837483408343838B8268815E826E83478389815B"},
        {"katakana middle dot", text::kExitTexts[11],
         "937393B9957B8CA7814595DB8CAF8ED294D48D8683588379815B8358"},
        {"rightwards double arrow", text::kCancelText,
         "2573814525738366815B835E836083468362834E2081CB2573"},
        {"diamonds and corner brackets", text::kTitleEra,
         "202020819F819E819F208366815B835E8EF39574208175257381768F88979D20838D834F8374834083438"
         "38B20819F819E819F20816925732573944E937894C5816A"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(c.text), c.bytes) << c.what;
}

}  // namespace
}  // namespace reception
