// A file as it stands on disk: which file a name leads to, its size and its
// modification time to the nanosecond. Every writer here replaces a file by
// rename and puts a file it set aside back by rename, so an identity that
// is still the same tells a file left as it was from one replaced,
// rewritten, appended to or cut short.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const struct stat& st);

// The identity of what `native` leads to (links followed); nullopt with
// errno when it cannot be looked at (ENOENT: nothing is there).
std::optional<FileIdentity> identityOf(const std::string& native);

}  // namespace platform
