// The image block: defaults, put rules, the DIB exchanged with its size,
// pictures read from files (where the build decodes them), and load and
// save of this and the earlier generation.
#include <gtest/gtest.h>

#include <fstream>

#include "BlockTestSupport.h"
#include "testsupport/TempDir.h"

using namespace block_test;

namespace {

constexpr ObjectKind kImage = ObjectKind::Image;

// The size is passed apart from the block, so a test can claim fewer bytes than the memory holds.
Status putDib(ReportObject& image, Block& dib, std::int32_t size) {
    return put(image, 801, Value::reference({dib.data(), size}));
}

// A DIBData get into the memory the parameter lends.
Status getDib(ReportObject& image, const Value& param) {
    // The bytes arrive in the memory behind the parameter, so the returned value is dropped and
    // only the status goes back to the test.
    Value out;
    return image.invoke(801, kInvokeGet, std::span(&param, 1), out, UnitScale{}, nullptr);
}

TEST(ImageBlock, DefaultBlock) {
    // A new object has no variable parts, so its 324 bytes are the fixed part alone. Later tests
    // count from there: the first part saved starts at offset 324.
    const Block b = save(*create(kImage));
    ASSERT_EQ(b.size(), 324u);
    EXPECT_EQ(u32(b, 4), 0x30002u);
    EXPECT_EQ(u16(b, 8), 2001);
    EXPECT_EQ(u16(b, 10), 2);
    // An entry is a pair of offset and length, and (0, 0) stands for an absent part. LoadAndSave
    // below finds the DIB through 68 and the source name through 76.
    for (const std::size_t at : {68u, 76u, 84u}) EXPECT_EQ(entry(b, at), std::make_pair(0, 0));
    // Each pair is a byte offset and the 32-bit value expected there. Offsets such as 50 and 122
    // are not multiples of four, so the fields cannot be read as an aligned array of words.
    const std::vector<std::pair<std::size_t, std::int32_t>> words = {
        {50, 92}, {64, 38},   {92, 38},        {104, 1}, {122, 0xFFFFFF},
        {126, 1}, {140, 190}, {144, 0xFFFFFF}, {320, 0}};
    for (const auto& [at, v] : words) EXPECT_EQ(i32(b, at), v) << at;
    for (const std::size_t at : {108u, 110u, 112u}) EXPECT_EQ(u16(b, at), 96);
}

TEST(ImageBlock, PutRules) {
    auto image = create(kImage);
    // One put of 810 sets both 812 and 813, which are then read back separately.
    ASSERT_EQ(put(*image, 810, Value::uint16(300)), status::kOk);
    EXPECT_EQ(get(*image, 812).asUInt16(), 300);
    EXPECT_EQ(get(*image, 813).asUInt16(), 300);
    // The values sit at the edges: 59 and 1441 are refused where 300 passed, 804 refuses 0 and 21
    // but takes 20, and 0x1000000 is one more than 24 bits hold. 802 can be read but not put,
    // which answers kNoSuchId rather than a range error. 800 refuses a number because of its type.
    const std::vector<std::tuple<std::int32_t, Value, Status>> cases = {
        {810, Value::uint16(59), status::kOutOfRange},
        {812, Value::uint16(1441), status::kOutOfRange},
        {804, Value::uint32(21), status::kOutOfRange},
        {804, Value::uint32(0), status::kOutOfRange},
        {804, Value::uint32(20), status::kOk},
        {803, Value::uint32(4), status::kOutOfRange},
        {802, Value::uint32(1), status::kNoSuchId},
        {110, Value::uint32(1), status::kNoSuchId},
        {830, Value::uint32(0x1000000), status::kOutOfRange},
        {800, Value::uint32(1), status::kBadArgument}};
    for (const auto& [id, value, expected] : cases)
        EXPECT_EQ(put(*image, id, value), expected) << id;
    std::int32_t id = 0;
    // Only the status of the two lookups is checked, not the id they write.
    EXPECT_EQ(image->getIdOfName(u"MeshType", id), status::kNoSuchId);
    EXPECT_EQ(image->getIdOfName(u"DIBSize", id), status::kOk);
}

TEST(ImageBlock, DibIsExchangedWithItsSize) {
    auto image = create(kImage);
    Block dib = dib24(3, 2);
    // The buffer is ten bytes longer than the DIB, so a get has to work with more room than it
    // needs. The comparison further down therefore looks only at the first dib.size() bytes.
    Block copy(dib.size() + 10, 0xEE);
    const Value room = Value::reference({copy.data(), static_cast<std::int32_t>(copy.size())});
    EXPECT_EQ(room.type(), 0x4000);
    // Without a picture, even a get with ample room answers an error of its own, so this has to
    // run before the first successful put.
    EXPECT_EQ(getDib(*image, room), -22101);
    // The block itself is complete, but the stated size is one byte less than the header and rows
    // need. The put goes by the stated size and refuses.
    EXPECT_EQ(putDib(*image, dib, static_cast<std::int32_t>(dib.size()) - 1), -22424);
    ASSERT_EQ(putDib(*image, dib, static_cast<std::int32_t>(dib.size())), status::kOk);
    EXPECT_EQ(get(*image, 802).asUInt32(), dib.size());
    // The DIB travels by reference only.
    EXPECT_EQ(put(*image, 801, Value::object(&dib)), status::kBadArgument);
    EXPECT_EQ(getDib(*image, Value::object(&copy)), status::kBadArgument);

    // Lent memory that is one byte too small gives kOutOfRange, not a shortened DIB with a good
    // status.
    Block small(dib.size() - 1);
    EXPECT_EQ(
        getDib(*image, Value::reference({small.data(), static_cast<std::int32_t>(small.size())})),
        status::kOutOfRange);
    ASSERT_EQ(getDib(*image, room), status::kOk);
    EXPECT_EQ(Block(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(dib.size())), dib);

    // 16-bit pixels only while drawn from the DIB itself and not transparent.
    Block wide = dib;
    // Offset 14 of the DIB header is the bit count, here changed from 24 to 16. The rows now need
    // fewer bytes than the block has, so the refusal comes from the pixel depth and not from a
    // short size.
    wide[14] = 16;
    EXPECT_EQ(putDib(*image, wide, static_cast<std::int32_t>(wide.size())), -22424);
    // The same bytes that were just refused pass once 814 is true, so 814 has to be put before a
    // 16-bit DIB.
    put(*image, 814, Value::boolean(true));
    EXPECT_EQ(putDib(*image, wide, static_cast<std::int32_t>(wide.size())), status::kOk);
    // A null reference removes the picture.
    ASSERT_EQ(put(*image, 801, Value::reference({})), status::kOk);
    EXPECT_EQ(get(*image, 802).asUInt32(), 0u);
}

TEST(ImageBlock, LoadAndSave) {
    auto image = create(kImage);
    Block dib = dib24(5, 3);
    putDib(*image, dib, static_cast<std::int32_t>(dib.size()));
    Block b = save(*image);
    // The test creates no such file. The load below still succeeds and hands the name back.
    b = withPart(b, 76, utf16(u"C:\\pictures\\logo.bmp"));
    // The source comes first in a written block.
    auto loaded = create(kImage);
    ASSERT_EQ(load(*loaded, b), status::kOk);
    const Block saved = save(*loaded);
    // The name has 20 characters, which with the terminator make 21 UTF-16 units or 42 bytes. It
    // starts at 324, right after the fixed part, so the DIB follows at 324 + 42 = 366.
    EXPECT_EQ(entry(saved, 76), std::make_pair(324, 42));
    EXPECT_EQ(entry(saved, 68), std::make_pair(366, static_cast<std::int32_t>(dib.size())));
    EXPECT_EQ(get(*loaded, 800).asText(), u"C:\\pictures\\logo.bmp");
    auto again = create(kImage);
    ASSERT_EQ(load(*again, saved), status::kOk);
    // Once the parts are in written order, another load and save must not change a byte.
    EXPECT_EQ(save(*again), saved);
}

TEST(ImageBlock, EarlierGenerationAndCraftedBlocks) {
    Block earlier = save(*create(kImage));
    // The earlier block is four bytes shorter and lacks the word at 320. The length at offset 14
    // and the version word at offset 4 are changed with it, so that the block agrees with itself.
    earlier.resize(320);
    setI32(earlier, 14, 320);
    setI32(earlier, 4, 0x30001);
    earlier[10] = 4;  // 2001-04-01 is later than that generation's date
    auto image = create(kImage);
    put(*image, 814, Value::boolean(true));
    EXPECT_EQ(load(*image, earlier), status::kNewerVersion);
    // The year is stored low byte first, so 0xD0 and 0x07 give 0x07D0, which is 2000. The month
    // stays 4, and the year alone now makes the date early enough.
    earlier[8] = 0xD0;  // 2000
    earlier[9] = 0x07;
    // One 32-bit write clears both 16-bit words, at 110 and at 112.
    setI32(earlier, 110, 0);  // ResolutionHorz and ResolutionVert 0: read as 96
    ASSERT_EQ(load(*image, earlier), status::kOk);
    // 814 was put before the loads and is still true, so loading a block of the earlier length
    // does not set it back to its default.
    EXPECT_TRUE(get(*image, 814).asBoolean());
    EXPECT_EQ(get(*image, 812).asUInt16(), 96);

    // 322 lies between the two known lengths, 320 and 324. A length that fits neither generation
    // is refused as newer, not rounded down to the earlier one.
    Block odd = save(*create(kImage));
    odd.resize(322);
    setI32(odd, 14, 322);
    EXPECT_EQ(load(*create(kImage), odd), status::kNewerVersion);

    Block longDib = dib24(4, 4);
    // Offset 8 of the DIB header is the height. The part holds 4 rows while the header claims 400,
    // so the load must compare the header with the length of the part.
    setI32(longDib, 8, 400);  // rows the part does not hold
    EXPECT_EQ(load(*create(kImage), withPart(save(*create(kImage)), 68, longDib)),
              status::kShortBlock);
    Block noOffset = withPart(save(*create(kImage)), 68, dib24(1, 1));
    // The entry keeps its length but loses its offset. For the DIB this refuses the whole block.
    setI32(noOffset, 68, 0);
    EXPECT_EQ(load(*create(kImage), noOffset), status::kShortBlock);
    // A display copy is not kept, but its entry is checked like the others.
    Block display = withPart(save(*create(kImage)), 84, Block(16, 0));
    EXPECT_EQ(load(*create(kImage), display), status::kOk);
    setI32(display, 84, 0);
    EXPECT_EQ(load(*create(kImage), display), status::kShortBlock);
}

TEST(ImageBlock, PictureFromABmpFile) {
    testsupport::TempDir dir;
    const Block dib = dib24(4, 2);
    // A BMP file is a 14-byte file header followed by the DIB. Offset 2 takes the size of the
    // whole file and offset 10 the start of the pixels: 14 + 40 = 54, just past the DIB header.
    Block file = {'B', 'M'};
    file.resize(14, 0);
    setI32(file, 2, static_cast<std::int32_t>(14 + dib.size()));
    setI32(file, 10, 54);
    file.insert(file.end(), dib.begin(), dib.end());
    const auto path = dir.path() / "logo.bmp";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the image opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    auto image = create(kImage);
    const std::u16string name(path.u16string());
    const Status st = put(*image, 800, Value::text(name));
    // A build without decoders answers -22424, the status that putDib also gets for a DIB it
    // refuses. The test is then skipped, not failed.
    if (st == -22424) GTEST_SKIP() << "pictures are not decoded in this build";
    ASSERT_EQ(st, status::kOk);
    EXPECT_EQ(get(*image, 800).asText(), name);
    EXPECT_EQ(get(*image, 802).asUInt32(), dib.size());
    // A put that cannot open its file leaves the earlier name in place, as the next line checks.
    EXPECT_EQ(put(*image, 800, Value::text(u"/nonexistent/picture.bmp")), status::kCannotOpen);
    EXPECT_EQ(get(*image, 800).asText(), name);
    ASSERT_EQ(put(*image, 800, Value::text(u"")), status::kOk);
    // 324 bytes is the fixed part alone, so this put has removed the DIB along with the name.
    EXPECT_EQ(save(*image).size(), 324u);
}

// A baseline TIFF of 2 by 1 RGB pixels, uncompressed, little-endian.
Block tiff2x1() {
    // The two letters declare little-endian order and 42 is the TIFF version number. The lambdas
    // below write the low byte first to match.
    Block t = {'I', 'I', 42, 0};
    auto u16 = [&t](std::uint16_t v) { t.push_back(v & 0xFF), t.push_back(v >> 8); };
    auto u32 = [&t](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) t.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u32(8);  // first directory
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    // The directory starts at 8 and takes a 2-byte count, ten entries of 12 bytes and a 4-byte
    // link. The bit depths therefore start at 8 + 2 + 120 + 4 = 134 and the pixels at 140. Adding
    // or removing an entry means changing the 10 here and the count written below.
    constexpr std::uint32_t kBitsAt = 8 + 2 + 10 * 12 + 4, kPixelsAt = kBitsAt + 6;
    // TIFF wants the entries in ascending order of tag. Type 3 is a 16-bit and type 4 a 32-bit
    // number. The three bit depths of tag 258 take 6 bytes, too many for the 4-byte value field,
    // so the entry holds their offset instead.
    const Entry entries[] = {
        {256, 3, 1, 2}, {257, 3, 1, 1},         {258, 3, 3, kBitsAt}, {259, 3, 1, 1},
        {262, 3, 1, 2}, {273, 4, 1, kPixelsAt}, {277, 3, 1, 3},       {278, 3, 1, 1},
        {279, 4, 1, 6}, {284, 3, 1, 1},
    };
    u16(10);
    for (const Entry& e : entries) {
        u16(e.tag), u16(e.type), u32(e.count);
        // A single 16-bit value fills the first half of the value field and is padded with zeros,
        // which keeps the entry at 12 bytes.
        if (e.type == 3 && e.count == 1) {
            u16(static_cast<std::uint16_t>(e.value)), u16(0);
        } else {
            u32(e.value);
        }
    }
    u32(0);  // no further directory
    u16(8), u16(8), u16(8);
    // The first pixel is red and the second blue. Their 6 bytes are the strip length that tag 279
    // states.
    for (std::uint8_t b : {255, 0, 0, 0, 0, 255}) t.push_back(b);
    return t;
}

TEST(ImageBlock, PictureFromATiffFile) {
    testsupport::TempDir dir;
    const Block file = tiff2x1();
    const auto path = dir.path() / "scan.tif";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    auto image = create(kImage);
    // The type goes in before the name, because putting the name is what reads the file.
    ASSERT_EQ(put(*image, 803, Value::uint32(3)), status::kOk);  // TIFF
    const Status st = put(*image, 800, Value::text(path.u16string()));
    if (st == -22424) GTEST_SKIP() << "pictures are not decoded in this build";
    ASSERT_EQ(st, status::kOk);
    // A packed DIB: its 40-byte header, then one row of 2 pixels padded to 8 bytes.
    EXPECT_EQ(get(*image, 802).asUInt32(), 40u + 8u);
}

}  // namespace
