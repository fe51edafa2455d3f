// The print list file of selected forms: one line per selected live record,
// in the order of the keys; insurer-form and household-form lines carry the
// prefecture's and the insurer's names behind the record.
#include <unordered_map>
#include <vector>

#include "CodeTable.h"
#include "ConfiguredNumbers.h"
#include "FileAccess.h"
#include "InsurerInfo.h"
#include "LibSettings.h"
#include "NohinFileName.h"
#include "Status.h"
#include "TZL_Haifu_Lib.h"
#include "platform/AtomicFile.h"
#include "platform/ConfiguredNames.h"
#include "platform/Cp932.h"

using namespace tzlh;

namespace {

constexpr std::array<std::string_view, 3> kListKeys{"LST_CYOSAHYO_HS_HF", "LST_CYOSAHYO_SE_HF",
                                                    "LST_CYOSAHYO_KI_HF"};
constexpr std::size_t kListNameMax = 62;

// Filled once by TZLH_CyosaLst and then only read for each line, so the insurer and code tables
// are not loaded again per record.
struct NameSources {
    std::vector<rec::HokenInfoRec> insurers;
    CodeTable codes;
    bool insurerInstallation = false;
    std::string ownInsurer;  // insurer installation: own number and name
    std::string ownName;
};

std::string prefectureName(const NameSources& n, std::string_view prefecture) {
    // A prefecture without a name gives empty text, not the mark used for unknown insurers.
    return std::string(n.codes.longName(kPrefectureCodeKind, prefecture).value_or(""));
}

std::string insurerName(const NameSources& n, int formKind, std::string_view prefecture,
                        std::string_view insurer) {
    // The own insurer takes its name from the settings and needs no entry in the insurer
    // information; the prefecture is not compared here.
    if (n.insurerInstallation && insurer == n.ownInsurer) return n.ownName;
    const int32_t index =
        findInsurer(n.insurers, std::string(prefecture) + std::string(insurer), formKind);
    return index >= 0 ? std::string(slotText(n.insurers[static_cast<std::size_t>(index)].name))
                      : std::string(kUnknownName);
}

std::string listLine(const rec::list::ListLayout& layout, int formKind, const std::string& record,
                     const NameSources& names) {
    std::string out = record;
    // A layout whose line is no longer than its record has no room for names, so the record goes
    // out unchanged.
    if (layout.lineSize == layout.recordSize) return out;
    const std::string_view prefecture = rec::fieldAt(record, rec::line::kPrefectureNo);
    const std::string_view insurer = rec::fieldAt(record, rec::line::kInsurerNo);
    out.append(layout.blanks.width, ' ');
    // Names are fitted to the width of their column so that the columns behind the record keep
    // their positions. This also relies on the record having exactly recordSize bytes, which the
    // caller makes sure of.
    out +=
        platform::cp932FitToWidth(prefectureName(names, prefecture), layout.prefectureName.width);
    out += platform::cp932FitToWidth(insurerName(names, formKind, prefecture, insurer),
                                     layout.insurerName.width);
    return out;
}

}  // namespace

TZ_EXPORT int32_t TZLH_CyosaLst(int32_t formKind, const rec::CyosaSearchCond* condition,
                                const rec::CyosaSearchRec* keys) {
    LibSettings s;
    if (libInit(s) != kOk) return kConfig;
    const rec::FormKind* kind = rec::formKind(formKind);
    // The null tests must stand before the reads through `condition`. `found` is the number of
    // entries read from `keys`, so the caller must supply that many.
    if (kind == nullptr || condition == nullptr || keys == nullptr || condition->maximum < 1 ||
        condition->found < 1)
        return kBadArgument;
    // Dereferenced without a test: both lookups must know the same form kinds, so a kind added to
    // one has to be added to the other.
    const rec::list::ListLayout& layout = *rec::list::listLayout(formKind);

    NameSources names;
    names.insurerInstallation = s.insurerInstallation();
    std::string source;
    if (names.insurerInstallation) {
        source = s.store(formKind);
        if (insurerNumber(s, names.ownInsurer) != kOk) return kConfig;
        names.ownName = s.ownName;
    } else {
        std::string prefecture;
        if (prefectureNumber(s, prefecture) != kOk) return kConfig;
        // On a prefecture installation the source is the submission file of one insurer, the one
        // named in the search condition.
        source = s.inDataFolder + "/" +
                 nohinFileName(s.eraTag, prefecture, slotText(condition->insurerNo), formKind);
    }
    std::string listName;
    if (s.value("LIST", kListKeys[formKind - 1], kListNameMax, listName) != kOk ||
        !platform::isPlainFileName(listName))
        return kConfig;

    const std::optional<std::string> native = existingFile(source);
    // Gives kNotFound for an absent source, but an error for a name that matches two files by
    // letter case only.
    if (!native) return notFoundStatus(kNotFound);
    if (const int32_t st = loadInsurerTable(s.insurerInfoFile, names.insurers); st != kOk)
        return st;
    if (const int32_t st = names.codes.load(s.codeInfoFile); st != kOk) return st;

    // One pass over the source: the first live line of full length of each
    // numbering number.
    std::vector<std::string> lines;
    if (const int32_t st = readRecordLines(*native, *kind, true, lines); st != kOk) return st;
    // The keys are views into `lines`, so that vector must neither change nor go away while the
    // map is in use.
    std::unordered_map<std::string_view, std::size_t> byNumber;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Older, shorter lines are accepted by the reader and passed over here, so they do not
        // fail the whole export, and listLine gets full records only.
        if (lines[i].size() != layout.recordSize ||
            rec::fieldAt(lines[i], rec::header::kDeletedFlag) == "1")
            continue;
        byNumber.emplace(rec::fieldAt(lines[i], rec::header::kNumberingNo), i);
    }

    const std::optional<std::string> target = fileToWrite(s.outDataFolder + "/" + listName);
    if (!target) return kIoError;
    platform::AtomicFileWriter writer(*target);
    if (!writer.open()) return kIoError;
    // The keys drive the output, so the list follows their order and not that of the source. A key
    // without a live record is passed over, and a key given twice is written twice; the list can
    // thus be empty and still succeed.
    for (int32_t k = 0; k < condition->found; ++k) {
        const auto hit = byNumber.find(slotText(keys[k].numberingNo));
        if (hit == byNumber.end()) continue;
        if (!writer.writeLineCrLf(listLine(layout, formKind, lines[hit->second], names)))
            return kIoError;
    }
    // Each failure above returns without reaching commit, so a list is committed only after all
    // its lines were written.
    return writer.commit() ? kOk : kIoError;
}
