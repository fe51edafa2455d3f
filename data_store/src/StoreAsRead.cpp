#include "StoreAsRead.h"

#include <cerrno>

#include "platform/Paths.h"

namespace tzlh {
namespace {

bool sameFileAndBytes(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

bool StoreAsRead::take(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    taken_ = st;
    return true;
}

bool StoreAsRead::unchangedAt(const std::string& native) const {
    // The name the rename would replace: a file of another letter case
    // that appeared where there was none is the store to Windows eyes.
    const std::optional<std::string> now = platform::resolveExisting(native);
    struct stat st {};
    const bool present = now && ::stat(now->c_str(), &st) == 0;
    if (now && !present && errno != ENOENT) return false;
    if (present == taken_.has_value() && (!present || sameFileAndBytes(st, *taken_))) return true;
    errno = ESTALE;
    return false;
}

}  // namespace tzlh
