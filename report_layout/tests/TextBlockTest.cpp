// The text object's block: defaults byte for byte, put rules, the text and
// its measurements, load and save, and crafted blocks; and its font.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"
#include "report_layout/FontDispatch.h"

using namespace block_test;

namespace {

constexpr ObjectKind kText = ObjectKind::Text;
const std::u16string kMsMincho = u"\uFF2D\uFF33 \u660E\u671D";

// Gives the font that the object hands out as property -512. The value holds a bare const pointer,
// so the cast back relies on that property being a FontDispatch, and const is dropped because
// invoke is called on it for puts.
FontDispatch& fontOf(ReportObject& object) {
    return *const_cast<FontDispatch*>(
        static_cast<const FontDispatch*>(get(object, -512).asObject()));
}

Status putFont(ReportObject& object, std::int32_t member, const Value& value) {
    Value ignored;
    return fontOf(object).invoke(member, kInvokePut, std::span(&value, 1), ignored);
}

Value getFont(ReportObject& object, std::int32_t member) {
    Value out;
    fontOf(object).invoke(member, kInvokeGet, {}, out);
    return out;
}

TEST(TextBlock, DefaultBlockMatchesTheLayoutTable) {
    auto text = create(kText);
    const Block b = save(*text);
    // The fixed part takes 574 bytes, then come the font (56) and the two prohibit strings (44 and
    // 104), 778 in all.
    ASSERT_EQ(b.size(), 574u + 56 + 44 + 104);
    std::int32_t size = 0;
    text->getSizeMax(size);
    EXPECT_EQ(size, static_cast<std::int32_t>(b.size()));
    // Each entry is an offset and a length, and the parts follow one another without gaps: 574 +
    // 56 = 630, 630 + 44 = 674. A part that has no data is 0, 0.
    EXPECT_EQ(entry(b, 68), std::make_pair(574, 56));
    EXPECT_EQ(entry(b, 76), std::make_pair(0, 0));
    EXPECT_EQ(entry(b, 84), std::make_pair(630, 44));
    EXPECT_EQ(entry(b, 92), std::make_pair(674, 104));
    EXPECT_EQ(entry(b, 100), std::make_pair(0, 0));
    // Header, table head and every word of the section that is not 0.
    const std::vector<std::pair<std::size_t, std::uint32_t>> words = {
        {0, 54},       {4, 0x30001},    {14, 574},   {18, 204},   {46, 54},  {50, 108},
        {54, 0x30001}, {64, 54},        {68, 574},   {72, 56},    {84, 630}, {88, 44},
        {92, 674},     {96, 104},       {108, 136},  {124, 3},    {180, 3},  {204, 1},
        {208, 5300},   {212, 5300},     {216, 5300}, {220, 5300}, {224, 1},  {244, 0x30001},
        {254, 190},    {258, 0xFFFFFF}, {322, 1},    {350, 1},    {354, 1},  {358, 1},
        {362, 1},      {426, 1}};
    // Starting from zeros makes the comparison cover the whole fixed part: a byte that is set but
    // not listed here fails it too.
    Block expected(574, 0);
    for (const auto& [at, v] : words) setI32(expected, at, static_cast<std::int32_t>(v));
    // Each date stands four bytes after a word 0x30001 and reads 1 April 2000: 0x07D0 is 2000,
    // then month 4 and day 1.
    for (const std::size_t at : {8u, 58u, 248u}) {
        expected[at] = 0xD0;  // year 2000
        expected[at + 1] = 0x07;
        expected[at + 2] = 4;
        expected[at + 4] = 1;
    }
    EXPECT_EQ(Block(b.begin(), b.begin() + 574), expected);
    // The default font: 44, 3, 0, 44, 12, 10.0, four flags 0, 400, 128, face.
    EXPECT_EQ(i32(b, 574), 44);
    EXPECT_EQ(u16(b, 578), 3);
    // Byte 8 of the font part is the face's offset within the part and byte 12 its length: 574 +
    // 44 = 618, where five characters and a terminator take 12 bytes.
    EXPECT_EQ(i32(b, 582), 44);
    EXPECT_EQ(i32(b, 586), 12);
    EXPECT_EQ(f32(b, 590), 10.0f);
    EXPECT_EQ(i32(b, 610), 400);
    EXPECT_EQ(i32(b, 614), 128);
    EXPECT_EQ(Block(b.begin() + 618, b.begin() + 630), utf16(kMsMincho));
}

TEST(TextBlock, DefaultProhibitStrings) {
    auto text = create(kText);
    const auto top = get(*text, 316).asText();
    const auto bottom = get(*text, 317).asText();
    ASSERT_TRUE(top && bottom);
    // With its terminator, 51 characters take 104 bytes and the 21 of the bottom string take 44,
    // the lengths in the default block's entries. U+FFE0 occurs again at the end of the top string
    // and U+FFE1 twice in the bottom one; dropping a repeat would change the saved sizes.
    EXPECT_EQ(top->size(), 51u);
    EXPECT_EQ(*bottom,
              u"$([\\{\uFFE1\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF04\uFF08"
              u"\uFF3B\uFF5B\uFF62\uFFE1\uFFE5");
    EXPECT_EQ(top->substr(0, 12), u"!%),.:;?]}\uFFE0\u00B0");
    EXPECT_EQ(top->back(), u'\uFFE0');
}

TEST(TextBlock, TextPartsAndCells) {
    auto text = create(kText);
    ASSERT_EQ(put(*text, 300, Value::text(u"ABC")), status::kOk);
    std::int32_t size = 0;
    text->getSizeMax(size);
    // Three characters and a terminator add 8 bytes of text and 4 cells of 16 bytes: 778 + 8 + 64
    // = 850.
    EXPECT_EQ(size, 850);
    const Block b = save(*text);
    ASSERT_EQ(b.size(), 850u);
    EXPECT_EQ(entry(b, 68), std::make_pair(574, 56));
    EXPECT_EQ(entry(b, 76), std::make_pair(630, 8));
    EXPECT_EQ(entry(b, 84), std::make_pair(638, 44));
    EXPECT_EQ(entry(b, 92), std::make_pair(682, 104));
    EXPECT_EQ(entry(b, 100), std::make_pair(786, 64));
    EXPECT_EQ(i32(b, 434), 1);  // the layout record is valid
    EXPECT_GT(i32(b, 120), 0);  // ReqWidth

    ASSERT_EQ(put(*text, 300, Value::text(u"")), status::kOk);
    const Block empty = save(*text);
    // An empty text saves neither a text part nor cells, not even a terminator, and the measured
    // size goes back to 0.
    EXPECT_EQ(entry(empty, 76), std::make_pair(0, 0));
    EXPECT_EQ(entry(empty, 100), std::make_pair(0, 0));
    EXPECT_EQ(i32(empty, 116), 0);
    EXPECT_EQ(i32(empty, 120), 0);
}

TEST(TextBlock, CellClassFlags) {
    auto text = create(kText);
    const std::u16string s = u"AB, 1\r\n\u3001\u300C";
    ASSERT_EQ(put(*text, 300, Value::text(s)), status::kOk);
    const Block b = save(*text);
    const auto [cells, length] = entry(b, 100);
    // There is one cell per UTF-16 unit and one for the terminator: (9 + 1) x 16 = 160.
    ASSERT_EQ(length, static_cast<std::int32_t>((s.size() + 1) * 16));
    const std::vector<std::uint16_t> expected = {0x4001, 0x0001, 0x8001, 0x0001, 0x0001,
                                                 0x0002, 0x0010, 0x0400, 0x0800, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The flags are the last two bytes of a cell. CR and LF have flags of their own, 0x0002
        // and 0x0010, and A carries 0x4000 where B does not.
        EXPECT_EQ(u16(b, cells + 16 * i + 14), expected[i]) << i;
    }
    EXPECT_EQ(u16(b, cells + 16 * 9), 0);  // the terminator's cell is zero
}

struct PutCase {
    std::int32_t id;
    Value value;
    Status expected;
};

// Several limits are tested on both sides, such as 65536 and 65537 for 318. The last row passes
// the address of something that is not a font, so the put has to tell a font from another pointer
// before it uses it.
TEST(TextBlock, PutRules) {
    const std::vector<PutCase> cases = {
        {320, Value::uint32(2), status::kOk},
        {320, Value::uint32(3), status::kOutOfRange},
        {313, Value::uint32(2), status::kOutOfRange},
        {318, Value::uint32(65536), status::kOk},
        {318, Value::uint32(65537), status::kOutOfRange},
        {91, Value::length(10), status::kNoSuchId},
        {90, Value::length(10), status::kNoSuchId},
        {100, Value::uint32(0x1000000), status::kOutOfRange},
        {1, Value::length(2000), status::kOk},
        {1, Value::length(2001), status::kOutOfRange},
        {2, Value::length(-1), status::kOutOfRange},
        {302, Value::length(10000), status::kOk},
        {302, Value::length(10001), status::kOutOfRange},
        {300, Value::uint32(1), status::kBadArgument},
        {410, Value::uint32(9), status::kOutOfRange},
        {306, Value::uint32(65537), status::kOutOfRange},
        {297, Value::text(u"x"), status::kNoSuchId},
        {-512, Value::uint32(1), status::kBadArgument},
        {-512, Value::object(&cases), status::kBadArgument},
    };
    for (const PutCase& c : cases) {
        auto text = create(kText);
        EXPECT_EQ(put(*text, c.id, c.value), c.expected) << c.id;
    }
}

TEST(TextBlock, SpacingsSnapToTheGrid) {
    // Whole hundredths of a millimetre to 300-dpi dots and back, each step
    // rounded: one exact scaling would store 847 for one dot, 84667 for 847.
    const UnitScale hundredths{};
    const UnitScale thousandthsInch{2, 1, 1};
    // A unit here is 25.4 ten-thousandths of a millimetre, so 18 gives 457. Going to whole
    // hundredths cuts and does not round: 457 becomes 4, which is under half a dot, while 5 would
    // have given one dot and 800.
    const UnitScale tenCpi{3, 1, 10};
    struct Case {
        std::int32_t id;
        std::size_t at;
        UnitScale scale;
        std::int32_t value;
        std::int32_t stored;
    } cases[] = {
        {311, 128, hundredths, 10, 800},          // one dot
        {311, 128, hundredths, -10, -800},        // negatives mirror
        {311, 128, hundredths, 4, 0},             // 0.47 dot
        {311, 128, hundredths, 5, 800},           // 0.59 dot
        {302, 184, hundredths, 847, 84700},       // 100 dots
        {302, 184, hundredths, 10000, 999900},    // the range's end
        {302, 184, hundredths, -10000, -999900},  //
        {312, 132, hundredths, 25, 1700},         // three dots cut to two
        {312, 132, hundredths, -25, -1700},       // cut toward zero
        {312, 132, hundredths, 10, 0},            // one dot cut to none
        {311, 128, thousandthsInch, 4, 800},      // 1016: ten whole hundredths
        {311, 128, tenCpi, 18, 0},                // 457: four whole hundredths
        {311, 128, tenCpi, 20, 800},              // 508: five
    };
    // Stored values are in 1/10000 mm. For 10 hundredths: 0.1 mm x 300 / 25.4 = 1.18, one dot,
    // which is 0.0847 mm or 8 whole hundredths, stored as 800. For 10000: 1181.1 gives 1181 dots,
    // 99.99 mm, stored as 999900.
    for (const Case& c : cases) {
        auto text = create(kText);
        Value ignored;
        const Value value = Value::length(c.value);
        ASSERT_EQ(text->invoke(c.id, kInvokePut, std::span(&value, 1), ignored, c.scale, nullptr),
                  status::kOk)
            << c.id << " " << c.value;
        EXPECT_EQ(i32(save(*text), c.at), c.stored) << c.id << " " << c.value;
    }
    auto text = create(kText);
    ASSERT_EQ(put(*text, 311, Value::length(10)), status::kOk);
    ASSERT_EQ(put(*text, 301, Value::boolean(true)), status::kOk);
    // A get returns the snapped spacing, 8, and not the 10 that was put.
    EXPECT_EQ(get(*text, 311).asInt32(), 8);
    EXPECT_EQ(i32(save(*text), 164), -1);  // a put stores true as -1
}

TEST(TextBlock, MaxLengthCutsTheText) {
    auto text = create(kText);
    ASSERT_EQ(put(*text, 306, Value::uint32(5)), status::kOk);
    ASSERT_EQ(put(*text, 300, Value::text(u"ABCDEFGH")), status::kOk);
    EXPECT_EQ(get(*text, 300).asText(), u"ABCDE");
    // Lowering the limit cuts a text that is already there. The effect then names both changed
    // properties, the one put first, and just the first count entries of its ids are read.
    PutEffect effect;
    ASSERT_EQ(put(*text, 306, Value::uint32(3), &effect), status::kOk);
    EXPECT_EQ(get(*text, 300).asText(), u"ABC");
    const std::vector<std::int32_t> ids(effect.ids.begin(), effect.ids.begin() + effect.count);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{306, 300}));
    EXPECT_EQ(entry(save(*text), 100).second, 4 * 16);
}

TEST(TextBlock, Names) {
    auto text = create(kText);
    std::int32_t id = 0;
    // The space belongs to the name, so leaving it out is not forgiven.
    EXPECT_EQ(text->getIdOfName(u"RightMargin", id), status::kNoSuchId);
    ASSERT_EQ(text->getIdOfName(u"Right Margin", id), status::kOk);
    EXPECT_EQ(id, 4);
    ASSERT_EQ(text->getIdOfName(u"ProhibitCharsTop", id), status::kOk);
    EXPECT_EQ(id, 316);
    ASSERT_EQ(text->getIdOfName(u"RoundTRY", id), status::kOk);
    EXPECT_EQ(id, 287);
    EXPECT_EQ(text->getIdOfName(u"backColor", id), status::kNoSuchId);
}

TEST(TextBlock, LoadAndSaveRoundTrip) {
    auto text = create(kText);
    put(*text, 300, Value::text(u"健康保険 ABC"));
    // A one-character prohibit string changes the length of its part, so the cells after it start
    // at another offset than with the default string.
    put(*text, 316, Value::text(u"、"));
    put(*text, 101, Value::uint32(0x123456));
    const Block b = save(*text);
    auto again = create(kText);
    ASSERT_EQ(load(*again, b), status::kOk);
    EXPECT_EQ(save(*again), b);
    EXPECT_EQ(get(*again, 300).asText(), u"健康保険 ABC");

    // A block without text leaves a text set earlier.
    auto other = create(kText);
    put(*other, 300, Value::text(u"kept"));
    ASSERT_EQ(load(*other, save(*create(kText))), status::kOk);
    EXPECT_EQ(get(*other, 300).asText(), u"kept");
    // So does a text entry that gives a length but no offset.
    Block unplaced = b;
    // The text's length stays while its offset becomes 0. CraftedBlocks shows the same damage to
    // entry 84 refused with kShortBlock; for the text the load passes and nothing is replaced.
    setI32(unplaced, 76, 0);
    ASSERT_EQ(load(*other, unplaced), status::kOk);
    EXPECT_EQ(get(*other, 300).asText(), u"kept");
}

TEST(TextBlock, CraftedBlocks) {
    auto source = create(kText);
    put(*source, 300, Value::text(u"ABC"));
    const Block good = save(*source);
    struct Case {
        const char* what;
        Block block;
        Status expected;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, auto change, Status expected) {
        Block b = good;
        change(b);
        cases.push_back({what, b, expected});
    };
    add(
        "length without offset", [](Block& b) { setI32(b, 84, 0); }, status::kShortBlock);
    // The top string starts at 682, and 1000 bytes from there run past the block's 850.
    add(
        "part past the block", [](Block& b) { setI32(b, 96, 1000); }, status::kShortBlock);
    add(
        "part inside the fixed part", [](Block& b) { setI32(b, 92, 100); }, status::kShortBlock);
    // Byte 62 is the day in the table's date at 58: 2 April 2000 counts as newer though the
    // version word is the same.
    add(
        "table dated later", [](Block& b) { b[62] = 2; }, status::kNewerVersion);
    add(
        "section header outside the block", [](Block& b) { setI32(b, 108, 600); },
        status::kNewerVersion);
    add(
        "section header count", [](Block& b) { setI32(b, 254, 191); }, status::kNewerVersion);
    // 582 holds the face's offset in the 56-byte font part.
    add(
        "font face outside its part", [](Block& b) { setI32(b, 582, 400); }, status::kBadState);
    // The face starts at 618 and has five characters, so 628 is the low byte of its terminator.
    add(
        "font face without terminator", [](Block& b) { b[628] = 'x'; }, status::kBadState);
    add(
        "header length and date",
        [](Block& b) {
            setI32(b, 0, 60);
            b[10] = 13;
        },
        status::kBadState);
    for (const Case& c : cases) {
        auto text = create(kText);
        EXPECT_EQ(load(*text, c.block), c.expected) << c.what;
    }
}

TEST(TextBlock, CellBlockOfTheWrongLengthIsMeasuredAgain) {
    auto source = create(kText);
    put(*source, 300, Value::text(u"ABC"));
    const Block good = save(*source);
    Block shorter = good;
    // Four cells need 64 bytes. A length of 48 is not an error: the cells are measured again from
    // the text, so the save equals the good block.
    setI32(shorter, 104, 48);
    auto text = create(kText);
    ASSERT_EQ(load(*text, shorter), status::kOk);
    EXPECT_EQ(save(*text), good);
}

TEST(TextBlock, FontMembers) {
    auto text = create(kText);
    EXPECT_EQ(putFont(*text, kFontName, Value::text(std::u16string(32, u'A'))), status::kOk);
    EXPECT_EQ(putFont(*text, kFontName, Value::text(std::u16string(33, u'A'))),
              status::kBadArgument);
    EXPECT_EQ(putFont(*text, kFontName, Value::text(u"")), status::kBadArgument);
    EXPECT_EQ(getFont(*text, kFontName).asText(), std::u16string(32, u'A'));
    for (const auto& [size, expected] :
         std::vector<std::pair<float, Status>>{{2.0f, status::kOk},
                                               {255.0f, status::kOk},
                                               {1.99f, status::kOutOfRange},
                                               {255.5f, status::kOutOfRange}}) {
        EXPECT_EQ(putFont(*text, kFontSize, Value::single(size)), expected) << size;
    }
    EXPECT_EQ(putFont(*text, kFontSize, Value::uint32(10)), status::kBadArgument);
    EXPECT_EQ(putFont(*text, 10, Value::uint16(1)), status::kNoSuchId);
    ASSERT_EQ(putFont(*text, kFontBold, Value::boolean(true)), status::kOk);
    Block b = save(*text);
    // Putting bold stores -1 and raises the weight to 700. Putting the weight sets bold in turn, 0
    // for 650 and 1 for 700, so a true flag can be stored as either -1 or 1.
    EXPECT_EQ(i32(b, 594), -1);
    EXPECT_EQ(i32(b, 610), 700);
    putFont(*text, kFontWeight, Value::uint16(650));
    EXPECT_EQ(i32(save(*text), 594), 0);
    putFont(*text, kFontWeight, Value::uint16(700));
    EXPECT_EQ(i32(save(*text), 594), 1);
}

TEST(TextBlock, FontPutCopiesAnotherObjectsFont) {
    auto a = create(kText);
    auto b = create(ObjectKind::Number);
    putFont(*b, kFontName, Value::text(u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"));
    putFont(*b, kFontSize, Value::single(12.0f));
    putFont(*b, kFontWeight, Value::uint16(800));
    ASSERT_EQ(put(*a, -512, get(*b, -512)), status::kOk);
    EXPECT_EQ(getFont(*a, kFontName).asText(), u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");
    EXPECT_EQ(getFont(*a, kFontSize).asSingle(), 12.0f);
    EXPECT_EQ(getFont(*a, kFontWeight).asUInt16(), 800);
    EXPECT_EQ(put(*a, -512, get(*a, -512)), status::kOk);
}

TEST(TextBlock, FontBlockFaceAtAnotherOffset) {
    auto source = create(kText);
    const Block good = save(*source);
    Block font(good.begin() + 574, good.begin() + 574 + 56);
    // Four zero bytes move the face from 44 to 48 and the offset at byte 8 follows, so the load
    // has to use the stored offset and not assume 44.
    font.insert(font.begin() + 44, 4, 0);
    setI32(font, 8, 48);
    auto text = create(kText);
    ASSERT_EQ(load(*text, withPart(good, 68, font)), status::kOk);
    EXPECT_EQ(getFont(*text, kFontName).asText(), kMsMincho);

    // A face as long as a file holds it is taken (only a put limits it),
    // and saved back as it came; an empty one is refused.
    const std::u16string longFace(40, u'F');
    Block longFont(font.begin(), font.begin() + 48);
    const Block faceBytes = utf16(longFace);
    longFont.insert(longFont.end(), faceBytes.begin(), faceBytes.end());
    setI32(longFont, 12, static_cast<std::int32_t>(faceBytes.size()));
    ASSERT_EQ(load(*text, withPart(good, 68, longFont)), status::kOk);
    EXPECT_EQ(getFont(*text, kFontName).asText(), longFace);
    const Block saved = save(*text);
    // The save closes the four-byte gap: 44 bytes of head, 40 characters and a terminator make
    // 126, not the 130 that were loaded.
    EXPECT_EQ(entry(saved, 68).second, 46 + 2 * 40);
    Block emptyFont(font.begin(), font.begin() + 50);
    EXPECT_EQ(load(*text, withPart(good, 68, emptyFont)), status::kBadState);
}

TEST(TextBlock, ClearDataKeepsLabels) {
    auto text = create(kText);
    put(*text, 300, Value::text(u"x"));
    text->clearContents();
    EXPECT_EQ(get(*text, 300).asText(), std::nullopt);
    put(*text, 300, Value::text(u"x"));
    // With 301 true the text counts as a label and clearContents leaves it; without it the text
    // becomes absent, not empty.
    put(*text, 301, Value::boolean(true));
    text->clearContents();
    EXPECT_EQ(get(*text, 300).asText(), u"x");
}

}  // namespace
