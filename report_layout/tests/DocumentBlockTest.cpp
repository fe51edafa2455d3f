// The embedded-document block: the document is kept as the file holds it
// and never linked or made; puts that would do so are refused.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"

using namespace block_test;

namespace {

constexpr ObjectKind kDocument = ObjectKind::Document;

// Builds a block with a document in it from the default one. The parts are appended in the order
// 76, 84, 92, and the offsets expected after a save rely on that order.
Block documentBlock() {
    Block b = save(*create(kDocument));
    // 16 bytes that differ from each other, so that a lost or shifted byte shows.
    for (std::size_t i = 294; i < 310; ++i) b[i] = static_cast<std::uint8_t>(i);
    setI32(b, 310, 2);
    b = withPart(b, 76, utf16(u"Paint"));
    b = withPart(b, 84, utf16(u"Paint.Pic"));
    Block data(1536);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31);
    return withPart(b, 92, data);
}

TEST(DocumentBlock, DefaultBlock) {
    const Block b = save(*create(kDocument));
    ASSERT_EQ(b.size(), 330u);
    // Without a document no part is stored, and an absent part has both offset and length 0.
    for (const std::size_t at : {68u, 76u, 84u, 92u}) EXPECT_EQ(entry(b, at), std::make_pair(0, 0));
    EXPECT_EQ(i32(b, 64), 46);
    EXPECT_EQ(i32(b, 100), 4);
    EXPECT_EQ(i32(b, 114), 190);
    EXPECT_EQ(u32(b, 118), 0xFFFFFFu);
    EXPECT_EQ(i32(b, 326), 1);
}

TEST(DocumentBlock, DocumentIsKeptAsStored) {
    auto doc = create(kDocument);
    ASSERT_EQ(load(*doc, documentBlock()), status::kOk);
    const Block b = save(*doc);
    std::int32_t size = 0;
    doc->getSizeMax(size);
    EXPECT_EQ(size, static_cast<std::int32_t>(b.size()));
    EXPECT_EQ(entry(b, 68), std::make_pair(0, 0));
    // Each text is stored with its NUL: 6 units make 12 bytes and 10 make 20, so the parts start
    // at 330, 342 and 362.
    EXPECT_EQ(entry(b, 76), std::make_pair(330, 12));
    EXPECT_EQ(entry(b, 84), std::make_pair(342, 20));
    EXPECT_EQ(entry(b, 92), std::make_pair(362, 1536));
    // The sum of the parts: 12 + 20 + 1536.
    EXPECT_EQ(i32(b, 18), 1568);
    EXPECT_EQ(i32(b, 310), 2);
    EXPECT_EQ(b[300], 300 % 256);
    EXPECT_EQ(get(*doc, 2002).asText(), u"Paint");
    auto again = create(kDocument);
    ASSERT_EQ(load(*again, b), status::kOk);
    EXPECT_EQ(save(*again), b);
}

TEST(DocumentBlock, PutsThatWouldLinkOrEmbedAreRefused) {
    auto doc = create(kDocument);
    load(*doc, documentBlock());
    const Block before = save(*doc);
    const std::vector<std::pair<std::int32_t, Value>> refused = {
        {2000, Value::text(u"/tmp/report.doc")}, {2001, Value::uint32(1)}};
    for (const auto& [id, value] : refused) {
        // A refused put must also leave the object unchanged, so the whole block is compared after
        // each one.
        EXPECT_EQ(put(*doc, id, value), -23074) << id;
        EXPECT_EQ(save(*doc), before);
    }
    // 2002 and 2003 can be read but not put, and 2004 can be neither put nor read.
    EXPECT_EQ(put(*doc, 2002, Value::text(u"x")), status::kNoSuchId);
    EXPECT_EQ(put(*doc, 2003, Value::text(u"x")), status::kNoSuchId);
    EXPECT_EQ(put(*doc, 2004, Value::uint32(0)), status::kNoSuchId);
    EXPECT_EQ(put(*doc, 2005, Value::uint32(3)), status::kOutOfRange);
    EXPECT_EQ(put(*doc, 2001, Value::uint32(3)), status::kOutOfRange);
    Value out;
    EXPECT_EQ(doc->invoke(2004, kInvokeGet, {}, out, UnitScale{}, nullptr), status::kNoSuchId);
    // Leaving the document is allowed: it is discarded.
    ASSERT_EQ(put(*doc, 2001, Value::uint32(0)), status::kOk);
    // Back to the fixed bytes alone: both texts went with the data.
    EXPECT_EQ(save(*doc).size(), 330u);
}

TEST(DocumentBlock, CraftedBlocks) {
    const Block good = documentBlock();
    Block noOffset = good;
    // The length of 1536 stays, so the entry claims data without a place. Here that fails the
    // load, unlike a barcode's data text.
    setI32(noOffset, 92, 0);
    EXPECT_EQ(load(*create(kDocument), noOffset), status::kShortBlock);
    Block past = good;
    setI32(past, 96, 5000);
    EXPECT_EQ(load(*create(kDocument), past), status::kShortBlock);
    Block table = good;
    setI32(table, 64, 47);
    EXPECT_EQ(load(*create(kDocument), table), status::kNewerVersion);
    // Only ClassName stored: it comes back.
    auto doc = create(kDocument);
    Block onlyClass = save(*doc);
    onlyClass = withPart(onlyClass, 76, utf16(u"Paint"));
    ASSERT_EQ(load(*doc, onlyClass), status::kOk);
    EXPECT_EQ(get(*doc, 2002).asText(), u"Paint");
    // An absent part reads as no text at all, not as an empty one.
    EXPECT_EQ(get(*doc, 2003).asText(), std::nullopt);
}

TEST(DocumentBlock, ClearData) {
    auto doc = create(kDocument);
    load(*doc, documentBlock());
    // While 805 is true, clearContents keeps the document; once it is false, the same call drops
    // it.
    put(*doc, 805, Value::boolean(true));
    doc->clearContents();
    EXPECT_GT(save(*doc).size(), 330u);
    put(*doc, 805, Value::boolean(false));
    doc->clearContents();
    EXPECT_EQ(save(*doc).size(), 330u);
}

}  // namespace
