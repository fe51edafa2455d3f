#include "platform/FaultInjection.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::fault {
namespace {

constexpr std::array<std::string_view, 4> kOpNames = {"open", "write", "fsync", "rename"};
constexpr std::array<int, 4> kOpErrnos = {EACCES, ENOSPC, EIO, EACCES};

struct Countdown {
    bool armed = false;
    Op op = Op::Open;
    int n = 0;
    int seen = 0;

    // Counts an operation of the armed kind; true for exactly the nth.
    bool count(Op done) {
        if (!armed || done != op) return false;
        return ++seen == n;
    }
};

struct State {
    std::mutex mutex;
    Countdown inProcess;
    Countdown fromEnvironment;
    std::string environmentValue;  // the TZSYS_FAULT value the countdown belongs to
};

State& state() {
    static State instance;
    return instance;
}

// "<op>:<n>" with n >= 1; anything else arms nothing.
Countdown parse(std::string_view value) {
    Countdown countdown;
    const auto colon = value.find(':');
    if (colon == std::string_view::npos) return countdown;
    const std::string_view name = value.substr(0, colon);
    const std::string number(value.substr(colon + 1));
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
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

}  // namespace

bool shouldFail(Op op) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const char* env = std::getenv("TZSYS_FAULT");
    const std::string value = env != nullptr ? env : "";
    if (value != s.environmentValue) {
        s.environmentValue = value;
        s.fromEnvironment = parse(value);
    }
    const bool inProcess = s.inProcess.count(op);
    const bool fromEnvironment = s.fromEnvironment.count(op);
    if (!inProcess && !fromEnvironment) return false;
    errno = kOpErrnos[static_cast<std::size_t>(op)];
    return true;
}

void failNth(Op op, int n) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.inProcess = Countdown{n >= 1, op, n, 0};
}

void reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.inProcess = Countdown{};
    // The next check reads the environment afresh and counts from zero.
    s.environmentValue.clear();
    s.fromEnvironment = Countdown{};
}

}  // namespace platform::fault
