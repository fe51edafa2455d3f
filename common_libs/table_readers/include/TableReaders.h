// The plain readers of the code table, the era calendar and the system
// message table (comma-separated, code page 932, one record a line) that the
// store library and the reception program share; compiled into each. Each
// record is blank-filled, then every field is copied with its terminator
// into its slot and a number field read from its leading digits; a field
// that does not fit its slot, a line with too few fields or too long, and a
// line past the caller's maximum fail the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tablefiles {

enum class Table { Code, Calendar, SysMsg };

// Record size of a table's rows.
std::size_t recordSize(Table table);

// Loads up to `maximum` records of the file at `nativePath` into `records`
// (maximum x recordSize bytes) and sets `count` to the rows loaded: 0; -2
// the file cannot be opened or read; -3 a bad line; -4 more lines than the
// maximum.
int32_t readTable(Table table, const std::string& nativePath, int32_t maximum, char* records,
                  int32_t& count);

}  // namespace tablefiles
