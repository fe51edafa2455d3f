// UTF-16 texts of layout files and the UTF-8 names of the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report_layout {

// nullopt when the text holds an unpaired surrogate.
std::optional<std::string> utf16ToUtf8(std::u16string_view text);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

}  // namespace report_layout
