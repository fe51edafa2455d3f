// Pieces shared by the log line and the version report: the timestamps and
// laying values over a line of blanks.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace brn_log {

// "YYYY-MM-DD(Www) hh:mm:ss" from the date library's clock; nullopt when the
// clock cannot be read.
std::optional<std::string> clockStamp();

// A file time as the version report shows it: "YYYY-MM-DD(Www) h:mm:ss"
// with the hour padded by a blank.
std::string fileTimeText(const std::tm& time);

// Copies `value` over `line` from `column` on, without terminator. Bytes
// that would fall past the end of `line` are dropped: a line never grows.
void overlay(std::string& line, std::size_t column, std::string_view value);

}  // namespace brn_log
