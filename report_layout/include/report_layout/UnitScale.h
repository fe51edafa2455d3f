// Conversion between a report's measuring unit and the objects' internal
// length unit of 1/10000 mm. Unit 1 is hundredths of a millimetre, 2
// thousandths of an inch, 3 thousandths of a character width (across) or of a
// line height (down). Values read from a file are kept as read; a unit other
// than 2 or 3 counts as 1 and a pitch of 0 as 1.
#pragma once

#include <cstdint>

#include "report_layout/MulDiv.h"

namespace report_layout {

enum class Axis { Horizontal, Vertical };

struct UnitScale {
    std::uint16_t unit = 1;
    std::uint16_t lpi = 1;
    std::uint16_t cpi = 1;

    std::int64_t toInternal(std::int64_t v, Axis axis) const {
        switch (unit) {
            case 2:
                return v * kInternalPerThousandthInch;
            case 3:
                return divideRounded(v * kInternalPerThousandthInch, pitch(axis));
            default:
                return v * kInternalPerHundredthMm;
        }
    }

    // Hundredths of a millimetre are cut toward zero after adding half of one;
    // the other units round to the nearest, halves away from zero.
    std::int64_t fromInternal(std::int64_t v, Axis axis) const {
        switch (unit) {
            case 2:
                return divideRounded(v, kInternalPerThousandthInch);
            case 3:
                return divideRounded(v * pitch(axis), kInternalPerThousandthInch);
            default:
                return (v + (v < 0 ? -50 : 50)) / kInternalPerHundredthMm;
        }
    }

  private:
    static constexpr std::int64_t kInternalPerHundredthMm = 100;
    static constexpr std::int64_t kInternalPerThousandthInch = 254;

    std::int64_t pitch(Axis axis) const {
        const std::uint16_t p = axis == Axis::Horizontal ? cpi : lpi;
        return p == 0 ? 1 : p;
    }
};

}  // namespace report_layout
