#include "platform/LogAppend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FaultInjection.h"
#include "platform/Paths.h"

namespace platform {

AppendStatus appendToFile(const std::string& native, std::string_view bytes) {
    if (fault::shouldFail(fault::Op::Open)) return AppendStatus::OpenFailed;
    const std::string path = resolveForWrite(native);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return AppendStatus::OpenFailed;
    // One write, so that lines of concurrent writers never interleave; a
    // short write is a failure, never continued by a second write.
    ssize_t n = -1;
    if (!fault::shouldFail(fault::Op::Write)) {
        do {
            n = ::write(fd, bytes.data(), bytes.size());
        } while (n < 0 && errno == EINTR);
    }
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (n < 0) errno = writeError;
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size() || !closed) {
        return AppendStatus::WriteFailed;
    }
    return AppendStatus::Ok;
}

std::string blankControlBytes(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return out;
}

}  // namespace platform
