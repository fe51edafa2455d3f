// The 190-byte run of background, borders, mesh and rounded corners that the
// box, frame, image, barcode, text, number and embedded-document blocks
// share; its offsets count from its section header.
#pragma once

#include "PropertyRules.h"

namespace report_layout::objects {

inline constexpr std::int32_t kRectRunCount = 190;

// The properties of the run a kind answers. Every field of the run is
// stored, defaulted and (unless unread) loaded whatever the kind answers.
enum class RectRunAnswers : std::uint8_t {
    All,                   // box, frame, text, number
    BackAndBorders,        // image, embedded document: no mesh, no rounding
    NoTransparencyOrMesh,  // barcode
};

// The run's properties, groups, defaults and unread words at `base`.
PropertyTable rectRunTable(std::uint16_t base, RectRunAnswers answers = RectRunAnswers::All);

}  // namespace report_layout::objects
