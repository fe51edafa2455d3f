/*
 * Makes the tag that names a file's writer by computer and process id, and reads such a tag back
 * to tell whether that writer has ended.
 */
#include "platform/WriterTag.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/HostName.h"

namespace platform {
namespace {

constexpr std::size_t kProcessIdDigitsMax = 9;

struct Writer {
    std::string_view host;
    pid_t pid;
};

// The parts of a tag; nullopt for anything else. A computer's name may
// hold '-' itself: the last one ends it.
std::optional<Writer> parseTag(std::string_view tag) {
    // "my-pc-123" gives the host "my-pc" and the digits "123".
    const std::size_t dash = tag.rfind('-');
    if (dash == std::string_view::npos || dash == 0) return std::nullopt;
    const std::string_view host = tag.substr(0, dash);
    const std::string_view digits = tag.substr(dash + 1);
    // Refusing a leading zero leaves one spelling for each id and rules out 0; the limit of nine
    // digits keeps the sum below from overflowing a 32-bit pid_t.
    if (!std::all_of(host.begin(), host.end(), isHostNameCharacter) || digits.empty() ||
        digits.size() > kProcessIdDigitsMax || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    pid_t pid = 0;
    for (const char c : digits) pid = pid * 10 + (c - '0');
    return Writer{host, pid};
}

}  // namespace

std::string writerTag() { return hostNameForFiles() + "-" + std::to_string(::getpid()); }

bool writerEnded(std::string_view tag) {
    const std::optional<Writer> writer = parseTag(tag);
    // False also covers a malformed tag and another computer's, so it does not prove that the
    // writer is running.
    return writer && writer->host == hostNameForFiles() && !processRunning(writer->pid);
}

}  // namespace platform
