/*
 * Tells whether a setting holds digits alone, testing length first; signs and blanks fail.
 */
#include "SettingsText.h"

#include "ostrand/Sjis.h"

namespace ostrand::nav {

bool isDigits(std::string_view text, std::size_t n) {
    if (text.size() != n) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace ostrand::nav
