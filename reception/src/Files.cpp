/*
 * Turns code page 932 paths into the names the file system holds and does the run's basic file
 * work on them. existingFile and fileLineCount both start from nativeFile, so they resolve a path
 * the same way. Errors come back as return values or in errno, which a caller must read before its
 * next call.
 */
#include "Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/TextLines.h"

namespace reception {

std::string nativeFile(std::string_view cp932Path) {
    const std::string slashed = platform::toSlashes(cp932Path);
    std::string native = platform::nativePath(slashed).value_or(slashed);
    const std::size_t cut = native.rfind('/');
    // The folder is resolved by itself so that a file not yet created still lands in the existing
    // one: "../LOG/a.log" becomes "../log/a.log" when the disk has "log". A slash at 0 is left
    // out, since its folder part would be empty.
    if (cut != std::string::npos && cut > 0) {
        if (const auto folder = platform::resolveExisting(native.substr(0, cut)))
            native = *folder + native.substr(cut);
    }
    // Names as given, in the letter case found on disk: a symbolic link is
    // named, not followed (messages name the configured file; the writers
    // follow it themselves).
    return platform::resolveExisting(native).value_or(native);
}

std::optional<std::string> existingFile(std::string_view cp932Path) {
    return platform::resolveExisting(nativeFile(cp932Path));
}

int32_t fileLineCount(std::string_view cp932Path, int32_t& count) {
    const std::optional<std::string> native = existingFile(cp932Path);
    if (!native) return errno == ENOTUNIQ ? -2 : -1;
    std::ifstream in(*native, std::ios::binary);
    if (!in) return -2;
    const std::optional<std::size_t> lines = platform::countLines(in);
    // More lines than the 32-bit result can hold count as unreadable; `count` is set only on
    // success.
    if (!lines || *lines > INT32_MAX) return -2;
    count = static_cast<int32_t>(*lines);
    return 0;
}

int createForWriting(const std::string& native) {
    // Tested before the open, because O_TRUNC would already have emptied the file.
    if (platform::isReadOnly(native)) {
        errno = EACCES;
        return -1;
    }
    return platform::openRegularFile(native, O_WRONLY | O_CREAT | O_TRUNC, 0644,
                                     platform::NodesAccepted::RegularFileOrCharacterDevice);
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part: 10 bytes with 4 taken go round again with 6.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;  // a write that takes nothing has no room
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void tellUnwritableLog(std::string_view which, const std::string& native, int error) {
    std::fprintf(stderr, "Tz_Data_Read_HF: cannot write the %.*s %s: %s\n",
                 static_cast<int>(which.size()), which.data(), native.c_str(),
                 std::strerror(error));
}

Config::Config() : ini_(platform::IniFile::load(std::string(platform::kSettingsFile))) {}

int32_t Config::get(std::string_view section, std::string_view key, std::string& value) const {
    if (!ini_) return 8;
    std::optional<std::string> v = ini_->setting(section, key);
    if (!v) return 8;
    value = std::move(*v);
    return 0;
}

}  // namespace reception
