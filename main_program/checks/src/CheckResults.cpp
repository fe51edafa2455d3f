#include "ostrand/CheckResults.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "ostrand/CheckRows.h"
#include "ostrand/ProgramState.h"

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
    std::vector<RowCodes> codes;   // every row's slots as loaded
    std::vector<int32_t> written;  // rows whose codes a check wrote
    std::vector<bool> isWritten;
    bool firstSlotsEmptied = false;
};

std::map<const ChkErrMsgTable*, LoadedCodes>& kept() {
    static std::map<const ChkErrMsgTable*, LoadedCodes> tables;
    return tables;
}

std::size_t rowsOf(const ChkErrMsgTable& table) {
    return std::min(static_cast<std::size_t>(std::max(table.count, 0)), table.rows.size());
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
    k.isWritten.assign(n, false);
    k.firstSlotsEmptied = false;
    return k;
}

}  // namespace

void resetCheckTable(ChkErrMsgTable& table) {
    LoadedCodes& k = loadedCodes(table);
    for (const int32_t i : k.written) {
        const auto row = static_cast<std::size_t>(i);
        std::memcpy(table.rows[row].itemCodes, k.codes[row].slots, sizeof(ItemCodes));
        k.isWritten[row] = false;
    }
    k.written.clear();
    for (std::size_t row = 0; row < k.codes.size(); ++row) {
        if (k.firstSlotsEmptied)
            std::memcpy(table.rows[row].itemCodes[0], k.codes[row].slots[0], kErrMsgItemCodeSize);
        writeLevel(table.rows[row], level::NotFired);
    }
    k.firstSlotsEmptied = false;
}

void noteRowWritten(ChkErrMsgTable& table, int32_t row) {
    LoadedCodes& k = loadedCodes(table);
    if (row < 0 || static_cast<std::size_t>(row) >= k.codes.size()) return;
    if (k.isWritten[static_cast<std::size_t>(row)]) return;
    k.isWritten[static_cast<std::size_t>(row)] = true;
    k.written.push_back(row);
}

void noteAllRowsWritten(ChkErrMsgTable& table) {
    const auto n = static_cast<int32_t>(loadedCodes(table).codes.size());
    for (int32_t row = 0; row < n; ++row) noteRowWritten(table, row);
}

void emptyFirstSlots(ChkErrMsgTable& table) {
    LoadedCodes& k = loadedCodes(table);
    for (std::size_t row = 0; row < k.codes.size(); ++row)
        writeTerminated(table.rows[row].itemCodes[0], kErrMsgItemCodeSize, "");
    k.firstSlotsEmptied = true;
}

void forgetCheckTables() { kept().clear(); }

int32_t firedRowCount(const ChkErrMsgTable& table) {
    int32_t fired = 0;
    for (int32_t i = 0; i < table.count; ++i) {
        const std::string lvl = levelOf(tableRow(table, i));
        if (lvl == "1" || lvl == "2") ++fired;
    }
    return fired;
}

std::string highestLevel(const ChkErrMsgTable& table) {
    char highest = level::NotFired;
    for (int32_t i = 0; i < table.count; ++i) {
        const std::string lvl = levelOf(tableRow(table, i));
        if (lvl == "1") return "1";
        if (lvl == "2") highest = level::Warning;
    }
    return std::string(1, highest);
}

int32_t tz_GetChkCnt_HS() { return firedRowCount(state().ChkErrMsgTableHS); }
int32_t tz_GetChkCnt_SE() { return firedRowCount(state().ChkErrMsgTableSE); }
int32_t tz_GetChkCnt_KI() { return firedRowCount(state().ChkErrMsgTableKI); }
std::string tz_GetChkLevel_HS() { return highestLevel(state().ChkErrMsgTableHS); }
std::string tz_GetChkLevel_SE() { return highestLevel(state().ChkErrMsgTableSE); }
std::string tz_GetChkLevel_KI() { return highestLevel(state().ChkErrMsgTableKI); }

}  // namespace ostrand
