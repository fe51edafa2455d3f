// A layer's objects: each scope (the layer's top level, or a frame's
// children) keeps its objects in drawing order and in a name index sorted by
// UTF-16 code units.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "report_layout/Report.h"

namespace report_layout {

class ObjectTreeImpl;
class ObjectNode;

struct Scope {
    std::vector<std::unique_ptr<ObjectNode>> order;
    std::map<std::u16string, ObjectNode*, std::less<>> byName;
};

// Nesting deeper than this is refused, when reading and when creating.
inline constexpr int kMaxDepth = 256;
// An edge put beyond 2 m (in 1/10000 mm) is refused.
inline constexpr std::int64_t kMaxInternalEdge = 20000000;

class ObjectNode final : public LayoutObject {
  public:
    ObjectNode(ObjectTreeImpl& tree, ObjectNode* parent, ObjectKind kind,
               std::unique_ptr<ReportObject> block);

    ObjectKind kind() const override { return kind_; }
    const std::u16string& name() const override { return name_; }
    Status rename(std::u16string_view name) override;
    Rect rect() const override;
    Status setRect(const Rect& rect) override;
    bool visible() const override { return visible_ != 0; }
    void setVisible(bool visible) override { visible_ = visible ? 1 : 0; }
    std::int32_t auxValue() const override { return aux_; }
    void setAuxValue(std::int32_t value) override { aux_ = value; }
    LayoutObject* parent() const override { return parent_; }
    ObjectTree& tree() const override;
    ObjectTreeImpl& owner() const { return tree_; }

    Status getIdOfName(std::u16string_view name, std::int32_t& id) const override;
    Status getProperty(std::int32_t id, Value& out) override;
    Status putProperty(std::int32_t id, const Value& value, PutEffect* effect) override;
    ReportObject& block() override { return *block_; }

    bool isFrame() const { return kind_ == ObjectKind::Frame; }
    int depth() const { return parent_ ? parent_->depth() + 1 : 0; }
    Scope& children() { return children_; }
    const Scope& children() const { return children_; }
    ObjectNode* parentNode() const { return parent_; }
    const ReportObject& block() const { return *block_; }
    // The stored forms, kept exactly as read; the rectangle in 1/10000 mm,
    // which files never hold.
    std::int32_t storedVisible() const { return visible_; }
    void setStoredVisible(std::int32_t v) { visible_ = v; }
    const Rect& storedRect() const { return rect_; }
    void setStoredRect(const Rect& rect) { rect_ = rect; }
    void setName(std::u16string name) { name_ = std::move(name); }

  private:
    ObjectTreeImpl& tree_;
    ObjectNode* parent_;
    ObjectKind kind_;
    std::u16string name_;
    Rect rect_;
    std::int32_t visible_ = 1;
    std::int32_t aux_ = 0;
    std::unique_ptr<ReportObject> block_;
    Scope children_;
};

class ObjectTreeImpl final : public ObjectTree {
  public:
    ObjectTreeImpl(const ObjectLibrary* library, const UnitScale& scale)
        : library_(library), scale_(scale) {}

    Status find(const LayoutObject* scope, std::u16string_view name,
                LayoutObject*& out) const override;
    Status create(ObjectKind kind, LayoutObject* scope, const Rect& rect,
                  LayoutObject*& out) override;
    Status copy(LayoutObject* scope, const LayoutObject& source, LayoutObject*& out) override;
    std::int32_t count(const LayoutObject* scope) const override;
    Status at(const LayoutObject* scope, std::uint32_t position, LayoutObject*& out) const override;
    Status remove(LayoutObject* object) override;
    void clear() override { top_ = Scope{}; }
    Status clearContents() override;

    // An object of the kind with the name in the parent's scope (nullptr:
    // top level): kNotAFrame for a parent that is no frame or a kind the
    // library cannot make, kObjectRead for an empty or taken name.
    Status add(ObjectKind kind, ObjectNode* parent, std::u16string name, ObjectNode*& out);
    Status renameNode(ObjectNode& node, std::u16string_view name);
    // A rectangle between the report's unit and 1/10000 mm; toInternal
    // answers kOutOfRange, leaving `out`, when an edge lies beyond 2 m.
    Status toInternal(const Rect& rect, Rect& out) const;
    Rect fromInternal(const Rect& rect) const;

    const Scope& top() const { return top_; }
    const UnitScale& scale() const { return scale_; }

  private:
    Status scopeOf(const LayoutObject* scope, const Scope*& out) const;
    Scope& scopeFor(ObjectNode* parent) { return parent ? parent->children() : top_; }
    std::u16string generatedName(const Scope& scope, ObjectKind kind) const;
    Status copyInto(ObjectNode* parent, const ObjectNode& source, ObjectNode*& out);

    const ObjectLibrary* library_;
    const UnitScale& scale_;
    Scope top_;
};

}  // namespace report_layout
