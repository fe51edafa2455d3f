// Brn_String: blank filling, character classes, ASCII/EBCDIC, packed decimal,
// numeric text, file sizes. Texts are NUL-terminated code page 932 bytes in
// buffers that the caller owns. Status 0 success, -1 bad argument or buffer
// too small, -2 a check failed, -7 an invalid character or digit.
#pragma once

#include <cstdint>

#include "platform/Export.h"

// Left-justifies `text` in a buffer of `width` bytes, filling with `fill`.
TZ_EXPORT int32_t BNS_SetStrBack(const char* fill, int32_t width, char* text);
// Right-justifies `text` in a buffer of `width` bytes, filling with `fill`.
TZ_EXPORT int32_t BNS_SetStrFront(const char* fill, int32_t width, char* text);
// Checks that each of `length` bytes belongs to one of the classes in `flags`.
TZ_EXPORT int32_t BNS_ChkString(int32_t flags, const char* bytes, int32_t length);
TZ_EXPORT int32_t BNS_AscToEbc(int32_t length, const char* input, char* output);
TZ_EXPORT int32_t BNS_EbcToAsc(int32_t length, const char* input, char* output);
// `length` counts half-bytes: digits followed by the sign half-byte.
TZ_EXPORT int32_t BNS_PackToBin(int32_t length, const char* packed, double* value);
// `size` is the size of the text's field, terminator included.
TZ_EXPORT int32_t BNS_AscToBin(int32_t size, const char* text, double* value);
TZ_EXPORT int32_t BNS_BinToAsc(double value, int32_t size, char* output);
TZ_EXPORT int32_t BNS_ChkFile(const char* path, int32_t recordLength);
