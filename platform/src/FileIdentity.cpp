/*
 * Describes a file's state by device, inode, size and modification time in nanoseconds; a path
 * that stat cannot read gives nullopt.
 */
#include "platform/FileIdentity.h"

namespace platform {

FileIdentity identityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size,
            std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<FileIdentity> identityOf(const std::string& native) {
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return std::nullopt;
    return identityOf(st);
}

}  // namespace platform
