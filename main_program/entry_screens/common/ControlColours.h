// The colours of the entry screens' control tables, as the screens keep
// them (0x00BBGGRR), each value under one name. The screens' titles differ:
// the household and insurer screens draw theirs in dark red, the member
// screen in maroon (colour 128).
#pragma once

#include <cstdint>

namespace ostrand::entry {

inline constexpr int64_t kDarkRed = 0x000000C0;
inline constexpr int64_t kMaroon = 0x00000080;
inline constexpr int64_t kRed = 0x000000FF;
inline constexpr int64_t kDarkBlue = 0x00800000;
inline constexpr int64_t kBlue = 0x00FF0000;
// The faces of the check, register and delete buttons.
inline constexpr int64_t kYellowish = 0x00C0FFFF;
inline constexpr int64_t kSaveFace = 0x00FFFFC0;
inline constexpr int64_t kDeleteFace = 0x00C0C0FF;

}  // namespace ostrand::entry
