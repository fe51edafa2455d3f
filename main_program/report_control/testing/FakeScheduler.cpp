/*
 * Speaks just enough HTTP and IPP over plain sockets for libcups to take it for a server. One
 * thread accepts connections and starts a thread for each, which reads a request, settles its
 * status, waits while the scheduler is stopped, records the request and writes the response. Tests
 * change the statuses, queues and stop from their own thread, so one mutex guards that state, and
 * one condition variable reports both new requests and a resume. Closing the write end of a pipe
 * ends every wait for client data.
 */
#include "FakeScheduler.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace report_control::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Reader {
    const std::string& bytes;
    std::size_t offset = 0;
};

// Feeds ippReadIO from memory. The offset it leaves behind tells serve() where the IPP message
// ends and the document begins; at the end of the bytes it returns 0.
ssize_t readFrom(void* context, ipp_uchar_t* buffer, std::size_t bytes) {
    auto& reader = *static_cast<Reader*>(context);
    const std::size_t n = std::min(bytes, reader.bytes.size() - reader.offset);
    std::memcpy(buffer, reader.bytes.data() + reader.offset, n);
    reader.offset += n;
    return static_cast<ssize_t>(n);
}

ssize_t appendTo(void* context, ipp_uchar_t* buffer, std::size_t bytes) {
    static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(buffer), bytes);
    return static_cast<ssize_t>(bytes);
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL keeps a client that has
// gone from ending the test process with SIGPIPE; the rest is then dropped silently.
void writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Whether the client closed its end of the connection, all it sent read.
bool clientGone(int client) {
    char byte;
    // The peek leaves a waiting byte for the next read. 0 is an orderly close; EAGAIN means open
    // but silent.
    const ssize_t n = ::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// The attributes of the queue `name` that libcups and Qt look for.
void addQueue(ipp_t* ipp, const std::string& name) {
    ippAddString(ipp, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, name.c_str());
    ippAddString(ipp, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                 ("ipp://localhost/printers/" + name).c_str());
    ippAddInteger(ipp, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(ipp, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(ipp, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", 0);
}

// The queue a request is on: the last part of its printer-uri; empty
// without one.
std::string queueOf(const FakeScheduler::Request& request) {
    const auto uri = request.attributes.find("printer-uri");
    if (uri == request.attributes.end()) return {};
    return uri->second.substr(uri->second.rfind('/') + 1);
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

FakeScheduler::FakeScheduler(Behaviour behaviour, std::chrono::seconds deadline)
    : behaviour_(behaviour), deadline_(Clock::now() + deadline) {
    if (::pipe2(stop_, O_CLOEXEC) != 0) return;
    const bool full = behaviour == Behaviour::TakesNoConnection;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose a free port; getsockname then tells which.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, full ? 0 : 16);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (full) {
        // Connections nobody takes fill the queue; the kernel then drops
        // every further connect's first packet, as a host that is off.
        for (int i = 0; i < 3; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const sockaddr_in to = loopback(port_);
            ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
            fillers_.push_back(fd);
        }
    }
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters. quit_ is set under the mutex so that a server about to wait can't miss the
// notification. The acceptor is joined first, as it alone adds to servers_ and its closing of the
// pipe wakes them. The pipe's read end, which the servers poll, is closed only after they have
// ended.
FakeScheduler::~FakeScheduler() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& server : servers_) server.join();
    for (int fd : fillers_) ::close(fd);
    ::close(stop_[0]);
}

std::string FakeScheduler::address() const { return "127.0.0.1:" + std::to_string(port_); }

void FakeScheduler::answer(ipp_op_t operation, ipp_status_t status) {
    const std::lock_guard lock(mutex_);
    answers_[operation] = status;
}

void FakeScheduler::removeQueue(const std::string& name) {
    const std::lock_guard lock(mutex_);
    removed_.insert(name);
}

void FakeScheduler::stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
}

void FakeScheduler::resume() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    changed_.notify_all();
}

std::vector<FakeScheduler::Request> FakeScheduler::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

bool FakeScheduler::awaitRequests(std::size_t count, std::chrono::milliseconds within) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, within, [&] { return requests_.size() >= count; });
}

void FakeScheduler::acceptLoop() {
    const bool accepts = behaviour_ != Behaviour::TakesNoConnection;
    while (!quit_ && Clock::now() < deadline_) {
        pollfd listening{listener_, POLLIN, 0};
        // The 20 ms timeout bounds how late quit_ and the deadline are noticed. With no
        // descriptors to watch, poll only sleeps and returns 0, so TakesNoConnection never reaches
        // accept4.
        if (::poll(&listening, accepts ? 1 : 0, 20) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++connections_;
        servers_.emplace_back([this, client] { serve(client); });
    }
    // Every further connect is refused, and every connection's server wakes
    // up, closes its connection and ends.
    ::close(listener_);
    ::close(stop_[1]);
}

// Nothing is ever written to the pipe, so an event on its read end means the write end was closed.
// That wins even when the client has sent data too.
bool FakeScheduler::waitReadable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    return ::poll(fds, 2, -1) > 0 && fds[1].revents == 0;
}

// Serves one connection, request after request; bytes read beyond one request stay in `in` for the
// next. Every break leads to hold(), which discards input until the client closes or the pipe
// ends, so the client meets silence and not a closed connection.
void FakeScheduler::serve(int client) {
    std::string in;
    const auto readMore = [&] {
        char buffer[65536];
        if (!waitReadable(client)) return false;
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) return false;
        in.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    // Until `count` bytes are in; false when the connection or the time ended.
    const auto readUntil = [&](std::size_t count) {
        while (in.size() < count)
            if (!readMore()) return false;
        return true;
    };
    const auto readLine = [&](std::string& line) {
        std::size_t end;
        while ((end = in.find("\r\n")) == std::string::npos)
            if (!readMore()) return false;
        line = in.substr(0, end);
        in.erase(0, end + 2);
        return true;
    };
    const auto hold = [&] {
        while (readMore()) in.clear();
    };
    while (behaviour_ == Behaviour::Answers) {
        std::string head, line;
        bool headComplete = false;
        while (!headComplete && readLine(line)) {
            headComplete = line.empty();
            head += lowerCase(line) + "\n";
        }
        if (!headComplete) break;
        const bool stopped = [&] {
            const std::lock_guard lock(mutex_);
            return stopped_;
        }();
        // A stopped scheduler withholds this interim answer too.
        if (!stopped && head.find("expect: 100-continue") != std::string::npos)
            writeAll(client, "HTTP/1.1 100 Continue\r\n\r\n");
        std::string body;
        if (head.find("transfer-encoding: chunked") != std::string::npos) {
            // Starts at 1 so that a connection ending before the first size line counts as
            // incomplete. A size line "1f4" is hexadecimal for 500: 502 bytes are awaited, the
            // last two being the CRLF after the data, and 500 are kept. Size 0 ends the body.
            std::size_t size = 1;
            while (size > 0 && readLine(line)) {
                size = std::stoul(line, nullptr, 16);
                if (!readUntil(size + 2)) break;
                body += in.substr(0, size);
                in.erase(0, size + 2);
            }
            if (size > 0) break;
        } else {
            const std::size_t at = head.find("content-length: ");
            // "content-length: " is 16 characters long, and stoul stops at the newline after the
            // digits. Without the header the body is empty.
            const std::size_t size = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
            if (!readUntil(size)) break;
            body = in.substr(0, size);
            in.erase(0, size);
        }
        ipp_t* ipp = ippNew();
        Reader reader{body};
        ippReadIO(&reader, readFrom, 1, nullptr, ipp);
        Request request{ippGetOperation(ipp), {}, body.substr(reader.offset)};
        for (ipp_attribute_t* a = ippFirstAttribute(ipp); a; a = ippNextAttribute(ipp)) {
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            // Attributes without a name separate groups and are skipped. A repeated name keeps its
            // last value, cut to the buffer's size.
            if (ippGetName(a)) request.attributes[ippGetName(a)] = value;
        }
        const int requestId = ippGetRequestId(ipp);
        ippDelete(ipp);
        ipp_status_t status = IPP_STATUS_OK;
        {
            std::unique_lock lock(mutex_);
            if (const auto set = answers_.find(request.operation); set != answers_.end())
                status = set->second;
            // A removed queue overrides the set status, kStops included. The status is settled
            // before the wait, so a later answer() doesn't change a request already held.
            if (removed_.contains(queueOf(request))) status = IPP_STATUS_ERROR_NOT_FOUND;
            if (status == kStops) {
                stopped_ = true;
                status = IPP_STATUS_OK;
            }
            changed_.wait_until(lock, deadline_, [&] { return !stopped_ || quit_; });
            // Still stopped here means that the deadline passed or destruction began. Recording
            // comes after the wait, so awaitRequests() doesn't count requests held or dropped.
            if (stopped_ || clientGone(client)) break;
            requests_.push_back(request);
        }
        changed_.notify_all();
        if (status == kNoAnswer) break;
        writeAll(client, response(request, requestId, status));
    }
    hold();
    ::close(client);
}

// Call it without holding the mutex, which the printer list locks itself. IPP errors also travel
// in an HTTP 200, as the status belongs to the IPP message.
std::string FakeScheduler::response(const Request& request, int requestId, ipp_status_t status) {
    ipp_t* ipp = ippNew();
    ippSetVersion(ipp, 2, 0);
    ippSetStatusCode(ipp, status);
    ippSetRequestId(ipp, requestId);
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr,
                 "en");
    if (status < IPP_STATUS_REDIRECTION_OTHER_SITE) {
        switch (request.operation) {
            case IPP_OP_CUPS_GET_DEFAULT:
                addQueue(ipp, kQueues[0]);
                break;
            case IPP_OP_CUPS_GET_PRINTERS: {
                const std::lock_guard lock(mutex_);
                bool first = true;
                for (const char* queue : kQueues) {
                    if (removed_.contains(queue)) continue;
                    // Separators go between printers only; the flag, not the index, decides, since
                    // Q may be removed.
                    if (!first) ippAddSeparator(ipp);
                    first = false;
                    addQueue(ipp, queue);
                }
                break;
            }
            case IPP_OP_GET_PRINTER_ATTRIBUTES: {
                const std::string queue = queueOf(request);
                addQueue(ipp, queue.empty() ? kQueues[0] : queue);
                break;
            }
            case IPP_OP_CREATE_JOB:
            case IPP_OP_SEND_DOCUMENT:
                ippAddInteger(ipp, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", kJobId);
                ippAddInteger(ipp, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
                break;
            default:
                break;
        }
    }
    std::string bytes;
    ippWriteIO(&bytes, appendTo, 1, nullptr, ipp);
    ippDelete(ipp);
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
           std::to_string(bytes.size()) + "\r\n\r\n" + bytes;
}

}  // namespace report_control::testing
