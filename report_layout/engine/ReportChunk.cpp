/*
 * Reads and writes the report's own chunk, a run of property items closed by a fixed trailer.
 * ReportProperties handles the items, while this code recognises the trailer and compares its
 * version numbers with the format it knows.
 */
#include "ReportChunk.h"

#include <array>
#include <string_view>

#include "report_layout/ByteCodec.h"

namespace report_layout {
namespace {

constexpr std::int32_t kTrailerTag = -1;
constexpr std::int32_t kTrailerSize = 140;
constexpr std::uint32_t kFormatVersion = 0x30000;
constexpr std::string_view kProduct = "ReportKit v3.1";

using Trailer = std::array<std::uint8_t, kTrailerSize>;

Trailer makeTrailer() {
    Trailer t{};
    // The trailer begins with its own size. The ten words fill bytes 12 to 31, and their first
    // four, 3, 0, 3, 0, are the two versions that newerThanFormat() reads.
    le::putI32(t, 0, kTrailerSize);
    le::putI32(t, 4, 0);
    le::putI32(t, 8, 1);
    constexpr std::array<std::uint16_t, 10> words = {3, 0, 3, 0, 2000, 2, 8, 3, 0, 3};
    for (std::size_t i = 0; i < words.size(); ++i) le::putU16(t, 12 + 2 * i, words[i]);
    // The product name is stored twice, as 16-bit units from byte 44 and as single bytes from 108.
    // Its 14 characters end at bytes 71 and 121; more than 32 would run into the second copy and
    // past the array.
    for (std::size_t i = 0; i < kProduct.size(); ++i) {
        le::putU16(t, 44 + 2 * i, static_cast<std::uint16_t>(kProduct[i]));
        t[108 + i] = static_cast<std::uint8_t>(kProduct[i]);
    }
    return t;
}

bool newerThanFormat(const Trailer& t) {
    const auto version = [&t](std::size_t o) {
        // The high word comes first: the words 3 and 0 give 0x30000, which passes, and 3 and 1
        // give 0x30001, which is newer.
        return std::uint32_t{le::u16(t, o)} * 65536u + le::u16(t, o + 2);
    };
    return version(12) > kFormatVersion || version(16) > kFormatVersion;
}

}  // namespace

Status readReportChunk(Storage& storage, ReportProperties& properties) {
    properties.reset();
    std::unique_ptr<ChunkStream> stream;
    if (const Status st = storage.openChunk(kReportChunk, stream); st != status::kOk) return st;
    // Starts as zeros, so a chunk without a trailer has version 0 and is accepted.
    Trailer trailer{};
    for (;;) {
        ItemHead head;
        const Status st = readItemHead(*stream, head);
        if (st == status::kEndOfChunk) break;
        if (st != status::kOk) return st;
        Status item = status::kOk;
        // An item with the trailer's tag but another size goes to the properties, which have no
        // such tag and skip it.
        if (head.tag == kTrailerTag && head.size == kTrailerSize) {
            item = readExactly(*stream, trailer, status::kDamaged);
        } else {
            item = properties.readItem(*stream, head);
        }
        if (item != status::kOk) return item;
    }
    return newerThanFormat(trailer) ? status::kNewerVersion : status::kOk;
}

Status writeReportChunk(Storage& storage, const ReportProperties& properties, bool printOutput) {
    std::unique_ptr<ChunkStream> stream;
    if (const Status st = storage.appendChunk(kReportChunk, stream); st != status::kOk) return st;
    if (const Status st = properties.writeItems(*stream, printOutput); st != status::kOk) return st;
    static const Trailer trailer = makeTrailer();
    return writeItem(*stream, kTrailerTag, trailer);
}

}  // namespace report_layout
