/*
 * Tests a text and the bar measures against the chosen style, working directly on the bytes of the
 * section it is handed. layOut checks and corrects the measures, then ends with the same text test
 * that acceptText offers alone. recomputeDensity derives density or weight from the other and
 * checks nothing, so layOut has to judge its result. The one engine object holds no state and is
 * shared by its callers.
 */
#include "BarcodeEngine.h"

#include <array>
#include <cmath>

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

constexpr std::int32_t kDensityId = 1003;
// Density (bars per millimetre) times narrow bar weight (millimetres).
constexpr float kDensityTimesWeight = 4.33f * 0.33f;
constexpr float kMinMeasure = 0.01f;
constexpr std::uint32_t kCode39Full = 8;

// A zero in lengths is an unused slot, so {12, 13, 0} allows 12 or 13 characters.
struct StyleRule {
    std::u16string_view characters;       // empty: every 7-bit character
    std::array<std::uint8_t, 3> lengths;  // allowed lengths; all 0: any
};

constexpr std::u16string_view kDigits = u"0123456789";

// Indexes without a check: the caller must have made sure that style is below kStyleCount.
const StyleRule& rule(std::uint32_t style) {
    static const std::array<StyleRule, kStyleCount> rules = {{
        {kDigits, {12, 13, 0}},
        {kDigits, {7, 8, 0}},
        {kDigits, {11, 12, 0}},
        {kDigits, {6, 7, 8}},
        {kDigits, {0, 0, 0}},
        {u"0123456789-$:/.+ABCDabcd", {0, 0, 0}},
        {u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*", {0, 0, 0}},
        {u"", {0, 0, 0}},
        {u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-", {0, 0, 0}},
    }};
    return rules[style];
}

class DefaultEngine final : public BarcodeEngine {
  public:
    Status acceptText(std::span<const std::uint8_t> section,
                      std::u16string_view text) const override {
        const std::uint32_t style = le::u32(section, bc::kStyle);
        if (style >= kStyleCount || text.empty()) return status::kOk;
        const StyleRule& r = rule(style);
        const bool fullAscii = style == 6 && le::u32(section, bc::kSubStyle) == kCode39Full;
        for (const char16_t c : text) {
            // The || binds before the ?:, so an empty character set or the full variant of style 6
            // admits whatever is below 0x80, lowercase letters included.
            const bool ok = r.characters.empty() || fullAscii
                                ? c < 0x80
                                : r.characters.find(c) != std::u16string_view::npos;
            if (!ok) return kKitBadCharacter;
        }
        const bool anyLength = r.lengths == std::array<std::uint8_t, 3>{0, 0, 0};
        for (const std::uint8_t n : r.lengths) {
            if (n != 0 && n == text.size()) return status::kOk;
        }
        return anyLength ? status::kOk : kKitBadLength;
    }

    Status layOut(std::span<std::uint8_t> section, std::u16string_view text) const override {
        for (const std::size_t at : {bc::kBarDensity, bc::kBarWeight}) {
            // Written as a negated >= so that NaN, which fails the comparison, is refused too.
            if (!(le::f32(section, at) >= kMinMeasure)) return kKitBadMeasure;
        }
        // Wide bars are at least as wide as narrow ones: a smaller ratio is
        // taken as 1.
        const float ratio = le::f32(section, bc::kBarWeightRatio);
        // NaN needs its own test, because ratio < 1.0f is false for it and would let it pass.
        if (std::isnan(ratio)) return kKitBadMeasure;
        if (ratio < 1.0f) le::putF32(section, bc::kBarWeightRatio, 1.0f);
        // Covers the four floats at 148, 152, 156 and 160.
        for (std::size_t at = bc::kQuietZoneBottom; at < bc::kQuietZoneBottom + 16; at += 4) {
            if (!(le::f32(section, at) >= 0.0f)) return kKitBadMeasure;
        }
        if (!(le::f32(section, bc::kBearerBarRatio) >= 0.0f)) return kKitBadMeasure;
        return acceptText(section, text);
    }

    // The product is held at about 1.4289, so a density of 2 gives a weight of about 0.714. For an
    // id other than the density's, the ratio's included, the weight is the source.
    void recomputeDensity(std::span<std::uint8_t> section, std::int32_t changedId) const override {
        if (changedId == kDensityId) {
            le::putF32(section, bc::kBarWeight,
                       kDensityTimesWeight / le::f32(section, bc::kBarDensity));
        } else {
            le::putF32(section, bc::kBarDensity,
                       kDensityTimesWeight / le::f32(section, bc::kBarWeight));
        }
    }

    std::vector<std::u16string> textParts(std::span<const std::uint8_t> section,
                                          std::u16string_view text) const override {
        // An empty list means there is nothing to show; otherwise the whole text is one part.
        if (text.empty() || le::i32(section, bc::kTextVisible) == 0) return {};
        return {std::u16string(text)};
    }
};

}  // namespace

const BarcodeEngine& barcodeEngine() {
    static const DefaultEngine engine;
    return engine;
}

}  // namespace report_layout::objects
