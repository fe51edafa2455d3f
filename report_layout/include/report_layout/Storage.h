// The chunk container of layout files: a flat run of named chunks, each a
// 48-byte header (magic "WR30", name, data length) and its data. A storage is
// one open file or memory buffer; it hands out one chunk stream at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report_layout/LayoutStream.h"
#include "report_layout/Status.h"

namespace report_layout {

inline constexpr std::int32_t kChunkHeaderSize = 48;
inline constexpr std::size_t kMaxChunkName = 16;

enum Access : std::int32_t { kAccessRead = 1, kAccessWrite = 2 };
enum Disposition : std::int32_t { kCreateNew = 1, kCreateAlways = 3 };

class ChunkStream : public LayoutStream {
  public:
    virtual std::int32_t position() const = 0;
    virtual std::int32_t dataLength() const = 0;
    // The data length is what seek(0, kSeekEnd) reports; there is no way to
    // set it otherwise.
    // Copies from the current position into `destination`, at most up to the
    // end of this chunk, so that a chunk stream never hands out the bytes of
    // the chunks after it; `copied` is what the destination took.
    virtual Status copyTo(LayoutStream& destination, std::int32_t count, std::int32_t& copied) = 0;
};

struct ChunkInfo {
    std::u16string name;
    std::int64_t headerOffset;
    std::int32_t length;
};

class Storage {
  public:
    // Closing the storage leaves a stream still held unusable (kFileIo).
    virtual ~Storage() = default;
    // A write-only stream on a new, empty chunk at the end.
    virtual Status appendChunk(std::u16string_view name, std::unique_ptr<ChunkStream>& out) = 0;
    // A read-only stream on the first chunk of that name.
    virtual Status openChunk(std::u16string_view name, std::unique_ptr<ChunkStream>& out) = 0;
    // Every chunk in file order; the walk stops with the damage it meets.
    virtual Status chunks(std::vector<ChunkInfo>& out) const = 0;
    // The bytes of a memory storage (empty for a file).
    virtual std::string bytes() const = 0;
};

// The container's factory. Names are UTF-16 paths (see Engine for how
// relative names are joined); file names on disk are UTF-8.
class StorageFactory {
  public:
    virtual Status create(std::u16string_view name, std::int32_t disposition, std::int32_t access,
                          std::unique_ptr<Storage>& out) const = 0;
    virtual Status open(std::u16string_view name, std::int32_t access,
                        std::unique_ptr<Storage>& out) const = 0;
    // A storage over a copy of `bytes` in memory, readable and writable.
    virtual std::unique_ptr<Storage> openMemory(std::string_view bytes) const = 0;

  protected:
    ~StorageFactory() = default;
};

}  // namespace report_layout
