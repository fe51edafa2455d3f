/*
 * Holds the compile-time description of the rectangle run: its property rows, the groups set
 * together, the defaults and the words that Load skips. rectRunTable picks the rows a kind answers
 * and joins them with the run's base in that kind's block; the other tables are the same for each
 * choice. Nothing here touches a block: PropertyAccess applies the rules. Rows refer to groups by
 * index and to partner and visibility fields by offset, so these must be kept in step.
 */
#include "RectRun.h"

#include <algorithm>

namespace report_layout::objects {
namespace {

// Offsets from the run's section header.
namespace r {
constexpr std::uint16_t kCapBottom = 26, kCapLeft = 30, kCapRight = 34, kCapTop = 38;
constexpr std::uint16_t kColorBottom = 46, kColorLeft = 50, kColorRight = 54, kColorTop = 58;
constexpr std::uint16_t kBorderSync = 78;
constexpr std::uint16_t kTypeBottom = 86, kTypeLeft = 90, kTypeRight = 94, kTypeTop = 98;
constexpr std::uint16_t kVisBottom = 106, kVisLeft = 110, kVisRight = 114, kVisTop = 118;
constexpr std::uint16_t kWidthBottom = 126, kWidthLeft = 130, kWidthRight = 134, kWidthTop = 138;
constexpr std::uint16_t kRoundSync = 182;
}  // namespace r

// Used as indexes into `kGroups`, so the order here and there must match.
enum Group : std::int8_t { kCaps, kColours, kTypes, kVisibility, kWidths, kCorners };

// Also given to the width rows, where it bounds the partner types that demand a wide line.
constexpr std::uint8_t kBorderTypeMax = 7;
constexpr std::uint8_t kMeshTypeMax = 16;

// side(291) sets 294, 291, 292, 293 and announces 294, 292, 293, 291. The other four slots stay 0,
// and the size of 4 keeps the put loops out of them.
constexpr GroupDef side(std::int32_t bottom) {
    // Ids run bottom, left, right, top; sides are set top, bottom, left,
    // right and announced top, left, right, bottom.
    return {r::kBorderSync,
            {bottom + 3, bottom, bottom + 1, bottom + 2},
            {bottom + 3, bottom + 1, bottom + 2, bottom},
            4};
}

// The corner group sets the four horizontal radii before the four vertical ones. The one value put
// is converted row by row with that row's axis.
constexpr std::array<GroupDef, 6> kGroups = {{
    side(291),
    side(241),
    side(251),
    side(261),
    side(271),
    {r::kRoundSync,
     {280, 282, 284, 286, 281, 283, 285, 287},
     {280, 281, 282, 283, 284, 285, 286, 287},
     8},
}};

// Visibility rows get no `visibleAt`: tied to itself, a side being hidden would read 0 after the
// store and ask for no redraw. Other rows take the flag of their side, so recolouring a hidden
// side is stored without a redraw.
constexpr PropertyDef border(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                             Rule rule, std::uint8_t max, std::int16_t partner,
                             std::uint16_t visible, Group group) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .rule = rule,
            .max = max,
            .partner = partner,
            .visibleAt = rule == Rule::Boolean ? kNone : static_cast<std::int16_t>(visible),
            .group = group};
}

constexpr PropertyDef radius(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                             Axis axis) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .rule = Rule::Radius,
            .group = kCorners,
            .axis = axis};
}

// A line type and the width of the same side name each other as partner, because putOne tests each
// against the stored value of the other. Lookup goes by id, so the row order is free.
constexpr std::array<PropertyDef, 38> kDefs = {{
    {.name = u"BackColor", .id = 100, .offset = 14, .rule = Rule::Colour},
    {.name = u"BackTransparence", .id = 102, .offset = 18, .rule = Rule::Boolean},
    border(u"BorderCapBottom", 291, r::kCapBottom, Rule::Enumeration, 1, kNone, r::kVisBottom,
           kCaps),
    border(u"BorderCapLeft", 292, r::kCapLeft, Rule::Enumeration, 1, kNone, r::kVisLeft, kCaps),
    border(u"BorderCapRight", 293, r::kCapRight, Rule::Enumeration, 1, kNone, r::kVisRight, kCaps),
    border(u"BorderCapTop", 294, r::kCapTop, Rule::Enumeration, 1, kNone, r::kVisTop, kCaps),
    border(u"BorderColorBottom", 241, r::kColorBottom, Rule::Colour, 0, kNone, r::kVisBottom,
           kColours),
    border(u"BorderColorLeft", 242, r::kColorLeft, Rule::Colour, 0, kNone, r::kVisLeft, kColours),
    border(u"BorderColorRight", 243, r::kColorRight, Rule::Colour, 0, kNone, r::kVisRight,
           kColours),
    border(u"BorderColorTop", 244, r::kColorTop, Rule::Colour, 0, kNone, r::kVisTop, kColours),
    {.name = u"BorderRoundSelBL", .id = 245, .offset = 62, .rule = Rule::Enumeration, .max = 1},
    {.name = u"BorderRoundSelBR", .id = 246, .offset = 66, .rule = Rule::Enumeration, .max = 1},
    {.name = u"BorderRoundSelTL", .id = 247, .offset = 70, .rule = Rule::Enumeration, .max = 1},
    {.name = u"BorderRoundSelTR", .id = 248, .offset = 74, .rule = Rule::Enumeration, .max = 1},
    {.name = u"BorderSync",
     .id = 220,
     .offset = r::kBorderSync,
     .rule = Rule::Boolean,
     .redraws = false},
    border(u"BorderTypeBottom", 251, r::kTypeBottom, Rule::LineType, kBorderTypeMax,
           r::kWidthBottom, r::kVisBottom, kTypes),
    border(u"BorderTypeLeft", 252, r::kTypeLeft, Rule::LineType, kBorderTypeMax, r::kWidthLeft,
           r::kVisLeft, kTypes),
    border(u"BorderTypeRight", 253, r::kTypeRight, Rule::LineType, kBorderTypeMax, r::kWidthRight,
           r::kVisRight, kTypes),
    border(u"BorderTypeTop", 254, r::kTypeTop, Rule::LineType, kBorderTypeMax, r::kWidthTop,
           r::kVisTop, kTypes),
    border(u"BorderVisibleBottom", 261, r::kVisBottom, Rule::Boolean, 0, kNone, 0, kVisibility),
    border(u"BorderVisibleLeft", 262, r::kVisLeft, Rule::Boolean, 0, kNone, 0, kVisibility),
    border(u"BorderVisibleRight", 263, r::kVisRight, Rule::Boolean, 0, kNone, 0, kVisibility),
    border(u"BorderVisibleTop", 264, r::kVisTop, Rule::Boolean, 0, kNone, 0, kVisibility),
    border(u"BorderWidthBottom", 271, r::kWidthBottom, Rule::LineWidth, kBorderTypeMax,
           r::kTypeBottom, r::kVisBottom, kWidths),
    border(u"BorderWidthLeft", 272, r::kWidthLeft, Rule::LineWidth, kBorderTypeMax, r::kTypeLeft,
           r::kVisLeft, kWidths),
    border(u"BorderWidthRight", 273, r::kWidthRight, Rule::LineWidth, kBorderTypeMax, r::kTypeRight,
           r::kVisRight, kWidths),
    border(u"BorderWidthTop", 274, r::kWidthTop, Rule::LineWidth, kBorderTypeMax, r::kTypeTop,
           r::kVisTop, kWidths),
    {.name = u"MeshColor", .id = 111, .offset = 146, .rule = Rule::Colour},
    {.name = u"MeshType", .id = 110, .offset = 142, .rule = Rule::Enumeration, .max = kMeshTypeMax},
    {.name = u"RoundSync",
     .id = 288,
     .offset = r::kRoundSync,
     .rule = Rule::Boolean,
     .redraws = false},
    radius(u"RoundBLX", 280, 150, Axis::Horizontal),
    radius(u"RoundBRX", 282, 158, Axis::Horizontal),
    radius(u"RoundTLX", 284, 166, Axis::Horizontal),
    radius(u"RoundTRX", 286, 174, Axis::Horizontal),
    radius(u"RoundBLY", 281, 154, Axis::Vertical),
    radius(u"RoundBRY", 283, 162, Axis::Vertical),
    radius(u"RoundTLY", 285, 170, Axis::Vertical),
    radius(u"RoundTRY", 287, 178, Axis::Vertical),
}};

// PartsObject::initNew zeroes the image before it applies these, so only nonzero values need a
// row. While BorderSync holds its 1, a put to one side's colour reaches all four sides.
constexpr std::array<FieldDefault, 7> kDefaults = {{
    {14, 0xFFFFFF},
    {r::kBorderSync, 1},
    {r::kVisBottom, 1},
    {r::kVisLeft, 1},
    {r::kVisRight, 1},
    {r::kVisTop, 1},
    {r::kRoundSync, 1},
}};

// Offsets that no row uses, such as 22 between BackTransparence at 18 and the first cap at 26; 186
// is the last four bytes of the 190.
constexpr std::array<std::uint16_t, 5> kUnreadWords = {22, 42, 102, 122, 186};

// The run's properties but those of `excluded`, made at compile time; an id
// the run does not have fails the build.
template <std::size_t N>
constexpr std::array<PropertyDef, kDefs.size() - N> without(
    const std::array<std::int32_t, N>& excluded) {
    std::array<PropertyDef, kDefs.size() - N> kept{};
    std::size_t n = 0;
    for (const PropertyDef& def : kDefs) {
        if (std::find(excluded.begin(), excluded.end(), def.id) == excluded.end()) kept[n++] = def;
    }
    // In a constexpr evaluation a throw stops the build. Too many rows, as with an unknown id,
    // already fail at the write past the end of `kept`.
    if (n != kept.size()) throw "an excluded id is not a property of the run";
    return kept;
}

// Leaves 23 of the 38 rows. The eight radii go together because a group put needs a row for each
// member; a group may not be dropped in part.
constexpr auto kBackAndBorderDefs = without(std::array<std::int32_t, 15>{
    110, 111, 245, 246, 247, 248, 280, 281, 282, 283, 284, 285, 286, 287, 288});
constexpr auto kNoTransparencyOrMeshDefs = without(std::array<std::int32_t, 3>{102, 110, 111});

std::span<const PropertyDef> answered(RectRunAnswers answers) {
    switch (answers) {
        case RectRunAnswers::BackAndBorders:
            return kBackAndBorderDefs;
        case RectRunAnswers::NoTransparencyOrMesh:
            return kNoTransparencyOrMeshDefs;
        case RectRunAnswers::All:
            break;
    }
    return kDefs;
}

}  // namespace

// With a base of 100, BackColor is found at 114. The spans point to constants that last as long as
// the program, so the table may be copied and kept.
PropertyTable rectRunTable(std::uint16_t base, RectRunAnswers answers) {
    return {base, answered(answers), kGroups, kDefaults, kUnreadWords};
}

}  // namespace report_layout::objects
