/*
 * Builds, searches, copies and removes the objects of one tree. A Scope owns its nodes through
 * `order`, while `byName` merely points at them, so add, renameNode and remove keep the two in
 * step. Both create and copyInto go through add, which holds the checks on parent, depth and name.
 * Rectangles are stored in internal units and converted through scale_ when read or set, so a new
 * scale changes the reported numbers but not the stored ones.
 */
#include "ObjectTreeImpl.h"

#include <algorithm>
#include <limits>
#include <string>

#include "MemoryStream.h"

namespace report_layout {
namespace {

std::u16string kindPrefix(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Line:
            return u"Line";
        case ObjectKind::Box:
            return u"Box";
        case ObjectKind::Circle:
            return u"Circle";
        case ObjectKind::Text:
            return u"Text";
        case ObjectKind::Number:
            return u"Number";
        case ObjectKind::Image:
            return u"Image";
        case ObjectKind::Barcode:
            return u"Barcode";
        case ObjectKind::Frame:
            return u"Frame";
        case ObjectKind::Document:
            return u"Document";
    }
    // Reached for a kind value outside the cases above, which still gets a usable prefix.
    return u"Object";
}

std::u16string decimal(unsigned n) {
    std::u16string s;
    // Digits come off the low end and go in front: 12 gives "2", then "12". Testing after the body
    // lets 0 yield "0".
    do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return s;
}

}  // namespace

ObjectNode::ObjectNode(ObjectTreeImpl& tree, ObjectNode* parent, ObjectKind kind,
                       std::unique_ptr<ReportObject> block)
    : tree_(tree), parent_(parent), kind_(kind), block_(std::move(block)) {}

ObjectTree& ObjectNode::tree() const { return tree_; }

Status ObjectNode::rename(std::u16string_view name) { return tree_.renameNode(*this, name); }

Rect ObjectNode::rect() const { return tree_.fromInternal(rect_); }

Status ObjectNode::setRect(const Rect& rect) { return tree_.toInternal(rect, rect_); }

Status ObjectNode::getIdOfName(std::u16string_view name, std::int32_t& id) const {
    return block_->getIdOfName(name, id);
}

Status ObjectNode::getProperty(std::int32_t id, Value& out) {
    return block_->invoke(id, kInvokeGet, {}, out, tree_.scale(), nullptr);
}

Status ObjectNode::putProperty(std::int32_t id, const Value& value, PutEffect* effect) {
    // invoke needs somewhere to put a result, which a put has no use for.
    Value unused;
    return block_->invoke(id, kInvokePut, std::span(&value, 1), unused, tree_.scale(), effect);
}

Status ObjectTreeImpl::toInternal(const Rect& rect, Rect& out) const {
    // Filled aside because setRect passes the node's own rect_ as `out`: if the right edge fails
    // after left and top have converted, the old rectangle must remain whole.
    Rect internal;
    const auto edge = [this](std::int32_t v, Axis axis, std::int32_t& to) {
        const std::int64_t converted = scale_.toInternal(v, axis);
        // The limit itself is allowed: 20000000 passes and 20000001 is refused.
        if (converted < -kMaxInternalEdge || converted > kMaxInternalEdge) return false;
        to = static_cast<std::int32_t>(converted);
        return true;
    };
    if (!edge(rect.left, Axis::Horizontal, internal.left) ||
        !edge(rect.top, Axis::Vertical, internal.top) ||
        !edge(rect.right, Axis::Horizontal, internal.right) ||
        !edge(rect.bottom, Axis::Vertical, internal.bottom)) {
        return status::kOutOfRange;
    }
    out = internal;
    return status::kOk;
}

Rect ObjectTreeImpl::fromInternal(const Rect& rect) const {
    // A pitch read from a file may be large enough to leave 32 bits.
    const auto edge = [this](std::int32_t v, Axis axis) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            scale_.fromInternal(v, axis), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()));
    };
    return {edge(rect.left, Axis::Horizontal), edge(rect.top, Axis::Vertical),
            edge(rect.right, Axis::Horizontal), edge(rect.bottom, Axis::Vertical)};
}

Status ObjectTreeImpl::scopeOf(const LayoutObject* scope, const Scope*& out) const {
    if (!scope) {
        out = &top_;
        return status::kOk;
    }
    // Comparing trees first keeps objects of another layer out. The scope need not be a frame:
    // other kinds have no children, so lookups there find nothing.
    if (&scope->tree() != this) return status::kBadArgument;
    out = &static_cast<const ObjectNode*>(scope)->children();
    return status::kOk;
}

Status ObjectTreeImpl::find(const LayoutObject* scope, std::u16string_view name,
                            LayoutObject*& out) const {
    const Scope* current = nullptr;
    if (const Status st = scopeOf(scope, current); st != status::kOk) return st;
    // Walks a dotted path one scope at a time: for "Frame1.Text2" it finds Frame1, cuts the name
    // to "Text2" and goes on in Frame1's children. An empty part, as in "Frame1.", is not found,
    // since add and renameNode refuse empty names.
    for (;;) {
        const auto dot = name.find(u'.');
        const auto head = name.substr(0, dot);
        const auto it = current->byName.find(head);
        if (it == current->byName.end()) return status::kNameNotFound;
        if (dot == std::u16string_view::npos) {
            out = it->second;
            return status::kOk;
        }
        name.remove_prefix(dot + 1);
        current = &it->second->children();
    }
}

std::u16string ObjectTreeImpl::generatedName(const Scope& scope, ObjectKind kind) const {
    const std::u16string prefix = kindPrefix(kind);
    // Takes the lowest free number, so with Text1 and Text3 present the result is Text2. Numbers
    // freed by a removal are used again.
    for (unsigned n = 1;; ++n) {
        std::u16string name = prefix + decimal(n);
        if (!scope.byName.contains(name)) return name;
    }
}

Status ObjectTreeImpl::add(ObjectKind kind, ObjectNode* parent, std::u16string name,
                           ObjectNode*& out) {
    if (parent && !parent->isFrame()) return status::kNotAFrame;
    // Top-level objects have depth 0, so a parent at depth 254 may take a child at 255, while a
    // parent at 255 is refused.
    if (parent && parent->depth() + 1 >= kMaxDepth) return status::kOutOfRange;
    Scope& scope = scopeFor(parent);
    if (name.empty() || scope.byName.contains(name)) return status::kObjectRead;
    std::unique_ptr<ReportObject> block;
    if (!library_) return status::kNotAFrame;
    // The last step that answers with an error; the scope is still untouched here, so a refused
    // add leaves no trace.
    if (const Status st = library_->createObject(kind, block); st != status::kOk) return st;
    auto node = std::make_unique<ObjectNode>(*this, parent, kind, std::move(block));
    // The node takes a copy of the name before the original is moved into the index.
    node->setName(name);
    out = node.get();
    scope.byName.emplace(std::move(name), out);
    // Growing the vector moves the owning pointers, not the nodes, so references such as
    // copyInto's `source` hold when an object is copied within its own scope. `out` stays valid
    // until the node is removed or the tree cleared.
    scope.order.push_back(std::move(node));
    return status::kOk;
}

Status ObjectTreeImpl::renameNode(ObjectNode& node, std::u16string_view name) {
    Scope& scope = scopeFor(node.parentNode());
    // Comes before the test for a taken name, which would otherwise find the node's own entry and
    // refuse.
    if (name == node.name()) return status::kOk;
    if (name.empty() || scope.byName.contains(name)) return status::kObjectRead;
    // Must precede setName, because the old name is the key to the entry being dropped.
    scope.byName.erase(node.name());
    node.setName(std::u16string(name));
    scope.byName.emplace(node.name(), &node);
    return status::kOk;
}

Status ObjectTreeImpl::create(ObjectKind kind, LayoutObject* scope, const Rect& rect,
                              LayoutObject*& out) {
    const Scope* target = nullptr;
    if (const Status st = scopeOf(scope, target); st != status::kOk) return st;
    Rect internal;
    // Converted before add, so a rectangle out of range creates no object.
    if (const Status st = toInternal(rect, internal); st != status::kOk) return st;
    auto* parent = static_cast<ObjectNode*>(scope);
    ObjectNode* node = nullptr;
    const Status st = add(kind, parent, generatedName(*target, kind), node);
    if (st != status::kOk) return st;
    node->setStoredRect(internal);
    out = node;
    return status::kOk;
}

Status ObjectTreeImpl::copyInto(ObjectNode* parent, const ObjectNode& source, ObjectNode*& out) {
    ObjectNode* node = nullptr;
    // The source's name is kept where it is free; copying Text1 beside itself gives the next free
    // name, such as Text2.
    const bool nameFree = !scopeFor(parent).byName.contains(source.name());
    const std::u16string name =
        nameFree ? source.name() : generatedName(scopeFor(parent), source.kind());
    if (const Status st = add(source.kind(), parent, name, node); st != status::kOk) return st;
    // Copied in internal units, so the object keeps its true size even if the source's tree has
    // another scale.
    node->setStoredRect(source.storedRect());
    node->setStoredVisible(source.storedVisible());
    node->setAuxValue(source.auxValue());
    MemoryStream buffer;
    std::int32_t position = 0;
    Status st = source.block().save(buffer);
    // Saving leaves the position behind the written bytes; without the rewind, load would not
    // start at the first of them.
    if (st == status::kOk) st = buffer.seek(0, kSeekSet, position);
    if (st == status::kOk) st = node->block().load(buffer);
    for (const auto& child : source.children().order) {
        if (st != status::kOk) break;
        ObjectNode* copied = nullptr;
        // Each child passes through add again, so a deep frame copied into a nested one can fail
        // on depth partway.
        st = copyInto(node, *child, copied);
    }
    if (st != status::kOk) {
        // Drops the partial copy along with the children already made, so a failure at any level
        // leaves the target scope without it.
        remove(node);
        return st;
    }
    out = node;
    return status::kOk;
}

Status ObjectTreeImpl::copy(LayoutObject* scope, const LayoutObject& source, LayoutObject*& out) {
    const Scope* target = nullptr;
    if (const Status st = scopeOf(scope, target); st != status::kOk) return st;
    // A frame copied into itself would copy its own copy without end.
    for (const LayoutObject* above = scope; above; above = above->parent()) {
        // The walk begins at the scope itself and goes up: copying F1 into F2, where F2 lies
        // inside F1, is refused when it reaches F1.
        if (above == &source) return status::kBadArgument;
    }
    ObjectNode* node = nullptr;
    const Status st =
        copyInto(static_cast<ObjectNode*>(scope), static_cast<const ObjectNode&>(source), node);
    if (st == status::kOk) out = node;
    return st;
}

std::int32_t ObjectTreeImpl::count(const LayoutObject* scope) const {
    const Scope* target = nullptr;
    // A scope from another tree counts as 0, the same answer as for an empty one.
    return scopeOf(scope, target) == status::kOk ? static_cast<std::int32_t>(target->order.size())
                                                 : 0;
}

Status ObjectTreeImpl::at(const LayoutObject* scope, std::uint32_t position,
                          LayoutObject*& out) const {
    const Scope* target = nullptr;
    if (const Status st = scopeOf(scope, target); st != status::kOk) return st;
    // Positions start at 1: among three objects, 3 is the last and 4 answers kNameNotFound.
    if (position == 0) return status::kBadArgument;
    if (position > target->order.size()) return status::kNameNotFound;
    out = target->order[position - 1].get();
    return status::kOk;
}

Status ObjectTreeImpl::remove(LayoutObject* object) {
    if (!object || &object->tree() != this) return status::kBadArgument;
    auto* node = static_cast<ObjectNode*>(object);
    Scope& scope = scopeFor(node->parentNode());
    // The index entry goes first, because the next step destroys the node and the name used as
    // key. Its children are destroyed with it, so pointers to any of them become invalid.
    scope.byName.erase(node->name());
    std::erase_if(scope.order, [node](const auto& p) { return p.get() == node; });
    return status::kOk;
}

Status ObjectTreeImpl::clearContents() {
    // Every object, frames' children included; the first failure ends it.
    std::vector<const Scope*> pending = {&top_};
    // Uses its own stack instead of recursion. Objects cleared before a failure stay cleared.
    while (!pending.empty()) {
        const Scope* scope = pending.back();
        pending.pop_back();
        for (const auto& node : scope->order) {
            if (const Status st = node->block().clearContents(); st != status::kOk) return st;
            pending.push_back(&node->children());
        }
    }
    return status::kOk;
}

}  // namespace report_layout
