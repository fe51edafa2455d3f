/*
 * Turns a layer's object tree into a flat run of items tagged with a depth, and back. Writing
 * walks the scopes recursively: an object's eight items, then its property block, then a frame's
 * children. Reading gathers items in a Pending until a block arrives, creates the node under the
 * parent that the stack of levels gives, and lets the block load itself through a BlockWindow.
 * Rectangles are only collected meanwhile. settle() has to run once all layers are read and while
 * their objects still exist, because it chooses one unit for the whole file and writes through the
 * node pointers it kept.
 */
#include "ObjectTreeStream.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ItemIo.h"
#include "report_layout/ByteCodec.h"

namespace report_layout {
namespace {

namespace tag {
constexpr std::int32_t kBlock = 0;
constexpr std::int32_t kKind = -1;
constexpr std::int32_t kName = 9002;
constexpr std::int32_t kVisible = 9003;
constexpr std::int32_t kTop = 9004;
constexpr std::int32_t kLeft = 9005;
constexpr std::int32_t kBottom = 9006;
constexpr std::int32_t kRight = 9007;
constexpr std::int32_t kAux = 9009;
}  // namespace tag

// Counts the tags above except kBlock. A further required item would also need its own bit in
// Pending::seen, a wider mask in readTree and a case in readItemInto.
constexpr std::int32_t kItemsBeforeBlock = 8;

// Layer 2 of WROBJECT30 gives WROBJECT30-2. The number is added to the character 0, so only layers
// 0 to 9 give a digit.
std::u16string chunkName(const char16_t* base, int layer) {
    return std::u16string(base) + u"-" + static_cast<char16_t>(u'0' + layer);
}

// A read-only view of one block item: the object's load can neither read
// past its item nor move outside it.
class BlockWindow : public LayoutStream {
  public:
    BlockWindow(ChunkStream& chunk, std::int32_t start, std::int32_t length)
        : chunk_(chunk), start_(start), length_(length) {}

    Status read(std::span<std::uint8_t> buffer, std::int32_t& got) override {
        got = 0;
        if (position_ >= length_) return status::kEndOfChunk;
        // With 4 bytes left and a buffer of 8, n is 4, so the caller gets at most 4 bytes and has
        // to look at `got`. Once the window is used up, the next read answers kEndOfChunk.
        const auto n =
            std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), length_ - position_);
        std::int32_t at = 0;
        // position_ counts from the start of the item, not of the chunk, so each read first places
        // the chunk itself at start_ + position_.
        if (const Status st = chunk_.seek(start_ + position_, kSeekSet, at); st != status::kOk) {
            return st;
        }
        const Status st = chunk_.read(buffer.first(static_cast<std::size_t>(n)), got);
        position_ += got;
        return st;
    }
    Status write(std::span<const std::uint8_t>, std::int32_t& written) override {
        written = 0;
        return status::kWrongDirection;
    }
    Status seek(std::int32_t offset, std::int32_t origin, std::int32_t& position) override {
        // A target past the end is pulled back to length_, where reads answer kEndOfChunk. A
        // refused target leaves the window where it was, and `position` reports the current place
        // in both cases.
        const auto next = seekTarget(offset, origin, position_, length_);
        if (next) position_ = static_cast<std::int32_t>(std::min<std::int64_t>(*next, length_));
        position = position_;
        return next ? status::kOk : status::kBadArgument;
    }

  private:
    ChunkStream& chunk_;
    std::int32_t start_;
    std::int32_t length_;
    std::int32_t position_ = 0;
};

Status writeInt(ChunkStream& s, std::uint16_t depth, std::int32_t t, std::int32_t v) {
    std::array<std::uint8_t, 4> bytes{};
    le::putI32(bytes, 0, v);
    return writeObjectItem(s, depth, t, bytes);
}

Status writeObject(ChunkStream& s, const ObjectNode& node, std::uint16_t depth) {
    // A file never holds an object without a name: readers refuse it.
    if (node.name().empty()) return status::kObjectWrite;
    std::array<std::uint8_t, 8> kind{};
    // The kind fills the upper half of the first word: a kind of 5 is stored as 0x00050000.
    // kindOf() refuses a word whose lower half is not zero.
    le::putU32(kind, 0, std::uint32_t{static_cast<std::uint16_t>(node.kind())} << 16);
    le::putU32(kind, 4, kKindCodeVersion);
    const std::string name = le::text16WithNul(node.name());
    const Rect r = node.rect();
    // From here the first failure sticks in st: the later items are skipped and that status is
    // returned.
    Status st = writeObjectItem(s, depth, tag::kKind, kind);
    if (st == status::kOk) st = writeObjectItem(s, depth, tag::kName, le::asBytes(name));
    const std::array<std::pair<std::int32_t, std::int32_t>, 6> ints = {{
        {tag::kLeft, r.left},
        {tag::kTop, r.top},
        {tag::kRight, r.right},
        {tag::kBottom, r.bottom},
        {tag::kVisible, node.storedVisible()},
        {tag::kAux, node.auxValue()},
    }};
    for (const auto& [t, v] : ints) {
        if (st == status::kOk) st = writeInt(s, depth, t, v);
    }
    if (st != status::kOk) return st;
    // The head precedes the block and carries its length, so the block must tell its size before
    // it is saved.
    std::int32_t size = 0;
    if (node.block().getSizeMax(size) != status::kOk || size < 0) return status::kObjectWrite;
    if (st = writeObjectItemHead(s, depth, tag::kBlock, size); st != status::kOk) return st;
    const std::int32_t before = s.position();
    if (node.block().save(s) != status::kOk) return status::kObjectWrite;
    // The head announced `size` bytes; anything else would shift every item after it.
    return s.position() - before == size ? status::kOk : status::kObjectWrite;
}

Status writeLevel(ChunkStream& s, const Scope& scope, std::uint16_t depth, bool printOutput) {
    for (const auto& node : scope.order) {
        // The skip comes before the descent, so for print output a hidden frame takes all its
        // children with it, visible or not.
        if (printOutput && !node->visible()) continue;
        if (const Status st = writeObject(s, *node, depth); st != status::kOk) return st;
        // Children must follow their frame directly, before its next sibling: readTree takes the
        // newest object of the shallower level as their parent.
        if (node->isFrame()) {
            const Status st = writeLevel(s, node->children(), depth + 1, printOutput);
            if (st != status::kOk) return st;
        }
    }
    return status::kOk;
}

// The items of the object being read, until its block arrives.
struct Pending {
    int count = 0;
    // Works together with count: eight items with `left` twice and no `top` reach the count but
    // leave a bit unset, while a ninth, repeated item fills the mask but breaks the count. Only
    // each item exactly once passes, in any order.
    unsigned seen = 0;  // one bit per tag, all eight needed
    std::array<std::uint8_t, 8> kind{};
    std::optional<std::u16string> name;
    std::array<std::uint8_t, 4> left{}, top{}, right{}, bottom{}, aux{};
    std::array<std::uint8_t, 4> visible{1, 0, 0, 0};
};

struct Level {
    std::uint16_t depth;
    ObjectNode* parent;  // nullptr: the layer's top level
    // The newest object made at this depth; it becomes the parent as soon as a deeper object
    // follows.
    ObjectNode* last = nullptr;
};

// Reads one of the eight items into the object being read (and counts it),
// or skips an item of another tag.
Status readItemInto(ChunkStream& s, const ItemHead& head, Pending& p) {
    const auto fixed = [&](std::span<std::uint8_t> field, unsigned bit) {
        ++p.count;
        p.seen |= bit;
        return readFixedValue(s, head.size, field);
    };
    switch (head.tag) {
        case tag::kKind:
            return fixed(p.kind, 1u << 0);
        case tag::kLeft:
            return fixed(p.left, 1u << 1);
        case tag::kTop:
            return fixed(p.top, 1u << 2);
        case tag::kRight:
            return fixed(p.right, 1u << 3);
        case tag::kBottom:
            return fixed(p.bottom, 1u << 4);
        case tag::kVisible:
            return fixed(p.visible, 1u << 5);
        case tag::kAux:
            return fixed(p.aux, 1u << 6);
        case tag::kName: {
            ++p.count;
            p.seen |= 1u << 7;
            // An empty name item counts as seen but leaves p.name unset; createObject then passes
            // an empty name to the tree.
            if (head.size == 0) return status::kOk;
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(head.size));
            const Status st = readExactly(s, bytes, status::kDamaged);
            if (st == status::kOk) p.name = le::text16(bytes);
            return st;
        }
    }
    // Other tags are not counted in Pending, so they neither complete nor spoil an object.
    return skipValue(s, head.size);
}

std::optional<ObjectKind> kindOf(const std::array<std::uint8_t, 8>& code) {
    const std::uint32_t word = le::u32(code, 0);
    if ((word & 0xFFFF) != 0 || le::u32(code, 4) != kKindCodeVersion) return std::nullopt;
    const auto kind = static_cast<ObjectKind>(word >> 16);
    // The cast accepts any 16-bit number, so the value is looked up in the list of kinds before it
    // is used as one.
    const bool known =
        std::find(kAllObjectKinds.begin(), kAllObjectKinds.end(), kind) != kAllObjectKinds.end();
    return known ? std::optional(kind) : std::nullopt;
}

// Makes the object of the items read and loads its block; the stream ends
// up after the block whatever the load read.
Status createObject(ChunkStream& s, ObjectTreeImpl& tree, Level& level, const ItemHead& head,
                    const Pending& p, ReadRects& rects, Status& remembered) {
    const auto kind = kindOf(p.kind);
    if (!kind) return status::kNotAFrame;
    ObjectNode* node = nullptr;
    Status st = tree.add(*kind, level.parent, p.name.value_or(u""), node);
    if (st != status::kOk) return st;
    // The node does not get its rectangle here: these are the raw numbers of the file, whose unit
    // is known only in settle().
    rects.add(*node,
              {le::i32(p.left, 0), le::i32(p.top, 0), le::i32(p.right, 0), le::i32(p.bottom, 0)});
    node->setStoredVisible(le::i32(p.visible, 0));
    node->setAuxValue(le::i32(p.aux, 0));
    level.last = node;
    const std::int32_t start = s.position();
    BlockWindow window(s, start, head.size);
    const Status loaded = node->block().load(window);
    std::int32_t position = 0;
    // Returns to the end announced by the head even if the load stopped early or failed, so that
    // the next item head is read from the right place.
    if (st = s.seek(start + head.size, kSeekSet, position); st != status::kOk) return st;
    // A block that is too new does not stop the reading; the status is kept and returned after the
    // rest of the tree. Any other failure ends it at once.
    if (loaded == status::kNewerVersion) {
        remembered = loaded;
    } else if (loaded != status::kOk) {
        return loaded;
    }
    return status::kOk;
}

// The tree is read with an explicit stack of levels instead of recursion.
Status readTree(ChunkStream& s, ObjectTreeImpl& tree, ReadRects& rects) {
    // The bottom level has depth 0, and no depth is below that, so the stack never becomes empty.
    std::vector<Level> levels = {{0, nullptr}};
    Pending pending;
    Status remembered = status::kOk;
    for (;;) {
        ItemHead head;
        const Status st = readObjectItemHead(s, head);
        if (st == status::kEndOfChunk) break;
        if (st != status::kOk) return st;
        // Depth matters only until an object's first counted item has arrived; the depths of its
        // further items are ignored.
        if (pending.count == 0) {
            if (head.depth >= kMaxDepth) return status::kDamaged;
            while (head.depth < levels.back().depth) levels.pop_back();
            // Example: after a frame at depth 0, an item at depth 1 opens a level whose parent is
            // that frame. A later item at depth 0 drops this level again, and the objects there
            // are siblings of the frame.
            if (head.depth > levels.back().depth) {
                levels.push_back({head.depth, levels.back().last});
            }
        }
        if (head.tag == tag::kBlock) {
            if (pending.count != kItemsBeforeBlock || pending.seen != 0xFF) return status::kDamaged;
            const Status created =
                createObject(s, tree, levels.back(), head, pending, rects, remembered);
            if (created != status::kOk) return created;
            pending = Pending{};
            continue;
        }
        if (const Status item = readItemInto(s, head, pending); item != status::kOk) return item;
    }
    // Items without a closing block mean that the chunk ended inside an object; this answer takes
    // precedence over a remembered kNewerVersion.
    return pending.count == 0 ? remembered : status::kEndOfChunk;
}

}  // namespace

Status ReadRects::settle() const {
    // Layout files hold the report's unit. Files written here before they
    // did hold 1/10000 mm, which read in the report's unit puts an edge
    // beyond 2 m, where no object can stand. The bound is 2 m as the unit
    // writes it: an edge at 2 m may round to a step beyond it.
    const auto within = [](const ObjectNode& node, const Rect& r) {
        const UnitScale& scale = node.owner().scale();
        const auto fits = [&scale](std::int32_t v, Axis axis) {
            // The value is widened before abs, as the smallest 32-bit number has no positive
            // counterpart in 32 bits.
            return std::abs(std::int64_t{v}) <= scale.fromInternal(kMaxInternalEdge, axis);
        };
        return fits(r.left, Axis::Horizontal) && fits(r.top, Axis::Vertical) &&
               fits(r.right, Axis::Horizontal) && fits(r.bottom, Axis::Vertical);
    };
    // One edge out of bounds decides for the whole file. If the unit is 1/100 mm, 2 m is 200000,
    // so a single edge of 1000000 makes all rectangles count as 1/10000 mm, where it means 100 mm.
    // With no objects the test holds and nothing is stored.
    const bool reportUnit = std::all_of(read_.begin(), read_.end(), [&](const auto& read) {
        return within(*read.first, read.second);
    });
    // An older file's edges were bounded when they were set: an edge beyond
    // 2 m there too was written by no one, and saving it would make a file
    // that reads back at another size.
    const auto withinInternal = [](const auto& read) {
        const Rect& r = read.second;
        return std::max({std::abs(std::int64_t{r.left}), std::abs(std::int64_t{r.top}),
                         std::abs(std::int64_t{r.right}), std::abs(std::int64_t{r.bottom})}) <=
               kMaxInternalEdge;
    };
    // Both tests are finished before the first setStoredRect, which is why a damaged file changes
    // no rectangle.
    if (!reportUnit && !std::all_of(read_.begin(), read_.end(), withinInternal))
        return status::kDamaged;
    for (const auto& [node, stored] : read_) {
        if (!reportUnit) {
            node->setStoredRect(stored);
            continue;
        }
        const UnitScale& scale = node->owner().scale();
        const auto edge = [&scale](std::int32_t v, Axis axis) {
            return static_cast<std::int32_t>(scale.toInternal(v, axis));
        };
        node->setStoredRect({edge(stored.left, Axis::Horizontal), edge(stored.top, Axis::Vertical),
                             edge(stored.right, Axis::Horizontal),
                             edge(stored.bottom, Axis::Vertical)});
    }
    return status::kOk;
}

Status writeObjectChunks(Storage& storage, int layer, const ObjectTreeImpl& tree,
                         bool printOutput) {
    std::unique_ptr<ChunkStream> stream;
    Status st = storage.appendChunk(chunkName(u"WROBJECTS30", layer), stream);
    if (st != status::kOk) return st;
    // The marker chunk gets no content; its stream is released before the next chunk is appended.
    stream.reset();
    if (st = storage.appendChunk(chunkName(u"WROBJECT30", layer), stream); st != status::kOk) {
        return st;
    }
    return writeLevel(*stream, tree.top(), 0, printOutput);
}

Status readObjectChunks(Storage& storage, int layer, ObjectTreeImpl& tree, bool printOutput,
                        ReadRects& rects) {
    // Cleared before anything can fail, so no objects of an earlier load remain, whatever the
    // result.
    tree.clear();
    std::unique_ptr<ChunkStream> stream;
    Status st = storage.openChunk(chunkName(u"WROBJECTS30", layer), stream);
    if (st == status::kOk) {
        stream.reset();
        st = storage.openChunk(chunkName(u"WROBJECT30", layer), stream);
    }
    // In print output a layer may lack either chunk and then simply stays empty; otherwise a
    // missing chunk is an error.
    if (st == status::kNotFound && printOutput) return status::kOk;
    if (st != status::kOk) return st;
    return readTree(*stream, tree, rects);
}

}  // namespace report_layout
