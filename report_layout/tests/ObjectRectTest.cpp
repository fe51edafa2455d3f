// Object rectangles: given and answered in the report's unit, kept in
// 1/10000 mm, bounded to 2 m, and stored in the report's unit.
#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "ObjectTreeImpl.h"

using namespace layout_test;

namespace {

struct Units {
    std::uint16_t unit, cpi, lpi;
};

void putUnits(Report& report, Units u) {
    ASSERT_EQ(report.putProperty(5003, Value::uint16(u.unit)), status::kOk);
    ASSERT_EQ(report.putProperty(5008, Value::uint16(u.cpi)), status::kOk);
    ASSERT_EQ(report.putProperty(5009, Value::uint16(u.lpi)), status::kOk);
}

const Rect& stored(const LayoutObject& object) {
    return static_cast<const ObjectNode&>(object).storedRect();
}

// The four edge items of a top-level object, as a file holds them.
std::string edgeItems(const Rect& r) {
    return items({{0, 9005, int32Bytes(r.left)},
                  {0, 9004, int32Bytes(r.top)},
                  {0, 9007, int32Bytes(r.right)},
                  {0, 9006, int32Bytes(r.bottom)}});
}

LayoutObject* found(Report& report, int layerNumber, std::u16string_view name) {
    Layer* layer = nullptr;
    report.layer(layerNumber, layer);
    LayoutObject* object = nullptr;
    return layer->objects().find(nullptr, name, object) == status::kOk ? object : nullptr;
}

// A box of layer n with these edges, the block as the library saves it.
std::string boxItems(std::u16string_view name, const Rect& r) {
    const std::string block = defaultBlock(ObjectKind::Box);
    std::string all = objectItems(0, ObjectKind::Box, name, block);
    const std::string plain = edgeItems({0, 0, 100, 100});
    return all.replace(all.find(plain), plain.size(), edgeItems(r));
}

TEST(ObjectRects, EveryUnitPutsAndGetsARectangle) {
    struct Case {
        Units units;
        Rect given;
        Rect internal;
    } cases[] = {
        {{1, 1, 1}, {100, 200, -300, 400}, {10000, 20000, -30000, 40000}},
        {{2, 1, 1}, {100, 200, -300, 400}, {25400, 50800, -76200, 101600}},
        // 254 / CPI across, 254 / LPI down, halves away from zero.
        {{3, 10, 6}, {100, 200, 7, -5}, {2540, 8467, 178, -212}},
        {{3, 4, 4}, {1, 1, -1, -1}, {64, 64, -64, -64}},
    };
    auto engine = makeEngine();
    for (const Case& c : cases) {
        auto report = newReport(*engine);
        putUnits(*report, c.units);
        LayoutObject* box = make(*report, 1, nullptr, ObjectKind::Box, u"B", c.given);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(stored(*box), c.internal) << c.units.unit;
        EXPECT_EQ(box->rect(), c.given) << c.units.unit;
        Rect moved = c.given;
        moved.left += 1;
        ASSERT_EQ(box->setRect(moved), status::kOk);
        EXPECT_EQ(box->rect(), moved) << c.units.unit;

        std::string bytes;
        ASSERT_EQ(report->saveBytes(bytes), status::kOk);
        EXPECT_NE(bytes.find(edgeItems(moved)), std::string::npos) << c.units.unit;
        auto loaded = newReport(*engine);
        ASSERT_EQ(loaded->loadBytes(bytes), status::kOk);
        LayoutObject* again = found(*loaded, 1, u"B");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->rect(), moved) << c.units.unit;
        EXPECT_EQ(stored(*again), stored(*box)) << c.units.unit;
    }
}

// The file holds the edges as the report's unit stands at the save; the
// load reads them back through the same unit to the same size.
TEST(ObjectRects, TheFileHoldsTheUnitOfTheSave) {
    auto engine = makeEngine();
    auto report = newReport(*engine);
    // 10 mm, 10 mm, 1 inch, 2 inches: thousandths of an inch or of a
    // character meet 10 mm only to their nearest step.
    LayoutObject* box = make(*report, 1, nullptr, ObjectKind::Box, u"B", {1000, 1000, 2540, 5080});
    ASSERT_NE(box, nullptr);
    struct Case {
        Units units;
        Rect inFile;
        Rect internal;  // after the load
    } cases[] = {
        {{1, 1, 1}, {1000, 1000, 2540, 5080}, {100000, 100000, 254000, 508000}},
        {{2, 1, 1}, {394, 394, 1000, 2000}, {100076, 100076, 254000, 508000}},
        {{3, 10, 6}, {3937, 2362, 10000, 12000}, {100000, 99991, 254000, 508000}},
    };
    for (const Case& c : cases) {
        putUnits(*report, c.units);
        std::string bytes;
        ASSERT_EQ(report->saveBytes(bytes), status::kOk);
        EXPECT_NE(bytes.find(edgeItems(c.inFile)), std::string::npos) << c.units.unit;
        auto loaded = newReport(*engine);
        ASSERT_EQ(loaded->loadBytes(bytes), status::kOk);
        LayoutObject* again = found(*loaded, 1, u"B");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->rect(), c.inFile) << c.units.unit;
        EXPECT_EQ(stored(*again), c.internal) << c.units.unit;
    }
}

// An edge at 2 m rounds to the report's unit on saving, to a step beyond
// 2 m in some units; the load still reads the file in the report's unit.
TEST(ObjectRects, AnEdgeAtTwoMetresComesBackInEveryUnit) {
    auto engine = makeEngine();
    for (const Units units : {Units{1, 1, 1}, Units{2, 1, 1}, Units{3, 11, 11}, Units{3, 20, 13}}) {
        auto report = newReport(*engine);
        LayoutObject* box =
            make(*report, 1, nullptr, ObjectKind::Box, u"B", {-200000, -200000, 200000, 200000});
        ASSERT_NE(box, nullptr);
        putUnits(*report, units);
        std::string bytes;
        ASSERT_EQ(report->saveBytes(bytes), status::kOk);
        auto loaded = newReport(*engine);
        ASSERT_EQ(loaded->loadBytes(bytes), status::kOk);
        LayoutObject* again = found(*loaded, 1, u"B");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->rect(), box->rect()) << units.unit << " " << units.cpi;
        // Half a step of the unit at most from where it was.
        for (const auto& [was, is] : {std::pair{stored(*box).left, stored(*again).left},
                                      {stored(*box).top, stored(*again).top},
                                      {stored(*box).right, stored(*again).right},
                                      {stored(*box).bottom, stored(*again).bottom}}) {
            EXPECT_LE(std::abs(is - was), 127) << units.unit << " " << units.cpi;
        }
    }
}

// Files written before the edges were stored in the report's unit hold
// 1/10000 mm. Read in the report's unit, one of their edges lies beyond
// 2 m as the unit writes it; then every edge of the file is taken as
// 1/10000 mm.
TEST(ObjectRects, EdgesBeyondTwoMetresMarkAFileOfInternalUnits) {
    struct Case {
        const char* what;
        Units units;
        Rect first, second;  // of layer 1 and of layer 2
        bool internal;       // the file is read as 1/10000 mm
    } cases[] = {
        {"within 2 m", {1, 1, 1}, {0, 0, 100, 100}, {0, 0, 200000, -200000}, false},
        {"beyond 2 m", {1, 1, 1}, {0, 0, 100, 100}, {0, 0, 200001, 100}, true},
        {"beyond 2 m upwards", {1, 1, 1}, {0, -200001, 100, 100}, {0, 0, 100, 100}, true},
        {"inch, within", {2, 1, 1}, {0, 0, 78740, 100}, {0, 0, 100, 100}, false},
        {"inch, beyond", {2, 1, 1}, {0, 0, 100, 100}, {0, 0, 100, 78741}, true},
        // 2 m is 787401.6 characters at 10 CPI and 472440.9 lines at 6 LPI.
        {"characters, within", {3, 10, 6}, {0, 0, 787402, 472441}, {0, 0, 1, 1}, false},
        {"characters, beyond", {3, 10, 6}, {0, 0, 787402, 472442}, {0, 0, 1, 1}, true},
    };
    auto engine = makeEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string unitItems = layoutItem(5003, std::string("\x00\x00", 2));
        unitItems[8] = static_cast<char>(c.units.unit);
        std::string pitch(2, '\0');
        pitch[0] = static_cast<char>(c.units.lpi);
        unitItems += layoutItem(5008, pitch);
        pitch[0] = static_cast<char>(c.units.cpi);
        unitItems += layoutItem(5009, pitch);
        const std::string file = chunk(u"WRREPORT30", unitItems) + chunk(u"WRLAYERS30", "") +
                                 chunk(u"WRLAYER30-1", "") + chunk(u"WROBJECTS30-1", "") +
                                 chunk(u"WROBJECT30-1", boxItems(u"A", c.first)) +
                                 chunk(u"WRLAYER30-2", "") + chunk(u"WROBJECTS30-2", "") +
                                 chunk(u"WROBJECT30-2", boxItems(u"B", c.second));
        auto report = newReport(*engine);
        ASSERT_EQ(report->loadBytes(file), status::kOk);
        UnitScale scale{c.units.unit, c.units.lpi, c.units.cpi};
        const auto expected = [&](const Rect& r) {
            if (c.internal) return r;
            return Rect{static_cast<std::int32_t>(scale.toInternal(r.left, Axis::Horizontal)),
                        static_cast<std::int32_t>(scale.toInternal(r.top, Axis::Vertical)),
                        static_cast<std::int32_t>(scale.toInternal(r.right, Axis::Horizontal)),
                        static_cast<std::int32_t>(scale.toInternal(r.bottom, Axis::Vertical))};
        };
        ASSERT_NE(found(*report, 1, u"A"), nullptr);
        ASSERT_NE(found(*report, 2, u"B"), nullptr);
        EXPECT_EQ(stored(*found(*report, 1, u"A")), expected(c.first));
        EXPECT_EQ(stored(*found(*report, 2, u"B")), expected(c.second));
    }
}

// A layout written before the edges were stored in the report's unit loads
// to the objects it was written from, and saves in the report's unit.
TEST(ObjectRects, ALayoutOfInternalUnitsLoadsAtItsSize) {
    auto engine = makeEngine();
    auto sample = sampleReport(*engine);
    auto loaded = newReport(*engine);
    ASSERT_EQ(loaded->loadBytes(readAll(dataDir() / "sample_layout_internal_edges.wr")),
              status::kOk);
    for (const auto& [layer, name] :
         {std::pair{1, u"F"}, {1, u"T"}, {1, u"L1"}, {2, u"Back"}, {4, u"Rule"}, {5, u"Stamp"}}) {
        ASSERT_NE(found(*loaded, layer, name), nullptr);
        EXPECT_EQ(stored(*found(*loaded, layer, name)), stored(*found(*sample, layer, name)));
    }
    std::string again, expected;
    ASSERT_EQ(loaded->saveBytes(again), status::kOk);
    ASSERT_EQ(sample->saveBytes(expected), status::kOk);
    EXPECT_TRUE(again == expected);
}

TEST(ObjectRects, ChangingTheUnitKeepsThePhysicalSize) {
    auto engine = makeEngine();
    auto report = newReport(*engine);
    // 10 mm, 10 mm, 1 inch, 2 inches.
    LayoutObject* box = make(*report, 1, nullptr, ObjectKind::Box, u"B", {1000, 1000, 2540, 5080});
    ASSERT_NE(box, nullptr);
    const Rect internal = stored(*box);
    struct Case {
        Units units;
        Rect answered;
    } cases[] = {
        {{2, 1, 1}, {394, 394, 1000, 2000}},
        {{3, 10, 6}, {3937, 2362, 10000, 12000}},
        {{3, 20, 1}, {7874, 394, 20000, 2000}},
        {{1, 1, 1}, {1000, 1000, 2540, 5080}},
    };
    for (const Case& c : cases) {
        putUnits(*report, c.units);
        EXPECT_EQ(box->rect(), c.answered) << c.units.unit << " " << c.units.cpi;
        EXPECT_EQ(stored(*box), internal);
    }
    // From 1/10000 mm to hundredths: half a hundredth and more counts as one.
    putUnits(*report, {2, 1, 1});
    ASSERT_EQ(box->setRect({1, -1, 2, -2}), status::kOk);  // 254, -254, 508, -508
    putUnits(*report, {1, 1, 1});
    EXPECT_EQ(box->rect(), (Rect{3, -3, 5, -5}));
    // Exact halves of a character width, which a floating-point quotient
    // of 254 / 13 misses.
    putUnits(*report, {3, 2, 2});
    ASSERT_EQ(box->setRect({-19, 0, 1, 0}), status::kOk);  // -2413, 0, 127, 0
    putUnits(*report, {3, 13, 2});
    EXPECT_EQ(box->rect(), (Rect{-124, 0, 7, 0}));
}

TEST(ObjectRects, EdgesReachTwoMetresAndNoFurther) {
    struct Case {
        Units units;
        std::int32_t edge;
        Status expected;
    } cases[] = {
        {{1, 1, 1}, 200000, status::kOk},
        {{1, 1, 1}, 200001, status::kOutOfRange},
        {{1, 1, 1}, -200000, status::kOk},
        {{1, 1, 1}, -200001, status::kOutOfRange},
        {{2, 1, 1}, 78740, status::kOk},  // 19999960
        {{2, 1, 1}, 78741, status::kOutOfRange},
        {{3, 10, 10}, 787401, status::kOk},  // 19999985
        {{3, 10, 10}, 787402, status::kOutOfRange},
        {{3, 1, 1}, -78741, status::kOutOfRange},
    };
    auto engine = makeEngine();
    const Rect start = {10, 10, 20, 20};
    for (const Case& c : cases) {
        auto report = newReport(*engine);
        putUnits(*report, c.units);
        LayoutObject* box = make(*report, 1, nullptr, ObjectKind::Box, u"B", start);
        ASSERT_NE(box, nullptr);
        for (const Rect r : {Rect{c.edge, 0, 0, 0}, Rect{0, 0, 0, c.edge}}) {
            EXPECT_EQ(box->setRect(r), c.expected) << c.edge;
            EXPECT_EQ(box->rect(), c.expected == status::kOk ? r : start) << c.edge;
            ASSERT_EQ(box->setRect(start), status::kOk);
            Layer* layer = nullptr;
            report->layer(1, layer);
            LayoutObject* made = nullptr;
            EXPECT_EQ(layer->objects().create(ObjectKind::Box, nullptr, r, made), c.expected);
            EXPECT_EQ(layer->objects().count(nullptr), c.expected == status::kOk ? 2 : 1);
            if (c.expected == status::kOk) layer->objects().remove(made);
        }
    }
}

}  // namespace
