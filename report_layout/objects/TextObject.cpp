/*
 * Keeps a string, its font and its line-breaking rules together with the measurements derived from
 * them. Each property change carries a relayout level, which relayoutAfter turns into two
 * switches: renew the metrics record, renew the character cells. Both end in layOut, which
 * measures what is stale and writes the required size back into the image. A load fills the fixed
 * fields, the prohibit sets and the cells before it sets the text, so that stored measurements can
 * be used again. Storing writes the same five parts.
 */
#include "TextObject.h"

#include <array>

#include "Kinds.h"
#include "RectRun.h"
#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

using namespace text_at;

// The layout record is the tail of the fixed part: section 108 plus offset 326 plus 140 bytes make
// 574.
constexpr std::int32_t kTextFixed = 574;
constexpr std::uint16_t kTextSection = 108;
constexpr std::int32_t kTextTable = 54;
constexpr std::int32_t kMaxSpacing = 1000000;
constexpr std::int32_t kMaxMargin = 200000;
// In 1/10000 mm, so 0.53 mm; the largest margin is 20 mm and the largest spacing 100 mm either
// way.
constexpr std::int32_t kDefaultMargin = 5300;
constexpr std::int32_t kProhibitTopId = 316, kProhibitBottomId = 317;

namespace entry {
constexpr std::int32_t kFont = 68, kText = 76, kBottom = 84, kTop = 92, kCells = 100;
}

// Characters that may not begin a line, and that may not end one.
constexpr char16_t kDefaultProhibitTop[] =
    u"\u0021\u0025\u0029\u002C\u002E\u003A\u003B\u003F\u005D\u007D\uFFE0\u00B0\u2019\u201D"
    u"\u2030\u2032\u2033\u2103\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u309B"
    u"\u309C\u309D\u309E\u30FB\u30FD\u30FE\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F"
    u"\uFF3D\uFF5D\uFF61\uFF63\uFF64\uFF65\uFF9E\uFF9F\uFFE0";
constexpr char16_t kDefaultProhibitBottom[] =
    u"\u0024\u0028\u005B\u005C\u007B\uFFE1\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014"
    u"\uFF04\uFF08\uFF3B\uFF5B\uFF62\uFFE1\uFFE5";
// Both sizes count the terminating zero: 51 and 21 characters.
static_assert(std::size(kDefaultProhibitTop) == 52 && std::size(kDefaultProhibitBottom) == 22);

// Also serves plain numbers with an upper bound, such as MaxLength up to 65536. No minimum is
// passed, so FieldDef's default applies.
constexpr FieldDef enumeration(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                               std::int32_t max, Relayout relayout, std::uint32_t initial = 0) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::Enumeration,
            .max = max,
            .initial = initial,
            .relayout = relayout};
}

constexpr FieldDef length(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                          std::int32_t min, std::int32_t max, Relayout relayout, Axis axis,
                          Snap snap = Snap::None, std::uint32_t initial = 0) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::Length,
            .min = min,
            .max = max,
            .initial = initial,
            .relayout = relayout,
            .axis = axis,
            .snap = snap};
}

// Label is the one flag here that passes false for redraws: it decides whether clearVariable drops
// the text, not how the text looks.
constexpr FieldDef flag(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                        Relayout relayout, bool redraws = true) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::Boolean,
            .relayout = relayout,
            .redraws = redraws};
}

constexpr FieldDef colour(std::u16string_view name, std::int32_t id, std::uint16_t offset) {
    return {.name = name, .id = id, .offset = offset, .field = Field::Colour};
}

// Read-only and without a range, because the value is a result that layOut and setText write into
// the image.
constexpr FieldDef required(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                            Axis axis) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::Length,
            .ranged = false,
            .axis = axis,
            .readOnly = true};
}

// The relayout level has to cover everything the field feeds. Lines is enough where only the line
// breaking changes, Metrics where the record is computed from the value, and Full where the
// character widths may change as well, as with FontWidth, which goes into the font request. Too
// low a level would leave old measurements in use. Offsets count from the section's start, not the
// block's.
constexpr std::array<FieldDef, 31> kTextFields = {{
    required(u"ReqHeight", 90, kReqHeight, Axis::Vertical),
    required(u"ReqWidth", 91, kReqWidth, Axis::Horizontal),
    enumeration(u"CharAdjustMode", 310, 16, 3, Relayout::Lines, 3),
    length(u"CharInterval", 311, kCharInterval, -kMaxSpacing, kMaxSpacing, Relayout::Metrics,
           Axis::Horizontal, Snap::Grid),
    length(u"CharPitch", 312, kCharPitch, -kMaxSpacing, kMaxSpacing, Relayout::Metrics,
           Axis::Horizontal, Snap::EvenGrid),
    enumeration(u"CharFeedMode", 313, 28, 1, Relayout::Lines),
    colour(u"FontStrikethruColor", 409, 32),
    enumeration(u"FontStrikethruType", 408, 36, 8, Relayout::None),
    colour(u"FontUnderlineColor", 404, 40),
    enumeration(u"FontUnderlineType", 403, 44, 8, Relayout::None),
    enumeration(u"FontWidth", 410, kFontWidth, 8, Relayout::Full),
    colour(u"ForeColor", 101, 52),
    flag(u"Label", 301, kLabel, Relayout::None, false),
    enumeration(u"MaxLength", 306, kMaxLength, 65536, Relayout::Metrics),
    flag(u"MultiLine", 314, 64, Relayout::Metrics),
    enumeration(u"Orientation", 307, kOrientation, 3, Relayout::Full),
    enumeration(u"RowFeedMode", 304, 72, 3, Relayout::Lines, 3),
    length(u"RowInterval", 302, kRowInterval, -kMaxSpacing, kMaxSpacing, Relayout::Metrics,
           Axis::Vertical, Snap::Grid),
    length(u"RowPitch", 303, kRowPitch, -kMaxSpacing, kMaxSpacing, Relayout::Metrics,
           Axis::Vertical),
    enumeration(u"TextLayoutHorz", 309, 84, 3, Relayout::Full),
    enumeration(u"TextLayoutVert", 308, 88, 3, Relayout::Full),
    flag(u"VertWrite", 305, kVertWrite, Relayout::Full),
    length(u"BottomMargin", 2, kBottomMargin, 0, kMaxMargin, Relayout::Metrics, Axis::Vertical,
           Snap::None, kDefaultMargin),
    length(u"LeftMargin", 3, kLeftMargin, 0, kMaxMargin, Relayout::Metrics, Axis::Horizontal,
           Snap::None, kDefaultMargin),
    // The right margin answers only to its name written with a blank.
    length(u"Right Margin", 4, kRightMargin, 0, kMaxMargin, Relayout::Metrics, Axis::Horizontal,
           Snap::None, kDefaultMargin),
    length(u"TopMargin", 1, kTopMargin, 0, kMaxMargin, Relayout::Full, Axis::Vertical, Snap::None,
           kDefaultMargin),
    enumeration(u"AllowWordWrap", 315, 116, 1, Relayout::Lines, 1),
    enumeration(u"MaxChars", 318, 120, 65536, Relayout::Lines),
    enumeration(u"RowEndAdjust", 319, 124, 1, Relayout::Lines),
    enumeration(u"AllowProhibitTop", 320, 128, 2, Relayout::Lines),
    enumeration(u"AllowProhibitBottom", 321, 132, 2, Relayout::Lines),
}};

// The values behind these names live in members instead of the image, so getSpecial and putSpecial
// serve them; a name added here needs a case in both.
constexpr std::array<NamedId, 4> kTextNames = {{
    {u"Text", kTextProperty},
    {u"Font", kFontProperty},
    {u"ProhibitCharsTop", kProhibitTopId},
    {u"ProhibitCharsBottom", kProhibitBottomId},
}};

// Block offset 108 + 96 = 204 starts as 1. No entry of the field table covers it.
constexpr std::array<FieldDefault, 1> kTextExtra = {{{kTextSection + kReservedOne, 1}}};

// Objects hold a reference to their kind, so it has to outlive them; the function-local static
// does.
const TextKind& textKind() {
    static const TextKind kind = {
        {ObjectKind::Text, kTextFixed, kTextNames, FieldTable{kTextSection, kTextFields},
         rectRunTable(kTextSection + kRect), kTextExtra},
        kTextSection,
        kTextTable};
    return kind;
}

}  // namespace

std::span<const FieldDef> textFieldTable() { return kTextFields; }

TextObject::TextObject() : TextObject(textKind()) { initNew(); }

// Runs no initNew itself: virtual calls made during this constructor would stop at TextObject's
// overrides and miss those of a derived kind.
TextObject::TextObject(const TextKind& kind) : PartsObject(kind.parts), textKind_(kind) {}

std::unique_ptr<ReportObject> makeText() { return std::make_unique<TextObject>(); }

// The pair is offset and length: 434 and 140 for the text kind.
std::pair<std::size_t, std::size_t> TextObject::keptOnInitNew() const {
    return {at(kLayoutRecord), kLayoutRecordSize};
}

// The prohibit sets return to the default characters, not to nothing; an empty set comes only from
// a put or a load.
Status TextObject::resetContents() {
    text_.reset();
    prohibitTop_ = kDefaultProhibitTop;
    prohibitBottom_ = kDefaultProhibitBottom;
    return status::kOk;
}

// A nonzero Label marks a fixed caption, which keeps its text. Otherwise the text goes, and the
// required size becomes 0 with it.
void TextObject::clearVariable() {
    if (le::i32(image(), at(kLabel)) == 0) setText(std::nullopt, true);
}

// The initialiser is positional, so its order must follow the members of TextSettings: left, top,
// right, bottom, then the spacings.
TextSettings TextObject::settings() const {
    const auto v = [this](std::uint16_t o) { return le::i32(image(), at(o)); };
    return {v(kLeftMargin),   v(kTopMargin),    v(kRightMargin),
            v(kBottomMargin), v(kCharInterval), v(kCharPitch),
            v(kRowInterval),  v(kRowPitch),     le::u32(image(), at(kFontWidth))};
}

// Measures only what is stale, then always lays the lines out. The fit test compares sizes alone:
// three code units need (3 + 1) * 16 = 64 bytes. Cells of another text with the same length would
// pass it, so a caller that changes the characters must ask for remeasuring.
Status TextObject::layOut(const std::u16string& text, bool remeasure,
                          std::optional<std::vector<std::uint8_t>>& cells) {
    const auto rec = record();
    const bool cellsFit = cells && cells->size() == (text.size() + 1) * kCharCellSize;
    if (!recordValid(rec) || remeasure || !cellsFit) {
        // The font is realised only when the record or the cells need it. Both axes use the
        // reference resolution, so the stored measurements do not depend on an output device.
        const TextSettings s = settings();
        const auto font =
            textMeasure().realise(font_.request(s.fontWidth, kReferenceDpi, kReferenceDpi));
        if (!recordValid(rec))
            fillLayoutMetrics(rec, font->metrics(), s, kReferenceDpi, kReferenceDpi);
        if (remeasure || !cellsFit) {
            cells = measureCells(text, *font, prohibitTop_, prohibitBottom_);
        }
    }
    // Needed even when nothing was measured, since line settings may have changed; it reads the
    // record, which must be valid by now.
    const RequiredSize size = layOutLines(text, *cells, rec, le::i32(image(), at(kVertWrite)) != 0);
    le::putI32(image(), at(kReqWidth), size.width);
    le::putI32(image(), at(kReqHeight), size.height);
    return status::kOk;
}

// Null and empty are the same: no text, no cells and a required size of 0.
Status TextObject::setText(std::optional<std::u16string> text, bool remeasure) {
    if (!text || text->empty()) {
        text_.reset();
        cells_.reset();
        le::putI32(image(), at(kReqWidth), 0);
        le::putI32(image(), at(kReqHeight), 0);
        return status::kOk;
    }
    const std::uint32_t maxLength = le::u32(image(), at(kMaxLength));
    // Cut before measuring, so that the cells match the text that is kept. The limit counts UTF-16
    // code units, and 0 means no limit.
    if (maxLength != 0 && text->size() > maxLength) text->resize(maxLength);
    if (remeasure) invalidateRecord(record());
    // Works on a copy, so text_ and cells_ are replaced together and only after layOut has
    // succeeded.
    std::optional<std::vector<std::uint8_t>> cells = cells_;
    if (const Status st = layOut(*text, remeasure, cells); st != status::kOk) return st;
    text_ = std::move(text);
    cells_ = std::move(cells);
    return status::kOk;
}

// Without a text the record is not invalidated either. That holds because putSpecial sets a text
// with remeasuring on, which renews the record then.
Status TextObject::relayout(bool remeasure, bool invalidate) {
    if (!text_) return status::kOk;
    if (invalidate) invalidateRecord(record());
    return layOut(*text_, remeasure, cells_);
}

void TextObject::relayoutAfter(Relayout what) {
    switch (what) {
        case Relayout::None:
            return;
        // Even with both switches off, layOut measures again if the record is invalid or the cells
        // do not fit the text.
        case Relayout::Lines:
            relayout(false, false);
            return;
        case Relayout::Metrics:
            relayout(false, true);
            return;
        case Relayout::Characters:
            relayout(true, false);
            return;
        case Relayout::Full:
            relayout(true, true);
            return;
    }
}

std::optional<Status> TextObject::getSpecial(std::int32_t id, std::span<const Value>, Value& out) {
    switch (id) {
        case kTextProperty:
            out = Value::text(text_);
            return status::kOk;
        case kFontProperty:
            out = font_.asValue();
            return status::kOk;
        case kProhibitTopId:
            out = Value::text(prohibitTop_);
            return status::kOk;
        case kProhibitBottomId:
            out = Value::text(prohibitBottom_);
            return status::kOk;
        default:
            // No value means the id is not one of these four, as opposed to a failed get.
            return std::nullopt;
    }
}

std::optional<Status> TextObject::putSpecial(std::int32_t id, const Value& value, const UnitScale&,
                                             PutEffect& effect) {
    switch (id) {
        case kTextProperty: {
            if (value.type() != kTypeText) return status::kBadArgument;
            if (const Status st = setText(value.asText(), true); st != status::kOk) return st;
            break;
        }
        case kFontProperty: {
            // A refused font returns here, before any relayout or announcement.
            if (const Status st = font_.putFrom(value); st != status::kOk) return st;
            relayoutAfter(Relayout::Full);
            break;
        }
        case kProhibitTopId:
        case kProhibitBottomId: {
            if (value.type() != kTypeText) return status::kBadArgument;
            auto& set = id == kProhibitTopId ? prohibitTop_ : prohibitBottom_;
            // An empty string is held as no set at all; it does not bring the default characters
            // back. The sets are an input of measureCells, so the cells must be renewed while the
            // metrics can stay.
            set = value.asText() && !value.asText()->empty() ? value.asText() : std::nullopt;
            relayoutAfter(Relayout::Characters);
            break;
        }
        default:
            return std::nullopt;
    }
    // Reached only after a successful put; the failing paths leave the effect untouched.
    effect.announce(id);
    effect.redraw = true;
    return status::kOk;
}

// Lowering MaxLength can shorten the text, which is then announced as a change of its own. The cut
// also forces new cells although the field asks only for metrics: from 10 units to 4, layOut
// expects 80 bytes and finds 176. The relayout runs whether or not the value changed.
void TextObject::afterFieldPut(const FieldDef& def, bool, PutEffect& effect) {
    const std::uint32_t maxLength = le::u32(image(), at(kMaxLength));
    if (def.offset == kMaxLength && maxLength != 0 && text_ && text_->size() > maxLength) {
        text_->resize(maxLength);
        effect.announce(kTextProperty);
    }
    relayoutAfter(def.relayout);
}

// Without a text the expected size is 0, so cells left from an earlier text are not handed out.
ConstBytes TextObject::storedCells() const {
    const std::size_t cells = text_ ? (text_->size() + 1) * kCharCellSize : 0;
    return cells_ && cells_->size() == cells ? ConstBytes(*cells_) : ConstBytes();
}

// The cell part may be empty; a load then finds no fitting cells and measures the text itself.
std::vector<std::uint8_t> TextObject::assemble() const {
    const std::vector<std::uint8_t> font = font_.block();
    const std::vector<std::uint8_t> text = textPart(text_);
    const std::vector<std::uint8_t> bottom = textPart(prohibitBottom_);
    const std::vector<std::uint8_t> top = textPart(prohibitTop_);
    const std::array<PartOut, 5> parts = {{{entry::kFont, font},
                                           {entry::kText, text},
                                           {entry::kBottom, bottom},
                                           {entry::kTop, top},
                                           {entry::kCells, storedCells()}}};
    const BlockFrame frame = {kTextFixed, kStamp31, kTextTable, kHeaderOffset, kRectRunCount};
    return assembleBlock(frame, image(), parts);
}

// A block of the wrong kind is refused before anything changes. The font is read ahead of the
// table and header tests, so a block refused by those has already replaced it.
Status TextObject::applyFixed(ConstBytes block) {
    const PartsKind& kind = textKind_.parts;
    if (!kindMatches(block, kind.fixedLength, kStamp31)) return status::kNewerVersion;
    ConstBytes font;
    if (const Status st = readPart(block, entry::kFont, font); st != status::kOk) return st;
    if (const Status st = font_.readBlock(font); st != status::kOk) return st;
    if (!tableMatches(block, textKind_.tableLength) || !runHeaderMatches(block, kRectRunCount)) {
        // The font is taken over all the same: measure the text with it.
        relayout(true, true);
        return status::kNewerVersion;
    }
    // The reserved value joins the rectangle words that are not taken over from the block.
    std::vector<std::size_t> skip = unreadRectWords();
    skip.push_back(at(kReserved));
    copyFixedFields(block, image(), at(kReserved), at(kRect), skip);
    return status::kOk;
}

// Both parts are read before cells_ is touched, so a failed read leaves it as it was.
Status TextObject::applyCells(ConstBytes block) {
    ConstBytes cells, text;
    if (const Status st = readPart(block, entry::kCells, cells); st != status::kOk) return st;
    if (const Status st = readTextPart(block, entry::kText, text); st != status::kOk) return st;
    // The text part's length has to include the terminator to agree with layOut: three units and
    // the terminator are 8 bytes, and 8 / 2 * 16 = 64.
    if (cells.empty() || cells.size() != text.size() / 2 * kCharCellSize) {
        cells_.reset();
    } else {
        cells_.emplace(cells.begin(), cells.end());
    }
    return status::kOk;
}

// The order matters: setText comes last because it uses the font, settings, prohibit sets and
// cells loaded before it. A failing step returns at once, and what earlier steps loaded stays.
Status TextObject::apply(ConstBytes block) {
    if (const Status st = applyFixed(block); st != status::kOk) return st;
    for (const auto& [entryAt, target] :
         {std::pair{entry::kBottom, &prohibitBottom_}, std::pair{entry::kTop, &prohibitTop_}}) {
        ConstBytes part;
        if (const Status st = readPart(block, entryAt, part); st != status::kOk) return st;
        std::u16string value = partText(part);
        *target = value.empty() ? std::nullopt : std::optional(std::move(value));
    }
    if (const Status st = applyCells(block); st != status::kOk) return st;
    ConstBytes text;
    if (const Status st = readTextPart(block, entry::kText, text); st != status::kOk) return st;
    // Passing false keeps the loaded record and cells if they are valid. If MaxLength cuts the
    // text here, the cells no longer fit and are measured anew.
    return text.empty() ? status::kOk : setText(partText(text), false);
}

}  // namespace report_layout::objects
