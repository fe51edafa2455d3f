#include "testsupport/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

constexpr const char* kFallbackFolder = "/tmp";

std::string pattern(const std::filesystem::path& folder) {
    return (folder / "tzsys-test-XXXXXX").string();
}

}  // namespace

std::filesystem::path systemTempFolder() {
    const char* named = std::getenv("TMPDIR");
    return named != nullptr && *named != '\0' ? named : kFallbackFolder;
}

TempDir::TempDir() {
    std::string made = pattern(systemTempFolder());
    if (mkdtemp(made.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + made);
    path_ = made;
}

TempDir::TempDir(std::size_t longestPath, std::string_view limitedBy) {
    const std::filesystem::path named = systemTempFolder();
    std::string made = pattern(named);
    if (made.size() <= longestPath) {
        if (mkdtemp(made.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + made);
        path_ = made;
        return;
    }
    const std::string tooLong = "the temporary folder's path is too long for " +
                                std::string(limitedBy) + ": " + named.string() + " leaves no " +
                                std::to_string(longestPath) + "-byte path";
    made = pattern(kFallbackFolder);
    if (made.size() > longestPath) throw std::runtime_error(tooLong);
    if (mkdtemp(made.data()) == nullptr)
        throw std::runtime_error(tooLong + ", nor does " + kFallbackFolder + " (" +
                                 std::strerror(errno) + ")");
    path_ = made;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
