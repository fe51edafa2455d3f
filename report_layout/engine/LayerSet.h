// The report's five layers: drawing order, visibility, objects, and their
// chunks WRLAYERS30 and WRLAYER30-n.
#pragma once

#include <array>
#include <memory>

#include "ObjectTreeImpl.h"
#include "report_layout/Report.h"

namespace report_layout {

class ReadRects;

class LayerImpl final : public Layer {
  public:
    LayerImpl(class LayerSet& set, int number, const ObjectLibrary* library);

    int number() const override { return number_; }
    std::uint16_t zOrder() const override { return zOrder_; }
    Status putZOrder(std::int32_t zOrder) override;
    bool visible() const override { return visible_ != 0; }
    void putVisible(bool visible) override { visible_ = visible ? 1 : 0; }
    ObjectTree& objects() override { return tree_; }

    ObjectTreeImpl& tree() { return tree_; }
    void setScale(const UnitScale& scale) { scale_ = scale; }
    // Sets this layer's place without shifting the others; callers that need distinct places must
    // arrange that themselves, as reorder does.
    void setStoredZOrder(std::uint16_t z) { zOrder_ = z; }

    Status write(Storage& storage, bool printOutput) const;
    Status read(Storage& storage, bool printOutput, ReadRects& rects);

  private:
    LayerSet& set_;
    int number_;
    std::uint16_t zOrder_;
    // Held as the number read from the chunk, not as a bool: a 2 counts as visible and is written
    // back as 2.
    std::int32_t visible_ = 1;
    // Must be declared before tree_, which keeps a reference to it. Assigning a new scale here
    // therefore reaches the tree with no further call.
    UnitScale scale_;
    ObjectTreeImpl tree_;
};

class LayerSet {
  public:
    explicit LayerSet(const ObjectLibrary* library);

    // Takes 1 to kLayerCount without a check; layer(1) is layers_[0].
    LayerImpl& layer(int number) { return *layers_[static_cast<std::size_t>(number - 1)]; }
    void setScale(const UnitScale& scale);
    // Moves `moving` to drawing place `to`, shifting the layers between.
    void reorder(LayerImpl& moving, std::uint16_t to);

    Status write(Storage& storage, bool printOutput) const;
    Status read(Storage& storage, bool printOutput, bool keepLayerOrder);
    Status clearContents();

  private:
    // The layers hold a reference to this set, so it must stay at its address once constructed.
    std::array<std::unique_ptr<LayerImpl>, kLayerCount> layers_;
};

}  // namespace report_layout
