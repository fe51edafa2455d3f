// A store file rewritten as a whole under the store's lock, through a
// temporary file that takes the store's place at the commit. A single
// renewal reads the store's lines through a buffer and copies them as they
// come, runs of kept lines file to file, with the stamped work line in
// place of the lines of its number or after them. A batch reads the store
// once at the open into StoreLines (each line's place and header), and its
// commit copies the store's lines and the batch's added ones file to file.
// The commit replaces the store only while it is still the file that was
// read (StoreAsRead): a change that a program outside the lock made since
// is kept, and the commit fails.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "FileAccess.h"
#include "LibSettings.h"
#include "StoreAsRead.h"
#include "StoreLines.h"
#include "SurveyRecords.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"

namespace tzlh {

enum class Operation : int32_t { Add = 1, Replace = 2, MarkDeleted = 3 };

// The work line of a caller's record: its first line-size bytes, stamped
// with the date, form kind, status, time and deleted flag. -5 when the
// record holds a NUL, CR or LF within that length.
int32_t makeWorkLine(const rec::FormKind& kind, Operation op, int32_t status, const char* record,
                     const LibSettings& settings, std::string& workLine);

class StoreImage {
  public:
    explicit StoreImage(const rec::FormKind& kind) : kind_(kind), store_(kind, true) {}

    // Takes the lock beside the store (unless the caller holds it), opens
    // the store (a missing one is empty, as is a link to a missing file)
    // and creates the temporary file (one that cannot be made fails the
    // commit). 0 or -2 (ENOTUNIQ for a store's name that matches two files
    // by letter case and none exactly).
    int32_t open(std::string_view cp932StorePath, bool takeLock = true);

    // Copies the store's lines with one stamped work line applied: an
    // addition goes after them, a replacement or delete-mark takes the place
    // of every line of its numbering number. 0, -2 (read failure), -3 (a
    // line of a foreign length; the number taken for an addition, absent
    // for a replacement or delete-mark).
    int32_t rewrite(Operation op, std::string_view workLine);

    // Reads the store through into `lines` without writing anything. 0, -2
    // or -3.
    int32_t read(StoreLines& lines);

    // Writes lines after the lines written so far; a failure fails the
    // commit.
    void append(std::string_view line);
    void append(StoreLines& lines);

    // fsync and rename over the store, while it is still the file that was
    // read, then the lock is released. 0, or -2 with the store left as it
    // is (and so after any failed write).
    int32_t commit();

    // The errno of the first failure, the reason of a -2; 0 without one.
    int failure() const { return failure_; }

    // The management record handed back after a change: the caller's key,
    // and on an insurer installation the counts of the live lines written.
    void countInto(rec::KnrTblRec& management, bool insurerInstallation) const;

  private:
    // Copies every line, or what `choose` puts in its place.
    int32_t copyLines(const std::function<std::string_view(std::string_view)>& choose);
    // Keeps `error` (EIO for none) as the reason when it is the first
    // failure; failed() returns -2 too.
    void noteFailure(int error = errno);
    int32_t failed(int error = errno);

    const rec::FormKind& kind_;
    std::string native_;
    platform::FileLock lock_;
    RecordReader store_;
    bool storeExists_ = false;
    StoreAsRead asRead_;
    std::optional<platform::AtomicFileWriter> writer_;
    int failure_ = 0;
    rec::KnrTblRec counted_{};
};

}  // namespace tzlh
