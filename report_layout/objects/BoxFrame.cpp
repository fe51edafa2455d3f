// Box and frame: the rectangle run and one reserved word. A frame's
// children are not in its block; the object tree stores them after it.
#include "BlockObject.h"
#include "Kinds.h"
#include "RectRun.h"

namespace report_layout::objects {
namespace {

constexpr std::uint16_t kRunBase = 58;
constexpr std::array<FieldDefault, 1> kReservedDefault = {{{248, 1}}};

std::span<const PropertyTable> tables() {
    static const std::array<PropertyTable, 2> t = {
        rectRunTable(kRunBase),
        PropertyTable{0, {}, {}, kReservedDefault, {}},
    };
    return t;
}

const KindDescription& description(ObjectKind kind) {
    static const KindDescription box = {{ObjectKind::Box, 252, kRectRunCount, true}, tables()};
    static const KindDescription frame = {{ObjectKind::Frame, 252, kRectRunCount, false}, tables()};
    return kind == ObjectKind::Box ? box : frame;
}

}  // namespace

std::unique_ptr<ReportObject> makeBox() {
    return std::make_unique<BlockObject>(description(ObjectKind::Box));
}

std::unique_ptr<ReportObject> makeFrame() {
    return std::make_unique<BlockObject>(description(ObjectKind::Frame));
}

}  // namespace report_layout::objects
