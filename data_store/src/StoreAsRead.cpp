#include "StoreAsRead.h"

#include <cerrno>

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

bool StoreAsRead::unchangedAt(const std::string& target) const {
    struct stat st {};
    const bool present = ::stat(target.c_str(), &st) == 0;
    if (!present && errno != ENOENT) return false;
    if (present == taken_.has_value() && (!present || sameFileAndBytes(st, *taken_))) return true;
    errno = ESTALE;
    return false;
}

}  // namespace tzlh
