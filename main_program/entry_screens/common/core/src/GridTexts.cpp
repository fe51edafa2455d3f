#include "entry/GridTexts.h"

namespace ostrand::entry {

std::string textBeyondCodePage(std::size_t characters) {
    // Every character may take two bytes; the margin passes every field of the three forms.
    return std::string(characters * 2 + 64, '?');
}

}  // namespace ostrand::entry
