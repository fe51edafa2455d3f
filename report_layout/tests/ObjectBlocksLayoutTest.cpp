// A layout file with one object of each kind that carries variable parts:
// kept as a golden file (also a seed of the layout reader's fuzz target),
// and read back and saved to the same bytes.
#include <gtest/gtest.h>

#include "BlockTestSupport.h"
#include "LayoutFixture.h"
#include "MemoryStream.h"

using namespace layout_test;

namespace {

// Every value set here ends up in the golden file, so a change to any of them calls for a new one.
// The objects with variable parts are spread over two layers, and the document sits inside a
// frame.
std::unique_ptr<Report> objectBlocksReport(Engine& engine) {
    auto report = newReport(engine);
    LayoutObject* text =
        make(*report, 1, nullptr, ObjectKind::Text, u"Title", {100, 100, 9000, 800});
    text->putProperty(300, Value::text(u"ケルナ 調査票\r\n表ソ―①髙"));
    text->putProperty(101, Value::uint32(0x0000FF));
    LayoutObject* number =
        make(*report, 1, nullptr, ObjectKind::Number, u"Amount", {100, 900, 3000, 1400});
    number->putProperty(398, Value::text(u"#,##0円"));
    number->putProperty(399, Value::real(1234567.0));
    LayoutObject* barcode =
        make(*report, 1, nullptr, ObjectKind::Barcode, u"Code", {100, 1500, 5000, 2500});
    barcode->putProperty(300, Value::text(u"4901234567894"));
    LayoutObject* image = make(*report, 2, nullptr, ObjectKind::Image, u"Logo", {0, 0, 1000, 1000});
    // The value only refers to these bytes, so the block has to be alive during the put.
    block_test::Block dib = block_test::dib24(4, 3);
    image->putProperty(801, Value::reference({dib.data(), static_cast<std::int32_t>(dib.size())}));
    LayoutObject* frame = make(*report, 1, nullptr, ObjectKind::Frame, u"F", {0, 3000, 9000, 6000});
    LayoutObject* doc =
        make(*report, 1, frame, ObjectKind::Document, u"Doc", {100, 3100, 4000, 5000});
    // The document gets its parts by way of its block: save it, add a name and 64 bytes of data,
    // change one word and load it back into the same object.
    block_test::Block stored = block_test::save(doc->block());
    stored = block_test::withPart(stored, 76, block_test::utf16(u"Paint"));
    stored = block_test::withPart(stored, 92, block_test::Block(64, 0x5A));
    block_test::setI32(stored, 310, 2);
    block_test::load(doc->block(), stored);
    return report;
}

TEST(ObjectBlocksLayout, GoldenFileReadsBackAndSavesIdentically) {
    auto engine = makeEngine();
    auto report = objectBlocksReport(*engine);
    std::string bytes;
    ASSERT_EQ(report->saveBytes(bytes), status::kOk);
    // When the rewrite is switched on, golden stores these bytes first and the comparison holds.
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary file.
    EXPECT_TRUE(bytes == golden("object_blocks_layout.wr", bytes));
    auto loaded = newReport(*engine);
    ASSERT_EQ(loaded->loadBytes(bytes), status::kOk);
    std::string again;
    ASSERT_EQ(loaded->saveBytes(again), status::kOk);
    EXPECT_TRUE(again == bytes);
    Layer* first = nullptr;
    loaded->layer(1, first);
    LayoutObject* amount = nullptr;
    ASSERT_EQ(first->objects().find(nullptr, u"Amount", amount), status::kOk);
    Value text;
    ASSERT_EQ(amount->getProperty(300, text), status::kOk);
    // The stored number 1234567 and its format with the trailing 円 give this text, so the content
    // is checked as well as the bytes.
    EXPECT_EQ(text.asText(), u"1,234,567円");
}

}  // namespace

namespace {

using namespace block_test;

// Blocks the fuzz target found: whatever a refused or odd block leaves in an
// object is saved in a form that reads back to the same bytes.
TEST(ObjectBlocksLayout, WhatALoadLeavesSavesStably) {
    auto barcode = block_test::create(ObjectKind::Barcode);
    put(*barcode, 300, Value::text(u"4901234567894"));
    auto number = block_test::create(ObjectKind::Number);
    put(*number, 398, Value::text(u"#,##0"));
    auto text = block_test::create(ObjectKind::Text);
    put(*text, 300, Value::text(u"ABC"));
    struct Case {
        const char* what;
        ObjectKind kind;
        Block block;
        Status expected;
    };
    std::vector<Case> cases;
    // The change is made to a saved copy, so the source stays as it was and the number can serve
    // two cases. Each case also remembers the kind, because the block has to be loaded into an
    // object of the same kind.
    auto add = [&](const char* what, ReportObject& source, auto change, Status expected) {
        Block b = save(source);
        change(b);
        cases.push_back({what, source.kind(), b, expected});
    };
    add(
        "barcode cells of a broken length", *barcode, [](Block& b) { setI32(b, 116, 49); },
        status::kNewerVersion);
    // 590 is where the part of entry 68 starts in a number's block, so the second change lands 16
    // bytes into that part. The later month alone is enough to have the block refused.
    add(
        "number section dated later with a small font", *number,
        [](Block& b) {
            b[258] = 8;  // the month of the section header
            setI32(b, 590 + 16, 0x3EFFFFFF);
        },
        status::kNewerVersion);
    // The word at 76 is the offset of the text. Its first character is a digit whose high byte is
    // zero already, so clearing the low byte ends the text at once while the entry keeps its
    // length.
    add(
        "number text stored empty", *number,
        [](Block& b) { b[static_cast<std::size_t>(i32(b, 76))] = 0; }, status::kOk);
    add(
        "text table dated later", *text, [](Block& b) { b[60] = 5; }, status::kNewerVersion);
    for (const Case& c : cases) {
        auto first = block_test::create(c.kind);
        // Three of the four blocks are refused, and the object is saved all the same, since a
        // refused load may already have changed it.
        EXPECT_EQ(block_test::load(*first, c.block), c.expected) << c.what;
        const Block saved = save(*first);
        auto second = block_test::create(c.kind);
        ASSERT_EQ(block_test::load(*second, saved), status::kOk) << c.what;
        // The first save need not match the block that was loaded. It only has to load without
        // error and then save to the same bytes again.
        EXPECT_EQ(save(*second), saved) << c.what;
    }
}

}  // namespace
