// The five layers: drawing order, visibility and their chunks.
#include <gtest/gtest.h>

#include "LayoutFixture.h"

using namespace layout_test;

namespace {

// Element n - 1 is the place of layer n, so {2, 3, 4, 1, 5} says that layer 4 is drawn at place 1.
// Both layer numbers and places count from 1.
std::vector<std::uint16_t> orders(Report& report) {
    std::vector<std::uint16_t> z;
    for (int n = 1; n <= kLayerCount; ++n) {
        Layer* layer = nullptr;
        report.layer(n, layer);
        z.push_back(layer->zOrder());
    }
    return z;
}

std::string layerChunk(int n, std::uint16_t z, std::int32_t visible) {
    // The place is a 16-bit value written low byte first with a high byte of zero, so z has to fit
    // in one byte. The tests use 1 to 5.
    std::string zBytes = {static_cast<char>(z), 0};
    return chunk(u"WRLAYER30-" + std::u16string(1, static_cast<char16_t>(u'0' + n)),
                 layoutItem(7002, zBytes) + layoutItem(7003, int32Bytes(visible)));
}

TEST(Layers, MovingInTheDrawingOrder) {
    auto engine = makeEngine();
    auto report = newReport(*engine);
    Layer* layer = nullptr;
    EXPECT_EQ(report->layer(6, layer), status::kOutOfRange);
    ASSERT_EQ(report->layer(4, layer), status::kOk);
    EXPECT_EQ(layer->putZOrder(0), status::kOutOfRange);
    EXPECT_EQ(layer->putZOrder(6), status::kOutOfRange);
    ASSERT_EQ(layer->putZOrder(1), status::kOk);
    // Layer 4 takes place 1, and the layers that stood at 1 to 3 each move up by one. Layer 5
    // stood behind the old place and does not move. Putting the layer back to 4 undoes exactly
    // this shift.
    EXPECT_EQ(orders(*report), (std::vector<std::uint16_t>{2, 3, 4, 1, 5}));
    ASSERT_EQ(layer->putZOrder(4), status::kOk);
    EXPECT_EQ(orders(*report), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
}

TEST(Layers, ReadingRenumbersUnlessTheOrderIsKept) {
    auto engine = makeEngine();
    // The stored count is 3, yet layer 5 is read as well, as its place 1 in the last check shows.
    // The count does not limit the reading.
    std::string file =
        chunk(u"WRREPORT30", "") + chunk(u"WRLAYERS30", layoutItem(6001, int32Bytes(3)));
    for (int n = 1; n <= kLayerCount; ++n) {
        if (n == 4) continue;  // a missing layer chunk is no failure
        // The stored places run backwards: layers 1, 2, 3 and 5 get 5, 4, 3 and 1. Only layer 2 is
        // stored as hidden.
        file += layerChunk(n, static_cast<std::uint16_t>(6 - n), n == 2 ? 0 : 1) +
                chunk(u"WROBJECTS30-" + std::u16string(1, static_cast<char16_t>(u'0' + n)), "") +
                chunk(u"WROBJECT30-" + std::u16string(1, static_cast<char16_t>(u'0' + n)), "");
    }
    auto report = newReport(*engine);
    ASSERT_EQ(report->loadBytes(file), status::kOk);
    EXPECT_EQ(orders(*report), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
    Layer* second = nullptr;
    report->layer(2, second);
    EXPECT_FALSE(second->visible());
    engine->setKeepLayerOrder(true);
    ASSERT_EQ(report->loadBytes(file), status::kOk);
    // With the order kept, the stored places are taken as they are. Layer 4 has no chunk and stays
    // at 4, which layer 2 now has too, so places may repeat in this mode.
    EXPECT_EQ(orders(*report), (std::vector<std::uint16_t>{5, 4, 3, 4, 1}));
}

TEST(Layers, BrokenLayerChunks) {
    auto engine = makeEngine();
    auto report = newReport(*engine);
    const std::string head = chunk(u"WRREPORT30", "");
    // Each case adds its chunks to a valid report chunk. The wide count has 8 bytes where 4 are
    // expected, and the short visibility item announces 4 bytes but brings 2. Once a layer's own
    // chunk is there, its objects marker is required, although the whole layer may be left out.
    struct Case {
        const char* what;
        std::string rest;
        Status expected;
    } cases[] = {
        {"no layer collection", "", status::kNotFound},
        {"count item too wide", chunk(u"WRLAYERS30", layoutItem(6001, std::string(8, '\0'))),
         status::kDamaged},
        {"visibility cut short",
         chunk(u"WRLAYERS30", "") + chunk(u"WRLAYER30-1", int32Bytes(7003) + int32Bytes(4) + "ab"),
         status::kDamaged},
        {"objects marker missing", chunk(u"WRLAYERS30", "") + chunk(u"WRLAYER30-1", ""),
         status::kNotFound},
    };
    for (const Case& c : cases) {
        // The same report takes all the cases, so each load after the first also starts from a
        // report whose last load failed.
        EXPECT_EQ(report->loadBytes(head + c.rest), c.expected) << c.what;
    }
}

}  // namespace
