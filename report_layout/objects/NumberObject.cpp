// The number object: a text object whose text is its number formatted by
// its format. It has no prohibit strings and no line-breaking properties;
// its section lies 8 bytes later and the number follows it.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "Kinds.h"
#include "NumberFormat.h"
#include "RectRun.h"
#include "TextObject.h"
#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

using namespace text_at;

// The number takes the last 8 bytes of the fixed part: 582 + 8 = 590.
constexpr std::int32_t kNumberFixed = 590;
constexpr std::uint16_t kNumberSection = 116;
constexpr std::int32_t kNumberTable = 62;
constexpr std::size_t kNumberAt = 582;
constexpr std::int32_t kFormatId = 398, kNumberId = 399, kPlainId = 400;
constexpr std::uint16_t kTextLayoutHorz = 84;
constexpr std::uint32_t kAlignRight = 1;

namespace entry {
constexpr std::int32_t kFont = 68, kText = 76, kCells = 100, kFormat = 108;
}

// Properties of the text object that the number object does not have; it
// keeps their fields at 1.
constexpr std::array<std::int32_t, 4> kHidden = {315, 319, 320, 321};

// Derives the fields from the text object's table, so that a change there reaches both kinds; the
// hidden ones are left out and the horizontal layout starts at kAlignRight. The vector is static
// because the returned span points into it.
std::span<const FieldDef> numberFields() {
    static const std::vector<FieldDef> fields = [] {
        std::vector<FieldDef> out;
        for (FieldDef def : textFieldTable()) {
            if (std::find(kHidden.begin(), kHidden.end(), def.id) != kHidden.end()) continue;
            if (def.offset == kTextLayoutHorz) def.initial = kAlignRight;
            out.push_back(def);
        }
        return out;
    }();
    return fields;
}

// The hidden fields still take up their place in the section, so each is given the 1 that no
// property could set. Offsets in the text table count from the section, hence the added
// kNumberSection.
std::span<const FieldDefault> numberExtraDefaults() {
    static const std::vector<FieldDefault> defaults = [] {
        std::vector<FieldDefault> out = {{kNumberSection + kReservedOne, 1}};
        for (const FieldDef& def : textFieldTable()) {
            if (std::find(kHidden.begin(), kHidden.end(), def.id) != kHidden.end()) {
                out.push_back({static_cast<std::uint16_t>(kNumberSection + def.offset), 1});
            }
        }
        return out;
    }();
    return defaults;
}

// kPlainId has no name here; getSpecial and putSpecial answer it by id.
constexpr std::array<NamedId, 3> kNumberNames = {{
    {u"Font", kFontProperty},
    {u"Format", kFormatId},
    {u"Number", kNumberId},
}};

const TextKind& numberKind() {
    static const TextKind kind = {
        {ObjectKind::Number, kNumberFixed, kNumberNames, FieldTable{kNumberSection, numberFields()},
         rectRunTable(kNumberSection + kRect), numberExtraDefaults()},
        kNumberSection,
        kNumberTable};
    return kind;
}

// The number itself lives in the fixed fields at kNumberAt, and the inherited text_ is what the
// format makes of it. Whatever changes the number or the format therefore has to go through
// putNumber or putFormat, which renew the text.
class NumberObject final : public TextObject {
  public:
    NumberObject() : TextObject(numberKind()) { initNew(); }

  protected:
    Status apply(ConstBytes block) override {
        if (const Status st = applyFixed(block); st != status::kOk) return st;
        // The block has no parts for the prohibit strings, so they are emptied rather than left
        // over from earlier contents.
        prohibitTop_.reset();
        prohibitBottom_.reset();
        if (const Status st = applyCells(block); st != status::kOk) return st;
        ConstBytes format, text;
        // The format has to be read before the text, because showNumber below works with format_.
        if (const Status st = readPart(block, entry::kFormat, format); st != status::kOk) return st;
        std::u16string formatText = partText(format);
        format_ = formatText.empty() ? std::nullopt : std::optional(std::move(formatText));
        if (const Status st = readTextPart(block, entry::kText, text); st != status::kOk) return st;
        // Without a stored text (or with an empty one) the number is shown anew.
        std::u16string stored = partText(text);
        // A stored text is taken as it stands, without being compared with the number. Only when
        // it is missing does an unreadable format make the block fail.
        const Status fields = stored.empty() ? showNumber() : setText(std::move(stored), false);
        if (fields != status::kOk) return fields;
        return relayout(true, true);
    }

    // Number and text are both written: the number inside image(), the text as a part of its own,
    // which apply prefers to formatting anew.
    std::vector<std::uint8_t> assemble() const override {
        const std::vector<std::uint8_t> font = font_.block();
        const std::vector<std::uint8_t> text = textPart(text_);
        const std::vector<std::uint8_t> format = textPart(format_);
        const std::array<PartOut, 4> parts = {{{entry::kFont, font},
                                               {entry::kText, text},
                                               {entry::kFormat, format},
                                               {entry::kCells, storedCells()}}};
        const BlockFrame frame = {kNumberFixed, kStamp31, kNumberTable, kHeaderOffset,
                                  kRectRunCount};
        return assembleBlock(frame, image(), parts);
    }

    std::optional<Status> getSpecial(std::int32_t id, std::span<const Value> params,
                                     Value& out) override {
        // The text and the font are left to the text object; its other special ids get nullopt
        // here.
        switch (id) {
            case kTextProperty:
            case kFontProperty:
                return TextObject::getSpecial(id, params, out);
            case kFormatId:
                out = Value::text(format_);
                return status::kOk;
            case kNumberId:
                out = Value::real(number());
                return status::kOk;
            case kPlainId:
                // Gives the number as text independent of the format: 1234.5 shown as "1,234.50"
                // still reads "1234.5".
                out = Value::text(plainDecimal(number()));
                return status::kOk;
            default:
                return std::nullopt;
        }
    }

    std::optional<Status> putSpecial(std::int32_t id, const Value& value, const UnitScale& scale,
                                     PutEffect& effect) override {
        Status st = status::kOk;
        switch (id) {
            case kTextProperty:
                // The text can be read but not put, since it follows from number and format.
                return status::kNoSuchId;
            case kFontProperty:
                return TextObject::putSpecial(id, value, scale, effect);
            case kFormatId:
                st = putFormat(value);
                break;
            case kNumberId:
                if (value.type() != kTypeDouble) return status::kBadArgument;
                st = putNumber(value.asReal());
                break;
            case kPlainId: {
                double n = 0;
                // The type is tested first, then for null, and only then is the text read. A text
                // such as "1,5" is refused and the number stays.
                if (value.type() != kTypeText || !value.asText() ||
                    !readPlainDecimal(*value.asText(), n)) {
                    return status::kBadArgument;
                }
                st = putNumber(n);
                break;
            }
            default:
                return std::nullopt;
        }
        if (st != status::kOk) return st;
        // A put that succeeds announces its id and asks for a redraw even when the value was
        // already there.
        effect.announce(id);
        effect.redraw = true;
        return status::kOk;
    }

    // The number survives the reset. Since the format is gone, it is shown in plain form: 2 with
    // "0.00" changes from "2.00" to "2".
    Status resetContents() override {
        text_.reset();
        format_.reset();
        prohibitTop_.reset();
        prohibitBottom_.reset();
        return showNumber();
    }

    void clearVariable() override {
        // Only a number whose kLabel field is 0 is cleared; others keep their value. The status is
        // dropped: with an unreadable format the number becomes 0 and the old text stays.
        if (le::i32(image(), at(kLabel)) == 0) putNumber(0.0);
    }

  private:
    // Read from the fixed fields at each call, so there is no second copy to keep in step.
    double number() const { return le::f64(image(), kNumberAt); }

    // Formats the number with the format and sets the text, measured anew.
    Status showNumber() {
        std::u16string text;
        if (const Status st = formatNumber(number(), format_, text); st != status::kOk) return st;
        return setText(std::move(text), true);
    }

    // The number is stored even when its format (one a file brought in)
    // cannot be read; the text then stays as it was.
    Status putNumber(double n) {
        // Compares bits rather than values: 0.0 and -0.0 count as different, and a NaN equals
        // itself, which == would deny.
        if (std::bit_cast<std::uint64_t>(n) == std::bit_cast<std::uint64_t>(number())) {
            return status::kOk;
        }
        le::putF64(image(), kNumberAt, n);
        return showNumber();
    }

    Status putFormat(const Value& value) {
        if (value.type() != kTypeText) return status::kBadArgument;
        std::optional<std::u16string> format = value.asText();
        // An empty format is stored as none, as apply does it, so the comparison below treats the
        // two alike.
        if (format && format->empty()) format.reset();
        // Comes before the formatting, so putting back the format already held succeeds even if it
        // cannot be read.
        if (format == format_) return status::kOk;
        std::u16string text;
        // Tries the new format on the current number before storing it; a refused one leaves the
        // old format and text in place.
        if (const Status st = formatNumber(number(), format, text); st != status::kOk) return st;
        format_ = std::move(format);
        return setText(std::move(text), true);
    }

    // Absent means the plain decimal form; never an empty string.
    std::optional<std::u16string> format_;
};

}  // namespace

std::unique_ptr<ReportObject> makeNumber() { return std::make_unique<NumberObject>(); }

}  // namespace report_layout::objects
