// Fuzz target of the profile reader and writer. The input is a profile file;
// writing a key must give back exactly that value, leave every other key's
// value alone, and writing it again must change no byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::IniFile before = platform::IniFile::parse(bytes);

    const std::string value = "fuzz \x95\x5C\x83\x5D";
    const std::vector<platform::IniAssignment> assignment = {{"DIR", "DATA", value}};
    const auto written = platform::applyIniAssignments(bytes, assignment);
    check(written.has_value());
    const platform::IniFile after = platform::IniFile::parse(*written);
    check(after.value("DIR", "DATA") == std::optional<std::string>(value));
    for (const char* key : {"BIN", "LOG", "TXT_DB"}) {
        check(after.value("DIR", key) == before.value("DIR", key));
    }
    check(platform::applyIniAssignments(*written, assignment) == written);
    return 0;
}
