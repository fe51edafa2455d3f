// The symbology engine behind the barcode object: it tests the data text
// for a style, lays the barcode out on a copy of the section (correcting
// the bar measures where it can), keeps bar density and bar weight in step,
// and gives the human-readable text parts. It answers the report kit's own
// error codes, which the object turns into its results.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report_layout/Status.h"

namespace report_layout::objects {

// Offsets in the barcode's 430-byte section (from the section's start).
namespace bc {
inline constexpr std::size_t kSectionLength = 430;
inline constexpr std::size_t kBarDensity = 56, kBarWeight = 60, kBarWeightRatio = 64;
inline constexpr std::size_t kBearerBarRatio = 68, kQuietZoneBottom = 148;
inline constexpr std::size_t kStyle = 172, kSubStyle = 176, kTextVisible = 224;
}  // namespace bc

inline constexpr std::uint32_t kStyleCount = 9;  // JAN-13 to the postal customer code

// Kit errors: a character the style cannot encode, a text of a length it
// cannot take, and bar measures it cannot lay out.
inline constexpr Status kKitBadCharacter = -20601;
inline constexpr Status kKitBadLength = -20603;
inline constexpr Status kKitBadMeasure = -20605;

class BarcodeEngine {
  public:
    virtual ~BarcodeEngine() = default;
    // Whether the style of `section` can encode `text` (any text for a
    // style outside the known ones).
    virtual Status acceptText(std::span<const std::uint8_t> section,
                              std::u16string_view text) const = 0;
    // Lays the barcode out; may correct the floats of `section`.
    virtual Status layOut(std::span<std::uint8_t> section, std::u16string_view text) const = 0;
    // Makes bar density and weight agree after the one of `changedId` changed.
    virtual void recomputeDensity(std::span<std::uint8_t> section,
                                  std::int32_t changedId) const = 0;
    // The human-readable parts of the text, at most five.
    virtual std::vector<std::u16string> textParts(std::span<const std::uint8_t> section,
                                                  std::u16string_view text) const = 0;
};

const BarcodeEngine& barcodeEngine();

}  // namespace report_layout::objects
