/*
 * Keeps named chunks one after another in a single file, on disk or in memory, each a fixed-size
 * header followed by its data. The factory turns a layout name into an open file and wraps it in a
 * storage, which finds a chunk by walking the headers and hands out a stream on it. An appended
 * chunk can only be written and an opened one only read. The stream must be destroyed before the
 * storage gives out another. No index is kept, so each lookup walks the file again.
 */
#include "StorageImpl.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "ByteFile.h"
#include "Utf16.h"
#include "platform/Paths.h"
#include "report_layout/ByteCodec.h"

namespace report_layout {
namespace {

// Stream positions and lengths are 32-bit, so writing and seeking past this file offset are
// refused; sums are made in 64 bits before they are compared with it.
constexpr std::int64_t kMaxOffset = std::numeric_limits<std::int32_t>::max();
// The header fields touch: the magic fills the 10 bytes before the name, and the name's 34 bytes
// end where the length begins (10 + 34 = 44).
constexpr std::size_t kNameOffset = 10;
constexpr std::size_t kNameFieldBytes = 34;
constexpr std::size_t kLengthOffset = 44;
constexpr std::array<std::uint8_t, 10> kMagic = {'W', 0, 'R', 0, '3', 0, '0', 0, 0, 0};

using Header = std::array<std::uint8_t, kChunkHeaderSize>;

// What the storage and its one stream share: the file, and whether a stream
// is out. Closing the storage drops the file; a stream left over then fails.
struct Shared {
    std::unique_ptr<ByteFile> file;
    bool streamOpen = false;
};

struct Found {
    std::int64_t headerOffset = 0;
    std::int32_t length = 0;
};

// Walks the headers from the start, handing each chunk to `visit` until it
// answers true. Every header is checked before it is believed: the magic,
// the name's NUL, a length that is not negative and a chunk that ends inside
// the file, so the walk only ever moves forward. kNotFound at the end.
template <typename Visit>
Status walkChunks(ByteFile& file, Visit visit) {
    std::int64_t size = 0;
    if (!file.size(size)) return status::kFileIo;
    // An empty file is a container without chunks, which lets the first append start at offset 0.
    if (size == 0) return status::kNotFound;
    if (size < kChunkHeaderSize) return status::kDamaged;
    for (std::int64_t offset = 0;;) {
        if (size - offset < kChunkHeaderSize) return status::kDamaged;
        Header header{};
        std::size_t got = 0;
        if (!file.readAt(offset, header, got)) return status::kFileIo;
        if (got < header.size()) return status::kDamaged;
        if (!std::equal(kMagic.begin(), kMagic.end(), header.begin())) {
            // A wrong magic in the first header is answered as a file failure; after at least one
            // good chunk it counts as damage.
            return offset == 0 ? status::kFileIo : status::kDamaged;
        }
        const auto nameField = le::Bytes(header).subspan(kNameOffset, kNameFieldBytes);
        ChunkInfo chunk{le::text16(nameField), offset, le::i32(header, kLengthOffset)};
        // The field holds 17 code units. Without a NUL all 17 come back and 17 * 2 = 34 is
        // refused; 16 units give 32 and pass.
        if (chunk.name.size() * 2 >= kNameFieldBytes) return status::kDamaged;
        if (chunk.length < 0) return status::kDamaged;
        const std::int64_t next = offset + kChunkHeaderSize + chunk.length;
        if (next > size) return status::kDamaged;
        if (visit(chunk)) return status::kOk;
        // Only a chunk ending exactly at the file's end finishes the walk. Left-over bytes too few
        // for a header are caught as damage on the next round.
        if (next == size) return status::kNotFound;
        offset = next;
    }
}

Status findChunk(ByteFile& file, std::u16string_view name, Found& found) {
    return walkChunks(file, [&](const ChunkInfo& chunk) {
        // Overwritten for each chunk passed, so `found` means something only when the result is
        // kOk. The first chunk with exactly this name wins.
        found = {chunk.headerOffset, chunk.length};
        return chunk.name == name;
    });
}

class Stream : public ChunkStream {
  public:
    Stream(std::shared_ptr<Shared> shared, const Found& at, std::int32_t mode, Header header)
        : shared_(std::move(shared)),
          headerOffset_(at.headerOffset),
          length_(at.length),
          mode_(mode),
          header_(header) {
        shared_->streamOpen = true;
    }
    ~Stream() override { shared_->streamOpen = false; }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    std::int32_t position() const override { return position_; }
    std::int32_t dataLength() const override { return length_; }

    Status read(std::span<std::uint8_t> buffer, std::int32_t& got) override {
        got = 0;
        if (mode_ != kAccessRead) return status::kWrongDirection;
        if (!shared_->file) return status::kFileIo;
        if (position_ >= length_) return status::kEndOfChunk;
        // With 30 bytes left, a buffer of 100 is filled with 30. `got` can be smaller still when
        // the file delivers less, so callers must look at it.
        const auto n =
            std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), length_ - position_);
        std::size_t read = 0;
        if (!shared_->file->readAt(dataStart() + position_,
                                   buffer.first(static_cast<std::size_t>(n)), read)) {
            return status::kFileIo;
        }
        position_ += static_cast<std::int32_t>(read);
        got = static_cast<std::int32_t>(read);
        return status::kOk;
    }

    Status write(std::span<const std::uint8_t> bytes, std::int32_t& written) override {
        written = 0;
        if (mode_ != kAccessWrite) return status::kWrongDirection;
        if (!shared_->file) return status::kFileIo;
        const std::int64_t end = std::int64_t{position_} + static_cast<std::int64_t>(bytes.size());
        // The limit applies to the offset in the file, not in the chunk; passing it also makes the
        // casts of `end` below lossless.
        if (dataStart() + end > kMaxOffset) return status::kFileIo;
        if (!shared_->file->writeAt(dataStart() + position_, bytes)) return status::kFileIo;
        position_ = static_cast<std::int32_t>(end);
        written = static_cast<std::int32_t>(bytes.size());
        // With length 10, writing 6 bytes at position 8 ends at 14 and becomes the new length;
        // writing 2 bytes at 4 ends at 6 and leaves the header alone.
        if (end > length_) {
            // The header follows every extending write, so the file is whole
            // after each one.
            length_ = static_cast<std::int32_t>(end);
            le::putI32(header_, kLengthOffset, length_);
            if (!shared_->file->writeAt(headerOffset_, header_)) return status::kFileIo;
        }
        return status::kOk;
    }

    Status seek(std::int32_t offset, std::int32_t origin, std::int32_t& position) override {
        const auto next = seekTarget(offset, origin, position_, length_);
        // A target beyond the data is accepted, and a read there answers kEndOfChunk. A refused
        // seek reports the unchanged position.
        const bool ok = next && dataStart() + *next <= kMaxOffset;
        if (ok) position_ = static_cast<std::int32_t>(*next);
        position = position_;
        return ok ? status::kOk : status::kBadArgument;
    }

    Status copyTo(LayoutStream& destination, std::int32_t count, std::int32_t& copied) override {
        copied = 0;
        if (mode_ != kAccessRead) return status::kWrongDirection;
        if (!shared_->file) return status::kFileIo;
        if (count < 0) return status::kBadArgument;
        // A position past the end gives a negative remainder, which becomes 0. The check of
        // `count` above must come first, as std::clamp needs its lower bound not to exceed the
        // upper.
        const auto n = std::clamp<std::int64_t>(std::int64_t{length_} - position_, 0, count);
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(n));
        std::size_t read = 0;
        if (!shared_->file->readAt(dataStart() + position_, buffer, read)) return status::kFileIo;
        if (read < buffer.size()) return status::kFileIo;
        const Status st = destination.write(buffer, copied);
        // The position moves by what the destination took, and stays put when its write fails, so
        // the same bytes can be copied again.
        if (st == status::kOk) position_ += copied;
        return st;
    }

  private:
    std::int64_t dataStart() const { return headerOffset_ + kChunkHeaderSize; }

    // Shared ownership keeps the record alive after the storage is gone, so the destructor can
    // still clear the flag.
    std::shared_ptr<Shared> shared_;
    std::int64_t headerOffset_;
    std::int32_t length_;
    std::int32_t position_ = 0;
    std::int32_t mode_;
    // Kept by an appended chunk so that a new length can be written without reading the header
    // back; unused when reading.
    Header header_;
};

class StorageImpl : public Storage {
  public:
    explicit StorageImpl(std::unique_ptr<ByteFile> file) : shared_(std::make_shared<Shared>()) {
        shared_->file = std::move(file);
    }
    ~StorageImpl() override { shared_->file.reset(); }
    StorageImpl(const StorageImpl&) = delete;
    StorageImpl& operator=(const StorageImpl&) = delete;

    Status appendChunk(std::u16string_view name, std::unique_ptr<ChunkStream>& out) override {
        if (name.size() > kMaxChunkName) return status::kBadArgument;
        if (shared_->streamOpen) return status::kStreamOpen;
        Found found;
        const Status st = findChunk(*shared_->file, name, found);
        if (st == status::kOk) return status::kExists;
        // Only a walk that reached the end cleanly allows an append; a damaged file is left as it
        // is.
        if (st != status::kNotFound) return st;
        std::int64_t end = 0;
        if (!shared_->file->size(end)) return status::kFileIo;
        if (end + kChunkHeaderSize > kMaxOffset) return status::kFileIo;
        Header header{};
        std::copy(kMagic.begin(), kMagic.end(), header.begin());
        le::putText16(header, kNameOffset, name);
        // The header goes out at once with length 0, so the chunk exists even if nothing is
        // written. It is the last in the file, and with one stream at a time its data can grow
        // without running into another chunk.
        if (!shared_->file->writeAt(end, header)) return status::kFileIo;
        out = std::make_unique<Stream>(shared_, Found{end, 0}, kAccessWrite, header);
        return status::kOk;
    }

    Status openChunk(std::u16string_view name, std::unique_ptr<ChunkStream>& out) override {
        if (name.size() > kMaxChunkName) return status::kBadArgument;
        if (shared_->streamOpen) return status::kStreamOpen;
        Found found;
        const Status st = findChunk(*shared_->file, name, found);
        if (st != status::kOk) return st;
        out = std::make_unique<Stream>(shared_, found, kAccessRead, Header{});
        return status::kOk;
    }

    Status chunks(std::vector<ChunkInfo>& out) const override {
        out.clear();
        const Status st = walkChunks(*shared_->file, [&](const ChunkInfo& chunk) {
            out.push_back(chunk);
            return false;
        });
        // The visitor never stops the walk, so kNotFound here means every chunk was listed. After
        // a failure `out` holds the chunks before it.
        return st == status::kNotFound ? status::kOk : st;
    }

    std::string bytes() const override { return shared_->file->contents(); }

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace

std::optional<std::string> nativeLayoutPath(std::u16string_view name) {
    auto utf8 = utf16ToUtf8(name);
    if (!utf8) return std::nullopt;
    // Replacing single bytes is sound after the conversion, because in UTF-8 a backslash byte is
    // never part of a longer character.
    std::replace(utf8->begin(), utf8->end(), '\\', '/');
    return utf8;
}

Status StorageFactoryImpl::create(std::u16string_view name, std::int32_t disposition,
                                  std::int32_t access, std::unique_ptr<Storage>& out) const {
    if (disposition != kCreateNew && disposition != kCreateAlways) return status::kBadArgument;
    const auto native = nativeLayoutPath(name);
    if (!native) return status::kNameNotConvertible;
    // A name of two letter-case variants, neither exact, is refused as any
    // creation the file system refuses: creating it would make a third.
    const std::optional<std::string> target = platform::writeTarget(*native);
    if (!target) return status::kCannotOpen;
    std::unique_ptr<ByteFile> file;
    const bool always = disposition == kCreateAlways;
    const Status st =
        openDiskFile(*target, (access & kAccessWrite) != 0, true, !always, always, file);
    if (st != status::kOk) return st;
    out = std::make_unique<StorageImpl>(std::move(file));
    return status::kOk;
}

Status StorageFactoryImpl::open(std::u16string_view name, std::int32_t access,
                                std::unique_ptr<Storage>& out) const {
    const auto native = nativeLayoutPath(name);
    if (!native) return status::kNameNotConvertible;
    // A name that resolves to nothing is tried as given, so the failure comes from opening the
    // file.
    const std::string path = platform::resolveExisting(*native).value_or(*native);
    std::unique_ptr<ByteFile> file;
    const Status st = openDiskFile(path, (access & kAccessWrite) != 0, false, false, false, file);
    if (st != status::kOk) return st;
    out = std::make_unique<StorageImpl>(std::move(file));
    return status::kOk;
}

// The bytes are not checked here; bad headers show up when a chunk is looked up or listed.
std::unique_ptr<Storage> StorageFactoryImpl::openMemory(std::string_view bytes) const {
    return std::make_unique<StorageImpl>(memoryFile(bytes));
}

}  // namespace report_layout
