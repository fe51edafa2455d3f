// Reading survey records: one record by its numbering number, and the live
// records of a store or submission file as search hits.
#include <cstring>
#include <vector>

#include "ConfiguredNumbers.h"
#include "FileAccess.h"
#include "InsurerInfo.h"
#include "LibSettings.h"
#include "NohinFileName.h"
#include "Numbers.h"
#include "Status.h"
#include "TZL_Haifu_Lib.h"

namespace tzlh {
namespace {

// Counted without the terminating NUL: a path of 127 bytes is accepted, one of 128 gives
// kBadArgument.
constexpr std::size_t kMaxCallerPath = 127;

// What a hit's mismatch flag is measured against.
struct Reference {
    std::string prefecture;
    std::string insurer;          // the condition's
    std::string insurerCategory;  // insurer installation only
    // Stays empty when no group is known for the insurer; every record of kinds 2 and 3 then
    // counts as a mismatch.
    std::optional<char> group;    // form kinds 2 and 3
    bool prefectureInstallation = false;
};

// Starts from a mismatch and clears it only when prefecture and insurer both agree. The kind's own
// test may then set it again, and the numbering test at the end can only add a mismatch, never
// clear one.
bool mismatch(const rec::FormKind& kind, std::string_view line, const Reference& ref) {
    using rec::fieldAt;
    bool flag = true;
    if (fieldAt(line, rec::line::kPrefectureNo) == ref.prefecture &&
        fieldAt(line, rec::line::kInsurerNo) == ref.insurer) {
        flag = false;
        if (kind.kind == 1 && !ref.prefectureInstallation)
            flag = fieldAt(line, rec::line::kInsurerCategory) != ref.insurerCategory;
        else if (kind.kind != 1) {
            const rec::Field groupField =
                kind.kind == 2 ? rec::line::kHouseholdGroup : rec::line::kMemberGroup;
            // The group is tested for presence first, because reading an empty optional is
            // undefined. The view of length 1 lets a single char be compared without a terminator.
            flag = !ref.group || fieldAt(line, groupField) != std::string_view(&*ref.group, 1);
        }
    }
    // A submission file's records are numbered with prefecture and insurer.
    if (ref.prefectureInstallation) {
        const std::string_view numbering = fieldAt(line, rec::header::kNumberingNo);
        // For a numbering number that starts with 13008, the prefecture must be 13 and the line's
        // insurer field 008. The order matters: substr(2, 3) throws on a text shorter than two
        // characters, which a two-digit prefecture has already failed to match.
        if (numbering.substr(0, 2) != ref.prefecture ||
            numbering.substr(2, 3) != fieldAt(line, rec::line::kInsurerNo))
            flag = true;
    }
    return flag;
}

template <std::size_t N>
void copyField(char (&slot)[N], std::string_view line, rec::Field field) {
    const std::string_view text = rec::fieldAt(line, field);
    // Writes no terminator, so a text as long as the slot leaves none. A shorter one leaves the
    // rest of the slot as fillHit cleared it.
    text.copy(slot, std::min(text.size(), N));
}

void fillHit(const rec::FormKind& kind, std::string_view line, const Reference& ref,
             rec::CyosaSearchRec& hit) {
    using namespace rec;
    // The array belongs to the caller and may hold an earlier search. Clearing the hit also blanks
    // the slots this kind does not fill, such as insurerCategory for kinds 2 and 3.
    hit = CyosaSearchRec{};
    hit.mismatch = mismatch(kind, line, ref) ? 1 : 0;
    copyField(hit.numberingNo, line, header::kNumberingNo);
    copyField(hit.prefectureNo, line, line::kPrefectureNo);
    copyField(hit.insurerNo, line, line::kInsurerNo);
    if (kind.kind == 1) copyField(hit.insurerCategory, line, line::kInsurerCategory);
    if (kind.kind == 2) copyField(hit.extractionNo, line, line::kHouseholdExtraction);
    if (kind.kind == 3) copyField(hit.extractionNo, line, line::kMemberExtraction);
    copyField(hit.checkStatus, line, header::kCheckStatus);
    const std::string_view date = fieldAt(line, header::kUpdateDate);
    const std::string_view time = fieldAt(line, header::kUpdateTime);
    // Date 20240305 and time 093015 become "2024/03/05 09:30:15". A blank or incomplete stamp
    // leaves hit.updated cleared.
    if (!date.empty() && date[0] != ' ' && date.size() == 8 && time.size() == 6) {
        const std::string stamp =
            std::string(date.substr(0, 4)) + "/" + std::string(date.substr(4, 2)) + "/" +
            std::string(date.substr(6, 2)) + " " + std::string(time.substr(0, 2)) + ":" +
            std::string(time.substr(2, 2)) + ":" + std::string(time.substr(4, 2));
        setSlot(hit.updated, stamp);
    }
}

// The size of a file of whole lines of one of the kind's lengths (CR LF each).
bool wholeLines(const rec::FormKind& kind, std::uintmax_t size) {
    // With a line size of 98 each line takes 100 bytes, so 300 bytes pass and 301 do not. An empty
    // file passes as zero lines.
    if (size % (kind.lineSize + 2) == 0) return true;
    // Zero means the kind has no older length; without this test the divisor would be 2 and every
    // even size would pass.
    return kind.olderLineSize != 0 && size % (kind.olderLineSize + 2) == 0;
}

}  // namespace
}  // namespace tzlh

using namespace tzlh;

// Reads from the start and returns the first line with the number, even one marked deleted. The
// buffer must have room for the line and one byte more, and gets no NUL. An insurer installation
// ignores `path` and reads its own store.
TZ_EXPORT int32_t TZLH_CyosaDataGet(int32_t formKind, const char* path, const char* numberingNo,
                                    char* buffer) {
    LibSettings s;
    if (libInit(s) != kOk) return kConfig;
    const rec::FormKind* kind = rec::formKind(formKind);
    if (kind == nullptr || numberingNo == nullptr || buffer == nullptr) return kBadArgument;
    std::string file;
    if (s.insurerInstallation()) {
        file = s.store(formKind);
    } else {
        if (path == nullptr || std::strlen(path) > kMaxCallerPath) return kBadArgument;
        file = path;
    }
    const std::optional<std::string> native = existingFile(file);
    if (!native) return notFoundStatus(kNotFound);
    RecordReader reader(*kind, true);
    if (reader.open(*native) != kOk) return kIoError;
    const std::string_view wanted(numberingNo);
    std::string_view line;
    for (;;) {
        const int32_t st = reader.next(line);
        if (st == RecordReader::kEnd) return kNotFound;
        if (st != kOk) return st;
        if (rec::fieldAt(line, rec::header::kNumberingNo) != wanted) continue;
        // The line as a text-mode read gives it: its bytes and one LF.
        std::memcpy(buffer, line.data(), line.size());
        buffer[line.size()] = '\n';
        return kOk;
    }
}

// Builds the reference once, then fills `hits` in file order. A mismatching record is still
// returned, only flagged. When a later record fails the search, the hits already filled and their
// count stay with the caller.
TZ_EXPORT int32_t TZLH_CyosaDataSearch(const char* path, rec::CyosaSearchCond* condition,
                                       rec::CyosaSearchRec* hits) {
    LibSettings s;
    if (libInit(s) != kOk) return kConfig;
    if (path == nullptr || condition == nullptr || hits == nullptr) return kBadArgument;
    const rec::FormKind* kind = rec::formKind(condition->formKind);
    if (kind == nullptr || condition->maximum < 1) return kBadArgument;

    Reference ref;
    if (const int32_t st = prefectureNumber(s, ref.prefecture); st != kOk) return st;
    ref.insurer = std::string(slotText(condition->insurerNo));
    std::string file;
    if (s.insurerInstallation()) {
        file = path;
        if (kind->kind != 1 && !s.ownGroup.empty()) ref.group = s.ownGroup[0];
        if (s.value("VAL", "VAL_HOKENSYA_KBN", 62, ref.insurerCategory) != kOk) return kConfig;
    } else {
        ref.prefectureInstallation = true;
        file =
            s.inDataFolder + "/" + nohinFileName(s.eraTag, ref.prefecture, ref.insurer, kind->kind);
        if (kind->kind != 1) {
            std::vector<rec::HokenInfoRec> info;
            if (const int32_t st = loadInsurerTable(s.insurerInfoFile, info); st != kOk) return st;
            const int32_t index = findInsurer(info, ref.prefecture + ref.insurer, kind->kind);
            // An insurer that is not in the table does not stop the search; its records come back
            // flagged. Group 3 becomes the character '3'.
            if (index >= 0)
                ref.group = static_cast<char>('0' + info[static_cast<std::size_t>(index)].group);
        }
    }

    const std::optional<std::string> native = existingFile(file);
    if (!native) return notFoundStatus(kNotFound);
    const std::optional<std::uintmax_t> size = fileSize(*native);
    if (!size) return kIoError;
    if (!wholeLines(*kind, *size)) return kBadContent;
    RecordReader reader(*kind, true);
    if (reader.open(*native) != kOk) return kIoError;
    // Reset only once the file is open, so the earlier returns leave the caller's count as it was.
    condition->found = 0;
    const char filter = condition->statusFilter;
    std::string_view line;
    for (;;) {
        const int32_t st = reader.next(line);
        if (st == RecordReader::kEnd) return kOk;
        if (st != kOk) return st;
        if (rec::fieldAt(line, rec::header::kDeletedFlag) == "1") continue;
        // A blank filter accepts every check status.
        if (filter != ' ' &&
            rec::fieldAt(line, rec::header::kCheckStatus) != std::string_view(&filter, 1))
            continue;
        // Tested after the filters and before the write, so nothing goes past the caller's array.
        // With a maximum of 2, two matching records end in kOk and a third gives kTooMany with
        // found at 2.
        if (condition->found == condition->maximum) return kTooMany;
        const std::optional<int32_t> year =
            parseWholeNumber(rec::fieldAt(line, rec::header::kSurveyYear));
        // Deleted and filtered-out records never get here, so their year does not matter. A year
        // that is no number counts as wrong.
        if (!year || *year != s.surveyYear) return kWrongYear;
        fillHit(*kind, line, ref, hits[condition->found]);
        ++condition->found;
    }
}
