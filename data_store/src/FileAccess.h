// Files as the library sees them: code page 932 paths resolved the way
// Windows did, survey record files read in large blocks and split into
// lines with their lengths checked, and folder listings by wildcard.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SurveyRecords.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

namespace tzlh {

using platform::existingFile;

// After existingFile gave nothing: `missing` for a file that is not there
// (a symbolic link to a missing file included), or -2 with errno ENOTUNIQ
// for a name that matches two files by letter case and none exactly, which
// is never a missing file: a store read as empty would lose both on the
// next write.
int32_t notFoundStatus(int32_t missing);

// The native name to create a file under; nullopt when the path is not
// valid code page 932.
std::optional<std::string> fileToWrite(std::string_view cp932Path);

std::optional<std::uintmax_t> fileSize(const std::string& native);

// Number of lines of a file (a last line without LF counts): 0, -1 when the
// file does not exist, -2 when it cannot be read.
int32_t countLines(std::string_view cp932Path, int32_t& count);

// Cuts the first line off `unread`, bytes of a survey record file from the
// start of a line: true with the line (without its line end), the bytes it
// took with its line end and whether that end is CR LF, when `unread` holds
// an LF or, at the end of the file, any byte.
bool cutLine(std::string_view unread, bool atEnd, std::string_view& line, std::size_t& taken,
             bool& crLf);

// Reads the lines of a survey record file of one form kind, a large block
// at a time into one buffer that is used again and again, each line handed
// out as a view into it. A line whose length is not one of the kind's
// lengths is bad content, never read as a record.
class RecordReader {
  public:
    static constexpr int32_t kEnd = 1;

    RecordReader(const rec::FormKind& kind, bool acceptOlder);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // 0, or -2 when the file cannot be opened.
    int32_t open(const std::string& native);
    // 0 with the next line (without its line end; a view valid until the
    // next call), kEnd, -2 on a read error, -3 on a line of a foreign length.
    int32_t next(std::string_view& line);
    // True when CR LF follows the last line handed out, in the same buffer.
    bool lineEndsWithCrLf() const { return crLf_; }
    // The file read, for copying from it.
    int fd() const { return fd_; }
    // Where in the file the last line handed out begins.
    std::uint64_t lineOffset() const { return lineOffset_; }

  private:
    // Moves the unread bytes to the front and reads more behind them.
    int32_t refill();

    const rec::FormKind& kind_;
    bool acceptOlder_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;  // the unread bytes of the buffer
    std::size_t end_ = 0;
    std::uint64_t bufferOffset_ = 0;  // where in the file the buffer begins
    std::uint64_t lineOffset_ = 0;
    bool atEnd_ = false;
    bool crLf_ = false;
};

// Every line of a survey record file: 0, -2 or -3 as RecordReader.
int32_t readRecordLines(const std::string& native, const rec::FormKind& kind, bool acceptOlder,
                        std::vector<std::string>& lines);

// Code page 932 names of the files of a folder that match a wildcard
// pattern, case-insensitively, in name order (none for a missing folder);
// nullopt, errno ENOTUNIQ, when the folder's name matches two folders by
// letter case and none exactly.
std::optional<std::vector<std::string>> listFolder(std::string_view cp932Folder,
                                                   std::string_view cp932Pattern);

}  // namespace tzlh
