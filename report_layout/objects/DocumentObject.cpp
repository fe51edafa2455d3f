// The embedded-document object. The document itself (its class identifier,
// names and saved data) is kept exactly as the layout file holds it and
// written back unchanged: nothing is ever linked, opened or made from what
// a file says, and puts that would link or embed are refused.
#include <array>
#include <vector>

#include "BlockParts.h"
#include "Kinds.h"
#include "PartsObject.h"
#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

// The fixed part ends right behind the extra default word at 326.
constexpr std::int32_t kFixed = 330;
constexpr std::uint16_t kSection = 100;
constexpr std::int32_t kTable = 46;
constexpr std::int32_t kHeaderOffset = 4;
constexpr std::size_t kClassId = 294, kClassIdLength = 16;
// These are places in the whole image, while the rows in kFields count from kSection:
// DisableClearData is row offset 222, and 100 + 222 gives the 322 used here. Both have to move
// together.
constexpr std::size_t kDocumentType = 310, kDisableClearData = 322;

constexpr std::int32_t kSourceId = 2000, kTypeId = 2001, kClassNameId = 2002, kOleClassId = 2003,
                       kEmfId = 2004;
// The embedding service's answer: the document cannot change this way.
constexpr Status kChangeRefused = -23074;

namespace entry {
constexpr std::int32_t kSource = 68, kClassName = 76, kOleClass = 84, kData = 92;
}

constexpr std::array<FieldDef, 3> kFields = {{
    {.name = u"DrawMode", .id = 2005, .offset = 214, .field = Field::Enumeration, .max = 2},
    {.name = u"SizeSync", .id = 2006, .offset = 218, .field = Field::Boolean},
    {.name = u"DisableClearData", .id = 805, .offset = 222, .field = Field::Boolean},
}};

// EMFHandle can be looked up by name, yet getSpecial and putSpecial both answer its id with
// kNoSuchId.
constexpr std::array<NamedId, 5> kNames = {{
    {u"DocumentSource", kSourceId},
    {u"DocumentType", kTypeId},
    {u"ClassName", kClassNameId},
    {u"OLEClass", kOleClassId},
    {u"EMFHandle", kEmfId},
}};

constexpr std::array<FieldDefault, 1> kExtra = {{{326, 1}}};

const PartsKind& documentKind() {
    // Built at first use and shared by the document objects; being static, it outlives a reference
    // the base class may hold.
    static const PartsKind kind = {
        ObjectKind::Document,
        kFixed,
        kNames,
        FieldTable{kSection, kFields},
        rectRunTable(kSection + kHeaderOffset, RectRunAnswers::BackAndBorders),
        kExtra};
    return kind;
}

class DocumentObject final : public PartsObject {
  public:
    // initNew runs here, after the base constructor, so that virtual calls made from it reach this
    // class's overrides and find the members below constructed.
    DocumentObject() : PartsObject(documentKind()) { initNew(); }

  protected:
    Status apply(ConstBytes block) override {
        // The stamp, the table and the run header are tested before anything is copied, so a block
        // of another layout leaves the object as it was.
        if (!kindMatches(block, kFixed, kStamp31) || !tableMatches(block, kTable) ||
            !runHeaderMatches(block, kRectRunCount)) {
            return status::kNewerVersion;
        }
        copyFixedFields(block, image(), kSection + 4, kSection + kHeaderOffset, unreadRectWords());
        // Each text entry is paired with the member it fills. An empty text is stored as no value,
        // so the rest of the class has just one form of "nothing there" to handle.
        for (const auto& [at, target] :
             {std::pair{entry::kSource, &source_}, std::pair{entry::kClassName, &className_},
              std::pair{entry::kOleClass, &oleClass_}}) {
            ConstBytes part;
            if (const Status st = readPart(block, at, part); st != status::kOk) return st;
            std::u16string text = partText(part);
            *target = text.empty() ? std::nullopt : std::optional(std::move(text));
        }
        ConstBytes data;
        if (const Status st = readPart(block, entry::kData, data); st != status::kOk) return st;
        // The bytes are copied uninterpreted, so the object does not depend on the caller's block
        // afterwards.
        data_.assign(data.begin(), data.end());
        return status::kOk;
    }

    // An empty optional means the id is not one of the five handled here; it is different from
    // kNoSuchId, which is a final answer.
    std::optional<Status> getSpecial(std::int32_t id, std::span<const Value>, Value& out) override {
        switch (id) {
            case kSourceId:
                out = Value::text(source_);
                return status::kOk;
            case kTypeId:
                out = Value::uint32(le::u32(image(), kDocumentType));
                return status::kOk;
            case kClassNameId:
                out = Value::text(className_);
                return status::kOk;
            case kOleClassId:
                out = Value::text(oleClass_);
                return status::kOk;
            case kEmfId:
                return status::kNoSuchId;
            default:
                return std::nullopt;
        }
    }

    std::optional<Status> putSpecial(std::int32_t id, const Value& value, const UnitScale&,
                                     PutEffect& effect) override {
        switch (id) {
            case kSourceId: {
                if (value.type() != kTypeText) return status::kBadArgument;
                const auto& text = value.asText();
                // Null or empty text drops the document. Putting the present source again changes
                // nothing but is still announced; any other text is refused, and with no source
                // held that means every non-empty text.
                if (!text || text->empty()) {
                    discard();
                } else if (text != source_) {
                    return kChangeRefused;
                }
                break;
            }
            case kTypeId: {
                if (value.type() != kTypeUInt32) return status::kBadArgument;
                const std::uint32_t type = value.asUInt32();
                if (type > 2) return status::kOutOfRange;
                // With type 1 held, a put of 1 succeeds without an announcement, 2 is refused, 0
                // discards the document and 3 is out of range. Types 1 and 2 can therefore only
                // come from a loaded block.
                if (type == le::u32(image(), kDocumentType)) return status::kOk;
                if (type != 0) return kChangeRefused;
                discard();
                break;
            }
            case kClassNameId:
            case kOleClassId:
            case kEmfId:
                return status::kNoSuchId;
            default:
                return std::nullopt;
        }
        // Reached only by the cases that break, which are an accepted source put and a change of
        // type to 0.
        effect.announce(id);
        effect.redraw = true;
        return status::kOk;
    }

    Status resetContents() override {
        discard();
        return status::kOk;
    }

    void clearVariable() override {
        // The flag is stored sign-extended, with true as -1, so it is compared with 0 and not with
        // 1.
        if (le::i32(image(), kDisableClearData) == 0) discard();
    }

  private:
    // Removes everything that identifies or holds the document in one go, so that the type word
    // never names a document whose data is gone. Layout fields such as DrawMode and SizeSync keep
    // their values.
    void discard() {
        source_.reset();
        className_.reset();
        oleClass_.reset();
        data_.clear();
        // Clears bytes 294 to 309; the document type follows directly at 310.
        std::fill_n(image().begin() + kClassId, kClassIdLength, 0);
        le::putU32(image(), kDocumentType, 0);
    }

    // The reverse of apply. The encoded texts are kept in named locals so that they last until
    // assembleBlock has returned.
    std::vector<std::uint8_t> assemble() const override {
        const std::vector<std::uint8_t> className = textPart(className_);
        const std::vector<std::uint8_t> oleClass = textPart(oleClass_);
        const std::vector<std::uint8_t> source = textPart(source_);
        const std::array<PartOut, 4> parts = {{{entry::kClassName, className},
                                               {entry::kOleClass, oleClass},
                                               {entry::kSource, source},
                                               {entry::kData, data_}}};
        // Uses the same stamp, table and run count that apply tests; changing one side alone would
        // make the object reject its own blocks.
        const BlockFrame frame = {kFixed, kStamp31, kTable, kHeaderOffset, kRectRunCount};
        return assembleBlock(frame, image(), parts);
    }

    std::optional<std::u16string> source_, className_, oleClass_;
    std::vector<std::uint8_t> data_;
};

}  // namespace

std::unique_ptr<ReportObject> makeDocument() { return std::make_unique<DocumentObject>(); }

}  // namespace report_layout::objects
