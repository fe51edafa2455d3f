// Writing table files and loading them through the library's exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Brn_Table.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

using TableLoader = int32_t (*)(const char*, int32_t, void*, int32_t*);

// A loader export and the size of its record.
struct TableKind {
    const char* name;
    TableLoader load;
    int32_t recordSize;
};

struct LoadResult {
    int32_t status;
    int32_t rows;
    std::vector<char> records;
};

// Records are pre-filled with this byte, so that bytes the loader must not
// touch can be checked.
inline constexpr char kUntouched = '\xEE';

inline LoadResult loadBytes(const testsupport::TempDir& dir, const TableKind& kind,
                            const std::string& bytes, int32_t maxRows) {
    const auto path = dir / "table.txt";
    testsupport::writeFile(path, bytes);
    LoadResult result{
        0, -99,
        std::vector<char>(static_cast<std::size_t>(kind.recordSize) * (maxRows > 0 ? maxRows : 1),
                          kUntouched)};
    result.status = kind.load(path.c_str(), maxRows, result.records.data(), &result.rows);
    return result;
}
