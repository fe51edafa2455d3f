/*
 * Holds an object's properties as one byte image laid out like the fixed part of its stored block,
 * so saving and loading are copies rather than field-by-field conversions. The kind's description
 * supplies the length, run count and property tables. Loading validates the whole block before it
 * touches the image, and property access works on that same image.
 */
#include "BlockObject.h"

#include <algorithm>

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

// The property section follows the header at once, its section header
// follows the section's first word.
constexpr std::size_t kSection = kBlockHeaderSize;
constexpr std::int32_t kSectionHeaderOffset = 4;

}  // namespace

// Keeps a reference to the description, which must therefore outlive the object. The virtual call
// in the body reaches this class's initNew, not an override.
BlockObject::BlockObject(const KindDescription& description)
    : description_(description), image_(static_cast<std::size_t>(description.spec.fixedLength)) {
    initNew();
}

BlockFrame BlockObject::frame() const {
    const BlockSpec& spec = description_.spec;
    return {spec.fixedLength, kStamp31, 0, kSectionHeaderOffset, spec.runCount};
}

Status BlockObject::clearDirty() {
    dirty_ = 0;
    return status::kOk;
}

Status BlockObject::initNew() {
    // Clearing first leaves zero in the fields that have no default.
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
    return writeBlock(stream, assembleBlock(frame(), image_, {}));
}

bool BlockObject::acceptsRunHeader(const Stamp& stamp, std::int32_t count) const {
    return count == description_.spec.runCount && notNewer(stamp, kStamp31);
}

Status BlockObject::load(LayoutStream& stream) {
    const BlockSpec& spec = description_.spec;
    std::vector<std::uint8_t> block;
    if (const Status st = readBlock(stream, spec.headerTest, block); st != status::kOk) return st;
    // From here to the copy a refusal leaves the image as it was. A wrong fixed length gets the
    // same status as a newer stamp.
    if (!kindMatches(block, spec.fixedLength, kStamp31)) return status::kNewerVersion;
    const auto header = runHeaderAt(block);
    if (!header || !acceptsRunHeader(readStamp(block, *header), le::i32(block, *header + 10))) {
        return status::kNewerVersion;
    }
    std::vector<std::size_t> unread;
    for (const PropertyTable& table : description_.tables) {
        for (const std::uint16_t word : table.unreadWords) unread.push_back(table.base + word);
    }
    // Both positions are 54 + 4 = 58, so the header bytes 58 to 71 are left out and copying in
    // effect starts at 72. Unread words keep the value the image already had.
    copyFixedFields(block, image_, kSection + kSectionHeaderOffset, kSection + kSectionHeaderOffset,
                    unread);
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
