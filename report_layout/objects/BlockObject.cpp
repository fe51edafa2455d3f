#include "BlockObject.h"

#include <algorithm>
#include <tuple>

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

namespace at {
constexpr std::size_t kHeaderLength = 0;
constexpr std::size_t kStamp = 4;
constexpr std::size_t kFixedLength = 14;
constexpr std::size_t kVariableLength = 18;
constexpr std::size_t kTableOffset = 46;
constexpr std::size_t kSectionOffset = 50;
constexpr std::size_t kTableLength = 64;  // in the section table, after its stamp
}  // namespace at

constexpr std::int32_t kRunHeaderSize = 14;  // stamp and count

bool plausibleDate(const Stamp& s) {
    return s.year >= 1999 && s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31;
}

// What is left of the stream from its position, without moving it.
Status remaining(LayoutStream& stream, std::int64_t& left) {
    std::int32_t here = 0, end = 0, back = 0;
    Status st = stream.seek(0, kSeekCurrent, here);
    if (st == status::kOk) st = stream.seek(0, kSeekEnd, end);
    if (st == status::kOk) st = stream.seek(here, kSeekSet, back);
    left = std::int64_t{end} - here;
    return st;
}

}  // namespace

Stamp readStamp(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return {le::u32(bytes, offset), le::u16(bytes, offset + 4), le::u16(bytes, offset + 6),
            le::u16(bytes, offset + 8)};
}

void writeStamp(std::span<std::uint8_t> bytes, std::size_t offset, const Stamp& stamp) {
    le::putU32(bytes, offset, stamp.version);
    le::putU16(bytes, offset + 4, stamp.year);
    le::putU16(bytes, offset + 6, stamp.month);
    le::putU16(bytes, offset + 8, stamp.day);
}

bool notNewer(const Stamp& s, const Stamp& limit) {
    return s.version <= limit.version &&
           std::tie(s.year, s.month, s.day) <= std::tie(limit.year, limit.month, limit.day);
}

BlockObject::BlockObject(const KindDescription& description)
    : description_(description), image_(static_cast<std::size_t>(description.spec.fixedLength)) {
    initNew();
}

Status BlockObject::clearDirty() {
    dirty_ = 0;
    return status::kOk;
}

Status BlockObject::initNew() {
    std::fill(image_.begin(), image_.end(), 0);
    for (const PropertyTable& table : description_.tables) {
        for (const FieldDefault& d : table.defaults)
            le::putU32(image_, table.base + d.offset, d.value);
    }
    dirty_ = 0;
    return status::kOk;
}

Status BlockObject::getSizeMax(std::int32_t& size) const {
    size = description_.spec.fixedLength;
    return status::kOk;
}

Status BlockObject::save(LayoutStream& stream) const {
    const BlockSpec& spec = description_.spec;
    std::vector<std::uint8_t> block = image_;
    const std::int32_t section = spec.propertySectionOffset();
    le::putI32(block, at::kHeaderLength, kBlockHeaderSize);
    writeStamp(block, at::kStamp, spec.stamp);
    le::putI32(block, at::kFixedLength, spec.fixedLength);
    le::putI32(block, at::kVariableLength, 0);
    std::fill(block.begin() + 22, block.begin() + 46, 0);
    le::putI32(block, at::kTableOffset, spec.sectionTableLength ? kBlockHeaderSize : 0);
    le::putI32(block, at::kSectionOffset, section);
    if (spec.sectionTableLength) {
        writeStamp(block, kBlockHeaderSize, kStamp31);
        le::putI32(block, at::kTableLength, spec.sectionTableLength);
    }
    le::putI32(block, static_cast<std::size_t>(section), spec.sectionHeaderOffset);
    const auto runHeader = static_cast<std::size_t>(section + spec.sectionHeaderOffset);
    writeStamp(block, runHeader, kStamp31);
    le::putI32(block, runHeader + 10, spec.runCount);
    std::int32_t written = 0;
    const Status st = stream.write(block, written);
    if (st != status::kOk) return st;
    return written == static_cast<std::int32_t>(block.size()) ? status::kOk : status::kBadState;
}

bool BlockObject::acceptsRunHeader(const Stamp& stamp, std::int32_t count) const {
    return count == description_.spec.runCount && notNewer(stamp, kStamp31);
}

Status BlockObject::checkSections(std::span<const std::uint8_t> block) const {
    const BlockSpec& spec = description_.spec;
    if (spec.sectionTableLength) {
        if (block.size() < kBlockHeaderSize + 14u) return status::kNewerVersion;
        if (le::i32(block, at::kTableLength) != spec.sectionTableLength ||
            !notNewer(readStamp(block, kBlockHeaderSize), kStamp31)) {
            return status::kNewerVersion;
        }
    }
    // The section and its header are found through the block's own offsets,
    // each checked to lie inside the fixed part.
    const std::int64_t fixed = spec.fixedLength;
    const std::int64_t section = le::i32(block, at::kSectionOffset);
    if (section < kBlockHeaderSize || section + 4 > fixed) return status::kNewerVersion;
    const std::int64_t header = section + le::i32(block, static_cast<std::size_t>(section));
    if (header < section + 4 || header + kRunHeaderSize > fixed) return status::kNewerVersion;
    const auto h = static_cast<std::size_t>(header);
    return acceptsRunHeader(readStamp(block, h), le::i32(block, h + 10)) ? status::kOk
                                                                         : status::kNewerVersion;
}

void BlockObject::copyFields(std::span<const std::uint8_t> block) {
    const BlockSpec& spec = description_.spec;
    const auto section = static_cast<std::size_t>(spec.propertySectionOffset());
    const auto runHeader = section + static_cast<std::size_t>(spec.sectionHeaderOffset);
    std::vector<bool> keep(image_.size(), false);
    for (std::size_t i = section + 4; i < image_.size(); ++i) {
        keep[i] = i < runHeader || i >= runHeader + kRunHeaderSize;
    }
    for (const PropertyTable& table : description_.tables) {
        for (const std::uint16_t word : table.unreadWords) {
            std::fill_n(keep.begin() + table.base + word, 4, false);
        }
    }
    for (std::size_t i = 0; i < image_.size(); ++i) {
        if (keep[i]) image_[i] = block[i];
    }
}

Status BlockObject::load(LayoutStream& stream) {
    const BlockSpec& spec = description_.spec;
    std::vector<std::uint8_t> header(kBlockHeaderSize);
    std::int32_t got = 0;
    if (const Status st = stream.read(header, got); st != status::kOk) return st;
    if (got < kBlockHeaderSize) return status::kShortBlock;
    const std::int32_t headerLength = le::i32(header, at::kHeaderLength);
    const Stamp stamp = readStamp(header, at::kStamp);
    if (spec.headerTest && headerLength != kBlockHeaderSize && !plausibleDate(stamp)) {
        return status::kBadState;
    }
    // Lengths come from the file: nothing is allocated or read beyond what
    // the stream holds.
    const std::int64_t fixed = le::i32(header, at::kFixedLength);
    const std::int64_t variable = le::i32(header, at::kVariableLength);
    std::int64_t left = 0;
    if (const Status st = remaining(stream, left); st != status::kOk) return st;
    if (fixed < kBlockHeaderSize || variable < 0 || fixed + variable - kBlockHeaderSize > left) {
        return status::kShortBlock;
    }
    std::vector<std::uint8_t> block(static_cast<std::size_t>(fixed + variable));
    std::copy(header.begin(), header.end(), block.begin());
    const Status st =
        readExactly(stream, std::span(block).subspan(kBlockHeaderSize), status::kShortBlock);
    if (st != status::kOk) return st;
    if (headerLength != kBlockHeaderSize || fixed != spec.fixedLength ||
        !notNewer(stamp, spec.stamp)) {
        return status::kNewerVersion;
    }
    if (const Status sections = checkSections(block); sections != status::kOk) return sections;
    copyFields(block);
    return status::kOk;
}

Status BlockObject::getIdOfName(std::u16string_view name, std::int32_t& id) const {
    return findPropertyId(description_.tables, name, id);
}

Status BlockObject::invoke(std::int32_t id, std::int32_t kind, std::span<const Value> params,
                           Value& result, const UnitScale& scale, PutEffect* effect) {
    PropertyAccess access(image_, description_.tables);
    switch (kind) {
        case kInvokeGet:
            return access.get(id, result, scale);
        case kInvokePut:
            if (params.size() != 1) return status::kBadArgument;
            return access.put(id, params[0], scale, effect);
        default:
            return status::kBadArgument;
    }
}

}  // namespace report_layout::objects
