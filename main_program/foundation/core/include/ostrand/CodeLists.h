// Codes shown by their names and offered for choice: the name of one code
// and the entries of a list, from the code table, the era calendar or the
// insurer table in memory, chosen by the table's name. The widgets that
// show the lists (list and combo boxes, combo cells) are filled by the
// window layer from these entries. Texts are code page 932.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostrand {

// Table names the screens pass.
inline constexpr const char* kCodeTableName = "s_vn_mas_code_info_tbl";
inline constexpr const char* kCalendarTableName = "s_vn_mas_calendar_info_tbl";
inline constexpr const char* kInsurerTableName = "tz_hkn_info.txt";

enum class CodeSource { None, Code, Calendar, Insurer };
CodeSource codeSourceOf(const std::string& tableName);

// The name of a code: name form 1 the short name (calendar: the era name),
// any other form the long name (calendar: the era mark); the insurer table
// gives the insurer name of the key in `code`, found for the form kind in
// work. `failed` names the procedure that did not find it.
bool tz_GetCodeName(const std::string& tableName, const std::string& codeKind,
                    const std::string& code, int32_t nameForm, std::string& name,
                    std::string& failed, int32_t& rtn);

// Where a list goes: a list or combo box, or the list of combo cells (which
// the insurer table does not serve).
enum class ListUse { Box, ComboCells };

// The entries of a list, in table order: the code table's names from the
// row of (code kind, code) on while the kind stays the same; every era as
// "code name"; the insurers as "number name", only those of the prefecture
// in `code` when it is not blank. False when the table cannot serve the
// list; `failed` names the lookup that found no starting row.
bool codeListEntries(const std::string& tableName, const std::string& codeKind,
                     const std::string& code, int32_t nameForm, ListUse use,
                     std::vector<std::string>& entries, std::string& failed, int32_t& rtn);

// True when the arguments let a list be built at all (a table name, and
// for the code table a code kind and a code); the widget is left alone
// otherwise.
bool codeListArgumentsGiven(const std::string& tableName, const std::string& codeKind,
                            const std::string& code);

// The list text of combo cells: every entry followed by a TAB, after one
// TAB (an empty first entry) unless `noBlank`.
std::string comboListText(const std::vector<std::string>& entries, bool noBlank);

// The entry added after a combo list for a stored value outside it.
std::string outOfRangeEntry(bool flag99, bool flag0);

}  // namespace ostrand
