// The prefecture's attachment counts over its received submission files.
#include <vector>

#include "ConfiguredNumbers.h"
#include "FileAccess.h"
#include "LibSettings.h"
#include "NohinFileName.h"
#include "Numbers.h"
#include "Status.h"
#include "TZL_Haifu_Lib.h"

using namespace tzlh;

namespace {

// Both ends belong to the range: 300 and 399 count as association insurers, 299 and 400 as
// municipal ones.
constexpr int32_t kAssociationFirst = 300;
constexpr int32_t kAssociationLast = 399;

}  // namespace

// Goes through the form kinds and, for each, the received files whose names fit its pattern,
// adding up as it reads. The counts are cleared before the first file, so a failure partway
// returns its status with the sums so far still in them.
TZ_EXPORT int32_t TZLH_TenpusyoGet1(rec::TenpusyoRec* counts) {
    LibSettings s;
    if (libInit(s) != kOk) return kConfig;
    if (counts == nullptr) return kBadArgument;
    *counts = rec::TenpusyoRec{};
    std::string prefecture;
    if (const int32_t st = prefectureNumber(s, prefecture); st != kOk) return st;

    for (const rec::FormKind& kind : rec::kFormKinds) {
        const std::optional<std::vector<std::string>> names =
            listFolder(s.inDataFolder, nohinFilePattern(s.eraTag, prefecture, kind.kind));
        if (!names) return kIoError;
        for (const std::string& name : *names) {
            const std::optional<std::string> native = existingFile(s.inDataFolder + "/" + name);
            std::vector<std::string> lines;
            if (!native) return kIoError;
            if (const int32_t st = readRecordLines(*native, kind, true, lines); st != kOk)
                return st;
            if (kind.kind == 1) {
                // Every line counts, deleted ones too.
                for (const std::string& line : lines) {
                    // A number that does not parse becomes 0, which lies outside the association
                    // range, so its line counts as municipal.
                    const int32_t insurer =
                        parseWholeNumber(rec::fieldAt(line, rec::line::kInsurerNo)).value_or(0);
                    const bool association =
                        insurer >= kAssociationFirst && insurer <= kAssociationLast;
                    ++(association ? counts->associationInsurerForms
                                   : counts->municipalInsurerForms);
                }
                continue;
            }
            // The file's group is that of its first line.
            if (lines.empty()) continue;
            const rec::Field groupField =
                kind.kind == 2 ? rec::line::kHouseholdGroup : rec::line::kMemberGroup;
            const std::string_view digit = rec::fieldAt(lines.front(), groupField);
            // Only '1' to '5' pass, which keeps g within 0..4; a file with another digit adds
            // neither to the files nor to the lines.
            if (digit.size() != 1 || digit[0] < '1' || digit[0] > '5') continue;
            const int g = digit[0] - '1';
            // A household file of 40 lines whose first line has group '3' adds 1 to
            // householdFiles[2] and 40 to householdLines[2], whatever group its later lines carry.
            ++(kind.kind == 2 ? counts->householdFiles : counts->memberFiles)[g];
            (kind.kind == 2 ? counts->householdLines : counts->memberLines)[g] +=
                static_cast<int32_t>(lines.size());
        }
    }
    return kOk;
}
