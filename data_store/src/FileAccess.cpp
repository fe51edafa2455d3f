/*
 * Turns CP932 paths into native ones to count lines and list folders, and reads record files line
 * by line. RecordReader holds one block of the file: next() cuts lines out of it with cutLine()
 * and calls refill() when no whole line is left, so open() has to succeed first. readRecordLines()
 * runs that loop over a whole file and copies the lines out.
 */
#include "FileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Status.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace tzlh {
namespace {

// Far longer than any line, so that a refill moves at most one line's bytes.
constexpr std::size_t kReadBlock = 256 * 1024;

}  // namespace

// Reads errno as the failed lookup left it, so nothing that may change errno can come between the
// two.
int32_t notFoundStatus(int32_t missing) { return errno == ENOTUNIQ ? kIoError : missing; }

std::optional<std::string> fileToWrite(std::string_view cp932Path) {
    const std::optional<std::string> native = platform::nativePath(cp932Path);
    if (!native || native->empty()) return std::nullopt;
    return platform::resolveForWrite(*native);
}

std::optional<std::uintmax_t> fileSize(const std::string& native) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(native, ec);
    if (ec) return std::nullopt;
    return size;
}

int32_t countLines(std::string_view cp932Path, int32_t& count) {
    const std::optional<std::string> native = existingFile(cp932Path);
    if (!native) return notFoundStatus(kNotFound);
    std::ifstream in(*native, std::ios::binary);
    if (!in) return kIoError;
    const std::optional<std::size_t> lines = platform::countLines(in);
    if (!lines || *lines > INT32_MAX) return kIoError;
    count = static_cast<int32_t>(*lines);
    return kOk;
}

RecordReader::RecordReader(const rec::FormKind& kind, bool acceptOlder)
    : kind_(kind), acceptOlder_(acceptOlder) {}

RecordReader::~RecordReader() {
    if (fd_ >= 0) ::close(fd_);
}

int32_t RecordReader::open(const std::string& native) {
    fd_ = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return kIoError;
    buffer_ = std::make_unique_for_overwrite<char[]>(kReadBlock);
    return kOk;
}

// Moves the unread bytes to the front and reads behind them; bufferOffset_ moves on by the same
// amount, so it stays the file offset of buffer_[0]. With a full buffer read() would return 0 and
// pass for the end of the file; next() prevents that by refusing an overlong line first.
int32_t RecordReader::refill() {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    bufferOffset_ += begin_;
    begin_ = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get() + end_, kReadBlock - end_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kIoError;
        atEnd_ = n == 0;
        end_ += static_cast<std::size_t>(n);
        return kOk;
    }
}

// False asks for more bytes or, at the end, means that nothing is left. "AB\r\n" gives line "AB",
// taken 4 and crLf true; a last "AB\r" without LF gives all three bytes, taken 3 and crLf false.
bool cutLine(std::string_view unread, bool atEnd, std::string_view& line, std::size_t& taken,
             bool& crLf) {
    const std::size_t lf = unread.find('\n');
    if (lf == std::string_view::npos && (!atEnd || unread.empty())) return false;
    // Exactly one CR right before the LF belongs to the line end; a CR
    // anywhere else, or at the end of a file without LF, is data.
    line = unread.substr(0, lf);
    taken = lf == std::string_view::npos ? unread.size() : lf + 1;
    crLf = lf != std::string_view::npos && !line.empty() && line.back() == '\r';
    if (crLf) line.remove_suffix(1);
    return true;
}

// The line is a view into buffer_, good only until the next call, which may move the bytes under
// it.
int32_t RecordReader::next(std::string_view& line) {
    for (;;) {
        const std::string_view unread(buffer_.get() + begin_, end_ - begin_);
        if (std::size_t taken = 0; cutLine(unread, atEnd_, line, taken, crLf_)) {
            lineOffset_ = bufferOffset_ + begin_;
            begin_ += taken;
            // The line is already consumed here, so one of a wrong length is reported once and not
            // cut again.
            const bool fits =
                acceptOlder_ ? kind_.isLineSize(line.size()) : line.size() == kind_.lineSize;
            return fits ? kOk : kBadContent;
        }
        if (atEnd_) return kEnd;
        // Longer than the kind's line and a CR: no record, wherever it ends.
        if (unread.size() > kind_.lineSize + 1) return kBadContent;
        if (const int32_t st = refill(); st != kOk) return st;
    }
}

int32_t readRecordLines(const std::string& native, const rec::FormKind& kind, bool acceptOlder,
                        std::vector<std::string>& lines) {
    RecordReader reader(kind, acceptOlder);
    if (const int32_t st = reader.open(native); st != kOk) return st;
    std::string_view line;
    for (;;) {
        const int32_t st = reader.next(line);
        if (st == RecordReader::kEnd) return kOk;
        if (st != kOk) return st;
        lines.emplace_back(line);
    }
}

std::optional<std::vector<std::string>> listFolder(std::string_view cp932Folder,
                                                   std::string_view cp932Pattern) {
    std::vector<std::string> names;
    const std::optional<std::string> folder = platform::nativePath(cp932Folder);
    const std::optional<std::string> pattern = platform::cp932ToUtf8(cp932Pattern);
    if (!folder || !pattern) return names;
    // Null is kept for an ambiguous folder name; a path or pattern that cannot be converted gives
    // an empty list.
    if (platform::namesSeveralByCase(cp932Folder)) {
        errno = ENOTUNIQ;
        return std::nullopt;
    }
    // A name with no CP932 form is left out without an error.
    for (const std::string& name : platform::listMatching(*folder, *pattern))
        if (std::optional<std::string> cp932 = platform::utf8ToCp932(name)) names.push_back(*cp932);
    return names;
}

}  // namespace tzlh
