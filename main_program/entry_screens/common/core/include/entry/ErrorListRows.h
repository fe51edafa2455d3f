// The entries of an entry screen's error list, drawn from the check-message
// table of its form kind without widgets: which fired rows are listed for
// the user type, as what kind of finding, and the check status the list
// gives the record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ostrand/TableTypes.h"

namespace ostrand::entry {

struct ErrListEntry {
    std::string ruleKey;
    char kind = '0';  // '1' error, '2' warning, '0' any other severity digit
    std::string message;
    int32_t tablePosition = 0;
};

// A text field of a table row: up to its first NUL, never past its width,
// trimmed of blanks.
std::string rowText(const char* field, std::size_t width);

// The fired rows (level "1" or "2") in table order whose enable flag at
// the user type (1-based) is "1" and whose severity digits are numeric.
std::vector<ErrListEntry> listedRows(const ChkErrMsgTable& table, int32_t userType);

// The check status of a list: '1' when it holds an error, '2' when it
// holds entries but no error, '0' when it is empty.
char checkStatusOf(std::span<const ErrListEntry> entries);

}  // namespace ostrand::entry
