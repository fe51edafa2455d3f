// The form on an entry screen as the screens keep copies of it: the record
// line (header and body, code page 932) and the age texts shown beside its
// persons, which the record does not hold. The undo ring keeps snapshots,
// the change test compares with the baseline, both of this one shape.
#pragma once

#include <string>
#include <vector>

namespace ostrand::entry {

struct FormSnapshot {
    std::string line;
    std::vector<std::string> ages;
    bool operator==(const FormSnapshot&) const = default;
};

}  // namespace ostrand::entry
