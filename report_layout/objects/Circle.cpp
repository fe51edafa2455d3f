// Circle: an ellipse in the object's rectangle, with fill, mesh and outline.
#include "BlockObject.h"
#include "Kinds.h"

namespace report_layout::objects {
namespace {

// Serves as the upper limit of both the LineType and the LineWidth row.
constexpr std::uint8_t kLineTypeMax = 7;

// LineType and LineWidth name each other's offset as partner (38 and 30), so moving either field
// means changing both rows.
constexpr std::array<PropertyDef, 9> kDefs = {{
    {.name = u"BackColor", .id = 100, .offset = 14, .rule = Rule::Colour},
    {.name = u"BackTransparence", .id = 102, .offset = 18, .rule = Rule::Boolean},
    {.name = u"LineCap", .id = 213, .offset = 26, .rule = Rule::Enumeration, .max = 1},
    {.name = u"LineColor", .id = 210, .offset = 22, .rule = Rule::Colour},
    {.name = u"LineType",
     .id = 211,
     .offset = 30,
     .rule = Rule::LineType,
     .max = kLineTypeMax,
     .partner = 38},
    {.name = u"LineVisible", .id = 214, .offset = 34, .rule = Rule::Boolean},
    {.name = u"LineWidth",
     .id = 212,
     .offset = 38,
     .rule = Rule::LineWidth,
     .max = kLineTypeMax,
     .partner = 30},
    {.name = u"MeshColor", .id = 111, .offset = 46, .rule = Rule::Colour},
    {.name = u"MeshType", .id = 110, .offset = 42, .rule = Rule::Enumeration, .max = 16},
}};

// Offsets 14 and 34 are the BackColor and LineVisible rows above; offset 50 has no row, so its
// value is set from here alone.
constexpr std::array<FieldDefault, 3> kDefaults = {{{14, 0xFFFFFF}, {34, 1}, {50, 1}}};

constexpr std::array<PropertyTable, 1> kTables = {{{58, kDefs, {}, kDefaults, {}}}};

// The description and its tables are constants with static storage, so a reference to them stays
// valid however long an object lives.
constexpr KindDescription kCircle = {{ObjectKind::Circle, 112, 50, true}, kTables};

}  // namespace

std::unique_ptr<ReportObject> makeCircle() { return std::make_unique<BlockObject>(kCircle); }

}  // namespace report_layout::objects
