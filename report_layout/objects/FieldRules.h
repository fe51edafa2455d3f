// The kind-specific fixed fields of the text, number, image, barcode and
// embedded-document blocks: one table row per property with its place, its
// value type and its put rule (the shared rectangle run keeps its own table).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "report_layout/ReportObject.h"

namespace report_layout::objects {

enum class Field : std::uint8_t {
    Colour,       // type 19, 0 to 0xFFFFFF
    Enumeration,  // type 19, min (0 unless given) to max; counts too
    Boolean,      // type 11, stored sign-extended (true is -1)
    Boolean01,    // type 11, stored as 0 or 1
    Length,       // type 14, converted to 1/10000 mm; range on the converted value
    UInt16,       // type 18, min to max
    Single,       // type 4, no range of its own
    Int32,        // type 3, min to max
};

// How a put of a text property changes the laid-out state, least to most.
enum class Relayout : std::uint8_t { None, Lines, Metrics, Characters, Full };

// Lengths that are kept on the 300-dpi grid of the measuring device.
enum class Snap : std::uint8_t { None, Grid, EvenGrid };

struct FieldDef {
    std::u16string_view name;
    std::int32_t id = 0;
    std::uint16_t offset = 0;  // from the table's base
    Field field = Field::Colour;
    std::int32_t min = 0;
    std::int32_t max = 0;
    bool ranged = true;         // lengths and singles may have no range
    std::uint32_t initial = 0;  // default, as the stored 32 bits
    Relayout relayout = Relayout::None;
    Axis axis = Axis::Horizontal;
    Snap snap = Snap::None;
    bool readOnly = false;  // answered on get; a put is an unknown id
    bool redraws = true;
};

struct FieldTable {
    std::uint16_t base;
    std::span<const FieldDef> defs;
};

const FieldDef* findField(const FieldTable& table, std::int32_t id);
Status findFieldId(const FieldTable& table, std::u16string_view name, std::int32_t& id);

// Writes every field's default into `image`.
void applyFieldDefaults(const FieldTable& table, std::span<std::uint8_t> image);

Value getField(const FieldTable& table, const FieldDef& def, std::span<const std::uint8_t> image,
               const UnitScale& scale);

// Tests `value` against the field's type and rule; on success `stored` holds
// the 32 bits to store. No field is changed.
Status checkField(const FieldDef& def, const Value& value, const UnitScale& scale,
                  std::uint32_t& stored);

// Stores checked bits; true when the stored value changed.
bool storeField(const FieldTable& table, const FieldDef& def, std::span<std::uint8_t> image,
                std::uint32_t stored);

}  // namespace report_layout::objects
