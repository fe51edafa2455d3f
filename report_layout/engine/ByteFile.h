// Random access to the bytes under a storage: a file on disk or a buffer in
// memory, so that every reader and writer runs on both.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "report_layout/Status.h"

namespace report_layout {

class ByteFile {
  public:
    virtual ~ByteFile() = default;
    virtual bool size(std::int64_t& out) const = 0;
    // `got` may be below the buffer's size at the end of the file.
    virtual bool readAt(std::int64_t offset, std::span<std::uint8_t> buffer, std::size_t& got) = 0;
    // Writes all bytes or fails; writing past the end fills the gap with zeros.
    virtual bool writeAt(std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
    virtual std::string contents() const = 0;
};

std::unique_ptr<ByteFile> memoryFile(std::string_view bytes);

// Opens (or with `create` makes) a regular file; `exclusive` refuses an
// existing one, `truncate` empties it. A name that leads to anything else (a
// device, a fifo, a socket, a folder) is refused, never waited on, with
// kCannotOpen. Answers the container's codes for the errno met.
Status openDiskFile(const std::string& native, bool writable, bool create, bool exclusive,
                    bool truncate, std::unique_ptr<ByteFile>& out);

}  // namespace report_layout
