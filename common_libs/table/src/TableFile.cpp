#include "TableFile.h"

#include <filesystem>

#include "platform/Paths.h"

namespace brn_table {

bool openTableFile(const char* cp932Path, std::ifstream& in) {
    if (cp932Path == nullptr) return false;
    const auto native = platform::nativePath(cp932Path);
    if (!native) return false;
    const auto existing = platform::resolveExisting(*native);
    std::error_code error;
    if (!existing || !std::filesystem::is_regular_file(*existing, error)) return false;
    in.open(*existing, std::ios::binary);
    return in.is_open();
}

}  // namespace brn_table
