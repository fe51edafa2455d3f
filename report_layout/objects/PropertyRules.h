// The properties of a kind as a table: where each is stored in the block,
// its type, and the rule its put follows. Rules shared by many properties
// (colour, enumeration, line type and width, corner radius) are written once.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "report_layout/ReportObject.h"

namespace report_layout::objects {

enum class Rule : std::uint8_t {
    Colour,       // type 19, 0 to 0xFFFFFF
    Boolean,      // type 11, stored sign-extended
    Enumeration,  // type 19, 0 to `max`
    LineType,     // type 19, 0 to 4 below 2.25 points of the partner width, else 0 to `max`
    LineWidth,    // type 4 points, from 0 (2.25 for partner types 5 to `max`) to 50, in quarters
    Radius,       // type 14 length, not negative, at most 200 mm inside
};

inline constexpr std::int16_t kNone = -1;

struct PropertyDef {
    std::u16string_view name;
    std::int32_t id = 0;
    std::uint16_t offset = 0;  // from the table's base
    Rule rule = Rule::Colour;
    std::uint8_t max = 0;
    std::int16_t partner = kNone;    // the other field of a line type/width pair
    std::int16_t visibleAt = kNone;  // a change redraws only while this field is not 0
    std::int8_t group = kNone;       // a group that can be set together
    bool redraws = true;
    Axis axis = Axis::Horizontal;  // radii
};

// Properties set together while the group's switch is on: put in
// `applyOrder`, stopping at the first refusal; announced as `announced`.
struct GroupDef {
    std::uint16_t syncOffset;
    std::array<std::int32_t, 8> applyOrder;
    std::array<std::int32_t, 8> announced;
    std::uint8_t size;
};

struct FieldDefault {
    std::uint16_t offset;
    std::uint32_t value;
};

// A run of properties at `base` in the block (the run's offsets count from it).
struct PropertyTable {
    std::uint16_t base;
    std::span<const PropertyDef> defs;
    std::span<const GroupDef> groups;
    std::span<const FieldDefault> defaults;
    std::span<const std::uint16_t> unreadWords;  // written as 0, skipped by Load
};

// The id of an exact, case-sensitive property name; kNoSuchId when none.
Status findPropertyId(std::span<const PropertyTable> tables, std::u16string_view name,
                      std::int32_t& id);

// Get and put of one property on a block image.
class PropertyAccess {
  public:
    PropertyAccess(std::span<std::uint8_t> image, std::span<const PropertyTable> tables)
        : image_(image), tables_(tables) {}

    Status get(std::int32_t id, Value& out, const UnitScale& scale) const;
    Status put(std::int32_t id, const Value& value, const UnitScale& scale, PutEffect* effect);

  private:
    struct Found {
        const PropertyTable* table;
        const PropertyDef* def;
    };
    bool lookup(std::int32_t id, Found& found) const;
    Status putOne(const Found& f, const Value& value, const UnitScale& scale, bool& redraw);

    std::span<std::uint8_t> image_;
    std::span<const PropertyTable> tables_;
};

}  // namespace report_layout::objects
