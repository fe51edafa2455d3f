#include "testsupport/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

constexpr const char* kFallbackFolder = "/tmp";

// The path of a folder of the tests' own in `folder`, its XXXXXX still to
// be filled in by mkdtemp.
std::string pattern(const std::filesystem::path& folder) {
    return (folder / "tzsys-test-XXXXXX").string();
}

// Makes the folder `made` names, its XXXXXX filled in; else throws,
// `failure` saying what could not be had.
std::filesystem::path madeFrom(std::string made, const std::string& failure) {
    if (mkdtemp(made.data()) == nullptr)
        throw std::runtime_error(failure + " (" + std::strerror(errno) + ")");
    return made;
}

}  // namespace

std::filesystem::path systemTempFolder() {
    const char* named = std::getenv("TMPDIR");
    return named != nullptr && *named != '\0' ? named : kFallbackFolder;
}

TempDir::TempDir() {
    const std::string made = pattern(systemTempFolder());
    path_ = madeFrom(made, "mkdtemp failed for " + made);
}

TempDir::TempDir(std::size_t longestPath, std::string_view limitedBy) {
    const std::filesystem::path named = systemTempFolder();
    if (const std::string made = pattern(named); made.size() <= longestPath) {
        path_ = madeFrom(made, "mkdtemp failed for " + made);
        return;
    }
    const std::string tooLong = "the temporary folder's path is too long for " +
                                std::string(limitedBy) + ": " + named.string() + " leaves no " +
                                std::to_string(longestPath) + "-byte path";
    const std::string fallback = pattern(kFallbackFolder);
    if (fallback.size() > longestPath) throw std::runtime_error(tooLong);
    path_ = madeFrom(fallback, tooLong + ", nor does " + kFallbackFolder);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
