// The object library's one export and its table of kinds.
#include <algorithm>
#include <array>

#include "Kinds.h"

namespace report_layout::objects {
namespace {

struct KindEntry {
    ObjectKind kind;
    std::unique_ptr<ReportObject> (*make)();
};

// Rows are found by `kind`, so their order is free. The array size must match the list: spare
// entries would be zeroed and hold a null `make`.
constexpr std::array<KindEntry, 9> kKinds = {{
    {ObjectKind::Line, &makeLine},
    {ObjectKind::Box, &makeBox},
    {ObjectKind::Circle, &makeCircle},
    {ObjectKind::Frame, &makeFrame},
    {ObjectKind::Text, &makeText},
    {ObjectKind::Number, &makeNumber},
    {ObjectKind::Document, &makeDocument},
    {ObjectKind::Image, &makeImage},
    {ObjectKind::Barcode, &makeBarcode},
}};

class Library final : public ObjectLibrary {
  public:
    Status createObject(ObjectKind kind, std::unique_ptr<ReportObject>& out) const override {
        const auto it = std::find_if(kKinds.begin(), kKinds.end(),
                                     [kind](const KindEntry& e) { return e.kind == kind; });
        // A kind without a row leaves `out` as the caller passed it.
        if (it == kKinds.end()) return status::kNotAFrame;
        out = it->make();
        return status::kOk;
    }
};

}  // namespace
}  // namespace report_layout::objects

TZ_EXPORT const report_layout::ObjectLibrary* RAVOVU31_ObjectLibrary() {
    // Built on the first call and kept until the program ends, so the caller borrows the pointer
    // and must not delete it.
    static const report_layout::objects::Library library;
    return &library;
}
