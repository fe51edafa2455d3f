// Files that hold data are replaced, never rewritten in place: a temporary
// file in the target's folder (a dot file, ".<name>.tmp-<host>-<pid>-XXXXXX"
// with this computer's name and the writer's process id), every write
// checked, fsync, then rename.
// Targets are resolved like writeTarget and sources like resolveExisting; a
// replaced file keeps its permissions, a new one gets 0644 (or the mode its
// writer was made with). Only a regular
// file is ever replaced: open() refuses a target that is something else
// (ENOTSUP, EISDIR for a folder) or a name of two letter-case variants
// (ENOTUNIQ), and open() and commit() refuse a read-only target (its owner
// write bit clear) with EACCES; commit() looks at the target's kind again
// before its rename. A failure leaves errno as the failed call set it, the
// removal of the temporary file notwithstanding.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string targetNative, mode_t newFileMode = 0644);
    ~AtomicFileWriter();  // removes the temporary file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false on failure.
    bool open();
    // Appends bytes; false on any failed write (the writer is then failed and
    // commit() refuses). Small writes are gathered and written in large
    // blocks; each call counts as one write for the fault seam.
    bool write(std::string_view bytes);
    bool writeLineCrLf(std::string_view line);
    // Appends `length` bytes of the open file `sourceFd` from `offset`,
    // copied by the kernel where the file systems allow, so that they never
    // pass through this process's memory. Counts as one write for the fault
    // seam; a source holding fewer bytes fails the writer (EIO).
    bool copyFrom(int sourceFd, std::uint64_t offset, std::uint64_t length);
    // fsync, close and rename over the target; false on failure, the target
    // then unchanged and the temporary file removed.
    bool commit();
    // As commit(), but the file is renamed to `finishedNative` (a name in
    // the target's folder) and the target stays as it was, for files that
    // are replaced together: moveOver() then puts each in place.
    bool commitAs(const std::string& finishedNative);
    // As commit(), with `stillWanted` asked once the file is synced, right
    // before the rename: false (errno as it left it) removes the file and
    // leaves the target as it is. For a target another program may change
    // without taking its lock.
    bool commitIf(const std::function<bool()>& stillWanted);
    // Removes the temporary file; the target stays as it was.
    void abandon();

    std::size_t bytesWritten() const { return bytesWritten_; }
    const std::string& temporaryPath() const { return tempPath_; }

  private:
    bool append(std::string_view bytes, std::string_view lineEnd);
    bool finish(const std::string& name, const std::function<bool()>& stillWanted = {});
    bool flush();
    bool writeOut(std::string_view bytes);
    bool copyThroughBuffer(int sourceFd, std::uint64_t offset, std::uint64_t length);

    std::string target_;
    mode_t newFileMode_;
    std::string tempPath_;
    int fd_ = -1;
    bool failed_ = false;
    std::string buffer_;
    std::size_t bytesWritten_ = 0;
};

// True while the process `pid` runs on this computer, whoever owns it: a
// writer's files are never taken away from a writer that may still be at
// work. A process that has ended but is not reaped yet (a zombie) runs no
// more.
bool processRunning(pid_t pid);

// Removes the temporary files that writers of `targetNative` killed midway
// left beside it: those of this computer whose writer's process no longer
// runs. A running writer's temporary file is never removed (nor one whose
// writer's process id a running process took since), nor one of another
// computer writing the same folder, nor one of the older names that carry
// no computer's name, nor a node named like one that is no regular file, and
// no other file.
void removeLeftoverTemporaries(const std::string& targetNative);
// The same for the temporary files of every target in a folder, but those
// of a target with a lock file beside it, which its lock's holder sweeps:
// each work calls it for the folders it writes before it writes them.
void removeLeftoverTemporariesIn(const std::string& folderNative);

// Renames a file that commitAs() finished over its target (resolved like
// writeTarget, which refuses what is no regular file), durably; a
// read-only target is refused with EACCES.
bool moveOver(const std::string& finishedNative, const std::string& targetNative);

// Replaces `targetNative` with `bytes` atomically.
bool replaceFileContents(const std::string& targetNative, std::string_view bytes);

// Copies a regular file through the file API (never a shell), atomically
// onto the destination; refuses to copy a file onto itself (same device and
// inode).
bool copyFile(const std::string& sourceNative, const std::string& destNative);

// Gives a file a second name that keeps its present bytes for as long as
// the file is only ever replaced by rename (as every writer here does): a
// hard link, or a copy where the file system cannot link (another device,
// no hard links, too many links). An earlier file of the destination's name
// (resolved like writeTarget, which refuses what is no regular file) is
// removed first, unless it is read-only; one that is a name of the source
// already is kept as it is. A source that is a symbolic link gives the file
// it points to a second name.
bool linkOrCopyFile(const std::string& sourceNative, const std::string& destNative);

// Reads a whole regular file; false when it cannot be read or is no regular
// file (a fifo is never waited on).
bool readFile(const std::string& native, std::string& bytes);

// Reads `size` bytes of the open file `fd` from `offset` into `out`; false
// when the file holds fewer or cannot be read.
bool readAt(int fd, char* out, std::size_t size, std::uint64_t offset);

}  // namespace platform
