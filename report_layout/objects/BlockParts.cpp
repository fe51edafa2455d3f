/*
 * Converts between stored blocks and their pieces. On reading, a block is fetched whole, then its
 * header and stamps can be compared with what a kind expects before the section header, variable
 * parts and fixed fields are taken from it. On writing, a block is built in memory from an image
 * and a list of parts, then sent in one write. The functions share no state, but the lookups rely
 * on a block whose size covers its fixed length, as readBlock delivers it.
 */
#include "BlockParts.h"

#include <algorithm>
#include <tuple>

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

bool plausibleDate(const Stamp& s) {
    return s.year >= 1999 && s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31;
}

// Measures what is left by seeking to the end and back, so the read position is unchanged on
// success. `left` is meaningful only when the status is kOk.
Status remaining(LayoutStream& stream, std::int64_t& left) {
    std::int32_t here = 0, end = 0, back = 0;
    Status st = stream.seek(0, kSeekCurrent, here);
    if (st == status::kOk) st = stream.seek(0, kSeekEnd, end);
    if (st == status::kOk) st = stream.seek(here, kSeekSet, back);
    left = std::int64_t{end} - here;
    return st;
}

std::int64_t fixedOf(ConstBytes block) { return le::i32(block, block_at::kFixedLength); }

}  // namespace

Stamp readStamp(ConstBytes bytes, std::size_t offset) {
    return {le::u32(bytes, offset), le::u16(bytes, offset + 4), le::u16(bytes, offset + 6),
            le::u16(bytes, offset + 8)};
}

void writeStamp(std::span<std::uint8_t> bytes, std::size_t offset, const Stamp& stamp) {
    le::putU32(bytes, offset, stamp.version);
    le::putU16(bytes, offset + 4, stamp.year);
    le::putU16(bytes, offset + 6, stamp.month);
    le::putU16(bytes, offset + 8, stamp.day);
}

// Version and date are tested separately and both must pass: 3.0 dated 2001-01-01 is refused
// against 3.1 of 2000-04-01 although its version is lower.
bool notNewer(const Stamp& s, const Stamp& limit) {
    return s.version <= limit.version &&
           std::tie(s.year, s.month, s.day) <= std::tie(limit.year, limit.month, limit.day);
}

Status readBlock(LayoutStream& stream, bool headerTest, std::vector<std::uint8_t>& block) {
    std::vector<std::uint8_t> header(kBlockHeaderSize);
    std::int32_t got = 0;
    if (const Status st = stream.read(header, got); st != status::kOk) return st;
    if (got < kBlockHeaderSize) return status::kShortBlock;
    // Either a header length of 54 or a plausible date is enough to go on; a length of 60 with a
    // month of 13 is refused.
    if (headerTest && le::i32(header, block_at::kHeaderLength) != kBlockHeaderSize &&
        !plausibleDate(readStamp(header, block_at::kStamp))) {
        return status::kBadState;
    }
    const std::int64_t fixed = le::i32(header, block_at::kFixedLength);
    const std::int64_t variable = le::i32(header, block_at::kVariableLength);
    std::int64_t left = 0;
    if (const Status st = remaining(stream, left); st != status::kOk) return st;
    // The header is already consumed, so fixed 100 and variable 20 need 66 more bytes. Testing
    // this in 64 bits before the buffer is sized keeps a damaged length from wrapping or causing a
    // huge allocation.
    if (fixed < kBlockHeaderSize || variable < 0 || fixed + variable - kBlockHeaderSize > left) {
        return status::kShortBlock;
    }
    block.assign(static_cast<std::size_t>(fixed + variable), 0);
    std::copy(header.begin(), header.end(), block.begin());
    return readExactly(stream, std::span(block).subspan(kBlockHeaderSize), status::kShortBlock);
}

bool kindMatches(ConstBytes block, std::int32_t fixedLength, const Stamp& limit) {
    return le::i32(block, block_at::kHeaderLength) == kBlockHeaderSize &&
           fixedOf(block) == fixedLength && block.size() >= static_cast<std::size_t>(fixedLength) &&
           notNewer(readStamp(block, block_at::kStamp), limit);
}

// The size test comes first because the length field ends just before byte 68.
bool tableMatches(ConstBytes block, std::int32_t tableLength) {
    return block.size() >= block_at::kFirstEntry &&
           le::i32(block, block_at::kTableLength) == tableLength &&
           notNewer(readStamp(block, block_at::kTableStamp), kStamp31);
}

std::optional<std::size_t> runHeaderAt(ConstBytes block) {
    const std::int64_t fixed = fixedOf(block);
    const std::int64_t section = le::i32(block, block_at::kSectionOffset);
    if (section < kBlockHeaderSize || section + 4 > fixed) return std::nullopt;
    // The section's first word counts from the section itself: a section at 54 holding 4 puts the
    // header at 58, which needs a fixed length of at least 72. A value below 4 would make the
    // header overlap that word.
    const std::int64_t header = section + le::i32(block, static_cast<std::size_t>(section));
    if (header < section + 4 || header + kRunHeaderSize > fixed) return std::nullopt;
    return static_cast<std::size_t>(header);
}

bool runHeaderMatches(ConstBytes block, std::int32_t count) {
    const auto h = runHeaderAt(block);
    return h && le::i32(block, *h + 10) == count && notNewer(readStamp(block, *h), kStamp31);
}

Status partAt(ConstBytes block, std::int32_t offset, std::int32_t length, ConstBytes& part) {
    part = {};
    if (length == 0) return status::kOk;
    if (offset == 0) return status::kShortBlock;
    // In a block of 140 bytes with 100 fixed, offset 120 and length 20 end at 140 and pass, while
    // offset 90 fails because it lies in the fixed part.
    const std::int64_t end = std::int64_t{offset} + length;
    if (length < 0 || offset < fixedOf(block) || end > static_cast<std::int64_t>(block.size())) {
        return status::kShortBlock;
    }
    part = block.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    return status::kOk;
}

Status readPart(ConstBytes block, std::size_t entry, ConstBytes& part) {
    return partAt(block, le::i32(block, entry), le::i32(block, entry + 4), part);
}

Status readTextPart(ConstBytes block, std::size_t entry, ConstBytes& part) {
    part = {};
    return le::i32(block, entry) == 0 ? status::kOk : readPart(block, entry, part);
}

std::u16string partText(ConstBytes part) { return le::text16(part); }

std::vector<std::uint8_t> textPart(const std::optional<std::u16string>& text) {
    if (!text || text->empty()) return {};
    const std::string bytes = le::text16WithNul(*text);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> assembleBlock(const BlockFrame& frame, ConstBytes image,
                                        std::span<const PartOut> parts,
                                        std::vector<std::int32_t>* offsets) {
    std::int64_t variable = 0;
    for (const PartOut& p : parts) variable += p.bytes.empty() ? p.zeroLength : p.bytes.size();
    std::vector<std::uint8_t> block(static_cast<std::size_t>(frame.fixedLength + variable), 0);
    const auto section = static_cast<std::size_t>(frame.sectionOffset());
    // This copy also covers the section's first word and the section header, so both are written
    // after it. The image must hold at least fixedLength bytes.
    std::copy(image.begin() + static_cast<std::ptrdiff_t>(section),
              image.begin() + frame.fixedLength,
              block.begin() + static_cast<std::ptrdiff_t>(section));
    le::putI32(block, block_at::kHeaderLength, kBlockHeaderSize);
    writeStamp(block, block_at::kStamp, frame.stamp);
    le::putI32(block, block_at::kFixedLength, frame.fixedLength);
    le::putI32(block, block_at::kVariableLength, static_cast<std::int32_t>(variable));
    le::putI32(block, block_at::kSectionOffset, frame.sectionOffset());
    if (frame.tableLength) {
        le::putI32(block, block_at::kTableOffset, kBlockHeaderSize);
        writeStamp(block, block_at::kTableStamp, kStamp31);
        le::putI32(block, block_at::kTableLength, frame.tableLength);
    }
    le::putI32(block, section, frame.sectionHeaderOffset);
    const std::size_t runHeader = section + static_cast<std::size_t>(frame.sectionHeaderOffset);
    writeStamp(block, runHeader, kStamp31);
    le::putI32(block, runHeader + 10, frame.runCount);
    // Parts follow the fixed part without gaps: with fixed 100, a 10-byte part lands at 100 and a
    // 4-byte zero room at 110, for a variable length of 14. Empty parts report an offset too.
    std::int32_t at = frame.fixedLength;
    if (offsets) offsets->clear();
    for (const PartOut& p : parts) {
        if (offsets) offsets->push_back(at);
        std::copy(p.bytes.begin(), p.bytes.end(), block.begin() + at);
        const auto length =
            static_cast<std::int32_t>(p.bytes.empty() ? p.zeroLength : p.bytes.size());
        // Zero room gets no entry, yet its length still moves the next part along.
        if (p.entry != kNoEntry && !p.bytes.empty()) {
            le::putI32(block, static_cast<std::size_t>(p.entry), at);
            le::putI32(block, static_cast<std::size_t>(p.entry) + 4, length);
        }
        at += length;
    }
    return block;
}

Status writeBlock(LayoutStream& stream, ConstBytes block) {
    std::int32_t written = 0;
    const Status st = stream.write(block, written);
    if (st != status::kOk) return st;
    // The count is checked as well, so a write that reports success but stores fewer bytes still
    // fails.
    return written == static_cast<std::int32_t>(block.size()) ? status::kOk : status::kBadState;
}

void copyFixedFields(ConstBytes block, std::span<std::uint8_t> image, std::size_t from,
                     std::size_t runHeader, std::span<const std::size_t> skipWords) {
    // The smallest of the three bounds keeps reads inside the block's fixed part and writes inside
    // the image.
    const std::size_t end =
        std::min({image.size(), block.size(), static_cast<std::size_t>(fixedOf(block))});
    for (std::size_t i = from; i < end; ++i) {
        const bool header = i >= runHeader && i < runHeader + kRunHeaderSize;
        const bool skipped = std::any_of(skipWords.begin(), skipWords.end(),
                                         [i](std::size_t w) { return i >= w && i < w + 4; });
        if (!header && !skipped) image[i] = block[i];
    }
}

}  // namespace report_layout::objects
