/*
 * Answers property calls, resets and stream transfers for an object whose state is a fixed byte
 * image plus parts held by the derived kind. A get or put is offered to the kind's hook first,
 * then to its field table, then to the rectangle run, so an earlier stage hides the same id in a
 * later one. Load hands a block to `apply`, while save and the size query both build it with
 * `assemble`. The mutex is not recursive, and initNew, invoke and clearContents call the kind's
 * hooks while holding it, so a hook must not call those three back.
 */
#include "PartsObject.h"

#include <algorithm>

#include "RectRun.h"
#include "report_layout/ByteCodec.h"

namespace report_layout::objects {

// `kind` is kept by reference and must outlive the object. The image starts as zeros; the defaults
// come with initNew.
PartsObject::PartsObject(const PartsKind& kind)
    : image_(static_cast<std::size_t>(kind.fixedLength)), kind_(kind) {}

Status PartsObject::clearDirty() {
    dirty_ = 0;
    return status::kOk;
}

Status PartsObject::initNew() {
    std::lock_guard lock(mutex_);
    const auto [keptAt, keptLength] = keptOnInitNew();
    // Copied out first because the fill below wipes the whole image; a kind that keeps nothing
    // gives length 0 and an empty copy.
    const std::vector<std::uint8_t> kept(
        image_.begin() + static_cast<std::ptrdiff_t>(keptAt),
        image_.begin() + static_cast<std::ptrdiff_t>(keptAt + keptLength));
    std::fill(image_.begin(), image_.end(), 0);
    std::copy(kept.begin(), kept.end(), image_.begin() + static_cast<std::ptrdiff_t>(keptAt));
    // Defaults go in after the kept bytes, so one that falls in the kept range wins. Rectangle
    // offsets count from the run's base, extra ones from the start of the block.
    applyFieldDefaults(kind_.fields, image_);
    for (const FieldDefault& d : kind_.rect.defaults)
        le::putU32(image_, kind_.rect.base + d.offset, d.value);
    for (const FieldDefault& d : kind_.extraDefaults) le::putU32(image_, d.offset, d.value);
    dirty_ = 0;
    return resetContents();
}

std::vector<std::size_t> PartsObject::unreadRectWords() const {
    std::vector<std::size_t> words;
    for (const std::uint16_t w : kind_.rect.unreadWords) words.push_back(kind_.rect.base + w);
    return words;
}

Status PartsObject::getIdOfName(std::u16string_view name, std::int32_t& id) const {
    for (const NamedId& n : kind_.names) {
        if (n.name == name) {
            id = n.id;
            return status::kOk;
        }
    }
    if (findFieldId(kind_.fields, name, id) == status::kOk) return status::kOk;
    return findPropertyId(std::span(&kind_.rect, 1), name, id);
}

Status PartsObject::invoke(std::int32_t id, std::int32_t kind, std::span<const Value> params,
                           Value& result, const UnitScale& scale, PutEffect* effect) {
    std::lock_guard lock(mutex_);
    if (kind == kInvokeGet) {
        // An engaged result ends the lookup even when it is a failure; nullopt passes the id on.
        if (const auto st = getSpecial(id, params, result)) return *st;
        if (const FieldDef* def = findField(kind_.fields, id)) {
            result = getField(kind_.fields, *def, image_, scale);
            return status::kOk;
        }
        return PropertyAccess(image_, std::span(&kind_.rect, 1)).get(id, result, scale);
    }
    if (kind != kInvokePut || params.size() != 1) return status::kBadArgument;
    PutEffect local;
    return put(id, params[0], scale, effect ? *effect : local);
}

Status PartsObject::put(std::int32_t id, const Value& value, const UnitScale& scale,
                        PutEffect& effect) {
    if (const auto st = putSpecial(id, value, scale, effect)) return *st;
    if (const FieldDef* def = findField(kind_.fields, id)) {
        if (const Status st = admitPut(id); st != status::kOk) return st;
        std::uint32_t stored = 0;
        if (const Status st = checkField(*def, value, scale, stored); st != status::kOk) return st;
        // Nothing is stored until checkField and vetField have both passed, so a refused put
        // leaves the image as it was.
        if (const Status st = vetField(*def, stored); st != status::kOk) return st;
        const bool changed = storeField(kind_.fields, *def, image_, stored);
        // Announced even when the value is unchanged, while a redraw needs a real change.
        effect.announce(id);
        if (changed && def->redraws) effect.redraw = true;
        afterFieldPut(*def, changed, effect);
        return status::kOk;
    }
    if (const Status st = admitPut(id); st != status::kOk) {
        Value ignored;
        // An id the kind does not have stays an unknown id.
        return PropertyAccess(image_, std::span(&kind_.rect, 1)).get(id, ignored, scale) ==
                       status::kOk
                   ? st
                   : status::kNoSuchId;
    }
    return PropertyAccess(image_, std::span(&kind_.rect, 1)).put(id, value, scale, &effect);
}

Status PartsObject::load(LayoutStream& stream) {
    // A failed read returns before `apply`, so the object keeps its contents.
    std::vector<std::uint8_t> block;
    if (const Status st = readBlock(stream, true, block); st != status::kOk) return st;
    return apply(block);
}

Status PartsObject::save(LayoutStream& stream) const { return writeBlock(stream, assemble()); }

Status PartsObject::getSizeMax(std::int32_t& size) const {
    size = static_cast<std::int32_t>(assemble().size());
    return status::kOk;
}

Status PartsObject::clearContents() {
    std::lock_guard lock(mutex_);
    clearVariable();
    return status::kOk;
}

std::optional<Status> PartsObject::getSpecial(std::int32_t, std::span<const Value>, Value&) {
    return std::nullopt;
}

std::optional<Status> PartsObject::putSpecial(std::int32_t, const Value&, const UnitScale&,
                                              PutEffect&) {
    return std::nullopt;
}

Status PartsObject::admitPut(std::int32_t) { return status::kOk; }

Status PartsObject::vetField(const FieldDef&, std::uint32_t&) { return status::kOk; }

void PartsObject::afterFieldPut(const FieldDef&, bool, PutEffect&) {}

}  // namespace report_layout::objects
