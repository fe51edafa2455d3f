#include "SettingsText.h"

#include "ostrand/Sjis.h"

namespace ostrand::nav {

const std::string& noSubmissionDate() {
    static const std::string dash = sjis(u8"―");
    return dash;
}

bool isDigits(std::string_view text, std::size_t n) {
    if (text.size() != n) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace ostrand::nav
