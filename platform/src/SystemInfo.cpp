/*
 * Answers questions about the running system as plain strings, with a fixed fallback where the
 * system gives no answer, so that callers need no error path. The system's name comes from an
 * os-release file or else from uname, as do the kernel and processor names, and the library folder
 * comes from the dynamic loader. The functions share no state and ask the system anew on each
 * call.
 */
#include "platform/SystemInfo.h"

#include <dlfcn.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string_view>

namespace platform {
namespace {

std::optional<utsname> systemName() {
    utsname name{};
    if (uname(&name) != 0) return std::nullopt;
    return name;
}

// The value of a KEY=value line of an os-release file, with its quotes and
// backslash escapes undone.
std::optional<std::string> osReleaseValue(const char* path, std::string_view key) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The '=' must follow the key at once: for PRETTY_NAME, a line "PRETTY_NAME_X=a" is passed
        // over.
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=') {
            continue;
        }
        std::string_view raw = std::string_view(line).substr(key.size() + 1);
        if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') &&
            raw.back() == raw.front()) {
            raw = raw.substr(1, raw.size() - 2);
        }
        std::string value;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // A backslash gives way to the character after it; one at the very end is kept.
            if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
            value += raw[i];
        }
        // An empty value counts as none, so the search goes on to later lines and then to the next
        // file.
        if (!value.empty()) return value;
    }
    return std::nullopt;
}

}  // namespace

std::string operatingSystemName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        if (auto name = osReleaseValue(path, "PRETTY_NAME")) return *name;
    }
    if (const auto name = systemName()) return std::string(name->sysname) + " " + name->release;
    return "Linux";
}

std::string kernelRelease() {
    const auto name = systemName();
    return name ? std::string(name->release) : "unknown";
}

std::string processorName() {
    const auto name = systemName();
    return name ? std::string(name->machine) : "unknown";
}

std::string systemFolder() {
    // The folder the C library was loaded from, such as
    // /usr/lib/x86_64-linux-gnu.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&::getpid), &info) != 0 && info.dli_fname != nullptr) {
        const std::string_view file = info.dli_fname;
        const auto slash = file.rfind('/');
        // A library directly under "/" would give an empty folder name, so it takes the fallback.
        if (slash != std::string_view::npos && slash > 0) return std::string(file.substr(0, slash));
    }
    return "/usr/lib";
}

}  // namespace platform
