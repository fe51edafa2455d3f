// The font of a text, number or barcode object: typeface, size, weight,
// style flags and character set, its members by id, and its stored form,
// the font block.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "TextMeasure.h"
#include "report_layout/FontDispatch.h"
#include "report_layout/ReportObject.h"

namespace report_layout::objects {

inline constexpr std::int32_t kFontProperty = -512;

class FontObject final : public FontDispatch {
  public:
    explicit FontObject(float size = 10.0f);
    ~FontObject();
    FontObject(const FontObject&) = delete;
    FontObject& operator=(const FontObject&) = delete;

    Status invoke(std::int32_t member, std::int32_t kind, std::span<const Value> params,
                  Value& result) override;

    // The owner's `Font` property: get hands out this object, put copies
    // the members of another live font object.
    Value asValue() { return Value::object(static_cast<FontDispatch*>(this)); }
    Status putFrom(const Value& value);

    void setDefaults(float size);
    void setSize(float size) { size_ = size; }
    // 46 + 2 × face characters.
    std::int32_t blockLength() const;
    std::vector<std::uint8_t> block() const;
    // -9 when the face name is not inside `part` or empty; nothing changes
    // then.
    Status readBlock(std::span<const std::uint8_t> part);

    FontRequest request(std::uint32_t widthCode, std::int32_t dpiX, std::int32_t dpiY) const;

  private:
    Status get(std::int32_t member, Value& out) const;
    Status put(std::int32_t member, const Value& value);

    std::u16string face_;
    float size_ = 10.0f;
    std::int32_t bold_ = 0, italic_ = 0, strikethru_ = 0, underline_ = 0;
    std::uint16_t charset_ = 128, weight_ = 400;
};

}  // namespace report_layout::objects
