#include "platform/HostName.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// As long as a node name may be; bounds the names of temporary files.
constexpr std::size_t kHostNameMax = 64;
constexpr const char* kHostNameVariable = "TZSYS_HOST_NAME";

}  // namespace

bool isHostNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

std::string hostNameForFiles() {
    std::string name;
    if (const char* seam = std::getenv(kHostNameVariable); seam != nullptr && *seam != '\0') {
        name = seam;
    } else if (utsname system{}; ::uname(&system) == 0) {
        name = system.nodename;
    }
    name.resize(std::min(name.size(), kHostNameMax));
    // No '.' among them: a name never holds the mark that ends a temporary
    // file's stem.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !isHostNameCharacter(c); }, '_');
    return name.empty() ? "localhost" : name;
}

}  // namespace platform
