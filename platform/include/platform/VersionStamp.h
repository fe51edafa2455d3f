// The version stamp every built program and library carries (a.b.c.d), read
// back from the file by path. A file without a stamp has no version.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using FileVersion = std::array<std::uint16_t, 4>;

// The path is resolved like resolveExisting; nullopt for a file that is not
// a 64-bit ELF file or has no stamp.
std::optional<FileVersion> readVersionStamp(const std::string& nativePath);

// "a.b.c.d"
std::string formatVersion(const FileVersion& version);

}  // namespace platform
