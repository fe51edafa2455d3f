// The one way text is measured: a font realised for a device resolution
// answers its metrics and each character's A, B and C widths. Backed by
// Qt's font metrics while a Qt GUI application runs; otherwise (and in
// builds without Qt) by fixed advances: half the cell for a half-width
// character, the whole cell for any other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace report_layout::objects {

struct FontRequest {
    std::u16string face;
    float size = 10.0f;  // points
    bool italic = false;
    std::uint16_t weight = 400;
    std::uint16_t charset = 128;
    std::uint32_t widthCode = 0;  // the owner's character width code, 0 to 8
    std::int32_t dpiX = 300, dpiY = 300;
};

// The fields of a TEXTMETRIC record that the layout keeps.
struct FontMetrics {
    std::int32_t height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
    std::int32_t aveCharWidth = 0, maxCharWidth = 0, weight = 0;
    std::uint8_t italic = 0, pitchAndFamily = 0, charset = 0;
};

inline constexpr std::uint8_t kTrueTypePitch = 0x04;

struct Abc {
    std::int32_t a = 0, b = 0, c = 0;
};

class MeasuredFont {
  public:
    virtual ~MeasuredFont() = default;
    virtual const FontMetrics& metrics() const = 0;
    virtual Abc abc(char16_t c) const = 0;
};

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual std::unique_ptr<MeasuredFont> realise(const FontRequest& request) const = 0;
};

// The measure in use now (see above).
const TextMeasure& textMeasure();
const TextMeasure& fixedAdvanceMeasure();
// The Qt measure, or nullptr when no Qt GUI application runs.
const TextMeasure* qtTextMeasure();

// The installed typeface that stands in for a Windows face name.
std::u16string_view substituteFace(std::u16string_view face);
// Half-width by the character type of the Japanese code page.
bool isHalfWidth(char16_t c);
// The character width scaling of a width code as {numerator, denominator}.
struct WidthScale {
    std::int32_t num, den;
};
WidthScale widthScale(std::uint32_t code);

}  // namespace report_layout::objects
