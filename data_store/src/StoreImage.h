// A store file changed as a whole: read under the store's lock, its lines
// kept as views into the file's bytes, records applied with their header
// stamps, written back through a temporary file that replaces the store at
// the commit. A single renewal applies one record, a batch appends many.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileAccess.h"
#include "LibSettings.h"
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
    // A line of the store: its text, and whether CR LF follows the text
    // where it lies, so that it goes out with one write.
    struct Line {
        std::string_view text;
        bool crLf;
    };

    explicit StoreImage(const rec::FormKind& kind) : kind_(kind), file_(kind, true) {}

    // Takes the lock beside the store (unless the caller holds it) and reads
    // its lines; a missing store is an empty one. 0, -2 (lock or read
    // failure), -3 (a line of a foreign length).
    int32_t load(std::string_view cp932StorePath, bool takeLock = true);

    // Applies one stamped work line: an addition goes to the end, a
    // replacement or delete-mark takes the place of every line of its
    // numbering number. 0, or -3 when the number is taken (add) or absent
    // (replace, delete-mark).
    int32_t apply(Operation op, std::string_view workLine);

    // Creates the temporary file and writes the lines so far into it. A
    // temporary file that cannot be made, or a failed write, fails the
    // commit.
    void startWriting();
    // Writes a stamped work line, whose numbering number the caller has
    // found free, after the lines written so far.
    void append(std::string_view workLine);
    // fsync and rename over the store, then the lock is released. 0, or -2
    // with the store left as it was.
    int32_t commit();

    // The management record handed back after a change: the caller's key,
    // and on an insurer installation the counts of the live lines written.
    void countInto(rec::KnrTblRec& management, bool insurerInstallation) const;

    const std::vector<Line>& lines() const { return lines_; }

  private:
    void put(std::string_view text, bool crLf);

    const rec::FormKind& kind_;
    std::string native_;
    platform::FileLock lock_;
    RecordReader file_;             // the bytes the store's own lines are views into
    std::deque<std::string> kept_;  // applied work lines, with CR LF after them
    std::vector<Line> lines_;
    std::optional<platform::AtomicFileWriter> writer_;
    rec::KnrTblRec counted_{};
};

}  // namespace tzlh
