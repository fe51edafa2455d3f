#include "platform/TextLines.h"

#include <algorithm>

namespace platform {
namespace {

// Bytes taken from the stream at a time while a line is read.
constexpr std::size_t kChunk = 8192;

}  // namespace

LineReader::LineReader(std::istream& in, std::size_t maxLength) : in_(in), maxLength_(maxLength) {}

LineStatus LineReader::next(std::string& line) {
    line.clear();
    if (in_.rdbuf() == nullptr || in_.bad()) return LineStatus::ReadError;

    // The stream's own getline scans its buffer a block at a time; the
    // state it leaves is read here, with the caller's exceptions held back.
    const std::ios::iostate thrown = in_.exceptions();
    in_.exceptions(std::ios::goodbit);
    std::size_t count = 0;  // bytes before the LF
    bool lastWasCr = false;
    bool endedByLf = false;
    char chunk[kChunk];
    for (;;) {
        in_.getline(chunk, sizeof chunk);
        if (in_.bad()) break;
        // Failing without the end of the stream: the chunk is full.
        const bool full = in_.fail() && !in_.eof();
        endedByLf = !in_.fail() && !in_.eof();
        const auto stored = static_cast<std::size_t>(in_.gcount()) - (endedByLf ? 1 : 0);
        // One byte past the limit is kept: it may be the CR of the line end.
        if (count <= maxLength_) line.append(chunk, std::min(stored, maxLength_ + 1 - count));
        if (stored > 0) lastWasCr = chunk[stored - 1] == '\r';
        count += stored;
        if (!full) break;
        in_.clear(in_.rdstate() & ~std::ios::failbit);
    }
    // The end of the stream sets eofbit, as reading byte by byte would; a
    // failure is the status alone.
    const bool failed = in_.bad();
    in_.clear(in_.rdstate() & ~std::ios::failbit);
    try {
        in_.exceptions(thrown);
    } catch (const std::ios::failure&) {
        // The caller asked for exceptions; the status says it all.
    }
    if (failed) {
        // The stream buffer failed; a partly read line is no line.
        line.clear();
        return LineStatus::ReadError;
    }
    if (!endedByLf && count == 0) return LineStatus::End;

    // Exactly one CR right before the LF belongs to the line end; a CR
    // anywhere else, or at the end of a file without LF, is data.
    physicalLength_ = count - (endedByLf && lastWasCr ? 1 : 0);
    ++lineNumber_;
    if (physicalLength_ > maxLength_) {
        line.resize(maxLength_);
        return LineStatus::TooLong;
    }
    line.resize(physicalLength_);
    return LineStatus::Ok;
}

std::optional<std::size_t> countLines(std::istream& in) {
    std::size_t lines = 0;
    bool open = false;  // a last line without its LF
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const std::size_t n = static_cast<std::size_t>(in.gcount());
        lines += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
        open = buffer[n - 1] != '\n';
    }
    if (in.bad()) return std::nullopt;
    return lines + (open ? 1 : 0);
}

std::vector<std::string_view> splitCommaFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(',', at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find(',', at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

bool writeLineCrLf(std::ostream& out, std::string_view line) {
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.write("\r\n", 2);
    return !out.fail();
}

}  // namespace platform
