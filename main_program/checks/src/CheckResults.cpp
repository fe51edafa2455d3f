#include "ostrand/CheckResults.h"

#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include "ostrand/CheckRows.h"
#include "ostrand/ProgramState.h"

namespace ostrand {
namespace {

using ItemCodes = decltype(ErrMsgRec::itemCodes);

struct Remembered {
    std::vector<ErrMsgRec> left;    // the rows as the checks left them
    std::vector<ErrMsgRec> loaded;  // the rows whose item codes the file gave
};

std::map<const ChkErrMsgTable*, Remembered>& remembered() {
    static std::map<const ChkErrMsgTable*, Remembered> tables;
    return tables;
}

constexpr std::size_t kLevelAt = offsetof(ErrMsgHead, checkLevel);
constexpr std::size_t kAfterLevel = kLevelAt + sizeof(ErrMsgHead::checkLevel);

// Equal but for the level: the level is the only thing a reset changes
// before the rules write.
bool sameButLevel(const ErrMsgRec& a, const ErrMsgRec& b) {
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    return std::memcmp(x, y, kLevelAt) == 0 &&
           std::memcmp(x + kAfterLevel, y + kAfterLevel, sizeof(ErrMsgRec) - kAfterLevel) == 0;
}

std::vector<ErrMsgRec> rowsOf(const ChkErrMsgTable& table) {
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(table.count, 0)), table.rows.size());
    return {table.rows.begin(), table.rows.begin() + static_cast<std::ptrdiff_t>(n)};
}

bool leftAsRemembered(const ChkErrMsgTable& table, const Remembered& r) {
    const std::size_t count = static_cast<std::size_t>(std::max(table.count, 0));
    if (r.left.size() != count || r.loaded.size() != count) return false;
    for (std::size_t i = 0; i < r.left.size(); ++i)
        if (!sameButLevel(r.left[i], table.rows[i])) return false;
    return true;
}

}  // namespace

void resetCheckTable(ChkErrMsgTable& table) {
    Remembered& r = remembered()[&table];
    if (!leftAsRemembered(table, r)) r.loaded = rowsOf(table);
    for (int32_t i = 0; i < table.count; ++i) {
        ErrMsgRec& row = tableRow(table, i);
        std::memcpy(row.itemCodes, r.loaded[static_cast<std::size_t>(i)].itemCodes,
                    sizeof(ItemCodes));
        writeLevel(row, level::NotFired);
    }
    r.left = rowsOf(table);
}

void rememberCheckTable(const ChkErrMsgTable& table) { remembered()[&table].left = rowsOf(table); }

void forgetCheckTables() { remembered().clear(); }

int32_t firedRowCount(const ChkErrMsgTable& table) {
    int32_t fired = 0;
    for (int32_t i = 0; i < table.count; ++i) {
        const std::string lvl = levelOf(tableRow(table, i));
        if (lvl == "1" || lvl == "2") ++fired;
    }
    return fired;
}

std::string highestLevel(const ChkErrMsgTable& table) {
    std::string highest = "0";
    for (int32_t i = 0; i < table.count; ++i) {
        const std::string lvl = levelOf(tableRow(table, i));
        if (lvl == "1") return "1";
        if (lvl == "2") highest = "2";
    }
    return highest;
}

int32_t tz_GetChkCnt_HS() { return firedRowCount(state().ChkErrMsgTableHS); }
int32_t tz_GetChkCnt_SE() { return firedRowCount(state().ChkErrMsgTableSE); }
int32_t tz_GetChkCnt_KI() { return firedRowCount(state().ChkErrMsgTableKI); }
std::string tz_GetChkLevel_HS() { return highestLevel(state().ChkErrMsgTableHS); }
std::string tz_GetChkLevel_SE() { return highestLevel(state().ChkErrMsgTableSE); }
std::string tz_GetChkLevel_KI() { return highestLevel(state().ChkErrMsgTableKI); }

}  // namespace ostrand
