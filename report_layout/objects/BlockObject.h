// The frame every property block shares: the 54-byte header with its
// version stamp, the optional section table head, the property section with
// its section header, and the persist and property operations over them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "PropertyRules.h"
#include "report_layout/ReportObject.h"

namespace report_layout::objects {

// Format version ((major << 16) | minor) and date of a block, table or run.
struct Stamp {
    std::uint32_t version;
    std::uint16_t year, month, day;
};

inline constexpr Stamp kStamp31 = {0x30001, 2000, 4, 1};
inline constexpr std::int32_t kBlockHeaderSize = 54;

struct BlockSpec {
    ObjectKind kind;
    std::int32_t fixedLength;
    Stamp stamp;
    std::int32_t sectionTableLength;   // 0: the kind has no section table
    std::int32_t sectionHeaderOffset;  // from the property section's start
    std::int32_t runCount;             // the count its section header holds
    bool headerTest;                   // the frame's load leaves it out

    std::int32_t propertySectionOffset() const { return kBlockHeaderSize + sectionTableLength; }
};

struct KindDescription {
    BlockSpec spec;
    std::span<const PropertyTable> tables;
};

// Stamp fields at `offset`: int32 version, uint16 year, month, day.
Stamp readStamp(std::span<const std::uint8_t> bytes, std::size_t offset);
void writeStamp(std::span<std::uint8_t> bytes, std::size_t offset, const Stamp& stamp);
// Version and date both no later than `limit`.
bool notNewer(const Stamp& s, const Stamp& limit);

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
    Status checkSections(std::span<const std::uint8_t> block) const;
    void copyFields(std::span<const std::uint8_t> block);

    const KindDescription& description_;
    std::vector<std::uint8_t> image_;  // the fixed part, as Save writes it
    std::int32_t dirty_ = 0;
};

}  // namespace report_layout::objects
