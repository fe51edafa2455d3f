/*
 * Reads and writes tagged items on a stream. A reader takes the head and checks its size; the
 * caller then hands that size to readFixedValue or skipValue, which moves the stream on to the
 * next head. Writers fill a head array and send head and value through writeAll, which turns a
 * short write into an error.
 */
#include "ItemIo.h"

#include <array>

#include "report_layout/ByteCodec.h"

namespace report_layout {
namespace {

// Call it right after the head is read, so that the position is the value's start. With 20 bytes
// of data and position 8, a size of 12 passes and 13 is damage.
Status checkSize(const ChunkStream& stream, std::int32_t size) {
    if (size < 0) return status::kDamaged;
    const std::int64_t left = std::int64_t{stream.dataLength()} - stream.position();
    return size > left ? status::kDamaged : status::kOk;
}

Status readHead(ChunkStream& stream, std::span<std::uint8_t> bytes) {
    std::int32_t got = 0;
    const Status st = stream.read(bytes, got);
    if (st != status::kOk) return st;
    return got == static_cast<std::int32_t>(bytes.size()) ? status::kOk : status::kDamaged;
}

}  // namespace

Status readItemHead(ChunkStream& stream, ItemHead& head) {
    std::array<std::uint8_t, kItemHeadSize> bytes{};
    if (const Status st = readHead(stream, bytes); st != status::kOk) return st;
    head = {0, le::i32(bytes, 0), le::i32(bytes, 4)};
    return checkSize(stream, head.size);
}

Status readObjectItemHead(ChunkStream& stream, ItemHead& head) {
    std::array<std::uint8_t, kObjectItemHeadSize> bytes{};
    if (const Status st = readHead(stream, bytes); st != status::kOk) return st;
    // Bytes 2 and 3 lie between depth and tag and are not looked at.
    head = {le::u16(bytes, 0), le::i32(bytes, 4), le::i32(bytes, 8)};
    return checkSize(stream, head.size);
}

// Expects a size already found non-negative by the head readers. Bytes of the field past `size`
// keep what the caller put there, so callers preset their defaults.
Status readFixedValue(ChunkStream& stream, std::int32_t size, std::span<std::uint8_t> field) {
    if (size > static_cast<std::int32_t>(field.size())) return status::kDamaged;
    return readExactly(stream, field.first(static_cast<std::size_t>(size)), status::kDamaged);
}

Status skipValue(ChunkStream& stream, std::int32_t size) {
    std::int32_t position = 0;
    return stream.seek(size, kSeekCurrent, position);
}

Status writeAll(LayoutStream& stream, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return status::kOk;
    std::int32_t written = 0;
    const Status st = stream.write(bytes, written);
    if (st != status::kOk) return st;
    return written == static_cast<std::int32_t>(bytes.size()) ? status::kOk : status::kFileIo;
}

Status writeItem(ChunkStream& stream, std::int32_t tag, std::span<const std::uint8_t> value) {
    std::array<std::uint8_t, kItemHeadSize> head{};
    le::putI32(head, 0, tag);
    le::putI32(head, 4, static_cast<std::int32_t>(value.size()));
    if (const Status st = writeAll(stream, head); st != status::kOk) return st;
    return writeAll(stream, value);
}

Status writeObjectItemHead(ChunkStream& stream, std::uint16_t depth, std::int32_t tag,
                           std::int32_t size) {
    std::array<std::uint8_t, kObjectItemHeadSize> head{};
    // Written 32 bits wide to fill bytes 0 to 3, including the two that the reader passes over.
    le::putU32(head, 0, depth);
    le::putI32(head, 4, tag);
    le::putI32(head, 8, size);
    return writeAll(stream, head);
}

Status writeObjectItem(ChunkStream& stream, std::uint16_t depth, std::int32_t tag,
                       std::span<const std::uint8_t> value) {
    const Status st =
        writeObjectItemHead(stream, depth, tag, static_cast<std::int32_t>(value.size()));
    return st != status::kOk ? st : writeAll(stream, value);
}

}  // namespace report_layout
