// What the checks' tests and the benchmark set up alike: the settings of a
// survey of year 令和8 (reference month October) and the loading of a table
// from the rows of the test tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "ostrand/ProgramState.h"

namespace checkstest {

// USER_TYPE 1 and the [VAL] settings of survey year 令和8.
inline void setSurveyYearSettings() {
    const std::pair<const char*, const char*> values[] = {
        {"USER_TYPE", "1"},           {"VAL_NENGO", "5"},
        {"VAL_NENDO", "08"},          {"VAL_USED_YEAR", "20261001"},
        {"VAL_IRYO_FUKA", "660000"},  {"VAL_IRYO_FUKA_LAST", "650000"},
        {"VAL_KOUKI_FUKA", "260000"}, {"VAL_KOUKI_FUKA_LAST", "240000"},
        {"VAL_KAIGO_FUKA", "170000"}, {"VAL_KAIGO_FUKA_LAST", "170000"},
        {"VAL_ROUJIN_AGE", "75"},     {"VAL_KISO_KOUJYO", "330000"},
        {"VAL_NENKIN", "10000000"}};
    for (const auto& [key, value] : values) ostrand::state().Settings.set(key, value);
}

// Loads `count` rows of bytes into the table, as a table file load would.
template <typename Row>
void copyRows(ostrand::RecordTable<Row>& table, const void* bytes, int32_t count) {
    table.size(count);
    table.count = count;
    if (count > 0)
        std::memcpy(table.rows.data(), bytes, sizeof(Row) * static_cast<std::size_t>(count));
}

}  // namespace checkstest
