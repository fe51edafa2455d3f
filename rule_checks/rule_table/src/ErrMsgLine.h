// One line of a check-message table file turned into an ErrMsgRec.
#pragma once

#include <cstdint>
#include <string_view>

#include "TZL_Common.h"

namespace errmsg {

// Longest line (without its line end) that a table file may hold.
constexpr std::size_t kMaxLineLength = 1022;

// Clears `record` and fills it from `line`; 0, -3 or -4 as TZL_ErrMsgGet.
int32_t parseLine(std::string_view line, ErrMsgRec& record);

}  // namespace errmsg
