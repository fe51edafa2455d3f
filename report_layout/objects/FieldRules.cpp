/*
 * Reads, checks and writes single fields of a block image as directed by table rows. A put runs in
 * two steps: checkField turns the value into 32 stored bits without touching the image, then
 * storeField writes those bits and reports a change, doing no checks of its own. getField goes the
 * other way, from stored bits to a typed value. A new Field kind needs a case in typeOf, getField
 * and checkField, and also in the two writing functions if it is not four bytes wide.
 */
#include "FieldRules.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "report_layout/ByteCodec.h"
#include "report_layout/MulDiv.h"

namespace report_layout::objects {
namespace {

constexpr std::uint32_t kMaxColour = 0xFFFFFF;
constexpr std::int64_t kInternalPerHundredth = 100;  // 1/10000 mm in 1/100 mm
constexpr std::int64_t kHundredthsPerInch = 2540;
constexpr std::int64_t kGridDpi = 300;

// The one type a put must carry for each field kind; checkField compares it exactly and converts
// nothing.
std::uint16_t typeOf(Field field) {
    switch (field) {
        case Field::Colour:
        case Field::Enumeration:
            return kTypeUInt32;
        case Field::Boolean:
        case Field::Boolean01:
            return kTypeBoolean;
        case Field::Length:
            return kTypeLength;
        case Field::UInt16:
            return kTypeUInt16;
        case Field::Single:
            return kTypeSingle;
        case Field::Int32:
            return kTypeInt32;
    }
    return kTypeEmpty;
}

// A length taken to whole 1/300-inch dots and back, as the measuring device
// keeps it: whole hundredths of a millimetre (cut toward zero) to dots, and
// dots to hundredths, each step rounded as MulDiv does. Two steps store other
// values than one exact scaling would (one dot is 800, not 847).
std::int64_t snapped(std::int64_t internal, Snap snap) {
    if (snap == Snap::None) return internal;
    // Example: 12345 is cut to 123 hundredths, which is 14.5 dots and rounds to 15; these give 127
    // hundredths, so 12700 is stored.
    std::int32_t dots = mulDiv(internal / kInternalPerHundredth, kGridDpi, kHundredthsPerInch);
    // Drops an odd dot toward zero, so 15 becomes 14 and -15 becomes -14.
    if (snap == Snap::EvenGrid) dots -= dots % 2;
    return std::int64_t{mulDiv(dots, kHundredthsPerInch, kGridDpi)} * kInternalPerHundredth;
}

// Saturates at the 32-bit limits, so that an oversized length does not wrap round and change sign.
std::int32_t clampedInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

const FieldDef* findField(const FieldTable& table, std::int32_t id) {
    // The pointer returned refers to the table's own row and is valid as long as those rows are;
    // an unknown id gives null.
    const auto it = std::find_if(table.defs.begin(), table.defs.end(),
                                 [id](const FieldDef& d) { return d.id == id; });
    return it == table.defs.end() ? nullptr : &*it;
}

// The name must match exactly, including case. On failure the id is left untouched.
Status findFieldId(const FieldTable& table, std::u16string_view name, std::int32_t& id) {
    for (const FieldDef& def : table.defs) {
        if (def.name == name) {
            id = def.id;
            return status::kOk;
        }
    }
    return status::kNoSuchId;
}

void applyFieldDefaults(const FieldTable& table, std::span<std::uint8_t> image) {
    for (const FieldDef& def : table.defs) {
        const std::size_t at = table.base + def.offset;
        // A UInt16 field owns two bytes; a four-byte write would spill into whatever follows it.
        if (def.field == Field::UInt16) {
            le::putU16(image, at, static_cast<std::uint16_t>(def.initial));
        } else {
            le::putU32(image, at, def.initial);
        }
    }
}

Value getField(const FieldTable& table, const FieldDef& def, std::span<const std::uint8_t> image,
               const UnitScale& scale) {
    const std::size_t at = table.base + def.offset;
    switch (def.field) {
        case Field::Colour:
        case Field::Enumeration:
            return Value::uint32(le::u32(image, at));
        case Field::Boolean:
        case Field::Boolean01:
            // Any nonzero word reads as true, which covers both stored forms, -1 and 1.
            return Value::boolean(le::i32(image, at) != 0);
        case Field::Length:
            return Value::length(clampedInt32(scale.fromInternal(le::i32(image, at), def.axis)));
        case Field::UInt16:
            return Value::uint16(le::u16(image, at));
        case Field::Single:
            return Value::single(le::f32(image, at));
        case Field::Int32:
            return Value::int32(le::i32(image, at));
    }
    return {};
}

Status checkField(const FieldDef& def, const Value& value, const UnitScale& scale,
                  std::uint32_t& stored) {
    // Comes before the type test, so a put to a read-only field is an unknown id whatever type it
    // carries.
    if (def.readOnly) return status::kNoSuchId;
    if (value.type() != typeOf(def.field)) return status::kBadArgument;
    switch (def.field) {
        case Field::Colour:
            if (value.asUInt32() > kMaxColour) return status::kOutOfRange;
            stored = value.asUInt32();
            return status::kOk;
        case Field::Enumeration:
            // The limits are compared as unsigned numbers, so a row's min must not be negative.
            if (value.asUInt32() < static_cast<std::uint32_t>(def.min) ||
                value.asUInt32() > static_cast<std::uint32_t>(def.max)) {
                return status::kOutOfRange;
            }
            stored = value.asUInt32();
            return status::kOk;
        case Field::Boolean:
            // Widening through a signed type turns true, -1, into 0xFFFFFFFF. Other nonzero values
            // are kept, not normalised: 1 stays 1.
            stored = static_cast<std::uint32_t>(static_cast<std::int32_t>(value.asInt16()));
            return status::kOk;
        case Field::Boolean01:
            stored = value.asInt16() != 0 ? 1 : 0;
            return status::kOk;
        case Field::Length: {
            const std::int32_t given = value.asInt32();
            const std::int64_t internal = scale.toInternal(given, def.axis);
            // The given number is tested as well as the converted one, so a negative length is
            // refused even if conversion brings it to 0. The limits apply before snapping. Rows
            // that are not ranged skip all this and are only clamped.
            if (def.ranged &&
                ((def.min >= 0 && given < 0) || internal < def.min || internal > def.max)) {
                return status::kOutOfRange;
            }
            stored = static_cast<std::uint32_t>(clampedInt32(snapped(internal, def.snap)));
            return status::kOk;
        }
        case Field::UInt16:
            // Both limits default to 0, so a row that leaves out max would accept nothing but 0.
            if (value.asUInt16() < def.min || value.asUInt16() > def.max) {
                return status::kOutOfRange;
            }
            stored = value.asUInt16();
            return status::kOk;
        case Field::Single:
            stored = std::bit_cast<std::uint32_t>(value.asSingle());
            return status::kOk;
        case Field::Int32:
            if (value.asInt32() < def.min || value.asInt32() > def.max) return status::kOutOfRange;
            stored = static_cast<std::uint32_t>(value.asInt32());
            return status::kOk;
    }
    return status::kBadArgument;
}

bool storeField(const FieldTable& table, const FieldDef& def, std::span<std::uint8_t> image,
                std::uint32_t stored) {
    const std::size_t at = table.base + def.offset;
    if (def.field == Field::UInt16) {
        const bool changed = le::u16(image, at) != stored;
        le::putU16(image, at, static_cast<std::uint16_t>(stored));
        return changed;
    }
    // The comparison is on bits, not on values: for a Single, going from 0.0 to -0.0 counts as a
    // change.
    const bool changed = le::u32(image, at) != stored;
    le::putU32(image, at, stored);
    return changed;
}

}  // namespace report_layout::objects
