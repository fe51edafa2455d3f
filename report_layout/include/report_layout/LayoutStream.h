// The stream through which property blocks and the report's streams reach a
// layout file: one chunk of a layout file, a window on one, or memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "report_layout/Status.h"

namespace report_layout {

enum SeekOrigin : std::int32_t { kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2 };

class LayoutStream {
  public:
    virtual ~LayoutStream() = default;
    // Reads up to buffer.size() bytes; kEndOfChunk when the position is at or
    // beyond the end of the data.
    virtual Status read(std::span<std::uint8_t> buffer, std::int32_t& got) = 0;
    virtual Status write(std::span<const std::uint8_t> bytes, std::int32_t& written) = 0;
    // A negative result position becomes 0; `position` is the new position.
    virtual Status seek(std::int32_t offset, std::int32_t origin, std::int32_t& position) = 0;
};

// The position a seek asks for: `offset` from the start, from `current` or
// from `end`, a negative result taken as 0; nullopt for another origin.
// Each stream applies its own upper limit.
inline std::optional<std::int64_t> seekTarget(std::int32_t offset, std::int32_t origin,
                                              std::int32_t current, std::int64_t end) {
    std::int64_t base = 0;
    switch (origin) {
        case kSeekSet:
            break;
        case kSeekCurrent:
            base = current;
            break;
        case kSeekEnd:
            base = end;
            break;
        default:
            return std::nullopt;
    }
    return std::max<std::int64_t>(0, base + offset);
}

// Reads exactly buffer.size() bytes: kEndOfChunk at the very end, `shortRead`
// when only part of them is there, the stream's own failure otherwise.
inline Status readExactly(LayoutStream& s, std::span<std::uint8_t> buffer, Status shortRead) {
    if (buffer.empty()) return status::kOk;
    std::int32_t got = 0;
    const Status st = s.read(buffer, got);
    if (st != status::kOk) return st;
    return got == static_cast<std::int32_t>(buffer.size()) ? status::kOk : shortRead;
}

}  // namespace report_layout
