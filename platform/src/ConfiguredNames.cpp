/*
 * Judges configured names by their text alone, without asking the file system; backslash handling
 * is left to toSlashes.
 */
#include "platform/ConfiguredNames.h"

#include <algorithm>
#include <string>

#include "platform/Paths.h"

namespace platform {

bool isPlainFileName(std::string_view cp932Value) {
    return !cp932Value.empty() && cp932Value != "." && cp932Value != ".." &&
           toSlashes(cp932Value).find('/') == std::string::npos;
}

// Follows the depth part by part: "a/../b" goes 1, 0, 1 and passes, while "a/../../b" reaches -1
// and is refused, although it would come down again.
bool staysBelow(std::string_view cp932Value) {
    const std::string path = toSlashes(cp932Value);
    int depth = 0;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t end = std::min(path.find('/', from), path.size());
        const std::string_view part = std::string_view(path).substr(from, end - from);
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        if (depth < 0) return false;
        from = end + 1;
    }
    return true;
}

}  // namespace platform
