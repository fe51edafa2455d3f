// Messages by id and the system log. A procedure sets the pending message
// (MsgId, MsgParamX/Y/Z of the program state) and calls tz_DispMsgBox or
// tz_SystemLog, which both empty it after use. Texts are code page 932.
#pragma once

#include <cstdint>
#include <string>

#include "ostrand/TableTypes.h"

namespace ostrand {

// The program name written into every system log line.
inline constexpr const char* kProgramName = "Ostrand";

// Looks the id up, replaces the placeholders, shows the box of the
// message's level (level "03" logs a Warning line first); true when a known
// message was shown and, for level "03", its line written.
bool vn_MsgBox(const std::string& title, const std::string& logPath, const std::string& msgId,
               const std::string& x, const std::string& y, const std::string& z,
               const SysMsgTableT& table, int32_t& answer);

// Sets the pending message: its id and the texts for its placeholders.
void setPendingMessage(const char* id, std::string x, std::string y, std::string z);

// Shows the pending message with the program title; sets MsgAnswer.
bool tz_DispMsgBox();

// Writes the pending message's log text with `status`; the pending message
// is kept when the line could not be written.
bool tz_SystemLog(int32_t status);

// One system log line through the log library.
bool vn_BNL_SysLog(const std::string& logPath, int32_t status, const std::string& msgId,
                   const std::string& text);

// Appends one line, with a mark chosen by its two-digit code, `indent`
// blanks in front and blanks behind up to `width` bytes.
bool vn_PutLog(const std::string& path, const std::string& text, const std::string& markCode,
               int32_t indent, int32_t width);

}  // namespace ostrand
