// The stored properties of a report, each kept as the bytes of its item in
// the report chunk (or as a text), with their get and put rules by id.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ItemIo.h"
#include "report_layout/UnitScale.h"
#include "report_layout/Value.h"

namespace report_layout {

namespace report_id {
inline constexpr std::int32_t kFileName = 5001;
inline constexpr std::int32_t kUnit = 5003;
inline constexpr std::int32_t kCpi = 5008;
inline constexpr std::int32_t kLpi = 5009;
inline constexpr std::int32_t kPaperSize = 5011;
inline constexpr std::int32_t kPaperLength = 5012;
inline constexpr std::int32_t kPaperWidth = 5013;
inline constexpr std::int32_t kLayers = 5016;
inline constexpr std::int32_t kWindow = 5018;
}  // namespace report_id

class ReportProperties {
  public:
    ReportProperties();

    // What a load does first: every property marked for it back to its
    // default, every text absent.
    void reset();

    // kNoSuchId for an id that is not a stored property.
    Status get(std::int32_t id, Value& out) const;
    Status put(std::int32_t id, const Value& value);

    // Reads the value of an item whose head has been read; an item of a tag
    // that is no property is skipped.
    Status readItem(ChunkStream& stream, const ItemHead& head);
    Status writeItems(ChunkStream& stream, bool printOutput) const;

    UnitScale scale() const;

  private:
    struct Slot {
        std::array<std::uint8_t, 26> bytes{};
        std::optional<std::u16string> text;
    };
    void setDefault(std::size_t row);
    std::int32_t fixedValue(std::int32_t id) const;

    std::vector<Slot> slots_;
};

}  // namespace report_layout
