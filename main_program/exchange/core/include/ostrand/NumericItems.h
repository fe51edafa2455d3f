// The items of each form kind that hold counts and amounts. The program's
// own rules pass over a text in them that is no number, while the check
// library of the kind reads it as a value not set and flags the record, so
// the re-check after a reception must not clear such a record's status.
#pragma once

#include <string_view>

namespace ostrand {

// True when a count or amount item of the record line (header and body) of
// form kind 1 to 3 holds anything but blanks or a number.
bool holdsNonNumber(int kind, std::string_view line);

}  // namespace ostrand
