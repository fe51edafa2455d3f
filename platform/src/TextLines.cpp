#include "platform/TextLines.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kFirstRoom = 256;

}  // namespace

LineReader::LineReader(std::istream& in, std::size_t maxLength) : in_(in), maxLength_(maxLength) {}

LineStatus LineReader::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr || in_.bad()) return LineStatus::ReadError;

    std::size_t count = 0;  // bytes before the LF
    bool lastWasCr = false;
    bool endedByLf = false;
    try {
        for (;;) {
            const int c = buffer->sbumpc();
            if (c == std::char_traits<char>::eof()) break;
            if (c == '\n') {
                endedByLf = true;
                break;
            }
            // One byte past the limit is kept: it may be the CR of the line end.
            // The line grows in steps rather than a byte at a time.
            if (count <= maxLength_) {
                if (count == line.size())
                    line.resize(std::min(maxLength_ + 1, std::max(2 * count, kFirstRoom)));
                line[count] = static_cast<char>(c);
            }
            ++count;
            lastWasCr = c == '\r';
        }
    } catch (...) {
        // The stream buffer failed; a partly read line is no line.
        try {
            in_.setstate(std::ios::badbit);
        } catch (const std::ios::failure&) {
            // The caller asked for exceptions; the status says it all.
        }
        line.clear();
        return LineStatus::ReadError;
    }
    if (!endedByLf) {
        in_.setstate(std::ios::eofbit);
        if (count == 0) return LineStatus::End;
    }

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
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            open = buffer[i] != '\n';
            if (!open) ++lines;
        }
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
