// Opening a table file named by the caller's code page 932 path.
#pragma once

#include <fstream>

namespace brn_table {

// Opens the file for reading as bytes; false when the path is null, not
// valid code page 932, or names no readable regular file.
bool openTableFile(const char* cp932Path, std::ifstream& in);

}  // namespace brn_table
