// Feeds arbitrary bytes as a table file to every loader and to the line
// counter; rows loaded must never exceed the maximum.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Brn_Table.h"

namespace {

using Loader = int32_t (*)(const char*, int32_t, void*, int32_t*);

// Pairs a loader with the size of its record: records pass as void*, so the buffer must be sized
// from here.
struct Kind {
    Loader load;
    int32_t size;
};

const Kind kKinds[] = {
    {BNT_SysMsgGet, SysMsgRec::Size},      {BNT_TxtCodeInfoGet, CodeInfoRec::Size},
    {BNT_TxtCalGet, CalInfoRec::Size},     {BNT_TxtTblItemGet, TblItemRec::Size},
    {BNT_TxtClsInfoGet, ClsInfoRec::Size}, {BNT_TxtCodeInfotGet, CodeInfotRec::Size},
};

constexpr int32_t kMaxRows = 16;

// The file is created on the first call and its name reused, so each process overwrites one file
// of its own.
const std::string& scratchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/brn_table_fuzz_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        ::close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratchFile();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::abort();
    std::fwrite(data, 1, size, out);
    // Closing flushes the bytes, so the loaders below read the whole input.
    std::fclose(out);

    for (const Kind& kind : kKinds) {
        // Holds exactly kMaxRows records, leaving no slack for an extra row.
        std::vector<char> records(static_cast<std::size_t>(kind.size) * kMaxRows);
        int32_t rows = 0;
        // The status is ignored because malformed input is expected; the row count must stay in
        // range even on failure.
        kind.load(path.c_str(), kMaxRows, records.data(), &rows);
        if (rows < 0 || rows > kMaxRows) std::abort();
    }
    int32_t lines = 0;
    // The file was just written, so failing to open it is an error whatever the input.
    if (BNT_RecordGet(path.c_str(), &lines) != 0 || lines < 0) std::abort();
    return 0;
}
