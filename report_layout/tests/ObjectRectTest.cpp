// Object rectangles: given and answered in the report's unit, kept in
// 1/10000 mm, and bounded to 2 m.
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
        auto loaded = newReport(*engine);
        ASSERT_EQ(loaded->loadBytes(bytes), status::kOk);
        Layer* layer = nullptr;
        loaded->layer(1, layer);
        LayoutObject* again = nullptr;
        ASSERT_EQ(layer->objects().find(nullptr, u"B", again), status::kOk);
        EXPECT_EQ(again->rect(), moved) << c.units.unit;
    }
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
