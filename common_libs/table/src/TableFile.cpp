/*
 * Resolves a caller's code page 932 path to an existing file and opens it as a byte stream, giving
 * up before the open when the path is null or resolves to nothing.
 */
#include "TableFile.h"

#include "platform/Paths.h"

namespace brn_table {

bool openTableFile(const char* cp932Path, std::ifstream& in) {
    if (cp932Path == nullptr) return false;
    const auto existing = platform::existingFile(cp932Path);
    if (!existing) return false;
    in.open(*existing, std::ios::binary);
    return in.is_open();
}

}  // namespace brn_table
