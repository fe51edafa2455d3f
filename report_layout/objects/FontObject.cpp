/*
 * Keeps the eight members of a font, serves them by id and converts them to and from the stored
 * font block. Gets and puts enter through invoke, and putFrom copies another font by getting each
 * member there and putting it here, so the same checks apply. readBlock sets the members directly
 * and keeps values that a put would refuse. All font objects share one locked registry of live
 * instances, which the constructor and destructor maintain and putFrom consults.
 */
#include "FontObject.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

constexpr char16_t kDefaultFace[] = u"\uFF2D\uFF33 \u660E\u671D";  // ＭＳ 明朝
// Limits puts only; readBlock accepts longer names.
constexpr std::size_t kMaxFace = 32;
constexpr float kMinSize = 2.0f, kMaxSize = 255.0f;
constexpr std::uint16_t kBoldWeight = 700, kNormalWeight = 400;

namespace fb {
constexpr std::size_t kHeadLength = 0, kVersion = 4, kFaceOffset = 8, kFaceLength = 12;
constexpr std::size_t kSize = 16, kBold = 20, kItalic = 24, kStrikethru = 28, kUnderline = 32;
constexpr std::size_t kWeight = 36, kCharset = 40, kFace = 44;
// 44 bytes of head plus 2 for the terminator.
constexpr std::int32_t kFixed = 46;  // the head and the face name's terminator
}  // namespace fb

// The font objects alive in this library: a `Font` put takes its members
// only from one of them, never from an arbitrary address.
std::mutex& registryLock() {
    // Created at first use, so a font object built during static initialisation already finds the
    // lock; the set below works the same way.
    static std::mutex m;
    return m;
}
std::set<const FontDispatch*>& registry() {
    // Holds base-class pointers, the same form asValue hands out, so that the addresses compare
    // equal in putFrom.
    static std::set<const FontDispatch*> fonts;
    return fonts;
}

}  // namespace

FontObject::FontObject(float size) {
    setDefaults(size);
    std::lock_guard lock(registryLock());
    // Entered last, when the members already hold their defaults.
    registry().insert(this);
}

FontObject::~FontObject() {
    // The destructor body runs before the members are destroyed, so the object leaves the registry
    // while it is still whole.
    std::lock_guard lock(registryLock());
    registry().erase(this);
}

void FontObject::setDefaults(float size) {
    face_ = kDefaultFace;
    size_ = size;
    bold_ = italic_ = strikethru_ = underline_ = 0;
    charset_ = 128;
    weight_ = kNormalWeight;
}

Status FontObject::invoke(std::int32_t member, std::int32_t kind, std::span<const Value> params,
                          Value& result) {
    if (kind == kInvokeGet) return get(member, result);
    // A put takes exactly one parameter; a get ignores any it is given.
    if (kind != kInvokePut || params.size() != 1) return status::kBadArgument;
    return put(member, params[0]);
}

Status FontObject::get(std::int32_t member, Value& out) const {
    switch (member) {
        case kFontName:
            out = Value::text(face_);
            return status::kOk;
        case kFontSize:
            out = Value::single(size_);
            return status::kOk;
        case kFontBold:
            // Only the low 16 bits of a flag count here: a loaded 0x10000 reads as false.
            out = Value::boolean(static_cast<std::int16_t>(bold_) != 0);
            return status::kOk;
        case kFontItalic:
            out = Value::boolean(static_cast<std::int16_t>(italic_) != 0);
            return status::kOk;
        case kFontUnderline:
            out = Value::boolean(static_cast<std::int16_t>(underline_) != 0);
            return status::kOk;
        case kFontStrikethru:
            out = Value::boolean(static_cast<std::int16_t>(strikethru_) != 0);
            return status::kOk;
        case kFontWeight:
            out = Value::uint16(weight_);
            return status::kOk;
        case kFontCharset:
            out = Value::uint16(charset_);
            return status::kOk;
        default:
            return status::kNoSuchId;
    }
}

Status FontObject::put(std::int32_t member, const Value& value) {
    // Indexed by member id minus kFontName, so the order must follow the ids, which have to be
    // consecutive. The range test below keeps the index inside the array.
    static constexpr std::uint16_t kTypes[] = {kTypeText,    kTypeSingle,  kTypeBoolean,
                                               kTypeBoolean, kTypeBoolean, kTypeBoolean,
                                               kTypeUInt16,  kTypeUInt16};
    if (member < kFontName || member > kFontCharset) return status::kNoSuchId;
    if (value.type() != kTypes[member - kFontName]) return status::kBadArgument;
    switch (member) {
        case kFontName: {
            const auto& text = value.asText();
            // An empty name is refused because readBlock would not accept it back.
            if (!text || text->empty() || text->size() > kMaxFace) return status::kBadArgument;
            face_ = *text;
            return status::kOk;
        }
        case kFontSize:
            // Written as a negated "inside the range" so that NaN, which fails every comparison,
            // is refused too.
            if (!(value.asSingle() >= kMinSize && value.asSingle() <= kMaxSize)) {
                return status::kOutOfRange;
            }
            size_ = value.asSingle();
            return status::kOk;
        case kFontBold:
            bold_ = value.asInt16();
            // Bold and weight are kept in step from both sides. Putting bold replaces any finer
            // weight: true turns 900 into 700, false turns it into 400.
            weight_ = bold_ ? kBoldWeight : kNormalWeight;
            return status::kOk;
        case kFontItalic:
            italic_ = value.asInt16();
            return status::kOk;
        case kFontUnderline:
            underline_ = value.asInt16();
            return status::kOk;
        case kFontStrikethru:
            strikethru_ = value.asInt16();
            return status::kOk;
        case kFontWeight:
            weight_ = value.asUInt16();
            // From 700 upward the font counts as bold. This stores 1 where a boolean put of true
            // stores -1, so flags are tested for nonzero only.
            bold_ = weight_ >= kBoldWeight ? 1 : 0;
            return status::kOk;
        // Only the character set is left here, since the range test has already turned away other
        // ids.
        default:
            charset_ = value.asUInt16();
            return status::kOk;
    }
}

Status FontObject::putFrom(const Value& value) {
    if (value.type() != kTypeObject) return status::kBadArgument;
    const auto* other = static_cast<const FontDispatch*>(value.asObject());
    // Copying a font onto itself has nothing to do and skips the registry.
    if (other == this) return status::kOk;
    {
        std::lock_guard lock(registryLock());
        // The address is looked up without being dereferenced, so a pointer that is not a
        // registered font is refused before any call goes through it.
        if (!other || !registry().contains(other)) return status::kBadArgument;
    }
    // invoke is not const, but only gets are made on the source.
    auto& source = *const_cast<FontDispatch*>(other);
    // Weight has to come after bold, because putting bold resets the weight. For a source of
    // weight 600 that is not bold, the bold put leaves 400 and the later weight put restores 600.
    for (const std::int32_t member : {kFontName, kFontSize, kFontBold, kFontItalic, kFontStrikethru,
                                      kFontUnderline, kFontWeight, kFontCharset}) {
        Value v;
        if (const Status st = source.invoke(member, kInvokeGet, {}, v); st != status::kOk)
            return st;
        if (const Status st = put(member, v); st != status::kOk) return st;
    }
    return status::kOk;
}

// The default face has 5 characters, so its block is 46 + 10 = 56 bytes.
std::int32_t FontObject::blockLength() const {
    return fb::kFixed + 2 * static_cast<std::int32_t>(face_.size());
}

std::vector<std::uint8_t> FontObject::block() const {
    // The zero fill supplies the face name's terminator and the two bytes after the version, which
    // are not written below.
    std::vector<std::uint8_t> b(static_cast<std::size_t>(blockLength()), 0);
    le::putI32(b, fb::kHeadLength, 44);
    le::putU16(b, fb::kVersion, 3);
    le::putI32(b, fb::kFaceOffset, static_cast<std::int32_t>(fb::kFace));
    // Counted in bytes with the terminator: 12 for a face of 5 characters.
    le::putI32(b, fb::kFaceLength, 2 * static_cast<std::int32_t>(face_.size()) + 2);
    le::putF32(b, fb::kSize, size_);
    le::putI32(b, fb::kBold, bold_);
    le::putI32(b, fb::kItalic, italic_);
    le::putI32(b, fb::kStrikethru, strikethru_);
    le::putI32(b, fb::kUnderline, underline_);
    le::putI32(b, fb::kWeight, weight_);
    le::putI32(b, fb::kCharset, charset_);
    le::putText16(b, fb::kFace, face_);
    return b;
}

// All tests come before the first assignment, so a refused part leaves the font as it was.
Status FontObject::readBlock(std::span<const std::uint8_t> part) {
    if (part.size() < static_cast<std::size_t>(fb::kFixed)) return status::kBadState;
    // The face is found through its stored offset, not assumed to be at 44; the stored face length
    // is not consulted, as the terminator decides.
    const std::int32_t at = le::i32(part, fb::kFaceOffset);
    if (at < 0 || static_cast<std::size_t>(at) >= part.size()) return status::kBadState;
    // The face must end inside the part, within the 2n + 46 bytes the
    // block is counted as.
    const auto face = part.subspan(static_cast<std::size_t>(at));
    // Counts characters up to the terminator or the end of the part. With the face at 44 in a
    // 56-byte part, 12 bytes remain: 5 characters and the terminator just fit, and 2 * 5 + 46 = 56
    // meets the last condition too.
    std::size_t n = 0;
    while (2 * n + 2 <= face.size() && le::u16(face, 2 * n) != 0) ++n;
    // An empty face could not be written back; a long one is kept as the file has it.
    if (2 * n + 2 > face.size() || n == 0 || 2 * n + fb::kFixed > part.size()) {
        return status::kBadState;
    }
    face_ = le::text16(face.first(2 * n));
    bold_ = le::i32(part, fb::kBold);
    italic_ = le::i32(part, fb::kItalic);
    strikethru_ = le::i32(part, fb::kStrikethru);
    underline_ = le::i32(part, fb::kUnderline);
    size_ = le::f32(part, fb::kSize);
    // Weight and character set are stored as 32-bit words, of which the low 16 bits are kept.
    weight_ = static_cast<std::uint16_t>(le::u32(part, fb::kWeight));
    charset_ = static_cast<std::uint16_t>(le::u32(part, fb::kCharset));
    return status::kOk;
}

FontRequest FontObject::request(std::uint32_t widthCode, std::int32_t dpiX,
                                std::int32_t dpiY) const {
    // Boldness is passed on through the weight alone; the bold flag is not part of the request.
    return {face_, size_, italic_ != 0, weight_, charset_, widthCode, dpiX, dpiY};
}

}  // namespace report_layout::objects
