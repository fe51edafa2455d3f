/*
 * Reads and writes typed properties in a raw block image, led by tables that give each id an
 * offset and a rule. A get finds the row and decodes four bytes; a put finds the row and hands it
 * to putOne, which checks the value, stores it and decides on a redraw. While a group's switch in
 * the image is not 0, a put to one member goes through putOne for the whole group. Image and
 * tables are held as spans, so both must outlive the access object.
 */
#include "PropertyRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

constexpr std::uint32_t kMaxColour = 0xFFFFFF;
constexpr float kWideLine = 2.25f;
constexpr float kMaxWidth = 50.0f;
constexpr std::int64_t kMaxRadius = 2000000;  // 200 mm in 1/10000 mm
constexpr std::uint32_t kFirstWideType = 5;

// A put must carry exactly this type, as putOne converts nothing.
std::uint16_t typeOf(Rule rule) {
    switch (rule) {
        case Rule::Colour:
        case Rule::Enumeration:
        case Rule::LineType:
            return kTypeUInt32;
        case Rule::Boolean:
            return kTypeBoolean;
        case Rule::LineWidth:
            return kTypeSingle;
        case Rule::Radius:
            return kTypeLength;
    }
    return kTypeEmpty;
}

}  // namespace

bool PropertyAccess::lookup(std::int32_t id, Found& found) const {
    for (const PropertyTable& table : tables_) {
        for (const PropertyDef& def : table.defs) {
            if (def.id == id) {
                found = {&table, &def};
                return true;
            }
        }
    }
    return false;
}

Status findPropertyId(std::span<const PropertyTable> tables, std::u16string_view name,
                      std::int32_t& id) {
    for (const PropertyTable& table : tables) {
        for (const PropertyDef& def : table.defs) {
            if (def.name == name) {
                id = def.id;
                return status::kOk;
            }
        }
    }
    return status::kNoSuchId;
}

Status PropertyAccess::get(std::int32_t id, Value& out, const UnitScale& scale) const {
    Found f{};
    if (!lookup(id, f)) return status::kNoSuchId;
    const std::size_t at = f.table->base + f.def->offset;
    switch (f.def->rule) {
        case Rule::Colour:
        case Rule::Enumeration:
        case Rule::LineType:
            out = Value::uint32(le::u32(image_, at));
            break;
        case Rule::Boolean:
            out = Value::boolean(le::i32(image_, at) != 0);
            break;
        case Rule::LineWidth:
            out = Value::single(le::f32(image_, at));
            break;
        case Rule::Radius: {
            // Converted in 64 bits and clamped, so a result too large for the value gives the
            // limit and not a wrapped number.
            const std::int64_t v = scale.fromInternal(le::i32(image_, at), f.def->axis);
            out = Value::length(static_cast<std::int32_t>(
                std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max())));
            break;
        }
    }
    return status::kOk;
}

Status PropertyAccess::putOne(const Found& f, const Value& value, const UnitScale& scale,
                              bool& redraw) {
    const PropertyDef& def = *f.def;
    if (value.type() != typeOf(def.rule)) return status::kBadArgument;
    const std::size_t at = f.table->base + def.offset;
    // Meaningful for line types and widths only; for a row without a partner it is computed from
    // -1 and stays unused.
    const std::size_t partner = f.table->base + static_cast<std::size_t>(def.partner);
    std::array<std::uint8_t, 4> stored{};
    switch (def.rule) {
        case Rule::Colour:
            if (value.asUInt32() > kMaxColour) return status::kOutOfRange;
            le::putU32(stored, 0, value.asUInt32());
            break;
        case Rule::Enumeration:
            if (value.asUInt32() > def.max) return status::kOutOfRange;
            le::putU32(stored, 0, value.asUInt32());
            break;
        case Rule::LineType: {
            // A stored width of 2 allows types 0 to 4; at 2.25 the limit is the row's `max`.
            const std::uint32_t max = le::f32(image_, partner) < kWideLine ? 4 : def.max;
            if (value.asUInt32() > max) return status::kOutOfRange;
            le::putU32(stored, 0, value.asUInt32());
            break;
        }
        case Rule::LineWidth: {
            const std::uint32_t type = le::u32(image_, partner);
            // The mirror of the LineType test: with type 5 stored, a width of 1 is refused. To go
            // from a thin line to type 5 the width must be put first, and on the way back the
            // type.
            const float min = type >= kFirstWideType && type <= def.max ? kWideLine : 0.0f;
            const float v = value.asSingle();
            // Written as a negation so that NaN, which fails both comparisons, is refused.
            if (!(v >= min && v <= kMaxWidth)) return status::kOutOfRange;
            // Rounds to the nearest quarter: 1.1 becomes 4.4, then 4.9, cut to 4, stored as 1.0.
            // The limits are quarters themselves, so rounding cannot leave the range.
            le::putF32(stored, 0, std::trunc(v * 4.0f + 0.5f) / 4.0f);
            break;
        }
        case Rule::Boolean:
            le::putI32(stored, 0, value.asInt16());
            break;
        case Rule::Radius: {
            if (value.asInt32() < 0) return status::kOutOfRange;
            const std::int64_t internal = scale.toInternal(value.asInt32(), def.axis);
            // Tested in internal units, which also makes the cast below fit.
            if (internal > kMaxRadius) return status::kOutOfRange;
            le::putI32(stored, 0, static_cast<std::int32_t>(internal));
            break;
        }
    }
    // Compares stored bytes, so putting a width of 1.1 over 1.0 counts as no change.
    const bool changed = !std::equal(stored.begin(), stored.end(), image_.begin() + at);
    std::copy(stored.begin(), stored.end(), image_.begin() + at);
    const bool drawn =
        def.visibleAt == kNone ||
        le::i32(image_, f.table->base + static_cast<std::size_t>(def.visibleAt)) != 0;
    if (changed && drawn && def.redraws) redraw = true;
    return status::kOk;
}

Status PropertyAccess::put(std::int32_t id, const Value& value, const UnitScale& scale,
                           PutEffect* effect) {
    Found f{};
    if (!lookup(id, f)) return status::kNoSuchId;
    PutEffect local;
    PutEffect& out = effect ? *effect : local;
    bool redraw = false;
    const GroupDef* group =
        f.def->group == kNone ? nullptr : &f.table->groups[static_cast<std::size_t>(f.def->group)];
    if (!group || le::i32(image_, f.table->base + group->syncOffset) == 0) {
        const Status st = putOne(f, value, scale, redraw);
        if (st != status::kOk) return st;
        out.announce(id);
    } else {
        for (std::uint8_t i = 0; i < group->size; ++i) {
            Found member{};
            // Every id in `applyOrder` needs a row in these tables, since putOne follows the
            // pointers that lookup fills.
            lookup(group->applyOrder[i], member);
            const Status st = putOne(member, value, scale, redraw);
            if (st != status::kOk) {
                // Members stored before the refusal stay changed, so their redraw still has to
                // reach the caller.
                out.redraw = out.redraw || redraw;
                return st;
            }
        }
        for (std::uint8_t i = 0; i < group->size; ++i) out.announce(group->announced[i]);
    }
    out.redraw = out.redraw || redraw;
    return status::kOk;
}

}  // namespace report_layout::objects
