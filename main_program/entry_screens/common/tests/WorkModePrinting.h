// A work mode in a test's messages, by its name.
#pragma once

#include <cstddef>
#include <iterator>
#include <ostream>

#include "ostrand/WorkMode.h"

namespace ostrand {

inline std::ostream& operator<<(std::ostream& os, WorkMode mode) {
    static constexpr const char* kNames[] = {"?", "new", "modify", "delete", "inquiry", "print"};
    const auto at = static_cast<std::size_t>(mode);
    return os << (at < std::size(kNames) ? kNames[at] : "?");
}

}  // namespace ostrand
