#include "FileAccess.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

// The buffer of a file whose size cannot be told beforehand.
constexpr std::size_t kFirstReadSize = 64 * 1024;

}  // namespace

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
    if (!native) return kNotFound;
    std::ifstream in(*native, std::ios::binary);
    if (!in) return kIoError;
    const std::optional<std::size_t> lines = platform::countLines(in);
    if (!lines || *lines > INT32_MAX) return kIoError;
    count = static_cast<int32_t>(*lines);
    return kOk;
}

void FileBytes::Unmap::operator()(char* mapping) const { ::munmap(mapping, size); }

std::optional<FileBytes> FileBytes::read(const std::string& native) {
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    FileBytes file;
    struct stat st;
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (sized) {
        const auto size = static_cast<std::size_t>(st.st_size);
        void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapping != MAP_FAILED) {
            ::madvise(mapping, size, MADV_SEQUENTIAL);
            file.mapping_ = {static_cast<char*>(mapping), Unmap{size}};
            file.data_ = file.mapping_.get();
            file.size_ = size;
            ::close(fd);
            return file;
        }
    }
    // No mapping to be had: read to the end, the size a first guess only.
    std::size_t capacity = sized ? static_cast<std::size_t>(st.st_size) + 1 : kFirstReadSize;
    file.copy_ = std::make_unique_for_overwrite<char[]>(capacity);
    bool ok = true;
    for (;;) {
        if (file.size_ == capacity) {
            capacity *= 2;
            auto larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(larger.get(), file.copy_.get(), file.size_);
            file.copy_ = std::move(larger);
        }
        const ssize_t n = ::read(fd, file.copy_.get() + file.size_, capacity - file.size_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        file.size_ += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    file.data_ = file.copy_.get();
    return file;
}

RecordReader::RecordReader(const rec::FormKind& kind, bool acceptOlder)
    : kind_(kind), acceptOlder_(acceptOlder) {}

int32_t RecordReader::open(const std::string& native) {
    bytes_ = FileBytes::read(native);
    if (!bytes_) return kIoError;
    rest_ = bytes_->view();
    return kOk;
}

int32_t RecordReader::next(std::string_view& line) {
    if (rest_.empty()) return kEnd;
    // Exactly one CR right before the LF belongs to the line end; a CR
    // anywhere else, or at the end of a file without LF, is data.
    const std::size_t lf = rest_.find('\n');
    line = rest_.substr(0, lf);
    rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
    crLf_ = lf != std::string_view::npos && !line.empty() && line.back() == '\r';
    if (crLf_) line.remove_suffix(1);
    const bool fits = acceptOlder_ ? kind_.isLineSize(line.size()) : line.size() == kind_.lineSize;
    return fits ? kOk : kBadContent;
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

std::vector<std::string> listFolder(std::string_view cp932Folder, std::string_view cp932Pattern) {
    std::vector<std::string> names;
    const std::optional<std::string> folder = platform::nativePath(cp932Folder);
    const std::optional<std::string> pattern = platform::cp932ToUtf8(cp932Pattern);
    if (!folder || !pattern) return names;
    for (const std::string& name : platform::listMatching(*folder, *pattern))
        if (std::optional<std::string> cp932 = platform::utf8ToCp932(name)) names.push_back(*cp932);
    return names;
}

}  // namespace tzlh
