// Which barcode properties a style refuses: those that do not apply to it
// and those it fixes, some only while another property says so.
#pragma once

#include <cstdint>
#include <span>

namespace report_layout::objects {

struct BarcodeState {
    std::uint32_t style, subStyle;
    bool janFree, checkDigitDivide;
};

// True when a put of `id` is refused for the state's (valid) style.
bool barcodeRefuses(const BarcodeState& state, std::int32_t id);

}  // namespace report_layout::objects
