// A property value as the report's and the objects' property interfaces
// pass it: the 16-byte image of an automation value (type code at offset 0,
// value at offset 8). A text travels beside the image, as an absent or a
// present UTF-16 string; so does the size of lent caller memory, which the
// image alone (an address) does not carry.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "report_layout/ByteCodec.h"
#include "report_layout/ByteReference.h"

namespace report_layout {

enum ValueType : std::uint16_t {
    kTypeEmpty = 0,
    kTypeInt16 = 2,
    kTypeInt32 = 3,
    kTypeSingle = 4,
    kTypeDouble = 5,
    kTypeDate = 7,
    kTypeText = 8,
    kTypeObject = 9,
    kTypeBoolean = 11,
    kTypeLength = 14,  // an int32 length in the report's current unit
    kTypeUInt16 = 18,
    kTypeUInt32 = 19,
    kTypeByReference = 0x4000,  // caller memory lent for the one call
};

class Value {
  public:
    Value() = default;

    static Value int16(std::int16_t v) { return scalar(kTypeInt16, v); }
    static Value int32(std::int32_t v) { return scalar(kTypeInt32, v); }
    static Value uint16(std::uint16_t v) { return scalar(kTypeUInt16, v); }
    static Value uint32(std::uint32_t v) { return scalar(kTypeUInt32, v); }
    static Value single(float v) { return scalar(kTypeSingle, v); }
    static Value real(double v) { return scalar(kTypeDouble, v); }
    static Value date(double v) { return scalar(kTypeDate, v); }
    static Value length(std::int32_t v) { return scalar(kTypeLength, v); }
    // Booleans are int16: -1 true, 0 false.
    static Value boolean(bool v) {
        return scalar(kTypeBoolean, static_cast<std::int16_t>(v ? -1 : 0));
    }
    static Value text(std::optional<std::u16string> t) {
        Value v = scalar(kTypeText, std::uint64_t{0});
        v.text_ = std::move(t);
        return v;
    }
    static Value object(const void* p) {
        Value v = scalar(kTypeObject, std::uint64_t{0});
        v.object_ = p;
        return v;
    }
    static Value reference(ByteReference memory) {
        Value v = scalar(kTypeByReference,
                         static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(memory.data)));
        v.reference_ = memory;
        return v;
    }

    std::uint16_t type() const { return le::u16(bytes_, 0); }
    std::int16_t asInt16() const { return le::i16(bytes_, 8); }
    std::int32_t asInt32() const { return le::i32(bytes_, 8); }
    std::uint16_t asUInt16() const { return le::u16(bytes_, 8); }
    std::uint32_t asUInt32() const { return le::u32(bytes_, 8); }
    float asSingle() const { return le::f32(bytes_, 8); }
    double asReal() const { return le::f64(bytes_, 8); }
    double asDate() const { return le::f64(bytes_, 8); }
    bool asBoolean() const { return asInt16() != 0; }
    const std::optional<std::u16string>& asText() const { return text_; }
    const void* asObject() const { return object_; }
    const ByteReference& asReference() const { return reference_; }

    const std::array<std::uint8_t, 16>& image() const { return bytes_; }

  private:
    template <typename T>
    static Value scalar(std::uint16_t type, T v) {
        Value value;
        le::putU16(value.bytes_, 0, type);
        le::put(le::MutableBytes(value.bytes_), 8, v);
        return value;
    }

    std::array<std::uint8_t, 16> bytes_{};
    std::optional<std::u16string> text_;
    const void* object_ = nullptr;
    ByteReference reference_;
};

}  // namespace report_layout
