/*
 * Records the stat of the opened store, then compares it with what the target name shows at commit
 * time, leaving the reason for a refusal in errno.
 */
#include "StoreAsRead.h"

#include <cerrno>

#include "platform/FileIdentity.h"

namespace tzlh {
namespace {

bool sameFileAndBytes(const struct stat& a, const struct stat& b) {
    return platform::identityOf(a) == platform::identityOf(b);
}

}  // namespace

bool StoreAsRead::take(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    taken_ = st;
    return true;
}

bool StoreAsRead::unchangedAt(const std::string& target) const {
    struct stat st {};
    const bool present = ::stat(target.c_str(), &st) == 0;
    if (!present && errno != ENOENT) return false;
    // Presence is compared first, so taken_ is read only when set.
    if (present == taken_.has_value() && (!present || sameFileAndBytes(st, *taken_))) return true;
    errno = ESTALE;
    return false;
}

}  // namespace tzlh
