// Code lookup with the validity period of the table items.
#include <cstring>
#include <string>

#include "Brn_Table.h"
#include "CheckFrame.h"

namespace checkframe {
namespace {

// The code kind of item `item` in the first table named `prefix`... that is
// valid in the reference month; empty when there is none.
std::string_view kindOfItem(const char* prefix, const char* item, int32_t referenceDateNumber,
                            int32_t rows, const void* tblItems) {
    // Drops the day, 20240401 becoming 202404, because the validity bounds are compared as yyyymm.
    const int32_t month = referenceDateNumber / 100;
    // A null prefix becomes the empty text, with which every table name begins.
    const std::string_view wantedPrefix = prefix != nullptr ? prefix : "";
    for (int32_t i = 0; i < rows; ++i) {
        const char* row = bnt::row(tblItems, i, TblItemRec::Size);
        if (!bnt::text(row, TblItemRec::TableName).starts_with(wantedPrefix)) continue;
        if (bnt::text(row, TblItemRec::ItemName) != item) continue;
        const int32_t from = platform::leadingNumber(bnt::text(row, TblItemRec::ValidFrom));
        int32_t to = platform::leadingNumber(bnt::text(row, TblItemRec::ValidTo));
        // An end that reads as 0 means open-ended; 999999 lies above any real yyyymm.
        if (to == 0) to = 999999;
        // Both bounds are inclusive. Rows outside their validity are passed over, so a later row
        // for the same item can still supply the kind.
        if (from <= month && month <= to) return bnt::text(row, TblItemRec::CodeKind);
    }
    return {};
}

}  // namespace

int32_t CodeChk(int32_t mode, const char* tablePrefix, int32_t referenceDateNumber,
                const char* kindOrItem, const char* code, int32_t codeCount, const void* codes,
                int32_t tblItemCount, const void* tblItems) {
    const std::string_view kind =
        mode == 3 ? kindOfItem(tablePrefix, kindOrItem, referenceDateNumber, tblItemCount, tblItems)
                  : std::string_view(kindOrItem);
    // Without this test an unresolved item would go on to match code rows whose kind is blank.
    if (kind.empty()) return 1;
    for (int32_t i = 0; i < codeCount; ++i) {
        const char* row = bnt::row(codes, i, CodeInfoRec::Size);
        if (bnt::text(row, CodeInfoRec::CodeKind) == kind &&
            bnt::text(row, CodeInfoRec::Code) == code)
            return 0;
    }
    return 1;
}

bool codeExists(std::string_view code, const char* kind) {
    const TzMasterTblInfo& t = tables();
    // The view need not end in a NUL, but CodeChk takes a C string, hence the copy.
    const std::string text(code);
    // The 1 is a fixed argument, not the call's mode: `kind` is compared as given, without going
    // through the table items.
    return CodeChk(1, nullptr, referenceDateNumber(), kind, text.c_str(), t.codeCount, t.codes,
                   t.tblItemCount, t.tblItems) == 0;
}

bool itemCodeExists(std::string_view code, const char* tablePrefix, const char* kind,
                    const char* itemCode) {
    const TzMasterTblInfo& t = tables();
    const std::string text(code);
    // In modes 1 and 2 `kind` is compared directly; in mode 3 kindOfItem first turns `itemCode`
    // into a kind valid in the reference month.
    return CodeChk(mode(), tablePrefix, referenceDateNumber(), mode() <= 2 ? kind : itemCode,
                   text.c_str(), t.codeCount, t.codes, t.tblItemCount, t.tblItems) == 0;
}

}  // namespace checkframe
