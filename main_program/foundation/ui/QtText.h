// Texts cross between the program (code page 932 bytes) and the widgets
// (QString) here. Text that code page 932 cannot hold is refused with a
// clear message, never replaced by '?'.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace ostrand::ui {

// The widget text of code page 932 bytes; an invalid byte sequence gives
// nullopt.
std::optional<QString> decodeCp932(std::string_view cp932);
// The widget text of code page 932 bytes for showing: a byte that is no
// character shows as U+FFFD and the rest of the text stays.
QString fromCp932(std::string_view cp932);

// Code page 932 bytes of a widget text; nullopt when a character has no
// code page 932 form.
std::optional<std::string> toCp932(const QString& text);

// The first character of `text` that code page 932 cannot hold; empty when
// there is none.
QString firstUnencodable(const QString& text);

// Takes a text typed or read for the program: its code page 932 bytes, or
// false after a box (titled with the program title) naming the character
// that cannot be used and the item it was found in.
bool takeCp932(const QString& text, const QString& item, std::string& out);

}  // namespace ostrand::ui
