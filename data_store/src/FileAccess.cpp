#include "FileAccess.h"

#include <filesystem>
#include <system_error>

#include "Status.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace tzlh {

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

RecordReader::RecordReader(const rec::FormKind& kind, bool acceptOlder)
    : kind_(kind), acceptOlder_(acceptOlder) {}

int32_t RecordReader::open(const std::string& native) {
    in_.open(native, std::ios::binary);
    if (!in_) return kIoError;
    reader_.emplace(in_, kind_.lineSize);
    return kOk;
}

int32_t RecordReader::next(std::string& line) {
    switch (reader_->next(line)) {
        case platform::LineStatus::End:
            return kEnd;
        case platform::LineStatus::ReadError:
            return kIoError;
        case platform::LineStatus::TooLong:
            return kBadContent;
        case platform::LineStatus::Ok:
            break;
    }
    const bool fits = acceptOlder_ ? kind_.isLineSize(line.size()) : line.size() == kind_.lineSize;
    return fits ? kOk : kBadContent;
}

int32_t readRecordLines(const std::string& native, const rec::FormKind& kind, bool acceptOlder,
                        std::vector<std::string>& lines) {
    RecordReader reader(kind, acceptOlder);
    if (const int32_t st = reader.open(native); st != kOk) return st;
    std::string line;
    for (;;) {
        const int32_t st = reader.next(line);
        if (st == RecordReader::kEnd) return kOk;
        if (st != kOk) return st;
        lines.push_back(line);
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
