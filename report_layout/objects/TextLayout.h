// The measuring side of the text layout that the text, number and barcode
// objects share: one 16-byte character cell per code unit, the 140-byte
// layout record of device metrics, and the extent of the laid-out lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "TextMeasure.h"

namespace report_layout::objects {

inline constexpr std::size_t kLayoutRecordSize = 140;
inline constexpr std::size_t kCharCellSize = 16;
inline constexpr std::int32_t kReferenceDpi = 300;

// Character cell class flags.
namespace cell_flag {
inline constexpr std::uint16_t kHalfWidth = 1, kReturn = 2, kLineFeed = 4, kPairSecond = 16;
inline constexpr std::uint16_t kProhibitTop = 0x400, kProhibitBottom = 0x800;
inline constexpr std::uint16_t kWordFirst = 0x4000, kWordLast = 0x8000;
}  // namespace cell_flag

// The properties that decide the metrics, all lengths in 1/10000 mm.
struct TextSettings {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t charInterval = 0, charPitch = 0, rowInterval = 0, rowPitch = 0;
    std::uint32_t fontWidth = 0;
};

// Cells for every code unit of `text` and its terminator (a zero cell).
std::vector<std::uint8_t> measureCells(std::u16string_view text, const MeasuredFont& font,
                                       const std::optional<std::u16string>& prohibitTop,
                                       const std::optional<std::u16string>& prohibitBottom);

// Fills the record's metrics for a device of the given resolution and marks
// it valid.
void fillLayoutMetrics(std::span<std::uint8_t> record, const FontMetrics& metrics,
                       const TextSettings& settings, std::int32_t dpiX, std::int32_t dpiY);

bool recordValid(std::span<const std::uint8_t> record);
void invalidateRecord(std::span<std::uint8_t> record);

// Lays the lines out from the cells and the record's metrics: stores the
// line count and extent in the record's last 16 bytes and answers the
// required width and height in 1/10000 mm (0 without a resolution).
struct RequiredSize {
    std::int32_t width = 0, height = 0;
};
RequiredSize layOutLines(std::u16string_view text, std::span<const std::uint8_t> cells,
                         std::span<std::uint8_t> record, bool vertWrite);

}  // namespace report_layout::objects
