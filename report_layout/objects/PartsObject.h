// The base of the kinds whose blocks carry variable parts (image, barcode,
// text, number, embedded document): the fixed image, the property lookup
// over the kind's names, its field table and the shared rectangle run, and
// the object's lock. Each kind adds its own properties, Load and Save.
#pragma once

#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "BlockParts.h"
#include "FieldRules.h"
#include "PropertyRules.h"
#include "RectRun.h"

namespace report_layout::objects {

struct NamedId {
    std::u16string_view name;
    std::int32_t id;
};

struct PartsKind {
    ObjectKind kind;
    std::int32_t fixedLength;
    std::span<const NamedId> names;  // properties the kind handles itself
    FieldTable fields;
    PropertyTable rect;  // the rectangle run, or the part of it the kind answers
    std::span<const FieldDefault> extraDefaults;
};

class PartsObject : public ReportObject {
  public:
    explicit PartsObject(const PartsKind& kind);

    ObjectKind kind() const override { return kind_.kind; }
    std::int32_t isDirty() const override { return dirty_; }
    Status clearDirty() override;
    Status initNew() override;
    Status getIdOfName(std::u16string_view name, std::int32_t& id) const override;
    Status invoke(std::int32_t id, std::int32_t kind, std::span<const Value> params, Value& result,
                  const UnitScale& scale, PutEffect* effect) override;
    Status clearContents() override;
    // Reads the whole block (with the header test) and hands it to the kind.
    Status load(LayoutStream& stream) final;
    // Both come from the one assembly of the block, so the length announced
    // is always the length written.
    Status save(LayoutStream& stream) const final;
    Status getSizeMax(std::int32_t& size) const final;

  protected:
    // The whole block as Save writes it: fixed part and variable parts.
    virtual std::vector<std::uint8_t> assemble() const = 0;
    // Takes a block that Load read whole over the object.
    virtual Status apply(ConstBytes block) = 0;
    // The kind's own properties; nullopt when the id is not one of them.
    virtual std::optional<Status> getSpecial(std::int32_t id, std::span<const Value> params,
                                             Value& out);
    virtual std::optional<Status> putSpecial(std::int32_t id, const Value& value,
                                             const UnitScale& scale, PutEffect& effect);
    // A kind's test before any put of a table property.
    virtual Status admitPut(std::int32_t id);
    // A kind's test of a checked field value, which it may correct.
    virtual Status vetField(const FieldDef& def, std::uint32_t& stored);
    virtual void afterFieldPut(const FieldDef& def, bool changed, PutEffect& effect);
    // What InitNew does beyond the stored defaults, and what clear data empties.
    virtual Status resetContents() = 0;
    virtual void clearVariable() {}
    // Bytes of the fixed image that InitNew leaves as they are: {offset, length}.
    virtual std::pair<std::size_t, std::size_t> keptOnInitNew() const { return {0, 0}; }

    std::span<std::uint8_t> image() { return image_; }
    std::span<const std::uint8_t> image() const { return image_; }
    // The rectangle run's unread words, as block offsets.
    std::vector<std::size_t> unreadRectWords() const;

  private:
    Status put(std::int32_t id, const Value& value, const UnitScale& scale, PutEffect& effect);

    std::vector<std::uint8_t> image_;
    const PartsKind& kind_;
    std::mutex mutex_;
    std::int32_t dirty_ = 0;
};

}  // namespace report_layout::objects
