// What the fuzz targets share: a failed promise that names its line before
// libFuzzer keeps the input, whole-file helpers, the lines of a file as the
// system's readers see them, and a scratch installation root that is left
// (back to the folder the fuzzer started in, where it keeps its findings)
// and removed at the end.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

namespace fs = std::filesystem;

// The folder the fuzzer started in, taken when the program loads, before
// any target code can change folder: libFuzzer reads and writes a relative
// corpus or artifact path from there.
inline const fs::path startFolderAtLoad = fs::current_path();

inline const fs::path& startFolder() { return startFolderAtLoad; }

[[noreturn]] inline void broken(const char* target, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: %s\n", target, line, what);
    std::error_code ignored;
    fs::current_path(startFolder(), ignored);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                     \
    do {                                                                          \
        if (!(condition)) ::fuzz::broken(FUZZ_TARGET_NAME, __LINE__, #condition); \
    } while (0)

inline void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) broken("fuzz", __LINE__, ("cannot write " + path.string()).c_str());
}

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines split at `end`; at LF, one CR before it is dropped as the readers
// do, and a last line without its end counts.
inline std::vector<std::string> linesOf(std::string_view bytes, std::string_view end = "\n") {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t at = bytes.find(end);
        std::string_view line = bytes.substr(0, at);
        if (end == "\n" && at != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        bytes = at == std::string_view::npos ? std::string_view() : bytes.substr(at + end.size());
    }
    return lines;
}

// A fresh installation root in memory-backed storage where there is one,
// with the given folders.
class ScratchRoot {
  public:
    ScratchRoot(const char* target, std::initializer_list<const char*> folders) {
        const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string name = std::string(base) + "/" + target + "_XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) broken(target, __LINE__, "mkdtemp");
        root_ = name;
        for (const char* folder : folders) fs::create_directory(root_ / folder);
    }
    ~ScratchRoot() {
        std::error_code ignored;
        fs::current_path(startFolder(), ignored);
        fs::remove_all(root_, ignored);
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

}  // namespace fuzz
