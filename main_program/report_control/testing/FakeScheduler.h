// A print scheduler on a port of the loopback interface, for the tests of
// the CUPS print system and of the printer dialog, which reach it through
// CUPS_SERVER: it answers the IPP requests it gets with the status a test
// sets for each operation (job and printer attributes enough for libcups,
// and two queues, "Q", its default, and "R", either of which it may take
// away), leaves an operation
// unanswered, stops at an operation or when told until the test resumes
// it, or takes no request at all (it accepts connections and never
// answers, or its queue of connections is full so that a connect is never
// taken). It records what it took and closes every connection at its
// deadline or when it is destroyed, so that no test waits longer than it
// chose, whatever the program under test does.
#pragma once

#include <cups/ipp.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace report_control::testing {

class FakeScheduler {
  public:
    enum class Behaviour {
        Answers,                 // as set by answer()
        AcceptsAndNeverAnswers,  // a scheduler that hangs
        TakesNoConnection,       // a server whose connects time out
    };
    struct Request {
        ipp_op_t operation;
        std::map<std::string, std::string> attributes;  // name and value, as text
        std::string document;                           // what followed the request
    };
    // The status of an operation that is never answered.
    static constexpr auto kNoAnswer = static_cast<ipp_status_t>(-1);
    // The status of an operation at which the scheduler stops, as cupsd sent
    // SIGSTOP, until resume(): it answers nothing meanwhile, and then, as
    // cupsd, drops every request whose connection was closed meanwhile and
    // answers the others, that operation with successful-ok.
    static constexpr auto kStops = static_cast<ipp_status_t>(-2);
    // The id of every job it makes.
    static constexpr int kJobId = 7;
    // Its queues, the default one first.
    static constexpr const char* kQueues[] = {"Q", "R"};

    explicit FakeScheduler(Behaviour behaviour,
                           std::chrono::seconds deadline = std::chrono::seconds(30));
    ~FakeScheduler();
    FakeScheduler(const FakeScheduler&) = delete;
    FakeScheduler& operator=(const FakeScheduler&) = delete;

    // "127.0.0.1:<port>", as CUPS_SERVER names it.
    std::string address() const;
    // Every request of `operation` gets `status` (all get successful-ok
    // unless set); kNoAnswer leaves them unanswered.
    void answer(ipp_op_t operation, ipp_status_t status);
    // Takes a queue away, as an administrator deletes it: it is listed no
    // more, and every request on it answers client-error-not-found.
    void removeQueue(const std::string& name);
    // Stops at once, as at a kStops operation: every request from now on
    // waits unanswered, its connection taken, until resume().
    void stop();
    void resume();
    std::vector<Request> requests() const;
    // Waits until it took `count` requests in all, at most `within`.
    bool awaitRequests(std::size_t count, std::chrono::milliseconds within) const;
    int connections() const { return connections_; }

  private:
    void acceptLoop();
    void serve(int client);
    std::string response(const Request& request, int requestId, ipp_status_t status);
    bool waitReadable(int fd);

    Behaviour behaviour_;
    const std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> quit_{false};
    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};  // a pipe whose end closes at the deadline
    std::vector<int> fillers_;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopped_ = false;
    std::map<ipp_op_t, ipp_status_t> answers_;
    std::set<std::string> removed_;
    std::vector<Request> requests_;
    std::vector<std::thread> servers_;
    std::thread acceptor_;
};

}  // namespace report_control::testing
