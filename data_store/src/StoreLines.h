// The lines of a store file held whole in memory while a batch changes
// them. The file is mapped into memory read-only and each line is a view
// into it; an added or replacing line goes with its CR LF into blocks of
// their own. The index by numbering number is one table of line positions,
// so that nothing is allocated per line, and lines that follow one another
// in memory are handed to the writer as one run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SurveyRecords.h"

namespace tzlh {

class StoreLines {
  public:
    explicit StoreLines(const rec::FormKind& kind) : kind_(kind) {}
    ~StoreLines();
    StoreLines(const StoreLines&) = delete;
    StoreLines& operator=(const StoreLines&) = delete;

    // Reads the store file whole: 0, -2 (read failure) or -3 (a line of a
    // length that is none of the kind's).
    int32_t read(const std::string& native);

    std::size_t size() const { return lines_.size(); }
    std::string_view operator[](std::size_t i) const { return lines_[i].text(); }

    // True when a line of this numbering number is held.
    bool holds(std::string_view number) const;
    // Adds a line after the others.
    void add(std::string_view line);
    // Puts `line` in place of every line of its numbering number; false,
    // changing nothing, when there is none.
    bool replace(std::string_view line);

    // Hands every line to `write` in order: `run` is either whole lines one
    // after another, each with its CR LF (`withCrLf` true), or one line
    // without its line end.
    void forEachRun(const std::function<void(std::string_view run, bool withCrLf)>& write) const;

  private:
    struct Line {
        const char* data;
        uint32_t size;
        bool crLf;  // CR LF follows the line in memory
        std::string_view text() const { return {data, size}; }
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
    void index(uint32_t position);
    // Makes room for `numbers` numbering numbers at most half the slots taken.
    void reserveTable(std::size_t numbers);
    // A copy of `line` with CR LF after it in the blocks of added lines.
    const char* keep(std::string_view line);

    const rec::FormKind& kind_;
    const char* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::vector<Line> lines_;
    // The table of numbering numbers; `earlier` links each line to the one
    // before it of the same number.
    std::vector<Slot> table_;
    std::vector<uint32_t> earlier_;
    std::size_t numbers_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;
};

}  // namespace tzlh
