// Line: from corner to corner of the object's rectangle. Unlike the other
// kinds it takes the wave type once wide enough, and it still reads the
// section header of the format's earlier generation.
#include "BlockObject.h"
#include "Kinds.h"

namespace report_layout::objects {
namespace {

constexpr std::uint8_t kLineTypeMax = 8;
constexpr std::int32_t kEarlierCount = 38;

constexpr std::array<PropertyDef, 4> kDefs = {{
    {.name = u"LineColor", .id = 210, .offset = 14, .rule = Rule::Colour},
    {.name = u"LineCap", .id = 213, .offset = 26, .rule = Rule::Enumeration, .max = 1},
    {.name = u"LineType",
     .id = 211,
     .offset = 18,
     .rule = Rule::LineType,
     .max = kLineTypeMax,
     .partner = 22},
    {.name = u"LineWidth",
     .id = 212,
     .offset = 22,
     .rule = Rule::LineWidth,
     .max = kLineTypeMax,
     .partner = 18},
}};

constexpr std::array<FieldDefault, 1> kDefaults = {{{30, 1}}};

constexpr std::array<PropertyTable, 1> kTables = {{{58, kDefs, {}, kDefaults, {}}}};

constexpr KindDescription kLine = {{ObjectKind::Line, 92, 30, true}, kTables};

class LineObject : public BlockObject {
  public:
    LineObject() : BlockObject(kLine) {}

  protected:
    bool acceptsRunHeader(const Stamp& stamp, std::int32_t count) const override {
        const bool earlier = count == kEarlierCount && stamp.version == 1 &&
                             (stamp.year == 1999 || (stamp.year == 2000 && stamp.month <= 3));
        return earlier || BlockObject::acceptsRunHeader(stamp, count);
    }
};

}  // namespace

std::unique_ptr<ReportObject> makeLine() { return std::make_unique<LineObject>(); }

}  // namespace report_layout::objects
