// The kinds whose block is a fixed part only (box, frame, circle, line):
// one run of properties behind the section header and the persist and
// property operations over it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "BlockParts.h"
#include "PropertyRules.h"
#include "report_layout/ReportObject.h"

namespace report_layout::objects {

struct BlockSpec {
    ObjectKind kind;
    std::int32_t fixedLength;
    std::int32_t runCount;  // the count its section header holds
    bool headerTest;        // the frame's load leaves it out
};

struct KindDescription {
    BlockSpec spec;
    std::span<const PropertyTable> tables;
};

class BlockObject : public ReportObject {
  public:
    explicit BlockObject(const KindDescription& description);

    ObjectKind kind() const override { return description_.spec.kind; }
    std::int32_t isDirty() const override { return dirty_; }
    Status clearDirty() override;
    Status initNew() override;
    Status load(LayoutStream& stream) override;
    Status save(LayoutStream& stream) const override;
    Status getSizeMax(std::int32_t& size) const override;
    Status getIdOfName(std::u16string_view name, std::int32_t& id) const override;
    Status invoke(std::int32_t id, std::int32_t kind, std::span<const Value> params, Value& result,
                  const UnitScale& scale, PutEffect* effect) override;
    Status clearContents() override { return status::kOk; }

  protected:
    // Whether the section header found by Load opens this kind's run.
    virtual bool acceptsRunHeader(const Stamp& stamp, std::int32_t count) const;

  private:
    BlockFrame frame() const;

    const KindDescription& description_;
    std::vector<std::uint8_t> image_;  // the fixed part, as Save writes it
    std::int32_t dirty_ = 0;
};

}  // namespace report_layout::objects
