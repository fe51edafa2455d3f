// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// The system's temporary folder: TMPDIR when it names one, /tmp when it is
// unset or empty, as the shell's tools and Qt take it.
std::filesystem::path systemTempFolder();

class TempDir {
  public:
    TempDir();
    // One whose path has at most `longestPath` bytes, for files a library
    // names within a fixed length (`limitedBy` names that limit): under the
    // system's temporary folder when its path leaves room, else under /tmp.
    // Throws, saying the temporary folder's path is too long, when neither
    // gives one.
    TempDir(std::size_t longestPath, std::string_view limitedBy);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
