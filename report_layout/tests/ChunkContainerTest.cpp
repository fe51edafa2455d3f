// The chunk container: finding, appending and streaming chunks, on memory
// and on disk, and its answers to damaged files.
#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "MemoryStream.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

using namespace layout_test;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

class ChunkContainer : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine = makeEngine();
    std::unique_ptr<Storage> memory(const std::string& bytes = {}) {
        return engine->storages().openMemory(bytes);
    }
    // Returns the count the stream reports, so a test can check it apart from the status. The
    // expectation in here does not stop the calling test.
    static std::int32_t write(ChunkStream& s, std::string_view data) {
        std::int32_t written = 0;
        EXPECT_EQ(s.write(bytesOf(data), written), status::kOk);
        return written;
    }
};

TEST_F(ChunkContainer, FindsChunksOfWellFormedAndDamagedFiles) {
    // A header takes 48 bytes, so ONE with its three bytes of data ends at 51, where the header of
    // TWO begins. The data length of the first chunk is at 44.
    const std::string two = chunk(u"ONE", "abc") + chunk(u"TWO", "");
    std::string badLaterMagic = two;
    badLaterMagic[51] = 'X';
    std::string negative = two;
    // The damage is in the first chunk but the search is for TWO: the walk needs each length to
    // find the next header, so it cannot get past a bad one.
    negative.replace(44, 4, int32Bytes(-1));
    std::string pastEnd = two;
    pastEnd.replace(44, 4, int32Bytes(1000));
    std::string noNul = chunk(u"ONE", "");
    // The name field runs from 10 to 44, 34 bytes or 17 UTF-16 units. Filling all of it leaves no
    // NUL to end the name.
    for (int i = 10; i < 44; ++i) noNul[static_cast<std::size_t>(i)] = 'A';
    struct Case {
        const char* what;
        std::string file;
        std::u16string name;
        Status expected;
    } cases[] = {
        {"empty file", "", u"ONE", status::kNotFound},
        {"1 byte", "W", u"ONE", status::kDamaged},
        {"47 bytes", two.substr(0, 47), u"ONE", status::kDamaged},
        {"first magic wrong", "X" + two.substr(1), u"ONE", status::kFileIo},
        {"later magic wrong", badLaterMagic, u"TWO", status::kDamaged},
        {"negative length", negative, u"TWO", status::kDamaged},
        {"length past the end", pastEnd, u"ONE", status::kDamaged},
        {"header cut short", two + std::string(20, '\0'), u"NONE", status::kDamaged},
        {"name without NUL", noNul, u"ONE", status::kDamaged},
        {"not there", two, u"THREE", status::kNotFound},
        {"case matters", two, u"one", status::kNotFound},
        {"found", two, u"TWO", status::kOk},
    };
    // An empty file counts as a container without chunks, so the name is just not found. A wrong
    // first magic gives kFileIo, while the same fault in a later header gives kDamaged. The 20
    // stray bytes are noticed only because NONE matches neither chunk and the walk goes on to
    // them.
    for (const Case& c : cases) {
        auto storage = memory(c.file);
        std::unique_ptr<ChunkStream> stream;
        EXPECT_EQ(storage->openChunk(c.name, stream), c.expected) << c.what;
    }
}

TEST_F(ChunkContainer, AppendsAndReadsBack) {
    auto storage = memory();
    std::unique_ptr<ChunkStream> s;
    // 16 characters are the longest name that fits with its NUL; the 17-character one below is
    // refused.
    ASSERT_EQ(storage->appendChunk(u"SIXTEEN_CHARS_AB", s), status::kOk);
    EXPECT_EQ(write(*s, "hello"), 5);
    // The header follows every extending write.
    EXPECT_EQ(storage->bytes(), chunk(u"SIXTEEN_CHARS_AB", "hello"));
    std::unique_ptr<ChunkStream> second;
    EXPECT_EQ(storage->appendChunk(u"X", second), status::kStreamOpen);
    EXPECT_EQ(storage->openChunk(u"SIXTEEN_CHARS_AB", second), status::kStreamOpen);
    // A storage allows one stream at a time, for appending or opening, so this one has to go
    // before the next call.
    s.reset();
    EXPECT_EQ(storage->appendChunk(u"SEVENTEEN_CHARS_X", s), status::kBadArgument);
    const std::string before = storage->bytes();
    EXPECT_EQ(storage->appendChunk(u"SIXTEEN_CHARS_AB", s), status::kExists);
    EXPECT_EQ(storage->bytes(), before);
    ASSERT_EQ(storage->openChunk(u"SIXTEEN_CHARS_AB", s), status::kOk);
    std::vector<std::uint8_t> buffer(10);
    std::int32_t got = 0;
    ASSERT_EQ(s->read(buffer, got), status::kOk);
    // A read that gets fewer bytes than the buffer holds still succeeds. The end is reported only
    // by a read that finds nothing left.
    EXPECT_EQ(got, 5);
    EXPECT_EQ(s->read(buffer, got), status::kEndOfChunk);
    EXPECT_EQ(s->write(bytesOf("x"), got), status::kWrongDirection);
}

TEST_F(ChunkContainer, SeeksClampAndExtend) {
    auto storage = memory();
    std::unique_ptr<ChunkStream> s;
    ASSERT_EQ(storage->appendChunk(u"C", s), status::kOk);
    write(*s, "0123456789");
    std::int32_t pos = 0;
    EXPECT_EQ(s->seek(-5, kSeekSet, pos), status::kOk);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(s->seek(3, 7, pos), status::kBadArgument);
    EXPECT_EQ(pos, 0);
    // Eight bytes past the end of ten is position 18. The two bytes written there bring the length
    // to 20, with the gap counted as data.
    EXPECT_EQ(s->seek(8, kSeekEnd, pos), status::kOk);
    write(*s, "ab");
    EXPECT_EQ(s->dataLength(), 20);
    std::vector<std::uint8_t> buffer(1);
    std::int32_t got = 0;
    EXPECT_EQ(s->read(buffer, got), status::kWrongDirection);
    // A stream from appendChunk cannot be read, so the chunk is closed and opened again.
    s.reset();
    ASSERT_EQ(storage->openChunk(u"C", s), status::kOk);
    // Position 16 of 20, so a read of ten bytes gets the last four.
    EXPECT_EQ(s->seek(-4, kSeekEnd, pos), status::kOk);
    buffer.resize(10);
    ASSERT_EQ(s->read(buffer, got), status::kOk);
    EXPECT_EQ(got, 4);
}

TEST_F(ChunkContainer, EmptyChunkAnswersEndOfChunkAndCopyStopsAtTheEnd) {
    // DATA stands between two chunks so that a copy running past its end would pick up bytes of
    // NEXT and be noticed.
    auto storage = memory(chunk(u"EMPTY", "") + chunk(u"DATA", "abcdef") + chunk(u"NEXT", "zz"));
    std::unique_ptr<ChunkStream> s;
    ASSERT_EQ(storage->openChunk(u"EMPTY", s), status::kOk);
    std::vector<std::uint8_t> buffer(4);
    std::int32_t got = 0;
    EXPECT_EQ(s->read(buffer, got), status::kEndOfChunk);
    s.reset();
    ASSERT_EQ(storage->openChunk(u"DATA", s), status::kOk);
    std::int32_t pos = 0;
    s->seek(2, kSeekSet, pos);
    MemoryStream copy;
    std::int32_t copied = 0;
    ASSERT_EQ(s->copyTo(copy, 100, copied), status::kOk);
    EXPECT_EQ(copied, 4);
    EXPECT_EQ(copy.bytes(), bytesOf("cdef"));
}

TEST_F(ChunkContainer, ListsChunks) {
    auto storage = memory(chunk(u"A", "12") + chunk(u"B", ""));
    std::vector<ChunkInfo> list;
    ASSERT_EQ(storage->chunks(list), status::kOk);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, u"B");
    // 48 bytes of header and two of data precede it.
    EXPECT_EQ(list[1].headerOffset, 50);
}

TEST_F(ChunkContainer, FilesOnDisk) {
    testsupport::TempDir dir;
    const auto path = utf8ToPath(dir / "layout.wr");
    std::unique_ptr<Storage> storage;
    EXPECT_EQ(engine->storages().open(path, kAccessRead, storage), status::kNotFound);
    // The refused call leaves no file behind, or the kCreateNew that follows would find one and
    // fail.
    EXPECT_EQ(engine->storages().create(path, 2, kAccessWrite, storage), status::kBadArgument);
    ASSERT_EQ(engine->storages().create(path, kCreateNew, kAccessRead | kAccessWrite, storage),
              status::kOk);
    std::unique_ptr<ChunkStream> s;
    ASSERT_EQ(storage->appendChunk(u"FIRST", s), status::kOk);
    write(*s, "data");
    // The stream is released before its storage, and both before the file is compared with the
    // expected bytes.
    s.reset();
    storage.reset();
    EXPECT_EQ(testsupport::readFile(dir / "layout.wr"), chunk(u"FIRST", "data"));
    EXPECT_EQ(engine->storages().create(path, kCreateNew, kAccessWrite, storage), status::kExists);
    ASSERT_EQ(engine->storages().open(path, kAccessRead, storage), status::kOk);
    EXPECT_EQ(storage->openChunk(u"FIRST", s), status::kOk);
    // Closing the storage leaves the stream still held unusable.
    storage.reset();
    std::vector<std::uint8_t> buffer(4);
    std::int32_t got = 0;
    EXPECT_EQ(s->read(buffer, got), status::kFileIo);
    // A lone surrogate has no valid UTF-8 form, so the name cannot become a path.
    EXPECT_EQ(engine->storages().open(std::u16string(1, u'\xD800'), kAccessRead, storage),
              status::kNameNotConvertible);
}

}  // namespace
