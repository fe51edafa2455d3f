// Line-oriented text files: code page 932 bytes with CR LF line ends.
// Readers strip exactly one CR before the LF; byte 0x1A is data. A line
// longer than the reader's limit is a format error, never split in two.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LineStatus {
    Ok,        // a line was read (a final line without LF included)
    End,       // no more lines
    TooLong,   // the line exceeded the limit; it was consumed up to its LF
    ReadError  // the stream failed
};

class LineReader {
  public:
    // `maxLength` counts the bytes of the line without its CR LF.
    LineReader(std::istream& in, std::size_t maxLength);

    // Reads the next line into `line` (without CR LF). On TooLong, `line`
    // holds the first `maxLength` bytes and physicalLength() the whole
    // length, and the next call reads the line after it.
    LineStatus next(std::string& line);

    // Length of the last line read, without its line end.
    std::size_t physicalLength() const { return physicalLength_; }

    // 1-based number of the last line read.
    std::size_t lineNumber() const { return lineNumber_; }

  private:
    std::istream& in_;
    std::size_t maxLength_;
    std::size_t physicalLength_ = 0;
    std::size_t lineNumber_ = 0;
};

// Number of lines of a stream: every LF ends one, and a last line without
// LF counts too; nullopt when the stream fails.
std::optional<std::size_t> countLines(std::istream& in);

// The fields of a line of the system's comma-separated tables: a run of
// commas is one separator and commas at either end give no field, so no
// field is ever empty (an empty one moves the fields behind it forward).
std::vector<std::string_view> splitCommaFields(std::string_view line);

// Appends `line` and CR LF to `out`; false when the stream failed.
bool writeLineCrLf(std::ostream& out, std::string_view line);

}  // namespace platform
