// The one little-endian codec of the layout format. Every field of a layout
// file is read and written through these functions at an explicit offset;
// fields are unaligned, so no struct is ever laid over the bytes. Callers
// check lengths against the input first: an offset past the buffer here is
// a programming error and stops the process.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace report_layout::le {

using Bytes = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

inline void requireRange(std::size_t size, std::size_t offset, std::size_t width) {
    if (offset > size || width > size - offset) std::abort();
}

template <typename T>
T get(Bytes b, std::size_t offset) {
    requireRange(b.size(), offset, sizeof(T));
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    U v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<U>(U{b[offset + i]} << (8 * i));
    return std::bit_cast<T>(v);
}

template <typename T>
void put(MutableBytes b, std::size_t offset, T value) {
    requireRange(b.size(), offset, sizeof(T));
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    const U v = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        b[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint16_t u16(Bytes b, std::size_t o) { return get<std::uint16_t>(b, o); }
inline std::int16_t i16(Bytes b, std::size_t o) { return get<std::int16_t>(b, o); }
inline std::uint32_t u32(Bytes b, std::size_t o) { return get<std::uint32_t>(b, o); }
inline std::int32_t i32(Bytes b, std::size_t o) { return get<std::int32_t>(b, o); }
inline float f32(Bytes b, std::size_t o) { return get<float>(b, o); }
inline double f64(Bytes b, std::size_t o) { return get<double>(b, o); }

inline void putU16(MutableBytes b, std::size_t o, std::uint16_t v) { put(b, o, v); }
inline void putI16(MutableBytes b, std::size_t o, std::int16_t v) { put(b, o, v); }
inline void putU32(MutableBytes b, std::size_t o, std::uint32_t v) { put(b, o, v); }
inline void putI32(MutableBytes b, std::size_t o, std::int32_t v) { put(b, o, v); }
inline void putF32(MutableBytes b, std::size_t o, float v) { put(b, o, v); }
inline void putF64(MutableBytes b, std::size_t o, double v) { put(b, o, v); }

inline Bytes asBytes(std::string_view s) {
    return Bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// UTF-16LE text of `b`: the code units before the first NUL, or all of them
// when there is none (an odd last byte is ignored).
inline std::u16string text16(Bytes b) {
    std::u16string text;
    for (std::size_t o = 0; o + 2 <= b.size(); o += 2) {
        const char16_t c = static_cast<char16_t>(u16(b, o));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

// Writes `text` and its NUL as UTF-16LE at `o`; the buffer must hold them.
inline void putText16(MutableBytes b, std::size_t o, std::u16string_view text) {
    requireRange(b.size(), o, (text.size() + 1) * 2);
    for (std::size_t i = 0; i < text.size(); ++i) putU16(b, o + 2 * i, text[i]);
    putU16(b, o + 2 * text.size(), 0);
}

// The UTF-16LE bytes of `text` followed by a NUL (how texts are stored).
inline std::string text16WithNul(std::u16string_view text) {
    std::string bytes((text.size() + 1) * 2, '\0');
    auto span = MutableBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    putText16(span, 0, text);
    return bytes;
}

}  // namespace report_layout::le
