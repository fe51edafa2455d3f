// Whole-file helpers and code page 932 literals for tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);
// Files of a folder, names sorted (for "nothing else was left behind").
std::vector<std::string> listFolder(const std::filesystem::path& folder);

// Code page 932 bytes of a UTF-8 literal: sj(u8"表") == "\x95\x5C".
std::string sj(std::u8string_view utf8);
std::string sj(std::string_view utf8);

// Joins lines with CR LF after each.
std::string crlf(const std::vector<std::string>& lines);

}  // namespace testsupport
