// The management table: counts of registered forms per insurer, over the
// store files on an insurer installation and over the received submission
// files on a prefecture installation; and the received insurer-form files
// counted per prefecture.
#include "Management.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CodeTable.h"
#include "ConfiguredNumbers.h"
#include "FileAccess.h"
#include "InsurerInfo.h"
#include "LibSettings.h"
#include "NohinFileName.h"
#include "Numbers.h"
#include "Status.h"
#include "TZL_Haifu_Lib.h"
#include "platform/Cp932.h"

namespace tzlh {
namespace {

constexpr int kPrefectures = 47;

// Returns a reference into `r`, so callers count straight into the record. Any kind other than 1
// or 2 ends up at the member form.
rec::KnrKindCounts& kindCounts(rec::KnrTblRec& r, int formKind) {
    return formKind == 1 ? r.insurerForm : formKind == 2 ? r.householdForm : r.memberForm;
}

// The numbering a line of a submission file must carry: the file's key and
// its line number as five digits.
std::string expectedNumbering(std::string_view key, int32_t n) {
    char seq[16];
    std::snprintf(seq, sizeof seq, "%05d", static_cast<int>(n));
    return std::string(key) + seq;
}

bool numberingDiffers(std::string_view line, std::string_view key, int32_t n) {
    return rec::fieldAt(line, rec::header::kNumberingNo) != expectedNumbering(key, n);
}

// A group that is not a number counts as 0, the same as a blank one.
int32_t groupDigitValue(std::string_view digit) { return parseWholeNumber(digit).value_or(0); }

// Builds the single row in a local record and copies it to table[0] only after all three stores
// were read. On failure table[0] is therefore untouched, although *count is already 1.
int32_t insurerTable(const LibSettings& s, rec::KnrTblRec* table, int32_t* count) {
    *count = 1;
    std::string key;
    if (const int32_t st = insurerKey(s, key); st != kOk) return st;
    rec::KnrTblRec record{};
    setSlot(record.key, key);
    for (const rec::FormKind& kind : rec::kFormKinds) {
        const std::optional<std::string> store = existingFile(s.store(kind.kind));
        if (!store) {
            // kOk comes back only for a store that is really absent; a name that matches two files
            // by letter case ends the call instead of counting as empty.
            if (const int32_t st = notFoundStatus(kOk); st != kOk) return st;
            continue;  // a missing store counts nothing
        }
        std::vector<std::string> lines;
        if (const int32_t st = readRecordLines(*store, kind, true, lines); st != kOk) return st;
        for (const std::string& line : lines) countRecord(kind.kind, line, record);
    }
    table[0] = record;
    return kOk;
}

// Counts one received submission file into its management record.
int32_t countSubmissionFile(const LibSettings& s, const rec::FormKind& kind, std::string_view name,
                            const std::vector<rec::HokenInfoRec>& info, rec::KnrTblRec& record) {
    const std::string_view key = nohinFileKey(name);
    const std::optional<std::string> native =
        existingFile(s.inDataFolder + "/" + std::string(name));
    // The name came from a folder listing, so a file that cannot be found now is an error, unlike
    // a missing store in insurerTable.
    if (!native) return kIoError;
    std::vector<std::string> lines;
    if (const int32_t st = readRecordLines(*native, kind, true, lines); st != kOk) return st;

    // A negative infoIndex marks a row appended for a key outside the insurer information. It has
    // no entry in `info`, so it must not be used as an index there.
    const bool appended = record.infoIndex < 0;
    // The group is turned back into its digit, 3 into '3', to be compared with the text in the
    // line. This works because fillRow admits only groups 0 to 5.
    const char referenceGroup =
        appended ? '0'
                 : static_cast<char>('0' + info[static_cast<std::size_t>(record.infoIndex)].group);
    // For kind 1 these three choices fall to the member fields, but they stay unused because the
    // group step below excludes that kind.
    const rec::Field groupField =
        kind.kind == 2 ? rec::line::kHouseholdGroup : rec::line::kMemberGroup;
    int32_t* const groupValue = kind.kind == 2 ? &record.householdGroup : &record.memberGroup;
    int32_t* const groupMismatch =
        kind.kind == 2 ? &record.householdGroupMismatch : &record.memberGroupMismatch;
    int32_t* const numberingFlag = kind.kind == 1   ? &record.insurerNumberingFlag
                                   : kind.kind == 2 ? &record.householdNumberingFlag
                                                    : &record.memberNumberingFlag;
    // A reference, so that the loop sees what countRecord adds to the same record.
    rec::KnrKindCounts& counts = kindCounts(record, kind.kind);
    int32_t n = 0;
    for (const std::string& line : lines) {
        ++n;
        // The count before and after the call shows whether this line was the first live one. For
        // a deleted line followed by two live ones the counts go 0 to 0, 0 to 1 and 1 to 2, and
        // only the second line sets the group. A later file of the same kind and key finds the
        // count above 0 and leaves the group alone.
        const int32_t before = counts.records;
        countRecord(kind.kind, line, record);
        // The group of the file is that of its first live record.
        if (kind.kind != 1 && before == 0 && counts.records == 1) {
            const std::string_view digit = rec::fieldAt(line, groupField);
            *groupValue = groupDigitValue(digit);
            if (appended || digit != std::string_view(&referenceGroup, 1)) *groupMismatch = 1;
        }
        // Checked on deleted lines too, since they hold a place in the numbering; once set, the
        // flag stays set.
        if (numberingDiffers(line, key, n)) *numberingFlag = 1;
    }
    return kOk;
}

// First lays out a row for each insurer of the prefecture, in the order of the insurer
// information, then adds the files found to these rows. A key without a row gets one at the end.
// On failure the rows made so far and *count remain as they stand.
int32_t prefectureTable(const LibSettings& s, int32_t maximum, rec::KnrTblRec* table,
                        int32_t* count) {
    *count = 0;
    std::string prefecture;
    if (const int32_t st = prefectureNumber(s, prefecture); st != kOk) return st;
    std::vector<rec::HokenInfoRec> info;
    if (const int32_t st = loadInsurerTable(s.insurerInfoFile, info); st != kOk) return st;

    // The pointer handed out stays valid while further rows are added, because the table is the
    // caller's array and does not move.
    auto append = [&](std::string_view key, std::string_view name,
                      int32_t index) -> rec::KnrTblRec* {
        if (*count >= maximum) return nullptr;
        rec::KnrTblRec& r = table[(*count)++];
        r = rec::KnrTblRec{};
        setSlot(r.key, key);
        setSlot(r.name, name);
        r.infoIndex = index;
        return &r;
    };
    for (std::size_t i = 0; i < info.size(); ++i) {
        const std::string_view key = slotText(info[i].key);
        if (key.substr(0, 2) != prefecture) continue;
        if (append(key, slotText(info[i].name), static_cast<int32_t>(i)) == nullptr)
            return kTooMany;
    }

    for (const rec::FormKind& kind : rec::kFormKinds) {
        // A missing folder yields an empty list, so the insurers are still listed, with zero
        // counts.
        const std::optional<std::vector<std::string>> names =
            listFolder(s.inDataFolder, nohinFilePattern(s.eraTag, prefecture, kind.kind));
        if (!names) return kIoError;
        for (const std::string& name : *names) {
            const std::string_view key = nohinFileKey(name);
            if (key.empty()) continue;
            rec::KnrTblRec* record = nullptr;
            // The search covers appended rows as well, so a second file of an unknown key finds
            // the row made for the first.
            for (int32_t i = 0; i < *count && record == nullptr; ++i) {
                if (slotText(table[i].key) != key) continue;
                record = &table[i];
                // A key listed twice: the line surveyed for this form kind.
                if (i + 1 < *count && slotText(table[i + 1].key) == key &&
                    table[i + 1].infoIndex >= 0 &&
                    targetFlag(info[static_cast<std::size_t>(table[i + 1].infoIndex)], kind.kind) ==
                        2)
                    record = &table[i + 1];
            }
            // -1 tells countSubmissionFile that there is no insurer entry to compare the group
            // with, so its first live household or member line sets the mismatch flag.
            if (record == nullptr && (record = append(key, kUnknownName, -1)) == nullptr)
                return kTooMany;
            if (const int32_t st = countSubmissionFile(s, kind, name, info, *record); st != kOk)
                return st;
        }
    }
    return kOk;
}

}  // namespace

void countRecord(int formKind, std::string_view line, rec::KnrTblRec& record) {
    // Leaves before any count changes, so deleted lines appear in neither the kind's counts nor
    // the total.
    if (rec::fieldAt(line, rec::header::kDeletedFlag) == "1") return;
    const bool normal = rec::fieldAt(line, rec::header::kCheckStatus) == "0";
    // Total and kind are raised together, and each line adds to either normal or notNormal, so in
    // both sets records stays the sum of the two.
    for (rec::KnrKindCounts* c : {&record.total, &kindCounts(record, formKind)}) {
        ++c->records;
        ++(normal ? c->normal : c->notNormal);
    }
}

}  // namespace tzlh

using namespace tzlh;

TZ_EXPORT int32_t TZLH_KnrTblGet(int32_t maximum, rec::KnrTblRec* table, int32_t* count) {
    LibSettings s;
    // The settings come before the arguments, so a bad configuration is reported even when the
    // arguments are wrong too.
    if (libInit(s) != kOk) return kConfig;
    if (maximum < 1 || table == nullptr || count == nullptr) return kBadArgument;
    // insurerTable needs no maximum: it writes one row, and the check above guarantees room for
    // it.
    return s.insurerInstallation() ? insurerTable(s, table, count)
                                   : prefectureTable(s, maximum, table, count);
}

TZ_EXPORT int32_t TZLH_Ken_KnrTblGet(int32_t maximum, rec::KenKnrTblRec* table, int32_t* count) {
    LibSettings s;
    if (libInit(s) != kOk) return kConfig;
    if (maximum < 1 || table == nullptr || count == nullptr) return kBadArgument;
    *count = 0;
    CodeTable codes;
    if (const int32_t st = codes.load(s.codeInfoFile); st != kOk) return st;

    auto append = [&](std::string_view number, std::string_view name) -> rec::KenKnrTblRec* {
        if (*count >= maximum) return nullptr;
        rec::KenKnrTblRec& r = table[(*count)++];
        r = rec::KenKnrTblRec{};
        // copy adds no NUL; the number takes at most the size of the field, and the rest keeps the
        // zeros of the fresh record.
        number.copy(r.prefectureNo, std::min(number.size(), sizeof r.prefectureNo));
        // Names in code page 932 mix one-byte and two-byte characters, so the cut is left to
        // cp932PrefixLength, with one byte kept for the NUL.
        setSlot(r.name, name.substr(0, platform::cp932PrefixLength(name, sizeof r.name - 1)));
        return &r;
    };
    // These rows must come first and in this order, because the file loop finds prefecture p at
    // table[p - 1], so 13 at table[12]. A maximum below 47 ends here with kTooMany.
    for (int p = 1; p <= kPrefectures; ++p) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", p);
        if (append(number, codes.longName(kPrefectureCodeKind, number).value_or(kUnknownName)) ==
            nullptr)
            return kTooMany;
    }

    const rec::FormKind& kind = rec::kFormKinds[0];
    const std::optional<std::vector<std::string>> names =
        listFolder(s.inDataFolder, nohinFilePattern(s.eraTag, "", 1));
    if (!names) return kIoError;
    for (const std::string& name : *names) {
        const std::string_view key = nohinFileKey(name);
        if (key.empty()) continue;
        const std::string_view prefecture = key.substr(0, 2);
        const bool digits = prefecture[0] >= '0' && prefecture[0] <= '9' && prefecture[1] >= '0' &&
                            prefecture[1] <= '9';
        // 0 stands for "no known prefecture": "47" gives 47 and uses its fixed row, while "00",
        // "48" or letters lead to an appended row.
        const int p = digits ? (prefecture[0] - '0') * 10 + (prefecture[1] - '0') : 0;
        rec::KenKnrTblRec* entry =
            p >= 1 && p <= kPrefectures ? &table[p - 1] : append(prefecture, kUnknownName);
        if (entry == nullptr) return kTooMany;

        const std::optional<std::string> native = existingFile(s.inDataFolder + "/" + name);
        if (!native) return kIoError;
        std::vector<std::string> fileLines;
        // Older line lengths are not accepted here, whereas countSubmissionFile accepts them.
        if (const int32_t st = readRecordLines(*native, kind, false, fileLines); st != kOk)
            return st;
        // The numbering starts again with each file, while the counts in the entry add up over all
        // files of the prefecture.
        int32_t n = 0;
        for (const std::string& line : fileLines) {
            ++n;
            // Deleted lines count here as well; countRecord, which leaves them out, is not used.
            ++entry->lines;
            ++(rec::fieldAt(line, rec::header::kCheckStatus) == "0" ? entry->normal
                                                                    : entry->notNormal);
            if (numberingDiffers(line, key, n)) entry->numberingFlag = 1;
        }
    }
    return kOk;
}
