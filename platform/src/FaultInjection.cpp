/*
 * Makes a chosen file operation fail, or kills or stops the process, when that kind of operation
 * comes up for the nth time. Callers ask shouldFail just before the real operation; it counts the
 * call against the countdown set by failNth and against those listed in TZSYS_FAULT. All
 * countdowns live in one state behind one mutex, so counts run across all threads of the process.
 */
#include "platform/FaultInjection.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fault {
namespace {

// This table and the next are indexed by the numeric value of Op, so both must keep the order of
// that enum.
constexpr std::array<std::string_view, 5> kOpNames = {"open", "write", "fsync", "rename", "link"};
constexpr std::array<int, 5> kOpErrnos = {EACCES, ENOSPC, EIO, EACCES, EXDEV};
constexpr std::string_view kKill = "kill";
constexpr std::string_view kStop = "stop";

struct Countdown {
    bool armed = false;
    Op op = Op::Open;
    int n = 0;
    int seen = 0;
    bool kill = false;
    bool stop = false;

    // Counts an operation of the armed kind; true for exactly the nth.
    bool count(Op done) {
        if (!armed || done != op) return false;
        // Counting goes on after the nth operation, so later ones no longer match.
        return ++seen == n;
    }
};

struct State {
    std::mutex mutex;
    Countdown inProcess;
    std::vector<Countdown> fromEnvironment;
    std::string environmentValue;  // the TZSYS_FAULT value the countdowns belong to
};

State& state() {
    static State instance;
    return instance;
}

// "<op>:<n>", "<op>:<n>:kill" or "<op>:<n>:stop" with n >= 1; anything
// else arms nothing.
Countdown parseOne(std::string_view value) {
    // Starts out unarmed, so each early return below reports a bad item to parse.
    Countdown countdown;
    const auto colon = value.find(':');
    if (colon == std::string_view::npos) return countdown;
    const std::string_view name = value.substr(0, colon);
    std::string_view rest = value.substr(colon + 1);
    const auto second = rest.find(':');
    // For "write:3:kill" the rest is "3:kill"; the action is split off and "3" remains as the
    // number.
    if (second != std::string_view::npos) {
        const std::string_view action = rest.substr(second + 1);
        if (action != kKill && action != kStop) return countdown;
        countdown.kill = action == kKill;
        countdown.stop = action == kStop;
        rest = rest.substr(0, second);
    }
    const std::string number(rest);
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    // The upper bound keeps the count within an int; the check on `end` refuses trailing text such
    // as "3x".
    if (number.empty() || *end != '\0' || n < 1 || n > 1'000'000'000) return countdown;
    for (std::size_t i = 0; i < kOpNames.size(); ++i) {
        if (kOpNames[i] == name) {
            countdown.armed = true;
            countdown.op = static_cast<Op>(i);
            countdown.n = static_cast<int>(n);
        }
    }
    return countdown;
}

// A list of which one bad (or empty) item arms nothing at all.
std::vector<Countdown> parse(std::string_view value) {
    std::vector<Countdown> countdowns;
    if (value.empty()) return countdowns;
    for (;;) {
        const auto comma = value.find(',');
        // Without a comma the substring runs to the end. A trailing comma, as in "write:1,",
        // leaves an empty last item and so arms nothing.
        const Countdown one = parseOne(value.substr(0, comma));
        if (!one.armed) return {};
        countdowns.push_back(one);
        if (comma == std::string_view::npos) return countdowns;
        value.remove_prefix(comma + 1);
    }
}

}  // namespace

bool shouldFail(Op op) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const char* env = std::getenv("TZSYS_FAULT");
    const std::string value = env != nullptr ? env : "";
    // Parsed only when the value has changed, since parsing anew would set the counts back to zero
    // at each call.
    if (value != s.environmentValue) {
        s.environmentValue = value;
        s.fromEnvironment = parse(value);
    }
    bool fails = s.inProcess.count(op);
    // The loop does not stop at the first hit, so that each countdown sees each operation:
    // "write:1,write:3" fails the first and the third write.
    for (Countdown& countdown : s.fromEnvironment) {
        if (!countdown.count(op)) continue;
        if (countdown.kill) ::kill(::getpid(), SIGKILL);
        if (countdown.stop) {
            ::kill(::getpid(), SIGSTOP);  // the operation goes ahead once continued
            continue;
        }
        fails = true;
    }
    if (!fails) return false;
    errno = kOpErrnos[static_cast<std::size_t>(op)];
    return true;
}

void failNth(Op op, int n) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Replaces an earlier in-process countdown and starts at zero; an n below 1 disarms it.
    s.inProcess = Countdown{n >= 1, op, n, 0};
}

void reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.inProcess = Countdown{};
    // The next check reads the environment afresh and counts from zero.
    s.environmentValue.clear();
    s.fromEnvironment.clear();
}

}  // namespace platform::fault
