// The list file each report kind prints from: the caller writes it in
// [DIR]OUT_DATA before it asks for the print.
#pragma once

#include <cstdint>
#include <string>

namespace ostrand {

// The [LIST] key naming the list file of a report kind (1 to 8); nullptr
// for any other kind.
const char* printListKey(int32_t kind);

// [DIR]OUT_DATA joined with that file name; empty for an unknown kind.
std::string printListPath(int32_t kind);

}  // namespace ostrand
