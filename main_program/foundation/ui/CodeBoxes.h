// List and combo boxes filled with the names of codes (see CodeLists.h):
// the box is cleared and takes one item per entry. False, with the failing
// procedure and status for the caller's message, when the table cannot
// serve the list; the box is left alone when the arguments name no list.
#pragma once

#include <cstdint>
#include <string>

class QComboBox;
class QListWidget;

namespace ostrand::ui {

bool tz_SetObject(const std::string& tableName, const std::string& codeKind,
                  const std::string& code, int32_t nameForm, QComboBox& box, std::string& failed,
                  int32_t& rtn);
bool tz_SetObject(const std::string& tableName, const std::string& codeKind,
                  const std::string& code, int32_t nameForm, QListWidget& box, std::string& failed,
                  int32_t& rtn);

}  // namespace ostrand::ui
