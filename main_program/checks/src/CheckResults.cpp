#include "ostrand/CheckResults.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "ostrand/CheckRows.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

using ItemCodes = decltype(ErrMsgRec::itemCodes);
struct RowCodes {
    ItemCodes slots;
};

// The item codes of one load of a table, and where checks wrote since the
// last reset.
struct LoadedCodes {
    uint64_t load = 0;
    std::vector<RowCodes> codes;        // every row's slots as loaded
    std::vector<int32_t> written;       // rows whose codes a check wrote
    std::vector<int32_t> slotsWritten;  // per row: slots 0 to n - 1 written
    bool firstSlotsEmptied = false;
};

std::map<const ChkErrMsgTable*, LoadedCodes>& kept() {
    static std::map<const ChkErrMsgTable*, LoadedCodes> tables;
    return tables;
}

std::size_t rowsOf(const ChkErrMsgTable& table) {
    return std::min(static_cast<std::size_t>(std::max(table.count, 0)), table.rows.size());
}

// A row's level as the summaries read it: its text before the NUL, trimmed;
// a level without a NUL is refused as terminatedView refuses it. The
// summaries read every row of the table, so the two bytes are read in place.
std::string_view levelView(const ErrMsgRec& row) {
    const char* field = row.head.checkLevel;
    std::size_t n = 0;
    while (n < sizeof row.head.checkLevel && field[n] != '\0') ++n;
    if (n == sizeof row.head.checkLevel) throw RuntimeError(rterr::TypeMismatch);
    return blankTrimmed(std::string_view(field, n));
}

// The rows a summary reads: those within the count, the first row past the
// row array refused as tableRow refuses it.
template <typename Visit>
void visitRows(const ChkErrMsgTable& table, Visit visit) {
    const std::size_t n = rowsOf(table);
    for (std::size_t i = 0; i < n; ++i)
        if (!visit(levelView(table.rows[i]))) return;
    if (static_cast<std::size_t>(std::max(table.count, 0)) > n)
        throw RuntimeError(rterr::SubscriptOutOfRange);
}

// The loaded codes of the table's present load, taken when the load is new
// to the checks.
LoadedCodes& loadedCodes(const ChkErrMsgTable& table) {
    LoadedCodes& k = kept()[&table];
    const std::size_t n = rowsOf(table);
    if (k.load == table.load && k.codes.size() == n) return k;
    k.load = table.load;
    k.codes.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(k.codes[i].slots, table.rows[i].itemCodes, sizeof(ItemCodes));
    k.written.clear();
    k.slotsWritten.assign(n, 0);
    k.firstSlotsEmptied = false;
    return k;
}

}  // namespace

void resetCheckTable(ChkErrMsgTable& table, bool emptyFirstSlot) {
    static constexpr char kEmptySlot[kErrMsgItemCodeSize] = {'\0', ' ', ' ', ' ',
                                                             ' ',  ' ', ' ', ' '};
    LoadedCodes& k = loadedCodes(table);
    for (const int32_t i : k.written) {
        const auto row = static_cast<std::size_t>(i);
        std::memcpy(table.rows[row].itemCodes, k.codes[row].slots,
                    static_cast<std::size_t>(k.slotsWritten[row]) * kErrMsgItemCodeSize);
        k.slotsWritten[row] = 0;
    }
    k.written.clear();
    for (std::size_t row = 0; row < k.codes.size(); ++row) {
        char* first = table.rows[row].itemCodes[0];
        if (emptyFirstSlot)
            std::memcpy(first, kEmptySlot, kErrMsgItemCodeSize);
        else if (k.firstSlotsEmptied)
            std::memcpy(first, k.codes[row].slots[0], kErrMsgItemCodeSize);
        writeLevel(table.rows[row], level::NotFired);
    }
    k.firstSlotsEmptied = emptyFirstSlot;
}

void noteSlotsWritten(ChkErrMsgTable& table, int32_t row, int32_t slots) {
    LoadedCodes& k = loadedCodes(table);
    if (row < 0 || static_cast<std::size_t>(row) >= k.codes.size()) return;
    int32_t& written = k.slotsWritten[static_cast<std::size_t>(row)];
    if (written == 0) k.written.push_back(row);
    written = std::max(written, std::min(slots, kErrMsgItemSlots));
}

void noteAllRowsWritten(ChkErrMsgTable& table) {
    const auto n = static_cast<int32_t>(loadedCodes(table).codes.size());
    for (int32_t row = 0; row < n; ++row) noteSlotsWritten(table, row, kErrMsgItemSlots);
}

void forgetCheckTables() { kept().clear(); }

int32_t firedRowCount(const ChkErrMsgTable& table) {
    int32_t fired = 0;
    visitRows(table, [&](std::string_view lvl) {
        fired += lvl == "1" || lvl == "2";
        return true;
    });
    return fired;
}

std::string highestLevel(const ChkErrMsgTable& table) {
    char highest = level::NotFired;
    visitRows(table, [&](std::string_view lvl) {
        if (lvl == "1") highest = level::Error;
        if (lvl == "2") highest = level::Warning;
        return highest != level::Error;
    });
    return std::string(1, highest);
}

int32_t tz_GetChkCnt_HS() { return firedRowCount(state().ChkErrMsgTableHS); }
int32_t tz_GetChkCnt_SE() { return firedRowCount(state().ChkErrMsgTableSE); }
int32_t tz_GetChkCnt_KI() { return firedRowCount(state().ChkErrMsgTableKI); }
std::string tz_GetChkLevel_HS() { return highestLevel(state().ChkErrMsgTableHS); }
std::string tz_GetChkLevel_SE() { return highestLevel(state().ChkErrMsgTableSE); }
std::string tz_GetChkLevel_KI() { return highestLevel(state().ChkErrMsgTableKI); }

}  // namespace ostrand
