/*
 * Reads, writes and seeks over one growing byte vector, with a single position that the three
 * calls share and move. Ends are computed in 64 bits and checked before they are stored back into
 * the 32-bit position.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace report_layout {

Status MemoryStream::read(std::span<std::uint8_t> buffer, std::int32_t& got) {
    got = 0;
    const auto size = static_cast<std::int64_t>(bytes_.size());
    // A short read is still kOk; a position at or past the end gives kEndOfChunk, even for an
    // empty buffer.
    if (position_ >= size) return status::kEndOfChunk;
    const auto n =
        std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), size - position_);
    std::memcpy(buffer.data(), bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += static_cast<std::int32_t>(n);
    got = static_cast<std::int32_t>(n);
    return status::kOk;
}

Status MemoryStream::write(std::span<const std::uint8_t> bytes, std::int32_t& written) {
    written = 0;
    const std::int64_t end = std::int64_t{position_} + static_cast<std::int64_t>(bytes.size());
    if (end > std::numeric_limits<std::int32_t>::max()) return status::kFileIo;
    // Writing inside the bytes keeps the length. With 4 bytes and position 6, writing 3 gives end
    // 9, and resize zeroes bytes 4 and 5.
    if (end > static_cast<std::int64_t>(bytes_.size()))
        bytes_.resize(static_cast<std::size_t>(end));
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + position_);
    position_ = static_cast<std::int32_t>(end);
    written = static_cast<std::int32_t>(bytes.size());
    return status::kOk;
}

Status MemoryStream::seek(std::int32_t offset, std::int32_t origin, std::int32_t& position) {
    const auto next =
        seekTarget(offset, origin, position_, static_cast<std::int64_t>(bytes_.size()));
    // A refused seek leaves position_ unmoved and still reports it.
    const bool ok = next && *next <= std::numeric_limits<std::int32_t>::max();
    if (ok) position_ = static_cast<std::int32_t>(*next);
    position = position_;
    return ok ? status::kOk : status::kBadArgument;
}

}  // namespace report_layout
