#include "platform/HostName.h"

#include <sys/utsname.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Bounds the names of temporary files.
constexpr std::size_t kHostNameMax = 64;
constexpr std::size_t kDigestDigits = 16;
constexpr const char* kHostNameVariable = "TZSYS_HOST_NAME";
constexpr char kEscape = '_';
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool keptAsIs(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Every byte outside the kept set becomes '_' and its two hex digits ('_'
// itself too), so that two names never give one escaped name.
std::string escaped(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (keptAsIs(c)) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += kEscape;
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        }
    }
    return out;
}

// 64-bit FNV-1a.
std::uint64_t digestOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

bool isHostNameCharacter(char c) { return keptAsIs(c) || c == kEscape; }

std::string hostNameForFiles() {
    std::string name;
    if (const char* seam = std::getenv(kHostNameVariable); seam != nullptr && *seam != '\0') {
        name = seam;
    } else if (utsname system{}; ::uname(&system) == 0) {
        name = system.nodename;
    }
    if (name.empty()) return "localhost";
    std::string forFiles = escaped(name);
    if (forFiles.size() <= kHostNameMax) return forFiles;
    // Too long once escaped: its beginning and a digest of the whole name,
    // after "__", which no escaped name holds ('_' is always followed by
    // two hex digits there).
    std::string digest(kDigestDigits, '0');
    std::uint64_t hash = digestOf(name);
    for (std::size_t i = kDigestDigits; i-- > 0; hash >>= 4) digest[i] = kHexDigits[hash & 0x0F];
    forFiles.resize(kHostNameMax - 2 - kDigestDigits);
    return forFiles + std::string(2, kEscape) + digest;
}

}  // namespace platform
