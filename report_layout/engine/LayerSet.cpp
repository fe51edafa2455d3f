/*
 * Saves and loads the layers and manages their drawing places. LayerSet handles the chunk with the
 * layer count, then lets each LayerImpl in turn handle its own chunk of place and visibility,
 * followed by its objects. Loading passes one ReadRects through the layers and settles it after
 * the loop. A change of place goes from the layer back to the set, because the layers in between
 * must shift too.
 */
#include "LayerSet.h"

#include <string>

#include "ItemIo.h"
#include "ObjectTreeStream.h"
#include "report_layout/ByteCodec.h"

namespace report_layout {
namespace {

constexpr char16_t kLayersChunk[] = u"WRLAYERS30";
constexpr std::int32_t kLayerCountTag = 6001;
constexpr std::int32_t kZOrderTag = 7002;
constexpr std::int32_t kVisibleTag = 7003;

// Adds a single digit, so the number must stay within 0 to 9; layer 3 gives WRLAYER30-3.
std::u16string layerChunk(int number) {
    return std::u16string(u"WRLAYER30-") + static_cast<char16_t>(u'0' + number);
}

// Reads items until the end of the chunk, each through `onItem`.
template <typename OnItem>
Status readItems(ChunkStream& stream, OnItem onItem) {
    // `onItem` must consume exactly head.size bytes, or the next head would be read from the
    // middle of a value.
    for (;;) {
        ItemHead head;
        const Status st = readItemHead(stream, head);
        if (st == status::kEndOfChunk) return status::kOk;
        if (st != status::kOk) return st;
        if (const Status item = onItem(head); item != status::kOk) return item;
    }
}

}  // namespace

LayerImpl::LayerImpl(LayerSet& set, int number, const ObjectLibrary* library)
    : set_(set),
      number_(number),
      zOrder_(static_cast<std::uint16_t>(number)),
      tree_(library, scale_) {}

Status LayerImpl::putZOrder(std::int32_t zOrder) {
    // The range is checked here because reorder takes its target as given.
    if (zOrder < 1 || zOrder > kLayerCount) return status::kOutOfRange;
    set_.reorder(*this, static_cast<std::uint16_t>(zOrder));
    return status::kOk;
}

Status LayerImpl::write(Storage& storage, bool printOutput) const {
    std::unique_ptr<ChunkStream> stream;
    Status st = storage.appendChunk(layerChunk(number_), stream);
    if (st != status::kOk) return st;
    std::array<std::uint8_t, 2> z{};
    std::array<std::uint8_t, 4> v{};
    le::putU16(z, 0, zOrder_);
    le::putI32(v, 0, visible_);
    if (st = writeItem(*stream, kZOrderTag, z); st != status::kOk) return st;
    if (st = writeItem(*stream, kVisibleTag, v); st != status::kOk) return st;
    stream.reset();
    // For print output a hidden layer still gets its place and visibility chunk, but its objects
    // are left out.
    if (printOutput && visible_ == 0) return status::kOk;
    return writeObjectChunks(storage, number_, tree_, printOutput);
}

Status LayerImpl::read(Storage& storage, bool printOutput, ReadRects& rects) {
    visible_ = 1;
    std::unique_ptr<ChunkStream> stream;
    Status st = storage.openChunk(layerChunk(number_), stream);
    // A layer without its chunk keeps its objects and stays visible.
    if (st == status::kNotFound) return status::kOk;
    if (st != status::kOk) return st;
    std::array<std::uint8_t, 2> z{};
    std::array<std::uint8_t, 4> v{};
    // Start from the current values, so that an absent item or one of size 0 leaves them as they
    // are.
    le::putU16(z, 0, zOrder_);
    le::putI32(v, 0, visible_);
    st = readItems(*stream, [&](const ItemHead& head) {
        if (head.tag == kZOrderTag) return readFixedValue(*stream, head.size, z);
        if (head.tag == kVisibleTag) return readFixedValue(*stream, head.size, v);
        // Items with other tags are stepped over and do not fail the read.
        return skipValue(*stream, head.size);
    });
    if (st != status::kOk) return st;
    // Taken over only once the whole chunk has been read, so a damaged chunk does not change the
    // drawing place.
    zOrder_ = le::u16(z, 0);
    visible_ = le::i32(v, 0);
    stream.reset();
    return readObjectChunks(storage, number_, tree_, printOutput, rects);
}

LayerSet::LayerSet(const ObjectLibrary* library) {
    for (int n = 1; n <= kLayerCount; ++n) {
        layers_[static_cast<std::size_t>(n - 1)] = std::make_unique<LayerImpl>(*this, n, library);
    }
}

void LayerSet::setScale(const UnitScale& scale) {
    for (auto& layer : layers_) layer->setScale(scale);
}

void LayerSet::reorder(LayerImpl& moving, std::uint16_t to) {
    const std::uint16_t from = moving.zOrder();
    if (to == from) return;
    // Closes the gap that the moving layer leaves and opens one at `to`. Moving from 4 to 2 sends
    // places 2 and 3 to 3 and 4; moving from 2 to 4 sends 3 and 4 to 2 and 3. The moving layer
    // matches neither test, since its x equals `from`, and is set last.
    for (auto& layer : layers_) {
        const std::uint16_t x = layer->zOrder();
        if (to < from && x >= to && x < from) layer->setStoredZOrder(x + 1);
        if (to > from && x > from && x <= to) layer->setStoredZOrder(x - 1);
    }
    moving.setStoredZOrder(to);
}

Status LayerSet::write(Storage& storage, bool printOutput) const {
    std::unique_ptr<ChunkStream> stream;
    Status st = storage.appendChunk(kLayersChunk, stream);
    if (st != status::kOk) return st;
    std::array<std::uint8_t, 4> count{};
    le::putI32(count, 0, kLayerCount);
    if (st = writeItem(*stream, kLayerCountTag, count); st != status::kOk) return st;
    stream.reset();
    for (const auto& layer : layers_) {
        if (st = layer->write(storage, printOutput); st != status::kOk) return st;
    }
    return status::kOk;
}

Status LayerSet::read(Storage& storage, bool printOutput, bool keepLayerOrder) {
    const auto numberOrder = [this] {
        for (auto& layer : layers_)
            layer->setStoredZOrder(static_cast<std::uint16_t>(layer->number()));
    };
    // Done before any chunk is opened, so a layer with no chunk or no place item falls back to its
    // own number.
    numberOrder();
    std::unique_ptr<ChunkStream> stream;
    Status st = storage.openChunk(kLayersChunk, stream);
    if (st != status::kOk) return st;
    // The count is read but five layers are always read.
    std::array<std::uint8_t, 4> count{};
    st = readItems(*stream, [&](const ItemHead& head) {
        return head.tag == kLayerCountTag ? readFixedValue(*stream, head.size, count)
                                          : skipValue(*stream, head.size);
    });
    if (st != status::kOk) return st;
    stream.reset();
    Status failure = status::kOk;
    Status newer = status::kOk;
    ReadRects rects;
    for (auto& layer : layers_) {
        const Status one = layer->read(storage, printOutput, rects);
        // A newer version does not stop the loop: the remaining layers are still read, and the
        // status is returned only if nothing else failed. Any other error ends the loop.
        if (one == status::kNewerVersion) {
            newer = one;
        } else if (one != status::kOk) {
            failure = one;
            break;
        }
    }
    // Runs even after a failed layer, but its own status counts only when no layer failed before
    // it.
    if (const Status settled = rects.settle(); failure == status::kOk) failure = settled;
    // Places read from the chunks survive if the caller keeps the order or reads print output;
    // otherwise they return to 1, 2, 3 and so on.
    if (!keepLayerOrder && !printOutput) numberOrder();
    return failure != status::kOk ? failure : newer;
}

Status LayerSet::clearContents() {
    for (auto& layer : layers_) {
        // Layers cleared before a failure stay cleared.
        if (const Status st = layer->tree().clearContents(); st != status::kOk) return st;
    }
    return status::kOk;
}

}  // namespace report_layout
