// Reading a check body and its texts.
#include <cstring>

#include "CheckFrame.h"

namespace checkframe {

BodyText::BodyText(const char* body, std::size_t layoutSize)
    : text_(body, ::strnlen(body, layoutSize)) {}

}  // namespace checkframe
