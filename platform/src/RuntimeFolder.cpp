/*
 * Finds a folder only the current user can write to: XDG_RUNTIME_DIR if it qualifies, else a
 * per-user folder under TMPDIR or /tmp, created on demand.
 */
#include "platform/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

bool isPrivateFolder(const std::string& path) {
    // lstat makes a symbolic link fail S_ISDIR, even one to a private folder.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string fallbackRuntimeFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(isAbsolute(tmp) ? tmp : "/tmp") + "/runtime-" + std::to_string(::geteuid());
}

std::optional<std::string> privateRuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (isAbsolute(xdg) && isPrivateFolder(xdg)) return std::string(xdg);
    const std::string fallback = fallbackRuntimeFolder();
    // Mode 0700 applies only to a new folder, so one that already exists must pass the check
    // below.
    if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!isPrivateFolder(fallback)) {
        errno = EACCES;
        return std::nullopt;
    }
    return fallback;
}

}  // namespace platform
