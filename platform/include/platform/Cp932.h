// Code page 932 (Windows-31J) text: conversion at the edges, and widths that
// count bytes without ever splitting a double-byte character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True for the first byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Windows-31J to UTF-8; nullopt when the bytes are not valid code page 932.
std::optional<std::string> cp932ToUtf8(std::string_view cp932);

// UTF-8 to Windows-31J; nullopt when a character has no code page 932 form
// (never replaced by '?').
std::optional<std::string> utf8ToCp932(std::string_view utf8);

// Length of the longest prefix of `text` that is at most `width` bytes and
// does not end inside a double-byte character.
std::size_t cp932PrefixLength(std::string_view text, std::size_t width);

// `text` cut to `width` bytes on a character boundary, padded with blanks to
// exactly `width` bytes.
std::string cp932FitToWidth(std::string_view text, std::size_t width);

}  // namespace platform
