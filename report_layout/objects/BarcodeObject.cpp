// The barcode object: its data text drawn as bars of one of nine
// symbologies with an optional human-readable text, in a bordered
// rectangle. Every put is tested against the style and laid out by the
// symbology engine on a copy of the section before anything is stored.
#include <array>
#include <vector>

#include "BarcodeApplicability.h"
#include "BarcodeEngine.h"
#include "BlockParts.h"
#include "FontObject.h"
#include "Kinds.h"
#include "PartsObject.h"
#include "TextLayout.h"
#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

// 622 is the section's start, 192, plus its 430 bytes.
constexpr std::int32_t kFixed = 622;
constexpr std::uint16_t kSection = 192;
constexpr std::int32_t kTable = 138;
constexpr std::int32_t kHeaderOffset = 240;
constexpr float kFontSize = 8.0f;
// The slot arrays of the part tables below have room for five entries, so a sixth part would have
// no place in the block.
constexpr std::size_t kMaxParts = 5;
constexpr std::int32_t kRectSize = 16;
constexpr std::int32_t kMaxLength = 200000;

// Ids below kFirstStyledId, such as the margins and the data text, are not looked up in the style
// table.
constexpr std::int32_t kTextId = 300, kFormatId = 1037, kFirstStyledId = 1002;
constexpr std::int32_t kDensityId = 1003, kWeightId = 1004, kRatioId = 1005;
constexpr std::int32_t kStyleId = 1032;

// Table entries and section fields, as block offsets.
namespace at {
constexpr std::size_t kFont = 68, kText = 76, kFormat = 84, kPartCount = 92;
// Arrays of five int32 slots: offsets in bytes 96 to 115, lengths in 116 to 135, then the sum of
// the lengths at 136. The record and rectangle offsets below are laid out the same way.
constexpr std::size_t kCellOffsets = 96, kCellLengths = 116, kCellTotal = 136;
constexpr std::size_t kRecordOffsets = 140, kRecordLength = 160, kRecordTotal = 164;
constexpr std::size_t kRectOffsets = 168, kRectTotal = 188;
constexpr std::size_t kReserved = 196, kFontWidth = 216, kDisableClearData = 240;
// The same fields as in kFields, but counted from the block's start: 368 is 192 + 176, the place
// of BCSubStyle. A field moved in one list must be moved in the other.
constexpr std::size_t kSubStyle = 368, kCheckDigitDivide = 372, kJanFree = 428;
constexpr std::size_t kTextMarginLeft = 392, kTextMarginRight = 396, kTextMarginVert = 400;
// The rectangle run begins right after the barcode's own last field, the four bytes at 428.
constexpr std::size_t kRect = 432;
}  // namespace at

// Fields of the rectangle run that the barcode neither answers nor reads
// (transparency and mesh).
constexpr std::array<std::size_t, 3> kRectUnread = {at::kRect + 18, at::kRect + 142,
                                                    at::kRect + 146};

constexpr FieldDef colour(std::u16string_view name, std::int32_t id, std::uint16_t offset) {
    return {.name = name, .id = id, .offset = offset, .field = Field::Colour};
}
constexpr FieldDef choice(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                          std::int32_t max, std::uint32_t initial = 0) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::Enumeration,
            .max = max,
            .initial = initial};
}
constexpr FieldDef flag(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                        std::uint32_t initial = 0, Field field = Field::Boolean) {
    return {.name = name, .id = id, .offset = offset, .field = field, .initial = initial};
}
constexpr FieldDef length(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                          Axis axis, bool ranged = true) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::Length,
            .max = kMaxLength,
            .ranged = ranged,
            .axis = axis};
}
// The initial value is carried as the float's bit pattern, since that member holds an integer; a
// plain conversion would turn 0.33 into 0. The limits of these floats come from the engine's
// layOut, which vetField calls.
constexpr FieldDef measure(std::u16string_view name, std::int32_t id, std::uint16_t offset,
                           float initial) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::Single,
            .ranged = false,
            .initial = std::bit_cast<std::uint32_t>(initial)};
}

// Offsets from the section's start (block offset 192).
constexpr std::array<FieldDef, 58> kFields = {{
    length(u"BottomMargin", 2, 32, Axis::Vertical),
    colour(u"FontStrikethruColor", 409, 8),
    choice(u"FontStrikethruType", 408, 12, 8),
    colour(u"FontUnderlineColor", 404, 16),
    choice(u"FontUnderlineType", 403, 20, 8),
    choice(u"FontWidth", 410, 24, 8),
    colour(u"ForeColor", 101, 28),
    length(u"LeftMargin", 3, 36, Axis::Horizontal),
    // The right margin answers only to its name written with a blank.
    length(u"Right Margin", 4, 40, Axis::Horizontal),
    length(u"TopMargin", 1, 44, Axis::Vertical),
    flag(u"DisableClearData", 805, 48),
    colour(u"BCBarColor", 1002, 52),
    measure(u"BCBarDensity", kDensityId, 56, 4.33f),
    measure(u"BCBarWeight", kWeightId, 60, 0.33f),
    measure(u"BCBarWeightRatio", kRatioId, 64, 1.0f),
    measure(u"BCBearerBarRatio", 1006, 68, 1.0f),
    flag(u"BCBearerBarVisible", 1007, 72),
    {.name = u"BCBlotAdjusting",
     .id = 1008,
     .offset = 76,
     .field = Field::Int32,
     .min = -20,
     .max = 20},
    flag(u"BCBoundCheck", 1009, 80),
    choice(u"BCBoundMax", 1010, 84, 65536, 12),
    choice(u"BCBoundMin", 1011, 88, 65536, 12),
    flag(u"BCCharCheck", 1012, 92, 1),
    choice(u"BCCharTranslation", 1013, 96, 2),
    choice(u"BCCheckDigit", 1014, 100, 2),
    choice(u"BCCheckDigitType", 1015, 104, 5),
    choice(u"BCClipLength", 1016, 108, 65536, 12),
    choice(u"BCClipping", 1017, 112, 2),
    choice(u"BCClipStartPos", 1018, 116, 65536, 1),
    choice(u"BCCodeSet", 1019, 120, 4, 3),
    length(u"BCGuardBarHeight", 1020, 124, Axis::Vertical, false),
    length(u"BCHeight", 1021, 128, Axis::Vertical, false),
    choice(u"BCLayoutExt", 1022, 132, 5),
    choice(u"BCLayoutHorz", 1023, 136, 2, 2),
    choice(u"BCLayoutVert", 1024, 140, 2, 2),
    choice(u"BCOrientation", 1025, 144, 3),
    measure(u"BCQuietZoneRatioBottom", 1026, 148, 5.0f),
    measure(u"BCQuietZoneRatioLeft", 1027, 152, 11.0f),
    measure(u"BCQuietZoneRatioRight", 1028, 156, 11.0f),
    measure(u"BCQuietZoneRatioTop", 1029, 160, 5.0f),
    choice(u"BCStartChar", 1030, 164, 6, 6),
    choice(u"BCStopChar", 1031, 168, 6, 6),
    choice(u"BCStyle", kStyleId, 172, 8),
    choice(u"BCSubStyle", 1033, 176, 9),
    flag(u"BCTextCheckDigitDivide", 1034, 180, 0, Field::Boolean01),
    flag(u"BCTextCheckDigitSmall", 1035, 184),
    flag(u"BCTextCheckDigitVisible", 1036, 188, 1),
    choice(u"BCTextLayoutHorz", 1038, 192, 3, 2),
    choice(u"BCTextLayoutVert", 1039, 196, 1, 1),
    length(u"BCTextMarginLeft", 1040, 200, Axis::Horizontal),
    length(u"BCTextMarginRight", 1041, 204, Axis::Horizontal),
    length(u"BCTextMarginVert", 1042, 208, Axis::Vertical),
    flag(u"BCTextStartCharVisible", 1043, 212),
    flag(u"BCTextStopCharVisible", 1044, 216),
    flag(u"BCTextTranslation", 1045, 220),
    flag(u"BCTextVisible", 1046, 224, 1),
    choice(u"BCTrimming", 1047, 228, 3, 3),
    choice(u"BCUPCStartNo", 1048, 232, 2),
    flag(u"BCTextJANFree", 1049, 236),
}};

// These two have no entry in kFields because their values are variable-length parts outside the
// fixed section. getSpecial and putSpecial answer them by id.
constexpr std::array<NamedId, 2> kNames = {
    {{u"Font", kFontProperty}, {u"BCTextFormat", kFormatId}}};

const PartsKind& barcodeKind() {
    // Built on first use and shared by the barcode objects. Its two tables cover the section's own
    // fields and the rectangle run at block offset 432.
    static const PartsKind kind = {
        ObjectKind::Barcode,
        kFixed,
        kNames,
        FieldTable{kSection, kFields},
        rectRunTable(static_cast<std::uint16_t>(at::kRect), RectRunAnswers::NoTransparencyOrMesh),
        {}};
    return kind;
}

// Kit errors become the object's results; a text of a length the style
// cannot take is a value out of range.
Status fromKit(Status kit) {
    // Must be tested before the range below, which also contains -20603 and would turn it into
    // kBadArgument.
    if (kit == kKitBadLength) return status::kOutOfRange;
    if (kit <= -20000 && kit >= -29999) return status::kBadArgument;
    // Success and codes outside -29999 to -20000 go through unchanged.
    return kit;
}

// One human-readable text part as the engine laid it out.
struct TextPart {
    // The characters the cells were measured from; assemble stores the cells, the record and the
    // rectangle, but not this string.
    std::u16string chars;
    std::vector<std::uint8_t> cells;  // one cell per character
    std::array<std::uint8_t, kLayoutRecordSize> record{};
    std::array<std::uint8_t, kRectSize> rect{};
};

// Fixed fields live in the base class's image; the font, the data text, the format and the
// laid-out parts are members, joined to the image by assemble. parts_ is derived data: after a
// change of the text, the font, the text margins or the visibility of the text, refreshParts has
// to run again, or the saved block would describe an old layout.
class BarcodeObject final : public PartsObject {
  public:
    // initNew runs in the constructor body because font_ exists by then and virtual calls reach
    // this class's overrides; from the base constructor neither would hold.
    BarcodeObject() : PartsObject(barcodeKind()), font_(kFontSize) { initNew(); }

  protected:
    // Takes a stored block in steps: kind, font, table checks, fixed fields, format, text. The
    // order matters, since the text is tested against the style that the fixed fields bring in,
    // and the parts are laid out last from the finished state.
    Status apply(ConstBytes block) override {
        // Refused here, the object keeps the font, text and fields it had.
        if (!kindMatches(block, kFixed, kStamp31)) return status::kNewerVersion;
        ConstBytes font;
        if (const Status st = readPart(block, at::kFont, font); st != status::kOk) return st;
        if (const Status st = font_.readBlock(font); st != status::kOk) return st;
        // A block refused here still leaves its font: the parts are measured with it.
        if (!tableMatches(block, kTable) || !runHeaderMatches(block, kRectRunCount)) {
            refreshParts();
            return status::kNewerVersion;
        }
        // A part table that does not fit is refused before any field is taken.
        if (const Status st = checkStoredParts(block); st != status::kOk) {
            refreshParts();
            return st;
        }
        // Words listed here are left out of the copy, so the image keeps its own values for them:
        // those the rectangle run does not read and the three that the barcode adds.
        std::vector<std::size_t> skip = unreadRectWords();
        skip.insert(skip.end(), kRectUnread.begin(), kRectUnread.end());
        // The barcode's own fields are taken from block offset 200 on, past the reserved word at
        // 196 that assemble writes as 0. This has to come before setText, which reads style and
        // sub-style from the image.
        copyFixedFields(block, image(), at::kReserved + 4, at::kRect, skip);
        ConstBytes format, text;
        if (const Status st = readPart(block, at::kFormat, format); st != status::kOk) return st;
        std::u16string formatText = partText(format);
        // An empty format is held as absent, the same form that putSpecial stores.
        format_ = formatText.empty() ? std::nullopt : std::optional(std::move(formatText));
        if (const Status st = readTextPart(block, at::kText, text); st != status::kOk) return st;
        if (!text.empty()) {
            // Tested against the style just loaded: ten digits under style 0, which takes 12 or
            // 13, end the load with kOutOfRange.
            if (const Status st = setText(partText(text)); st != status::kOk) return st;
        }
        // The stored parts are the engine's: it lays them out again.
        refreshParts();
        return status::kOk;
    }

    // Builds the block from the image and the variable parts, then writes the part tables, which
    // need the offsets that assembleBlock reports. What is written here has to satisfy
    // checkStoredParts on the next load.
    std::vector<std::uint8_t> assemble() const override {
        const std::vector<std::uint8_t> font = font_.block(), text = textPart(text_),
                                        format = textPart(format_);
        std::vector<PartOut> out = {{static_cast<std::int32_t>(at::kFont), font},
                                    {static_cast<std::int32_t>(at::kText), text},
                                    {static_cast<std::int32_t>(at::kFormat), format}};
        // The three loops fix the index scheme used below: entries 0 to 2 are font, text and
        // format, then come n cell runs, n records and n rectangles. With n = 1 the cells are
        // entry 3, the record entry 4 and the rectangle entry 5. These parts are passed with
        // kNoEntry because their table slots are filled by hand.
        for (const TextPart& p : parts_) out.push_back({kNoEntry, p.cells});
        for (const TextPart& p : parts_) out.push_back({kNoEntry, p.record});
        for (const TextPart& p : parts_) out.push_back({kNoEntry, p.rect});
        const BlockFrame frame = {kFixed, kStamp31, kTable, kHeaderOffset, kRectRunCount};
        std::vector<std::int32_t> offsets;
        std::vector<std::uint8_t> block = assembleBlock(frame, image(), out, &offsets);
        le::putI32(block, at::kReserved, 0);
        const std::size_t n = parts_.size();
        std::int32_t cellTotal = 0;
        le::putI32(block, at::kPartCount, static_cast<std::int32_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            const auto cells = static_cast<std::int32_t>(parts_[i].cells.size());
            // A part without cells gets offset 0 rather than the place where an empty run would
            // have been put.
            le::putI32(block, at::kCellOffsets + 4 * i, cells ? offsets[3 + i] : 0);
            le::putI32(block, at::kCellLengths + 4 * i, cells);
            le::putI32(block, at::kRecordOffsets + 4 * i, offsets[3 + n + i]);
            le::putI32(block, at::kRectOffsets + 4 * i, offsets[3 + 2 * n + i]);
            cellTotal += cells;
        }
        // The totals repeat what the counts already say, and checkStoredParts refuses a block in
        // which they disagree: two parts need a record total of twice kLayoutRecordSize and a
        // rectangle total of 32.
        le::putI32(block, at::kCellTotal, cellTotal);
        le::putI32(block, at::kRecordLength, static_cast<std::int32_t>(kLayoutRecordSize));
        le::putI32(block, at::kRecordTotal, static_cast<std::int32_t>(kLayoutRecordSize * n));
        le::putI32(block, at::kRectTotal, static_cast<std::int32_t>(kRectSize * n));
        return block;
    }

    // Answers the three properties kept outside the fixed section; nullopt tells the caller that
    // the id is not one of them. An absent text or format reads as an empty string, so a reader
    // cannot tell the two apart.
    std::optional<Status> getSpecial(std::int32_t id, std::span<const Value>, Value& out) override {
        switch (id) {
            case kTextId:
                out = Value::text(text_.value_or(std::u16string()));
                return status::kOk;
            case kFormatId:
                out = Value::text(format_.value_or(std::u16string()));
                return status::kOk;
            case kFontProperty:
                out = font_.asValue();
                return status::kOk;
            default:
                return std::nullopt;
        }
    }

    // Puts the data text, the font or the format; nullopt means that the id is not handled here. A
    // refused value returns before the parts are laid out and before anything is announced, so the
    // effect is filled for successful puts only.
    std::optional<Status> putSpecial(std::int32_t id, const Value& value, const UnitScale&,
                                     PutEffect& effect) override {
        switch (id) {
            case kTextId: {
                if (value.type() != kTypeText) return status::kBadArgument;
                // An absent string counts as empty, and since acceptText takes an empty text for
                // any style, such a put clears the data text.
                if (const Status st = setText(value.asText().value_or(std::u16string()));
                    st != status::kOk) {
                    return st;
                }
                break;
            }
            case kFontProperty:
                if (const Status st = font_.putFrom(value); st != status::kOk) return st;
                break;
            case kFormatId: {
                // The style is asked before the value's type is looked at. Id 1037 is refused for
                // styles 0 to 3 while BCTextJANFree is off.
                if (const Status st = admitPut(id); st != status::kOk) return st;
                if (value.type() != kTypeText) return status::kBadArgument;
                const auto& text = value.asText();
                format_ = text && !text->empty() ? text : std::nullopt;
                break;
            }
            default:
                return std::nullopt;
        }
        refreshParts();
        effect.announce(id);
        effect.redraw = true;
        return status::kOk;
    }

    // Judges the put by the values stored now, not by the one about to be put. With style 0 and
    // BCTextJANFree off, id 1040 gives kBadArgument; after BCTextJANFree is set it passes.
    Status admitPut(std::int32_t id) override {
        const BarcodeState state = {
            le::u32(image(), kSection + 172), le::u32(image(), at::kSubStyle),
            le::i32(image(), at::kJanFree) != 0, le::i32(image(), at::kCheckDigitDivide) != 0};
        // A loaded block can bring in a style of 9 or more. It is stopped here because
        // barcodeRefuses expects a known style and would find no row for it.
        if (state.style >= kStyleCount) return status::kBadState;
        if (id >= kFirstStyledId && barcodeRefuses(state, id)) return status::kBadArgument;
        return status::kOk;
    }

    // The engine lays the barcode out with the new value on a copy of the
    // section; a float it corrects is stored as corrected.
    Status vetField(const FieldDef& def, std::uint32_t& stored) override {
        // The trial runs on a copy, so a refused value leaves the image as it was.
        std::vector<std::uint8_t> section(image().begin() + kSection, image().end());
        if (def.field == Field::UInt16) {
            // Writes two bytes, so that the neighbouring field in the copy is not overwritten.
            le::putU16(section, def.offset, static_cast<std::uint16_t>(stored));
        } else {
            le::putU32(section, def.offset, stored);
        }
        // Has to run before layOut, so that the derived measure is tested as well. A density of
        // 200 gives a weight of about 0.0071, below the minimum of 0.01, and the put is refused
        // although 200 itself would pass.
        if (isDensity(def.id)) barcodeEngine().recomputeDensity(section, def.id);
        // The current text is tested too, so a style change is refused while the text does not
        // suit the new style: "123" is valid for style 4, but a put of style 0 then fails for its
        // length.
        if (const Status st = barcodeEngine().layOut(section, text_.value_or(std::u16string()));
            st != status::kOk) {
            // Whatever the engine objects to, character, length or measure, a field put reports as
            // out of range; setText keeps them apart through fromKit.
            return status::kOutOfRange;
        }
        // Hands the corrected float back to the caller: a BCBarWeightRatio of 0.5 is stored as
        // 1.0.
        if (def.field == Field::Single) stored = le::u32(section, def.offset);
        return status::kOk;
    }

    // Runs once the new value is in the image. vetField changed the other measure in its copy
    // alone, so the derivation is repeated here on the real section. Both ids are announced,
    // because a put of one changes the other.
    void afterFieldPut(const FieldDef& def, bool, PutEffect& effect) override {
        if (isDensity(def.id)) {
            barcodeEngine().recomputeDensity(image().subspan(kSection), def.id);
            effect.announce(kDensityId);
            effect.announce(kWeightId);
        }
        // Done for each field put, since text visibility, text margins and font width feed the
        // layout of the parts.
        refreshParts();
    }

    // Brings the members back to an empty barcode with the 8-point default font size. The parts
    // can simply be dropped, because without a text refreshParts would produce none.
    Status resetContents() override {
        text_.reset();
        format_.reset();
        parts_.clear();
        font_.setSize(kFontSize);
        return status::kOk;
    }

    // Empties the data text but keeps the format and the font. A nonzero DisableClearData turns
    // the call into a no-op, so a fixed text survives it.
    void clearVariable() override {
        if (le::i32(image(), at::kDisableClearData) != 0) return;
        text_.reset();
        refreshParts();
    }

  private:
    static bool isDensity(std::int32_t id) {
        // The ratio belongs here although it is not part of the density and weight product: a put
        // of it recomputes the density from the weight, which brings a loaded pair that disagrees
        // back into step.
        return id == kDensityId || id == kWeightId || id == kRatioId;
    }

    // The one way by which a text enters text_, shared by apply and putSpecial, so both test it
    // against the style in the image. It does not refresh the parts; the callers do that
    // afterwards.
    Status setText(std::u16string text) {
        if (const Status st = barcodeEngine().acceptText(image().subspan(kSection), text);
            st != status::kOk) {
            return fromKit(st);
        }
        // Reached after the test, so a refused text leaves the old one in place. Empty becomes
        // absent.
        text_ = text.empty() ? std::nullopt : std::optional(std::move(text));
        return status::kOk;
    }

    // Every stored part must lie in the block and agree with the counts.
    Status checkStoredParts(ConstBytes block) const {
        const std::int32_t n = le::i32(block, at::kPartCount);
        // Guards the later loop over n, which would otherwise read past the five slots.
        if (n < 0 || n > static_cast<std::int32_t>(kMaxParts)) return status::kNewerVersion;
        // 64 bits wide, because five int32 lengths taken from a file can add up to more than an
        // int32 holds.
        std::int64_t cellTotal = 0;
        for (std::size_t i = 0; i < kMaxParts; ++i) {
            const std::int32_t length = le::i32(block, at::kCellLengths + 4 * i);
            // A length must be whole cells, and the slots from n on must be zero: with n = 1, a
            // length in slot 1 refuses the block.
            if (length < 0 || length % kCharCellSize != 0 ||
                (i >= static_cast<std::size_t>(n) && length != 0)) {
                return status::kNewerVersion;
            }
            cellTotal += length;
            ConstBytes part;
            if (const Status st =
                    partAt(block, le::i32(block, at::kCellOffsets + 4 * i), length, part);
                st != status::kOk) {
                return st;
            }
        }
        // The products are small, as n is at most 5 here. The record length is compared only when
        // there are parts, so a block without parts may hold another value there.
        if (cellTotal != le::i32(block, at::kCellTotal) ||
            le::i32(block, at::kRecordTotal) != static_cast<std::int32_t>(kLayoutRecordSize) * n ||
            le::i32(block, at::kRectTotal) != kRectSize * n ||
            (n > 0 &&
             le::i32(block, at::kRecordLength) != static_cast<std::int32_t>(kLayoutRecordSize))) {
            return status::kNewerVersion;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            ConstBytes part;
            for (const auto& [offsets, length] :
                 {std::pair{at::kRecordOffsets, kLayoutRecordSize},
                  std::pair{at::kRectOffsets, std::size_t{kRectSize}}}) {
                const std::int32_t offset = le::i32(block, offsets + 4 * i);
                // A record and a rectangle exist for each counted part, even one without cells, so
                // an offset of 0 means that the part is absent.
                if (offset == 0) return status::kShortBlock;
                if (const Status st =
                        partAt(block, offset, static_cast<std::int32_t>(length), part);
                    st != status::kOk) {
                    return st;
                }
            }
        }
        return status::kOk;
    }

    // Lays the human-readable parts out with the object's font and text margins.
    void refreshParts() {
        // Cleared first, so that the early return below leaves no parts from an earlier text.
        parts_.clear();
        const std::u16string text = text_.value_or(std::u16string());
        const auto section = image().subspan(kSection);
        const std::vector<std::u16string> chars = barcodeEngine().textParts(section, text);
        // No text, or BCTextVisible at 0. The font is then not realised at all.
        if (chars.empty()) return;
        // The vertical text margin is passed twice, because the barcode has one value for it,
        // while left and right have their own.
        const TextSettings settings = {le::i32(image(), at::kTextMarginLeft),
                                       le::i32(image(), at::kTextMarginVert),
                                       le::i32(image(), at::kTextMarginRight),
                                       le::i32(image(), at::kTextMarginVert),
                                       0,
                                       0,
                                       0,
                                       0,
                                       le::u32(image(), at::kFontWidth)};
        // Measured at the reference resolution rather than a device's, so the stored layout does
        // not depend on an output device. The same resolution goes into fillLayoutMetrics below
        // and has to match.
        const auto font =
            textMeasure().realise(font_.request(settings.fontWidth, kReferenceDpi, kReferenceDpi));
        // The bound on kMaxParts keeps the result within what the block's tables can hold,
        // whatever number of parts the engine returns.
        for (std::size_t i = 0; i < chars.size() && i < kMaxParts; ++i) {
            TextPart part;
            part.chars = chars[i];
            part.cells = measureCells(part.chars, *font, std::nullopt, std::nullopt);
            part.cells.resize(part.chars.size() * kCharCellSize);  // no cell for the terminator
            // The metrics and margins go into the record before layOutLines works on it, and the
            // rectangle is read from the record last.
            fillLayoutMetrics(part.record, font->metrics(), settings, kReferenceDpi, kReferenceDpi);
            layOutLines(part.chars, part.cells, part.record, false);
            // The words at 8 and 12 come from the finished record; the first two words of the
            // rectangle stay 0 from its initialisation.
            le::putI32(part.rect, 8, le::i32(part.record, 128));
            le::putI32(part.rect, 12, le::i32(part.record, 132));
            parts_.push_back(std::move(part));
        }
    }

    FontObject font_;
    // Absent stands for empty in both, as setText, putSpecial and apply store them.
    std::optional<std::u16string> text_, format_;
    std::vector<TextPart> parts_;
};

}  // namespace

// The caller owns the new object, whose constructor has already run initNew.
std::unique_ptr<ReportObject> makeBarcode() { return std::make_unique<BarcodeObject>(); }

}  // namespace report_layout::objects
