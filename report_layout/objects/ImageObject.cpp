// The image object: a picture kept as a packed DIB with the path it was read
// from, inside a bordered rectangle. The display copy for the screen is made
// by the drawing; the object holds none, so its block leaves no room for it.
#include <array>
#include <vector>

#include "BlockParts.h"
#include "Dib.h"
#include "ImageDecoder.h"
#include "Kinds.h"
#include "PartsObject.h"
#include "Utf16.h"
#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

// OriginalMode closes the fixed part: section 92 plus offset 228 is 320, and its 4 bytes bring the
// length to 324. The earlier length of 320 stops just before it.
constexpr std::int32_t kFixed = 324;
constexpr std::int32_t kEarlierFixed = 320;  // the generation before OriginalMode
constexpr Stamp kImageStamp = {0x30002, 2001, 2, 1};
constexpr std::uint16_t kSection = 92;
constexpr std::int32_t kTable = 38;
constexpr std::int32_t kHeaderOffset = 38;
constexpr Status kNoPicture = -22101;
constexpr std::uint16_t kDefaultDpi = 96;
constexpr std::size_t kMaxPath = 260;

constexpr std::int32_t kSourceId = 800, kDibDataId = 801, kDibSizeId = 802;
constexpr std::int32_t kPictureNoId = 804, kResolutionId = 810;

// Offsets from the section's start.
namespace img {
constexpr std::uint16_t kDisableClearData = 4, kLoadMode = 8, kPictureNo = 12;
constexpr std::uint16_t kResolution = 16, kResolutionHorz = 18, kResolutionVert = 20;
constexpr std::uint16_t kTransparent = 26, kOriginalMode = 228;
}  // namespace img

namespace entry {
constexpr std::int32_t kDib = 68, kSource = 76, kDisplay = 84;
}

// Gives the three resolution fields one shared range, 60 to 1440, and the starting value 96, so
// that they cannot drift apart.
constexpr FieldDef resolution(std::u16string_view name, std::int32_t id, std::uint16_t offset) {
    return {.name = name,
            .id = id,
            .offset = offset,
            .field = Field::UInt16,
            .min = 60,
            .max = 1440,
            .initial = kDefaultDpi};
}

// The properties kept as plain fields of the section. LoadMode's maximum of 3 is kLoadTiff, so a
// new load mode needs it raised as well.
constexpr std::array<FieldDef, 10> kFields = {{
    {.name = u"ZoomMode", .id = 811, .offset = 22, .field = Field::Enumeration, .max = 2},
    {.name = u"LoadMode",
     .id = 803,
     .offset = img::kLoadMode,
     .field = Field::Enumeration,
     .max = 3},
    {.name = u"PictureNo",
     .id = kPictureNoId,
     .offset = img::kPictureNo,
     .field = Field::Enumeration,
     .min = 1,
     .max = 20,
     .initial = 1},
    {.name = u"Transparent", .id = 820, .offset = img::kTransparent, .field = Field::Boolean},
    {.name = u"TransparentColor",
     .id = 830,
     .offset = 30,
     .field = Field::Colour,
     .initial = 0xFFFFFF},
    resolution(u"Resolution", kResolutionId, img::kResolution),
    resolution(u"ResolutionHorz", 812, img::kResolutionHorz),
    resolution(u"ResolutionVert", 813, img::kResolutionVert),
    {.name = u"DisableClearData",
     .id = 805,
     .offset = img::kDisableClearData,
     .field = Field::Boolean},
    {.name = u"OriginalMode", .id = 814, .offset = img::kOriginalMode, .field = Field::Boolean},
}};

// These names have no field in the section: getSpecial and putSpecial answer them from source_ and
// dib_.
constexpr std::array<NamedId, 3> kNames = {{
    {u"ImageSource", kSourceId},
    {u"DIBData", kDibDataId},
    {u"DIBSize", kDibSizeId},
}};

// Starts the field at 34 of the section with 1; no property in kFields has this offset.
constexpr std::array<FieldDefault, 1> kExtra = {{{kSection + 34, 1}}};

const PartsKind& imageKind() {
    static const PartsKind kind = {
        ObjectKind::Image,
        kFixed,
        kNames,
        FieldTable{kSection, kFields},
        rectRunTable(kSection + kHeaderOffset, RectRunAnswers::BackAndBorders),
        kExtra};
    return kind;
}

// Keeps its state in three places: the fixed fields in image(), the path in source_ and the pixels
// in dib_. Putting a path decodes the file into dib_, while putting a DIB replaces dib_ and leaves
// the path as it was. The load mode and picture number are read from the fields at each decoding,
// so they have to be put before the path to take part in it.
class ImageObject final : public PartsObject {
  public:
    ImageObject() : PartsObject(imageKind()) { initNew(); }

  protected:
    Status apply(ConstBytes block) override {
        // Each length goes with its own stamp: 324 with kImageStamp, 320 with kStamp31. A block
        // that mixes them is refused like a newer one.
        if (!kindMatches(block, kFixed, kImageStamp) &&
            !kindMatches(block, kEarlierFixed, kStamp31)) {
            return status::kNewerVersion;
        }
        // The table and the run header are checked before the first byte is copied into image().
        if (!tableMatches(block, kTable) || !runHeaderMatches(block, kRectRunCount)) {
            return status::kNewerVersion;
        }
        copyFixedFields(block, image(), kSection + 4, kSection + kHeaderOffset, unreadRectWords());
        // A stored resolution of 0 lies below the field's minimum of 60, so it becomes the default
        // of 96. Resolution itself is left as read.
        for (const std::uint16_t at : {img::kResolutionHorz, img::kResolutionVert}) {
            if (le::u16(image(), kSection + at) == 0)
                le::putU16(image(), kSection + at, kDefaultDpi);
        }
        ConstBytes source, dib;
        if (const Status st = readPart(block, entry::kSource, source); st != status::kOk) return st;
        std::u16string path = partText(source);
        // An empty path part means no source, so that source_ never holds an empty string.
        source_ = path.empty() ? std::nullopt : std::optional(std::move(path));
        if (const Status st = readPart(block, entry::kDib, dib); st != status::kOk) return st;
        // The drawing reads the rows the DIB's header describes: a part that
        // does not hold them all is as short as a part past the block.
        DibInfo info;
        if (!dib.empty() && !readDibInfo(dib, info)) return status::kShortBlock;
        // An empty part is accepted and leaves the object without a picture.
        dib_.assign(dib.begin(), dib.end());
        // The drawing makes its own display copy: a stored one is checked, not kept.
        ConstBytes display;
        return readPart(block, entry::kDisplay, display);
    }

    // Writes the current generation whichever one was read: the length is 324 and the stamp
    // kImageStamp. No display part is handed over.
    std::vector<std::uint8_t> assemble() const override {
        const std::vector<std::uint8_t> source = textPart(source_);
        const std::array<PartOut, 2> parts = {{{entry::kSource, source}, {entry::kDib, dib_}}};
        const BlockFrame frame = {kFixed, kImageStamp, kTable, kHeaderOffset, kRectRunCount};
        return assembleBlock(frame, image(), parts);
    }

    // Ids that are ordinary fields answer nullopt, which tells them apart from a special id that
    // failed.
    std::optional<Status> getSpecial(std::int32_t id, std::span<const Value> params,
                                     Value& out) override {
        switch (id) {
            case kSourceId:
                out = Value::text(source_.value_or(std::u16string()));
                return status::kOk;
            case kDibSizeId:
                out = Value::uint32(static_cast<std::uint32_t>(dib_.size()));
                return status::kOk;
            // A caller asks for DIBSize first, lends at least that many bytes and passes them as
            // the single parameter. Without a picture the answer is kNoPicture, before the
            // parameter is even looked at.
            case kDibDataId: {
                // The parameter lends the memory that receives the DIB.
                if (dib_.empty()) return kNoPicture;
                if (params.size() != 1 || params[0].type() != kTypeByReference) {
                    return status::kBadArgument;
                }
                const ByteReference& ref = params[0].asReference();
                if (!ref.data) return status::kBadArgument;
                // A larger buffer is fine; only dib_.size() bytes of it are written. The test has
                // to come before the copy, which has no bound of its own.
                if (ref.size < static_cast<std::int32_t>(dib_.size())) return status::kOutOfRange;
                std::copy(dib_.begin(), dib_.end(), ref.data);
                return status::kOk;
            }
            default:
                return std::nullopt;
        }
    }

    std::optional<Status> putSpecial(std::int32_t id, const Value& value, const UnitScale&,
                                     PutEffect& effect) override {
        Status st = status::kOk;
        switch (id) {
            case kSourceId:
                st = putSource(value);
                break;
            case kDibDataId:
                st = putDib(value);
                break;
            // The size follows from the DIB, so it can be read but not put.
            case kDibSizeId:
                return status::kNoSuchId;
            default:
                return std::nullopt;
        }
        if (st != status::kOk) return st;
        // Reached only after a successful put, so a refused value neither announces nor redraws.
        effect.announce(id);
        effect.redraw = true;
        return status::kOk;
    }

    void afterFieldPut(const FieldDef& def, bool changed, PutEffect&) override {
        // Resolution sets both directions, but nothing flows back: after 300 here, putting 150 to
        // ResolutionVert leaves Resolution and ResolutionHorz at 300.
        if (def.id == kResolutionId) {
            const std::uint16_t dpi = le::u16(image(), kSection + img::kResolution);
            le::putU16(image(), kSection + img::kResolutionHorz, dpi);
            le::putU16(image(), kSection + img::kResolutionVert, dpi);
        }
        // A new picture number reads the source file again. When that fails, for instance on a
        // page the TIFF lacks, the old picture stays although the field already has the new
        // number. Without a source there is nothing to read.
        if (def.id == kPictureNoId && changed && source_) {
            std::vector<std::uint8_t> dib;
            if (decode(*source_, dib) == status::kOk) dib_ = std::move(dib);
        }
    }

    // Drops path and pixels together; the fixed fields keep their values. putSource uses it too,
    // for a null or empty path.
    Status resetContents() override {
        source_.reset();
        dib_.clear();
        return status::kOk;
    }

    void clearVariable() override {
        // A nonzero DisableClearData keeps the picture through the clearing of variables.
        if (le::i32(image(), kSection + img::kDisableClearData) == 0) resetContents();
    }

  private:
    // Wide DIBs need OriginalMode on and Transparent off; the answer goes to dibAccepted, both for
    // decoded files and for DIBs put directly.
    bool wideDibs() const {
        return le::i32(image(), kSection + img::kOriginalMode) != 0 &&
               le::i32(image(), kSection + img::kTransparent) == 0;
    }

    // Decodes into the caller's vector and never touches dib_, so callers can move the result in
    // on success and keep the old picture otherwise.
    Status decode(const std::u16string& path, std::vector<std::uint8_t>& dib) const {
        const std::optional<std::string> name = utf16ToUtf8(path);
        // The limit counts UTF-16 units, not UTF-8 bytes: 260 pass, 261 answer kCannotOpen, as
        // does a path that cannot be converted.
        if (!name || path.size() > kMaxPath) return status::kCannotOpen;
        const Status st = decodePicture(*name, le::u32(image(), kSection + img::kLoadMode),
                                        le::u32(image(), kSection + img::kPictureNo), dib);
        if (st != status::kOk) return st;
        DibInfo info;
        return readDibInfo(dib, info) && dibAccepted(info, wideDibs()) ? status::kOk
                                                                       : kPictureRefused;
    }

    Status putSource(const Value& value) {
        if (value.type() != kTypeText) return status::kBadArgument;
        const auto& path = value.asText();
        if (!path || path->empty()) return resetContents();
        // The path already held counts as done, and the file is not read again.
        if (path == source_) return status::kOk;
        std::vector<std::uint8_t> dib;
        if (const Status st = decode(*path, dib); st != status::kOk) return st;
        // Path and pixels change together, only after decoding has succeeded.
        source_ = path;
        dib_ = std::move(dib);
        return status::kOk;
    }

    // The DIB is taken from the caller's buffer only as far as its size says.
    Status putDib(const Value& value) {
        if (value.type() != kTypeByReference) return status::kBadArgument;
        const ByteReference& ref = value.asReference();
        // A null pointer removes the picture, whatever size comes with it.
        if (!ref.data) {
            dib_.clear();
            return status::kOk;
        }
        // The size is signed; without this test a negative one would turn into a huge span in the
        // cast below.
        if (ref.size <= 0) return kPictureRefused;
        const std::span<const std::uint8_t> given(ref.data, static_cast<std::size_t>(ref.size));
        DibInfo info;
        if (!readDibInfo(given, info) || !dibAccepted(info, wideDibs())) return kPictureRefused;
        // Bytes after the DIB are cut off: of a 1000-byte buffer whose packedSize is 900, the
        // first 900 are kept.
        dib_.assign(given.begin(), given.begin() + info.packedSize);
        return status::kOk;
    }

    // Absent when there is no source; never an empty string.
    std::optional<std::u16string> source_;
    // Empty means no picture; anything else has passed readDibInfo before being stored.
    std::vector<std::uint8_t> dib_;
};

}  // namespace

std::unique_ptr<ReportObject> makeImage() { return std::make_unique<ImageObject>(); }

}  // namespace report_layout::objects
