// The program's calls into the master table library: three loaders, the
// line counter and two lookups. Each gives a Boolean and the library status
// and never shows or logs anything; callers turn a failure into a message.
// Paths and keys are code page 932 texts.
#pragma once

#include <cstdint>
#include <string>

#include "ostrand/TableTypes.h"

namespace ostrand {

// Loaders: the caller has sized the table's rows to `maxRows` (the file's
// line count). On failure the row count is 0.
bool vn_BNT_SysMsgGet(const std::string& path, int32_t maxRows, SysMsgTableT& table, int32_t& rtn);
bool vn_BNT_TxtCodeInfoGet(const std::string& path, int32_t maxRows, CodeInfoTableT& table,
                           int32_t& rtn);
bool vn_BNT_TxtCalGet(const std::string& path, int32_t maxRows, CalInfoTableT& table, int32_t& rtn);

bool vn_BNT_RecordGet(const std::string& path, int32_t& lineCount, int32_t& rtn);

// Lookups: an over-long key (id above 5 bytes, code kind above 30, code
// above 3) is refused before the library is called: false, index 0, rtn 0.
bool vn_BNT_SysMsgChg(const std::string& msgId, int32_t rowCount, const SysMsgTableT& table,
                      int32_t& rowIndex, int32_t& rtn);
bool vn_BNT_TxtCodeInfoChg(const std::string& codeKind, const std::string& code, int32_t rowCount,
                           const CodeInfoTableT& table, int32_t& rowIndex, int32_t& rtn);

}  // namespace ostrand
