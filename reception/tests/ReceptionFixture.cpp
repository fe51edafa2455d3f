/*
 * Runs the reception program as a child process in a temporary installation and reads back what it
 * left behind. The constructor fills the installation, receive writes an input file and calls run,
 * and run starts the child through launch, waits for it and returns its exit code. Tests that want
 * to control the process themselves use start or startTraced and must wait for the child on their
 * own. The readers turn the store and the logs into lines that tests can compare, with marker
 * texts in some places where a file is absent or malformed.
 */
#include "ReceptionFixture.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/Cp932.h"
#include "testsupport/Files.h"

extern char** environ;

namespace rtest {
namespace {

std::string toUtf8(const std::string& cp932) {
    // Undecodable bytes become a marker text, so a comparison fails visibly.
    return platform::cp932ToUtf8(cp932).value_or("<not code page 932>");
}

}  // namespace

Reception::Reception() : root_(receptionSettings()) { writeTables(root_); }

pid_t Reception::start(const std::vector<std::string>& args, const std::string& fault,
                       int stderrFd) {
    return launch(args, fault, stderrFd, false);
}

pid_t Reception::startTraced(const std::vector<std::string>& args) {
    // The child stops with SIGTRAP once exec succeeds, and the caller has to wait for that stop
    // and resume it.
    return launch(args, "", -1, true);
}

std::optional<std::string> Reception::whyTracingIsRefused() {
    // Tries the tracing calls on a throwaway child. An empty result means that they all worked.
    const pid_t child = ::fork();
    if (child < 0) return std::string("no child to try on: ") + std::strerror(errno);
    if (child == 0) {
        // The exit status carries errno to the parent, which turns it back into text.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(errno);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return "the child to try on was lost";
    if (WIFEXITED(status))
        return std::string("PTRACE_TRACEME: ") + std::strerror(WEXITSTATUS(status));
    // Neither exited nor stopped means that a signal killed the child.
    if (!WIFSTOPPED(status)) return "PTRACE_TRACEME ended the child";
    // What the tracer does: options, a stop at a system call, its details.
    std::optional<std::string> why;
    // Must be called straight after the failing call, before another one overwrites errno.
    const auto refused = [&why](const char* call) {
        why = std::string(call) + ": " + std::strerror(errno);
    };
    // TRACESYSGOOD sets bit 0x80 in the signal of a system call stop, which tells it from a plain
    // SIGTRAP. EXITKILL ends the child if the test process dies first.
    constexpr long kOptions = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL;
    __ptrace_syscall_info call{};
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, kOptions) != 0) {
        // Each step needs the one before it, so the chain stops at the first refusal.
        refused("PTRACE_SETOPTIONS");
    } else if (::ptrace(PTRACE_SYSCALL, child, nullptr, 0) != 0) {
        // Signal 0 discards the pending SIGSTOP, so the child runs on to its next system call.
        refused("PTRACE_SYSCALL");
    } else if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
               WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        why = "no stop at the child's system call";
    } else if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) {
        // On success the call returns a byte count, so 0 counts as a failure too.
        refused("PTRACE_GET_SYSCALL_INFO");
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return why;
}

pid_t Reception::launch(const std::vector<std::string>& args, const std::string& fault,
                        int stderrFd, bool traced) {
    const std::string program = std::string(TZ_BIN_DIR_PATH) + "/Tz_Data_Read_HF";
    std::vector<std::string> env = {std::string("TZSYS_FIXED_TIME=") + kFixedTime};
    if (!fault.empty()) env.push_back("TZSYS_FAULT=" + fault);
    // TZSYS_ variables of the calling shell are left out, so the clock and the fault come from the
    // test alone.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "TZSYS_", 6) != 0) env.emplace_back(*e);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // The pointers are taken in a second pass because a growing env can move its strings and leave
    // earlier pointers dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // Paths, arguments and environment are all prepared before the fork, so the child makes plain
    // system calls and allocates nothing.
    const std::string bin = root_.bin().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The descriptor made by dup2 does not inherit close-on-exec, so stderr survives exec
        // while the original descriptor closes.
        if (stderrFd >= 0) ::dup2(stderrFd, STDERR_FILENO);
        ::alarm(deadlineSeconds_);  // kept across exec; 0 sets none
        if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(127);
        // If chdir or execve fails, the child leaves with 127 and does not return into the test
        // code.
        if (::chdir(bin.c_str()) == 0) ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

int Reception::run(const std::vector<std::string>& args, const std::string& fault) {
    const std::string errorFile = (root_.root() / "stderr.txt").string();
    // If the open fails, errorFd is -1 and launch leaves the child's stderr as inherited.
    const int errorFd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = start(args, fault, errorFd);
    if (errorFd >= 0) ::close(errorFd);
    int status = 0;
    // Covers a failed fork, a failed wait and a child ended by a signal, such as the deadline's
    // SIGALRM. No real exit code is negative, so -1 is unambiguous.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string Reception::errors() const { return testsupport::readFile(root_.root() / "stderr.txt"); }

std::string Reception::inputPath(const std::string& name) const {
    return (root_.folder("IN_DATA") / name).string();
}

int Reception::receive(int kind, const std::string& bytes, const std::string& name) {
    testsupport::writeFile(inputPath(name), bytes);
    return run({"1", std::to_string(kind), inputPath(name)});
}

std::filesystem::path Reception::storeFile(int kind) const {
    static const char* const kNames[] = {"CyosaData_HS.txt", "CyosaData_SE.txt",
                                         "CyosaData_KI.txt"};
    // Kinds start at 1, hence the shift; other values would index outside the table.
    return root_.folder("DATA") / kNames[kind - 1];
}

std::filesystem::path Reception::readLogFile(int kind) const {
    static const char* const kNames[] = {"DataRead_HS.log", "DataRead_SE.log", "DataRead_KI.log"};
    return root_.folder("LOG") / kNames[kind - 1];
}

std::string Reception::store(int kind) const {
    // An absent store and an empty one both give "". Tests that must tell them apart check
    // storeFile itself.
    return std::filesystem::exists(storeFile(kind)) ? testsupport::readFile(storeFile(kind)) : "";
}

std::vector<std::string> Reception::storeLines(int kind) const {
    std::vector<std::string> lines;
    const std::string bytes = store(kind);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        // A last line without CR LF is dropped here, so it shows up as a missing record.
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string Reception::readLog(int kind) const {
    if (!std::filesystem::exists(readLogFile(kind))) return "<no log>";
    return toUtf8(testsupport::readFile(readLogFile(kind)));
}

std::string Reception::sysLogBytes() const {
    const auto path = root_.folder("LOG") / "SysLog.log";
    return std::filesystem::exists(path) ? testsupport::readFile(path) : "";
}

std::vector<std::string> Reception::sysLog() const {
    std::vector<std::string> lines;
    const std::string text = toUtf8(sysLogBytes());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            // Unlike storeLines, this keeps an unfinished last line and marks it, so that a
            // comparison of whole logs fails on it.
            lines.push_back(text.substr(at) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string sysLogLine(const std::string& status, const std::string& id, const std::string& text) {
    std::string word = status;
    // Pads the status to twelve columns, so "End" is followed by nine blanks.
    word.resize(12, ' ');
    // The date and time spell out kFixedTime, so the two must change together.
    return "2023-03-05(Sun) 09:07:03  " + word + " Tz_Data_Read_HF_V09 " + id + "    " + text;
}

}  // namespace rtest
