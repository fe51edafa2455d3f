// The barcode block: defaults, the style's refusals, the engine's layout
// check, the text parts, and crafted part tables.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"

using namespace block_test;

namespace {

constexpr ObjectKind kBarcode = ObjectKind::Barcode;
// Ids of the two properties that decide which other properties apply. A new barcode has style 0.
constexpr std::int32_t kStyle = 1032, kSubStyle = 1033;

TEST(BarcodeBlock, DefaultBlock) {
    auto barcode = create(kBarcode);
    const Block b = save(*barcode);
    // 622 bytes of fixed fields come first, then one variable part of 56 bytes, the font, which
    // the entry at 68 places at 622, directly behind them.
    ASSERT_EQ(b.size(), 622u + 56);
    EXPECT_EQ(entry(b, 68), std::make_pair(622, 56));
    EXPECT_EQ(f32(b, 622 + 16), 8.0f);  // the barcode's font is 8 points
    const std::vector<std::pair<std::size_t, std::int32_t>> words = {
        {50, 192}, {64, 138},  {76, 0},  {84, 0},    {92, 0},        {136, 0}, {160, 140}, {164, 0},
        {188, 0},  {192, 240}, {196, 0}, {276, 12},  {280, 12},      {284, 1}, {300, 12},  {308, 1},
        {312, 3},  {328, 2},   {332, 2}, {356, 6},   {360, 6},       {364, 0}, {380, 1},   {384, 2},
        {388, 1},  {416, 1},   {420, 3}, {442, 190}, {446, 0xFFFFFF}};
    for (const auto& [at, v] : words) EXPECT_EQ(i32(b, at), v) << at;
    // These comparisons are exact, not near: a default must have the same 32-bit pattern as the
    // literal here, so one computed with a rounding step would fail.
    const std::vector<std::pair<std::size_t, float>> floats = {
        {248, 4.33f}, {252, 0.33f}, {256, 1.0f},  {260, 1.0f},
        {340, 5.0f},  {344, 11.0f}, {348, 11.0f}, {352, 5.0f}};
    for (const auto& [at, v] : floats) EXPECT_EQ(f32(b, at), v) << at;
}

TEST(BarcodeBlock, Names) {
    auto barcode = create(kBarcode);
    std::int32_t id = 0;
    ASSERT_EQ(barcode->getIdOfName(u"Right Margin", id), status::kOk);
    // A name matches only as spelled, space included: the next line drops the space and gets no
    // id.
    EXPECT_EQ(id, 4);
    EXPECT_EQ(barcode->getIdOfName(u"RightMargin", id), status::kNoSuchId);
    EXPECT_EQ(barcode->getIdOfName(u"Text", id), status::kNoSuchId);
    EXPECT_EQ(barcode->getIdOfName(u"BackTransparence", id), status::kNoSuchId);
    ASSERT_EQ(barcode->getIdOfName(u"BCTextJANFree", id), status::kOk);
    EXPECT_EQ(id, 1049);
}

struct StyleCase {
    std::uint32_t style, subStyle;
    std::int32_t id;
    Value value;
    Status expected;
};

TEST(BarcodeBlock, StyleDecidesWhatApplies) {
    // Each row is one put after a sub style and a style. Rows with the same id differ in one
    // thing: 1010 is taken with style 4 and sub style 3 but not with sub style 0, and 1008 takes
    // the int32 -20 but turns down a uint32, so the value's type counts as well as its range.
    const std::vector<StyleCase> cases = {
        {0, 0, 1015, Value::uint32(1), status::kBadArgument},
        {0, 0, 1037, Value::text(u"x"), status::kBadArgument},
        {0, 0, 1014, Value::uint32(1), status::kOk},
        {4, 3, 1010, Value::uint32(10), status::kOk},
        {4, 0, 1010, Value::uint32(10), status::kBadArgument},
        {6, 7, 1045, Value::boolean(true), status::kBadArgument},
        {6, 8, 1045, Value::boolean(true), status::kOk},
        {8, 0, 1003, Value::single(5.0f), status::kBadArgument},
        {7, 0, 1019, Value::uint32(2), status::kOk},
        {7, 0, 1019, Value::uint32(5), status::kOutOfRange},
        {0, 0, 1008, Value::int32(21), status::kOutOfRange},
        {0, 0, 1008, Value::int32(-20), status::kOk},
        {0, 0, 1008, Value::uint32(1), status::kBadArgument},
        {0, 0, 1004, Value::single(0.0f), status::kOutOfRange},
        {0, 0, 2, Value::length(2001), status::kOutOfRange},
        {0, 0, 1021, Value::length(-50), status::kOk},
        {0, 0, 102, Value::boolean(true), status::kNoSuchId},
    };
    for (const StyleCase& c : cases) {
        auto barcode = create(kBarcode);
        // The sub style goes in while the style is still 0, so 3, 7 and 8 have to be accepted
        // there before the style that uses them is set.
        ASSERT_EQ(put(*barcode, kSubStyle, Value::uint32(c.subStyle)), status::kOk);
        ASSERT_EQ(put(*barcode, kStyle, Value::uint32(c.style)), status::kOk);
        EXPECT_EQ(put(*barcode, c.id, c.value), c.expected) << c.style << " " << c.id;
    }
    auto barcode = create(kBarcode);
    // The first row shows that style 0 refuses a put of 1015; reading it is still expected to give
    // 0.
    EXPECT_EQ(get(*barcode, 1015).asUInt32(), 0u);
}

TEST(BarcodeBlock, CheckDigitDivideStoresOne) {
    auto barcode = create(kBarcode);
    put(*barcode, kStyle, Value::uint32(2));
    ASSERT_EQ(put(*barcode, 1034, Value::boolean(true)), status::kOk);
    // The boolean is stored as a 32-bit 1, not as -1.
    EXPECT_EQ(i32(save(*barcode), 372), 1);
}

TEST(BarcodeBlock, DensityAndWeightMoveTogether) {
    auto barcode = create(kBarcode);
    PutEffect effect;
    ASSERT_EQ(put(*barcode, 1004, Value::single(0.5f), &effect), status::kOk);
    // Only the first count entries of ids are filled, so the comparison takes no more than those.
    const std::vector<std::int32_t> ids(effect.ids.begin(), effect.ids.begin() + effect.count);
    // The id that was put is reported both before and after the one that moved with it.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1004, 1003, 1004}));
    // The product of the two stays constant: 4.33 * 0.33 = 1.4289, so putting 0.5 for 1004 makes
    // 1003 about 2.858. The quotient is rounded, hence the tolerance.
    EXPECT_NEAR(get(*barcode, 1003).asSingle(), 4.33f * 0.33f / 0.5f, 1e-5);
}

TEST(BarcodeBlock, TextGoesThroughTheEngine) {
    auto barcode = create(kBarcode);
    EXPECT_EQ(put(*barcode, 300, Value::text(u"49012345")), status::kOutOfRange);
    // The third character is the letter O. The length of 13 is right, so this fails for its
    // content, while the eight digits above fail for their length.
    EXPECT_EQ(put(*barcode, 300, Value::text(u"49O1234567894")), status::kBadArgument);
    ASSERT_EQ(put(*barcode, 300, Value::text(u"4901234567894")), status::kOk);
    // A style that cannot encode the text is refused before it is stored.
    EXPECT_EQ(put(*barcode, kStyle, Value::uint32(1)), status::kOutOfRange);
    EXPECT_EQ(get(*barcode, kStyle).asUInt32(), 0u);
    const Block b = save(*barcode);
    EXPECT_EQ(i32(b, 92), 1);
    // The parts lie back to back: the font ends at 622 + 56 = 678, 13 digits and a NUL in UTF-16
    // take 28 bytes to 706, 13 cells of 16 bytes reach 914, a 140-byte record reaches 1054, and 16
    // bytes of rectangle follow.
    EXPECT_EQ(entry(b, 76), std::make_pair(678, 28));
    EXPECT_EQ(i32(b, 96), 706);
    EXPECT_EQ(i32(b, 116), 13 * 16);
    // The total over all text parts, equal to the length at 116 because there is just one part.
    EXPECT_EQ(i32(b, 136), 13 * 16);
    EXPECT_EQ(i32(b, 140), 706 + 13 * 16);
    EXPECT_EQ(i32(b, 164), 140);
    EXPECT_EQ(i32(b, 168), 706 + 13 * 16 + 140);
    EXPECT_EQ(i32(b, 188), 16);
    std::int32_t size = 0;
    barcode->getSizeMax(size);
    EXPECT_EQ(size, static_cast<std::int32_t>(b.size()));
    auto again = create(kBarcode);
    ASSERT_EQ(load(*again, b), status::kOk);
    EXPECT_EQ(save(*again), b);
    EXPECT_EQ(get(*again, 300).asText(), u"4901234567894");
}

TEST(BarcodeBlock, StoredStyleOutOfRangeRefusesPuts) {
    Block b = save(*create(kBarcode));
    // The load accepts style 9; it is the later puts that fail. Even a put of a valid style is
    // refused, so the style cannot be repaired that way.
    setI32(b, 364, 9);
    auto barcode = create(kBarcode);
    ASSERT_EQ(load(*barcode, b), status::kOk);
    EXPECT_EQ(put(*barcode, 100, Value::uint32(1)), status::kBadState);
    EXPECT_EQ(put(*barcode, kStyle, Value::uint32(1)), status::kBadState);
    // With style 9 the text is not checked as it is with style 0, which turns down letters and
    // wrong lengths.
    EXPECT_EQ(put(*barcode, 300, Value::text(u"ANY text")), status::kOk);
}

TEST(BarcodeBlock, CraftedPartTables) {
    auto source = create(kBarcode);
    put(*source, 300, Value::text(u"4901234567894"));
    const Block good = save(*source);
    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        Status expected;
    };
    // Each row overwrites one 32-bit value of a good block. The offsets at 96 and the lengths at
    // 116 leave room for five parts, so a count of 6 is refused. A length of 209 is no multiple of
    // 16, and a 16-byte rectangle placed 8 bytes before the end runs 8 bytes over.
    const std::vector<Case> cases = {
        {"six parts", 92, 6, status::kNewerVersion},
        {"negative part count", 92, -1, status::kNewerVersion},
        {"cells not whole", 116, 13 * 16 + 1, status::kNewerVersion},
        {"cells of an absent part", 120, 16, status::kNewerVersion},
        {"cell total", 136, 16, status::kNewerVersion},
        {"record length", 160, 100, status::kNewerVersion},
        {"record without offset", 140, 0, status::kShortBlock},
        {"record past the block", 140, 100000, status::kShortBlock},
        {"rectangle past the block", 168, static_cast<std::int32_t>(good.size()) - 8,
         status::kShortBlock},
        {"font face past its part", 622 + 8, 4000, status::kBadState},
    };
    for (const Case& c : cases) {
        // A new copy for each row, so that one row's damage cannot cause the next row's answer.
        Block b = good;
        setI32(b, c.at, c.value);
        EXPECT_EQ(load(*create(kBarcode), b), c.expected) << c.what;
    }
    // A data text entry with a length but no offset leaves the text as it was.
    Block unplaced = good;
    setI32(unplaced, 76, 0);
    auto barcode = create(kBarcode);
    // A text other than the one in the block, so that a kept text can be told from a loaded one.
    put(*barcode, 300, Value::text(u"4512345678906"));
    ASSERT_EQ(load(*barcode, unplaced), status::kOk);
    EXPECT_EQ(get(*barcode, 300).asText(), u"4512345678906");
}

}  // namespace
