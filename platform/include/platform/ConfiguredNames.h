// What the configuration file may name: a file name key holds a name alone,
// to be joined to its folder, and a folder key a folder below the install
// root (Windows style, code page 932, as "\DATA"). Anything else would lead
// a reader or writer out of the installation.
#pragma once

#include <string_view>

namespace platform {

// A name without a separator (a backslash that is not the second byte of a
// double-byte character, or '/'), and neither "." nor "..".
bool isPlainFileName(std::string_view cp932Value);

// A folder value that, joined to a folder, stays within it: no ".." leads
// above the start.
bool staysBelow(std::string_view cp932Value);

}  // namespace platform
