#include "platform/LogAppend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/FaultInjection.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace platform {
int openForAppending(const std::string& native) {
    // writeTarget's file, or what it refused as no regular file, which the
    // open takes when it is a character device.
    std::optional<std::string> path = writeTarget(native);
    if (!path && errno == ENOTSUP) path = resolveForWrite(native);
    if (!path) return -1;
    return openRegularFile(*path, O_WRONLY | O_APPEND | O_CREAT, 0644,
                           NodesAccepted::RegularFileOrCharacterDevice);
}

AppendStatus appendToFile(const std::string& native, std::string_view bytes) {
    if (fault::shouldFail(fault::Op::Open)) return AppendStatus::OpenFailed;
    const int fd = openForAppending(native);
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
