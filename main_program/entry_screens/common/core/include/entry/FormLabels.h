// The header labels an entry screen shows for a form: prefecture and
// insurer names, check status with its colours, update date and number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrand::entry {

// The system's button-face colour as a grid colour value.
inline constexpr int32_t kButtonFaceColour = static_cast<int32_t>(0x8000000F);

struct FormLabels {
    std::string prefecture;   // lblPrefecture: the long name, "＊＊＊" when none
    std::string insurer;      // lblAssoc: "＊＊＊＊" when none
    std::string checkStatus;  // lblErrKbn: the status's long name, or empty
    int32_t statusBackColour = kButtonFaceColour;  // grid colour values, red in the low byte
    int32_t statusTextColour = 0;
    std::string updateDate;  // lblUpdate: "2001/01/01", empty when blank
    std::string numbering;   // lblBango: the ten characters as stored
};

// The labels of a form by its header and its prefecture and insurer numbers
// as stored, through the tables in memory and the installation: the current
// insurer is named without a lookup.
FormLabels formLabels(std::string_view header, const std::string& prefectureNo,
                      const std::string& insurerNo);

}  // namespace ostrand::entry
