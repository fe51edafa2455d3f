// A store file held in memory for a change: read under the store's lock,
// records applied one at a time with their header stamps, written back
// atomically. A single renewal applies one record, a batch many.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LibSettings.h"
#include "SurveyRecords.h"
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
    explicit StoreImage(const rec::FormKind& kind) : kind_(kind) {}

    // Takes the lock beside the store (unless the caller holds it) and reads
    // its lines; a missing store is an empty one. 0, -2 (lock or read
    // failure), -3 (a line of a foreign length).
    int32_t load(std::string_view cp932StorePath, bool takeLock = true);

    // Applies one stamped work line: an addition goes to the end, a
    // replacement or delete-mark takes the place of every line of its
    // numbering number. 0, or -3 when the number is taken (add) or absent
    // (replace, delete-mark).
    int32_t apply(Operation op, const std::string& workLine);

    // Appends a stamped work line whose numbering number the caller has
    // found free.
    void append(std::string workLine) { lines_.push_back(std::move(workLine)); }

    // The management record handed back after a change: the caller's key,
    // and on an insurer installation this store's counts of its live lines.
    void countInto(rec::KnrTblRec& management, bool insurerInstallation) const;

    // Writes the lines through a temporary file, fsync and rename; the lock
    // is released afterwards. 0, or -2 with the store left as it was.
    int32_t write();

    std::size_t bytesWritten() const { return bytesWritten_; }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    const rec::FormKind& kind_;
    std::string native_;
    platform::FileLock lock_;
    std::vector<std::string> lines_;
    std::size_t bytesWritten_ = 0;
};

}  // namespace tzlh
