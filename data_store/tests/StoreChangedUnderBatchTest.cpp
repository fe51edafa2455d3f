// A program that does not take the store's lock (a person copying a file
// over the store, a tool appending to it) changes the store while a batch
// has it open: the commit leaves the store exactly as that program left
// it, fails with -2 and ESTALE, and leaves no temporary file. What changes
// no byte of the store (a read, a second name) does not stop the commit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "StoreFixture.h"
#include "TZL_Haifu_Batch.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;

// The batch reads the store, as a program that does not lock never knows.
constexpr int32_t kOutsideTheLock = 1;

class StoreChangedUnderBatch : public StoreTest {
  protected:
    void TearDown() override {
        TZLH_CyosaDataRenewalBatchAbandon();
        StoreTest::TearDown();
    }

    std::vector<std::string> lines(int first, int count) const {
        std::vector<std::string> made;
        for (int n = first; n < first + count; ++n)
            made.push_back(surveyLine(2, {.numbering = numbered(n)}));
        return made;
    }

    // A store of three lines written long ago, so that a change made now
    // shows in its modification time even where the clock is coarse.
    void writeOldStore() const {
        writeStore(2, lines(1, 3));
        const timespec longAgo[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, storePath(2).c_str(), longAgo, 0), 0);
    }

    // Opens a batch on the store, adds a line, lets `change` act on the
    // store, and commits: the commit's status and errno.
    std::pair<int32_t, int> commitAfter(const std::function<void(const fs::path&)>& change) {
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchOpen(2, kOutsideTheLock), 0);
        EXPECT_EQ(TZLH_CyosaDataRenewalBatchAdd(0, lines(9, 1)[0].c_str()), 0);
        change(storePath(2));
        errno = 0;
        const int32_t st = TZLH_CyosaDataRenewalBatchCommit(nullptr);
        return {st, errno};
    }

    std::vector<std::string> storedLines() const {
        std::vector<std::string> found;
        const std::string bytes = readFile(storePath(2));
        for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            found.push_back(bytes.substr(at, end - at));
        return found;
    }

    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : testsupport::listFolder(folder("DATA")))
            if (name.find(".tmp-") != std::string::npos) found.push_back(name);
        return found;
    }
};

void writeAt(const fs::path& path, int flags, const std::string& bytes) {
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

TEST_F(StoreChangedUnderBatch, ChangeMadeOutsideTheLockIsKeptAndTheCommitFails) {
    const std::string others = crlf(lines(101, 3));  // as many bytes as the store
    const struct {
        const char* what;
        bool storeBefore;
        std::function<void(const fs::path&)> change;
    } changes[] = {
        {"lines appended", true,
         [&](const fs::path& store) { writeAt(store, O_APPEND, crlf(lines(101, 100))); }},
        {"bytes copied over it in place, as many as it had", true,
         [&](const fs::path& store) { writeAt(store, O_TRUNC, others); }},
        {"another file of the same size renamed over it", true,
         [&](const fs::path& store) {
             const fs::path other = store.parent_path() / "other.txt";
             writeFile(other, others);
             fs::rename(other, store);
         }},
        {"cut short", true,
         [&](const fs::path& store) { fs::resize_file(store, fs::file_size(store) / 3); }},
        {"removed", true, [&](const fs::path& store) { fs::remove(store); }},
        {"created where there was none", false,
         [&](const fs::path& store) { writeFile(store, others); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        fs::remove(storePath(2));
        if (c.storeBefore) writeOldStore();
        std::string left = "<none>";
        const auto [st, error] = commitAfter([&](const fs::path& store) {
            c.change(store);
            if (fs::exists(store)) left = readFile(store);
        });
        EXPECT_EQ(st, -2);
        EXPECT_EQ(error, ESTALE);
        const std::string now = fs::exists(storePath(2)) ? readFile(storePath(2)) : "<none>";
        EXPECT_TRUE(now == left) << "the store holds " << now.size() << " bytes, not the "
                                 << left.size() << " the other program left";
        EXPECT_EQ(temporaries(), std::vector<std::string>{});
    }
}

TEST_F(StoreChangedUnderBatch, WhatChangesNoByteOfTheStoreLetsTheCommitThrough) {
    const struct {
        const char* what;
        bool storeBefore;
        std::function<void(const fs::path&)> leave;
    } untouched[] = {
        {"nothing done", true, [](const fs::path&) {}},
        {"read through", true, [](const fs::path& store) { readFile(store); }},
        {"a second name made for it, as a backup is", true,
         [](const fs::path& store) { fs::create_hard_link(store, store.string() + ".savfil"); }},
        {"still no store", false, [](const fs::path&) {}},
    };
    for (const auto& c : untouched) {
        SCOPED_TRACE(c.what);
        fs::remove(storePath(2));
        fs::remove(storePath(2).string() + ".savfil");
        if (c.storeBefore) writeOldStore();
        EXPECT_EQ(commitAfter(c.leave).first, 0);
        // The store's lines, then the added one, stamped.
        std::vector<std::string> stored = storedLines();
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(rec::fieldAt(stored.back(), rec::header::kNumberingNo), numbered(9));
        stored.pop_back();
        EXPECT_EQ(stored, c.storeBefore ? lines(1, 3) : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace storetest
