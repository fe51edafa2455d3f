// The 190-byte run of background, borders, mesh and rounded corners that the
// box, frame, image, barcode, text, number and embedded-document blocks
// share; its offsets count from its section header.
#pragma once

#include "PropertyRules.h"

namespace report_layout::objects {

inline constexpr std::int32_t kRectRunCount = 190;

// The run's properties, groups, defaults and unread words at `base`.
PropertyTable rectRunTable(std::uint16_t base);

}  // namespace report_layout::objects
