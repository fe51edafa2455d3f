/*
 * Wraps the library's table functions so that callers pass strings and tables and get back a bool
 * plus the library's return code. Loading and lookup both compare the row count with the table's
 * array first, since the library sees only a bare pointer. Exceptions raised in these two groups
 * end inside the wrapper as false. vn_BNT_RecordGet supplies the line count by which a table can
 * be sized before loading.
 */
#include "ostrand/TableWrappers.h"

#include "ostrand/RuntimeError.h"

namespace ostrand {
namespace {

using LoaderFn = int32_t (*)(const char*, int32_t, void*, int32_t*);

// The rows lie back to back in the table's own array, so the library loads
// straight into it.
template <typename Table>
bool load(LoaderFn loader, const std::string& path, int32_t maxRows, Table& table, int32_t& rtn) {
    // Cleared first so that false with rtn 0 can be told from a library failure: asking for 11
    // rows of a 10-row table returns false, rtn 0 and count 0 without a library call.
    rtn = 0;
    try {
        if (maxRows > static_cast<int32_t>(table.rows.size()))
            throw RuntimeError(rterr::SubscriptOutOfRange);
        int32_t loaded = 0;
        rtn = loader(path.c_str(), maxRows, table.rows.data(), &loaded);
        table.count = rtn == 0 ? loaded : 0;
        return rtn == 0;
    } catch (...) {
        table.count = 0;
        return false;
    }
}

template <typename Table>
void checkRowCount(int32_t rowCount, const Table& table) {
    if (rowCount < 0 || rowCount > static_cast<int32_t>(table.rows.size()))
        throw RuntimeError(rterr::SubscriptOutOfRange);
}

}  // namespace

bool vn_BNT_SysMsgGet(const std::string& path, int32_t maxRows, SysMsgTableT& table, int32_t& rtn) {
    return load(&BNT_SysMsgGet, path, maxRows, table, rtn);
}

bool vn_BNT_TxtCodeInfoGet(const std::string& path, int32_t maxRows, CodeInfoTableT& table,
                           int32_t& rtn) {
    return load(&BNT_TxtCodeInfoGet, path, maxRows, table, rtn);
}

bool vn_BNT_TxtCalGet(const std::string& path, int32_t maxRows, CalInfoTableT& table,
                      int32_t& rtn) {
    return load(&BNT_TxtCalGet, path, maxRows, table, rtn);
}

bool vn_BNT_RecordGet(const std::string& path, int32_t& lineCount, int32_t& rtn) {
    lineCount = 0;
    rtn = 0;
    // The library writes to a local, so lineCount stays 0 unless the call succeeds.
    int32_t lines = 0;
    rtn = BNT_RecordGet(path.c_str(), &lines);
    if (rtn != 0) return false;
    lineCount = lines;
    return true;
}

bool vn_BNT_SysMsgChg(const std::string& msgId, int32_t rowCount, const SysMsgTableT& table,
                      int32_t& rowIndex, int32_t& rtn) {
    rowIndex = 0;
    rtn = 0;
    // An ID may have at most width - 1 bytes. A longer one is refused before the library call,
    // with rtn still 0.
    if (msgId.size() > SysMsgRec::MsgId.width - 1u) return false;
    try {
        checkRowCount(rowCount, table);
        int32_t found = -1;
        rtn = BNT_SysMsgChg(msgId.c_str(), rowCount, table.rows.data(), &found);
        if (rtn != 0) return false;
        // Set only on success. After a failure rowIndex is 0, not -1, so callers must test the
        // return value before using it.
        rowIndex = found;
        return true;
    } catch (...) {
        return false;
    }
}

bool vn_BNT_TxtCodeInfoChg(const std::string& codeKind, const std::string& code, int32_t rowCount,
                           const CodeInfoTableT& table, int32_t& rowIndex, int32_t& rtn) {
    rowIndex = 0;
    rtn = 0;
    // Both keys must fit their fields less one byte; one that is too long is enough to refuse the
    // lookup.
    if (codeKind.size() > CodeInfoRec::CodeKind.width - 1u ||
        code.size() > CodeInfoRec::Code.width - 1u)
        return false;
    try {
        checkRowCount(rowCount, table);
        int32_t found = -1;
        rtn =
            BNT_TxtCodeInfoChg(codeKind.c_str(), code.c_str(), rowCount, table.rows.data(), &found);
        if (rtn != 0) return false;
        rowIndex = found;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace ostrand
