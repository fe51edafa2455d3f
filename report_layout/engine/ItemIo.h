// Items of the report, layer and object-tree chunks: a head (tag and size,
// with a depth before them in the object tree) followed by the value. Every
// size is checked against what is left of the chunk before it is used: a
// value cut short by the chunk's end is damage whatever its tag, never a
// quiet end of the chunk.
#pragma once

#include <cstdint>
#include <span>

#include "report_layout/Storage.h"

namespace report_layout {

struct ItemHead {
    std::uint16_t depth = 0;  // object-tree items only
    std::int32_t tag = 0;
    std::int32_t size = 0;
};

inline constexpr std::int32_t kItemHeadSize = 8;
inline constexpr std::int32_t kObjectItemHeadSize = 12;

// kEndOfChunk at the exact end; kDamaged for a head cut short, a negative
// size or a value that runs past the end of the chunk.
Status readItemHead(ChunkStream& stream, ItemHead& head);
Status readObjectItemHead(ChunkStream& stream, ItemHead& head);

// Reads a value of `size` bytes into the start of `field`; a value wider
// than its field is damage, a size of 0 changes nothing.
Status readFixedValue(ChunkStream& stream, std::int32_t size, std::span<std::uint8_t> field);
Status skipValue(ChunkStream& stream, std::int32_t size);

Status writeAll(LayoutStream& stream, std::span<const std::uint8_t> bytes);
Status writeItem(ChunkStream& stream, std::int32_t tag, std::span<const std::uint8_t> value);
// The head of an object-tree item; the value follows separately.
Status writeObjectItemHead(ChunkStream& stream, std::uint16_t depth, std::int32_t tag,
                           std::int32_t size);
Status writeObjectItem(ChunkStream& stream, std::uint16_t depth, std::int32_t tag,
                       std::span<const std::uint8_t> value);

}  // namespace report_layout
