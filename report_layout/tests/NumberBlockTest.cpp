// The number object's block: its layout beside the text object's, the
// number, its format and its plain decimal form.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"

using namespace block_test;

namespace {

constexpr ObjectKind kNumber = ObjectKind::Number;

TEST(NumberBlock, DefaultBlock) {
    auto number = create(kNumber);
    // The largest size equals the size saved here, and it adds up from the entries: 590 fixed
    // bytes, 56 for the part at 68, 4 for the text and 32 for the part at 100 make 682. The text
    // is "0" with its terminator, two UTF-16 units.
    std::int32_t size = 0;
    number->getSizeMax(size);
    EXPECT_EQ(size, 682);
    const Block b = save(*number);
    ASSERT_EQ(b.size(), 682u);
    const std::vector<std::pair<std::size_t, std::pair<std::int32_t, std::int32_t>>> entries = {
        {68, {590, 56}}, {76, {646, 4}},   {84, {0, 0}},
        {92, {0, 0}},    {100, {650, 32}}, {108, {0, 0}}};
    for (const auto& [at, e] : entries) EXPECT_EQ(entry(b, at), e) << at;
    const std::vector<std::pair<std::size_t, std::int32_t>> words = {
        {14, 590}, {50, 116}, {64, 62},    {116, 136},     {132, 3}, {188, 3},
        {200, 1},  {212, 1},  {216, 5300}, {228, 5300},    {232, 1}, {240, 1},
        {244, 1},  {248, 1},  {262, 190},  {266, 0xFFFFFF}};
    for (const auto& [at, v] : words) EXPECT_EQ(i32(b, at), v) << at;
    EXPECT_EQ(get(*number, 300).asText(), u"0");
}

TEST(NumberBlock, FormatPartComesBeforeTheCells) {
    auto number = create(kNumber);
    ASSERT_EQ(put(*number, 398, Value::text(u"#,##0")), status::kOk);
    const Block b = save(*number);
    // Five characters and a terminator take 12 bytes. The format goes in at 650, where the cells
    // used to start, and moves them to 662.
    EXPECT_EQ(entry(b, 108), std::make_pair(650, 12));
    EXPECT_EQ(entry(b, 100), std::make_pair(662, 32));
}

TEST(NumberBlock, PlainDecimalForm) {
    // A second decimal point, no digits, letters and a run of 128 digits are all refused with the
    // same status. Each text gets a new object, so no case depends on the one before.
    const std::vector<std::pair<std::u16string, Status>> puts = {
        {u"12.50", status::kOk},
        {u"12.5", status::kOk},
        {u"1.2.3", status::kBadArgument},
        {u"", status::kBadArgument},
        {u"abc", status::kBadArgument},
        {std::u16string(128, u'1'), status::kBadArgument},
        {u"-3", status::kOk}};
    for (const auto& [text, expected] : puts) {
        auto number = create(kNumber);
        EXPECT_EQ(put(*number, 400, Value::text(text)), expected);
    }
    auto number = create(kNumber);
    put(*number, 400, Value::text(u"12.50"));
    EXPECT_EQ(get(*number, 399).asReal(), 12.5);
    // The text put is turned into a number and not kept, so the trailing zero of 12.50 is gone
    // when it is read back.
    EXPECT_EQ(get(*number, 400).asText(), u"12.5");
    for (const auto& [n, text] : std::vector<std::pair<double, std::u16string>>{
             {0.1, u"0.1"}, {-3.0, u"-3"}, {1234567.25, u"1234567.25"}, {0.0, u"0"}}) {
        put(*number, 399, Value::real(n));
        EXPECT_EQ(get(*number, 400).asText(), text) << n;
    }
}

TEST(NumberBlock, FormatsTheNumber) {
    // Without a second section a negative number takes the first one and a minus sign. With a
    // second section that section alone marks it, so -5 gives (5) without a minus. A third section
    // serves zero. In 0.0# the last digit is optional, so 2 gives 2.0.
    const std::vector<std::tuple<std::u16string, double, std::u16string>> cases = {
        {u"#,##0", 1234567.0, u"1,234,567"},
        {u"#,##0.00", -1234.5, u"-1,234.50"},
        {u"0.0#", 2.0, u"2.0"},
        {u"#,##0;(#,##0);\"ゼロ\"", -5.0, u"(5)"},
        {u"#,##0;(#,##0);\"ゼロ\"", 0.0, u"ゼロ"},
        {u"#,##0円", 980.0, u"980円"},
    };
    for (const auto& [format, n, text] : cases) {
        auto number = create(kNumber);
        ASSERT_EQ(put(*number, 398, Value::text(format)), status::kOk);
        ASSERT_EQ(put(*number, 399, Value::real(n)), status::kOk);
        EXPECT_EQ(get(*number, 300).asText(), text) << n;
    }
    auto number = create(kNumber);
    put(*number, 399, Value::real(7.0));
    // An unclosed quote and a fourth section are both refused, and neither leaves a trace: the
    // format still reads as no text at all and the number is still shown as 7.
    EXPECT_EQ(put(*number, 398, Value::text(u"0\"")), status::kBadArgument);
    EXPECT_EQ(put(*number, 398, Value::text(u"0;0;0;0")), status::kBadArgument);
    EXPECT_EQ(get(*number, 398).asText(), std::nullopt);
    EXPECT_EQ(get(*number, 300).asText(), u"7");
    // 399 takes a real value only. An integer is not converted, and a date is refused as well.
    EXPECT_EQ(put(*number, 399, Value::uint32(1)), status::kBadArgument);
    EXPECT_EQ(put(*number, 399, Value::date(7.5)), status::kBadArgument);
    EXPECT_EQ(get(*number, 399).type(), kTypeDouble);

    // A format that a file brought in and the formatter cannot read: the
    // number put is stored all the same and the error answered.
    const Block unreadable = withPart(save(*number), 108, utf16(u"0;0;0;0"));
    auto loaded = create(kNumber);
    // The load does not check the format, so the trouble only appears at the next put of a number.
    ASSERT_EQ(load(*loaded, unreadable), status::kOk);
    EXPECT_EQ(put(*loaded, 399, Value::real(5.0)), status::kBadArgument);
    EXPECT_EQ(get(*loaded, 399).asReal(), 5.0);
    // The shown text is still the 7 that the file stored, while the number is already 5. After
    // this error the two no longer agree.
    EXPECT_EQ(get(*loaded, 300).asText(), u"7");
}

TEST(NumberBlock, TextPropertiesAreNotTheNumbers) {
    auto number = create(kNumber);
    std::int32_t id = 0;
    for (const std::u16string_view name :
         {u"Text", u"AllowWordWrap", u"ProhibitCharsTop", u"ProhibitCharsBottom", u"RowEndAdjust",
          u"AllowProhibitTop", u"AllowProhibitBottom"}) {
        EXPECT_EQ(number->getIdOfName(name, id), status::kNoSuchId);
    }
    ASSERT_EQ(number->getIdOfName(u"Number", id), status::kOk);
    EXPECT_EQ(id, 399);
    // 300 can be read from a number but not put, because its text is made from the number and the
    // format.
    EXPECT_EQ(put(*number, 300, Value::text(u"1")), status::kNoSuchId);
    for (const std::int32_t hidden : {315, 316, 317, 319, 320, 321}) {
        Value out;
        // The ids are also refused when used directly, not just left out of the name lookup. The
        // call goes through invoke because the status is what counts here.
        EXPECT_EQ(number->invoke(hidden, kInvokeGet, {}, out, UnitScale{}, nullptr),
                  status::kNoSuchId);
    }
}

TEST(NumberBlock, LoadAndSave) {
    auto number = create(kNumber);
    put(*number, 398, Value::text(u"#,##0"));
    put(*number, 399, Value::real(-42.0));
    const Block b = save(*number);
    auto again = create(kNumber);
    ASSERT_EQ(load(*again, b), status::kOk);
    EXPECT_EQ(save(*again), b);
    EXPECT_EQ(get(*again, 399).asReal(), -42.0);

    Block broken = b;
    // The format entry keeps its length of 12 but loses its offset, which refuses the block. The
    // text entry below is treated more mildly, since its text can be made again from the number.
    setI32(broken, 108, 0);
    EXPECT_EQ(load(*create(kNumber), broken), status::kShortBlock);
    // Without a stored text the number is formatted again.
    Block noText = b;
    setI32(noText, 76, 0);
    setI32(noText, 80, 0);
    auto formatted = create(kNumber);
    ASSERT_EQ(load(*formatted, noText), status::kOk);
    EXPECT_EQ(get(*formatted, 300).asText(), u"-42");
    // A text entry with a length but no offset holds no text either.
    Block unplaced = b;
    setI32(unplaced, 76, 0);
    auto unplacedText = create(kNumber);
    ASSERT_EQ(load(*unplacedText, unplaced), status::kOk);
    EXPECT_EQ(get(*unplacedText, 300).asText(), u"-42");
}

TEST(NumberBlock, ClearDataPutsZero) {
    auto number = create(kNumber);
    // A new number already shows 0, so another value has to be put first for the clearing to be
    // seen.
    put(*number, 399, Value::real(5.0));
    number->clearContents();
    EXPECT_EQ(get(*number, 300).asText(), u"0");
}

}  // namespace
