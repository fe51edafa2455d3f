// Checks that a file holds a whole number of fixed-length records.
#include <sys/stat.h>

#include "Brn_String.h"
#include "platform/Paths.h"

TZ_EXPORT int32_t BNS_ChkFile(const char* path, int32_t recordLength) {
    if (path == nullptr || recordLength <= 2) return -1;
    const auto existing = platform::existingFile(path);
    struct stat info {};
    if (!existing || stat(existing->c_str(), &info) != 0) return -1;
    return info.st_size % recordLength == 0 ? 0 : -2;
}
