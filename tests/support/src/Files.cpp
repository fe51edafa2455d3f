/*
 * Writes, reads and lists files byte for byte and builds code page 932 text from UTF-8 literals,
 * throwing when a step fails.
 */
#include "testsupport/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/Cp932.h"

namespace testsupport {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, since writing to an unopened stream sets its
    // error state.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> listFolder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory yields its entries in no fixed order; sorting lets two listings be compared
    // directly.
    std::sort(names.begin(), names.end());
    return names;
}

std::string sj(std::string_view utf8) {
    auto converted = platform::utf8ToCp932(utf8);
    if (!converted) throw std::runtime_error("no code page 932 form for test text");
    return *converted;
}

std::string sj(std::u8string_view utf8) {
    return sj(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

// Ends the last line too: "a" and "b" give "a\r\nb\r\n", and no lines give an empty text.
std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace testsupport
