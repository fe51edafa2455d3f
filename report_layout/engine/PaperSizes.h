// The standard Windows paper codes and their sizes.
#pragma once

#include <cstdint>
#include <optional>

namespace report_layout {

inline constexpr std::int16_t kUserPaperSize = 256;

struct PaperDimensions {
    std::int16_t width;   // tenths of a millimetre
    std::int16_t length;  // tenths of a millimetre
};

// The size of a standard code (1 to 47, 50 to 118); nullopt for any other.
std::optional<PaperDimensions> standardPaper(std::int32_t code);

}  // namespace report_layout
