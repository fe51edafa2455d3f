// The lines of a store file while a batch changes them. The store's own
// lines stay in the file, which stays open, and the added and replacing
// lines go to a file of their own (AddedLines): the batch keeps of each line
// only where it lies and its header, and copies it from its file when asked
// or when written. The index by numbering number is one table of line
// positions, so that nothing is allocated per line, and at the commit lines
// that follow one another in their file are copied as one run, file to
// file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AddedLines.h"
#include "FileAccess.h"
#include "SurveyRecords.h"
#include "platform/AtomicFile.h"

namespace tzlh {

class StoreLines {
  public:
    explicit StoreLines(const rec::FormKind& kind) : kind_(kind), store_(kind, true) {}
    StoreLines(const StoreLines&) = delete;
    StoreLines& operator=(const StoreLines&) = delete;

    // Reads the store file through and keeps it open: 0, -2 (read failure)
    // or -3 (a line of a length that is none of the kind's).
    int32_t read(const std::string& native);

    std::size_t size() const { return lines_.size(); }
    // The header of line `i` as it stands.
    std::string_view header(std::size_t i) const;
    // Copies line `i` (without its line end) to `out`, which has room for
    // the kind's line; its length, or nullopt when the store cannot be read.
    std::optional<std::size_t> copyLine(std::size_t i, char* out) const;

    // True when a line of this numbering number is held.
    bool holds(std::string_view number) const;
    // Adds a line after the others: 0, or -2 when it cannot be kept.
    int32_t add(std::string_view line);
    // Puts `line` in place of every line of its numbering number: 0, -3
    // (changing nothing) when there is none, or -2 when it cannot be kept.
    // After a -2 of either, no line can be kept or written any more.
    int32_t replace(std::string_view line);

    // Writes every line in order, each with CR LF after it: false, with
    // errno, at the first failure (to write, or to keep a line before).
    bool writeTo(platform::AtomicFileWriter& writer);

  private:
    struct Line {
        uint64_t offset;  // where it lies in its file
        uint32_t size;
        bool added;  // in the added lines' file, not the store's
        bool crLf;   // CR LF follows the line
        uint64_t end() const { return offset + size + 2; }
    };
    static constexpr uint32_t kNone = UINT32_MAX;

    // A slot of the index: the position of the last line of a numbering
    // number and the number's hash, which spares most searches a look at
    // the lines themselves.
    struct Slot {
        uint32_t last = kNone;
        uint32_t hash = 0;
    };
    static uint32_t hashOf(std::string_view number);

    // The slot of `number` in the table: the one naming its lines, or the
    // empty one where it would go.
    std::size_t slotOf(std::string_view number, uint32_t hash) const;
    uint32_t lastOf(std::string_view number) const;
    void push(const Line& line, std::string_view header);
    void index(uint32_t position);
    // Makes room for `numbers` numbering numbers at most half the slots taken.
    void reserveTable(std::size_t numbers);

    const rec::FormKind& kind_;
    RecordReader store_;  // the store file, open while the batch lives
    std::vector<Line> lines_;
    // Every line's header, one after another.
    std::string headers_;
    // The table of numbering numbers; `earlier` links each line to the one
    // before it of the same number.
    std::vector<Slot> table_;
    std::vector<uint32_t> earlier_;
    std::size_t numbers_ = 0;
    AddedLines added_;
};

}  // namespace tzlh
