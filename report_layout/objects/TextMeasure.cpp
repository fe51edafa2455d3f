/*
 * Chooses the measure in use and supplies the fallback that works from arithmetic alone. A request
 * passed to realise becomes a font whose metrics and two advances are computed once, on
 * construction, and abc then picks between them. The half-width test and the width scale serve
 * that fallback and are open to other callers too.
 */
#include "TextMeasure.h"

#include <array>
#include <cmath>

#include "report_layout/MulDiv.h"

namespace report_layout::objects {
namespace {

class FixedFont final : public MeasuredFont {
  public:
    // Ten points at 300 dpi are 41.67 dots, so the cell is 42, the full advance 42 at width code 0
    // and the half-width one 21. Descent is the remainder, which keeps ascent plus descent equal
    // to the height.
    explicit FixedFont(const FontRequest& r) {
        const std::int32_t cell =
            std::max(1, static_cast<std::int32_t>(std::lround(r.size * r.dpiY / 72.0)));
        const WidthScale scale = widthScale(r.widthCode);
        full_ = std::max(1, mulDiv(cell, scale.num, scale.den));
        m_.height = cell;
        m_.ascent = mulDiv(cell, 7, 8);
        m_.descent = cell - m_.ascent;
        m_.aveCharWidth = std::max(1, full_ / 2);
        m_.maxCharWidth = full_;
        m_.weight = r.weight;
        m_.italic = r.italic ? 1 : 0;
        m_.pitchAndFamily = kTrueTypePitch;
        m_.charset = static_cast<std::uint8_t>(r.charset);
    }
    const FontMetrics& metrics() const override { return m_; }
    Abc abc(char16_t c) const override { return {0, isHalfWidth(c) ? m_.aveCharWidth : full_, 0}; }

  private:
    FontMetrics m_;
    std::int32_t full_ = 1;
};

class FixedMeasure final : public TextMeasure {
  public:
    std::unique_ptr<MeasuredFont> realise(const FontRequest& r) const override {
        return std::make_unique<FixedFont>(r);
    }
};

struct FaceMapping {
    std::u16string_view windows;
    std::u16string_view installed;
};

constexpr std::array<FaceMapping, 4> kFaces = {{
    {u"\uFF2D\uFF33 \u660E\u671D", u"IPAMincho"},                     // ＭＳ 明朝
    {u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", u"IPAGothic"},         // ＭＳ ゴシック
    {u"\uFF2D\uFF33 \uFF30\u660E\u671D", u"IPAPMincho"},              // ＭＳ Ｐ明朝
    {u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", u"IPAPGothic"},  // ＭＳ Ｐゴシック
}};

}  // namespace

const TextMeasure& fixedAdvanceMeasure() {
    static const FixedMeasure measure;
    return measure;
}

const TextMeasure& textMeasure() {
    const TextMeasure* qt = qtTextMeasure();
    return qt ? *qt : fixedAdvanceMeasure();
}

// Matches the whole name exactly; an unmapped name comes back as the caller's own view, so it
// lives no longer than the caller's string.
std::u16string_view substituteFace(std::u16string_view face) {
    for (const FaceMapping& f : kFaces) {
        if (f.windows == face) return f.installed;
    }
    return face;
}

bool isHalfWidth(char16_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || (c >= 0xFFE8 && c <= 0xFFEE);
}

// Code 3 halves the width, code 7 gives 95 percent; codes above 8 leave it unscaled.
WidthScale widthScale(std::uint32_t code) {
    static constexpr std::array<WidthScale, 9> kScales = {
        {{1, 1}, {1, 4}, {1, 3}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {950, 1000}, {1050, 1000}}};
    return code < kScales.size() ? kScales[code] : WidthScale{1, 1};
}

}  // namespace report_layout::objects
