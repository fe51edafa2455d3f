// Lookups over loaded tables: linear scans in table order, first match wins,
// texts compared as whole strings, byte for byte.
#include <string_view>

#include "Brn_Table.h"

namespace {

// In findCode kNotFound also stands for a null argument, so the caller cannot tell the two apart
// by status.
constexpr int32_t kFound = 0;
constexpr int32_t kNotFound = -2;

// Where a code record keeps the keys the lookups compare.
struct CodeKeys {
    // Distance in bytes from one row to the next; it must match the array the rows were loaded
    // into.
    int32_t size;
    BntSlot number;
    BntSlot codeKind;
    BntSlot code;
};

// The three record types keep the same keys at places of their own, so these descriptions let
// findCode serve them all with one scan.
constexpr CodeKeys kCodeInfo{CodeInfoRec::Size, CodeInfoRec::Number, CodeInfoRec::CodeKind,
                             CodeInfoRec::Code};
constexpr CodeKeys kClsInfo{ClsInfoRec::Size, ClsInfoRec::Number, ClsInfoRec::CodeKind,
                            ClsInfoRec::Code};
constexpr CodeKeys kCodeInfot{CodeInfotRec::Size, CodeInfotRec::Number, CodeInfotRec::CodeKind,
                              CodeInfotRec::Code};

// `number` null: any number matches.
int32_t findCode(const CodeKeys& keys, const int32_t* number, const char* codeKind,
                 const char* code, int32_t rowCount, const void* records, int32_t* rowIndex) {
    // Tested alone and first, because the next statement writes through it. From there on a failed
    // lookup leaves -1, also when another argument is null.
    if (rowIndex == nullptr) return kNotFound;
    *rowIndex = -1;
    if (codeKind == nullptr || code == nullptr || records == nullptr) return kNotFound;
    const std::string_view wantedKind(codeKind);
    const std::string_view wantedCode(code);
    // A rowCount of zero or less skips the loop and ends as not found. The count must not exceed
    // the loaded rows, since rows past it hold no terminated texts to compare.
    for (int32_t i = 0; i < rowCount; ++i) {
        const char* row = bnt::row(records, i, keys.size);
        // The integer test comes first and spares the two text comparisons for rows with another
        // number.
        if (number != nullptr && bnt::int32(row, keys.number) != *number) continue;
        // Both keys must match in full: code "1" does not find a row with code "13".
        if (bnt::text(row, keys.codeKind) == wantedKind &&
            bnt::text(row, keys.code) == wantedCode) {
            *rowIndex = i;
            return kFound;
        }
    }
    return kNotFound;
}

}  // namespace

// Unlike the code lookups, this one tells bad arguments (-1) from an unknown id (-2).
TZ_EXPORT int32_t BNT_SysMsgChg(const char* msgId, int32_t rowCount, const void* records,
                                int32_t* rowIndex) {
    // Done before the argument check, so a null msgId or records still leaves -1 and no stale
    // index.
    if (rowIndex != nullptr) *rowIndex = -1;
    if (msgId == nullptr || records == nullptr || rowIndex == nullptr) return -1;
    const std::string_view wanted(msgId);
    for (int32_t i = 0; i < rowCount; ++i) {
        if (bnt::text(bnt::row(records, i, SysMsgRec::Size), SysMsgRec::MsgId) == wanted) {
            *rowIndex = i;
            return kFound;
        }
    }
    return kNotFound;
}

// Without a number, the first row with this kind and code wins, even if rows with other numbers
// share them. BNT_TxtCodeInfoChg2 picks between such rows.
TZ_EXPORT int32_t BNT_TxtCodeInfoChg(const char* codeKind, const char* code, int32_t rowCount,
                                     const void* records, int32_t* rowIndex) {
    return findCode(kCodeInfo, nullptr, codeKind, code, rowCount, records, rowIndex);
}

TZ_EXPORT int32_t BNT_TxtClsInfoChg(const char* codeKind, const char* code, int32_t rowCount,
                                    const void* records, int32_t* rowIndex) {
    return findCode(kClsInfo, nullptr, codeKind, code, rowCount, records, rowIndex);
}

TZ_EXPORT int32_t BNT_TxtCodeInfotChg(const char* codeKind, const char* code, int32_t rowCount,
                                      const void* records, int32_t* rowIndex) {
    return findCode(kCodeInfot, nullptr, codeKind, code, rowCount, records, rowIndex);
}

// The number is passed by address because null means "any number" to findCode; zero is therefore
// an ordinary number to look for.
TZ_EXPORT int32_t BNT_TxtCodeInfoChg2(int32_t number, const char* codeKind, const char* code,
                                      int32_t rowCount, const void* records, int32_t* rowIndex) {
    return findCode(kCodeInfo, &number, codeKind, code, rowCount, records, rowIndex);
}

TZ_EXPORT int32_t BNT_TxtClsInfoChg2(int32_t number, const char* codeKind, const char* code,
                                     int32_t rowCount, const void* records, int32_t* rowIndex) {
    return findCode(kClsInfo, &number, codeKind, code, rowCount, records, rowIndex);
}

// The code is compared with the record's first code slot; the second code plays no part in the
// match.
TZ_EXPORT int32_t BNT_TxtCodeInfotChg2(int32_t number, const char* codeKind, const char* code,
                                       int32_t rowCount, const void* records, int32_t* rowIndex) {
    return findCode(kCodeInfot, &number, codeKind, code, rowCount, records, rowIndex);
}
