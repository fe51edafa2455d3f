// Files as the library sees them: code page 932 paths resolved the way
// Windows did, survey record files read whole and split into lines with
// their lengths checked, and folder listings by wildcard.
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

// The native name to create a file under; nullopt when the path is not
// valid code page 932.
std::optional<std::string> fileToWrite(std::string_view cp932Path);

std::optional<std::uintmax_t> fileSize(const std::string& native);

// Number of lines of a file (a last line without LF counts): 0, -1 when the
// file does not exist, -2 when it cannot be read.
int32_t countLines(std::string_view cp932Path, int32_t& count);

// The bytes of a whole file in memory: the file mapped where it can be (its
// pages are then the system's cache of the file, not a copy), else read in
// one go. Files are only ever replaced by rename, never cut short in place,
// so a mapping keeps the bytes it was made with.
class FileBytes {
  public:
    // nullopt when the file cannot be opened or read.
    static std::optional<FileBytes> read(const std::string& native);

    std::string_view view() const { return {data_, size_}; }

  private:
    struct Unmap {
        std::size_t size;
        void operator()(char* mapping) const;
    };

    std::unique_ptr<char, Unmap> mapping_{nullptr, Unmap{0}};
    std::unique_ptr<char[]> copy_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Reads the lines of a survey record file of one form kind from the whole
// file in memory. A line whose length is not one of the kind's lengths is
// bad content, never read as a record.
class RecordReader {
  public:
    static constexpr int32_t kEnd = 1;

    RecordReader(const rec::FormKind& kind, bool acceptOlder);
    // Reads the file: 0, or -2 when it cannot be opened or read.
    int32_t open(const std::string& native);
    // 0 with the next line (without its line end; a view into the reader's
    // bytes, valid while the reader lives), kEnd, -3 on a line of a foreign
    // length.
    int32_t next(std::string_view& line);
    // True when the last line handed out is followed by CR LF in the file.
    bool lineEndsWithCrLf() const { return crLf_; }

  private:
    const rec::FormKind& kind_;
    bool acceptOlder_;
    std::optional<FileBytes> bytes_;
    std::string_view rest_;
    bool crLf_ = false;
};

// Every line of a survey record file: 0, -2 or -3 as RecordReader.
int32_t readRecordLines(const std::string& native, const rec::FormKind& kind, bool acceptOlder,
                        std::vector<std::string>& lines);

// Code page 932 names of the files of a folder that match a wildcard
// pattern, case-insensitively, in name order.
std::vector<std::string> listFolder(std::string_view cp932Folder, std::string_view cp932Pattern);

}  // namespace tzlh
