// What a failed file operation tells a user: the common failures in
// Japanese, any other in the C library's own words.
#pragma once

#include <string>

namespace platform {

// The text of the `errno` value `err`, in code page 932 bytes.
std::string systemErrorText(int err);

}  // namespace platform
