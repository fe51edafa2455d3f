#include "benchsupport/BenchInstallation.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

extern char** environ;

namespace benchsupport {
namespace {

namespace fs = std::filesystem;

// The root of the installation `given` names.
fs::path rootOf(const char* given, BenchInstallation::Given kind) {
    fs::path path = fs::absolute(given);
    if (kind == BenchInstallation::Given::Root) return path;
    if (!path.has_filename()) path = path.parent_path();  // "…/BIN/"
    return path.parent_path();
}

// Tells the reaper which process group to end with this process: a line
// with the group's number, or an empty line when there is none. Only calls
// that are safe between fork and exec.
void tellReaper(int toReaper, pid_t group) {
    if (toReaper < 0) return;
    char line[24];
    char* at = line + sizeof line;
    *--at = '\n';
    for (; group > 0; group /= 10) *--at = static_cast<char>('0' + group % 10);
    // A line not told leaves the reaper removing the folder alone.
    [[maybe_unused]] const ssize_t told =
        ::write(toReaper, at, static_cast<std::size_t>(line + sizeof line - at));
}

// The demo installation laid out into `root` as `make test` lays it out,
// the script's report on the standard error so that the standard output
// holds the figures alone; true when the layout succeeded. The layout runs
// in a process group of its own that the reaper knows of until it has
// ended, so that a benchmark killed meanwhile takes the layout with it
// rather than leaving it to make the folder again after the reaper.
bool layOutDemo(const fs::path& root, int toReaper) {
    std::string script = std::string(TZ_SOURCE_DIR_PATH) + "/scripts/lay-out-demo.sh";
    std::string build = TZ_BUILD_DIR_PATH;
    std::string to = root.string();
    char* argv[] = {script.data(), build.data(), to.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Named to the reaper before the script starts: this process holds
        // the reaper's pipe open until then.
        ::setpgid(0, 0);
        tellReaper(toReaper, ::getpid());
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execve(script.c_str(), argv, environ);
        ::_exit(127);
    }
    // The group is forgotten while its leader is still unreaped, so that
    // its number cannot have gone to another process by then.
    siginfo_t ended{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) != 0)
        if (errno != EINTR) return false;
    tellReaper(toReaper, 0);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A process that, once this one has ended however it ends (Ctrl+C in a
// long run, kill -9 included), ends the layout it was last told of and
// removes `folder`: it reads until the end of a pipe that only this process
// holds open, in a process group of its own so that the terminal's signals
// to this one do not reach it. The removal is tried again after a moment,
// should a process of the layout have added a file while it was ending.
// Returns the pipe's end to tell it on (open until this process ends), or
// -1 when it could not be started.
int startReaper(const fs::path& folder) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    const char* script =
        "trap '' INT HUP; group=; while read -r line; do group=$line; done; "
        "[ -z \"$group\" ] || kill -KILL \"-$group\" 2>/dev/null; "
        "rm -rf -- \"$1\" 2>/dev/null || { sleep 1; rm -rf -- \"$1\"; }";
    std::string to = folder.string();
    const char* argv[] = {"sh", "-c", script, "bench-folder-reaper", to.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int err =
        posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (err == 0) return ends[1];
    ::close(ends[1]);
    return -1;
}

}  // namespace

const char* folderArgument(int argc, char** argv) {
    if (argc < 2) return nullptr;
    const std::string_view a = argv[1];
    const bool folder =
        !a.empty() && a.front() != '-' && a.find_first_not_of("0123456789") != a.npos;
    return folder ? argv[1] : nullptr;
}

BenchInstallation::BenchInstallation(const char* given, Given kind) : root_(folder_ / "root") {
    toReaper_ = startReaper(folder_.path());
    if (given == nullptr) {
        std::fprintf(stderr,
                     "No installation given: the demo installation is laid out in %s for "
                     "this run and removed at its end.\n",
                     folder_.str().c_str());
        ready_ = layOutDemo(root_, toReaper_) && fs::is_regular_file(bin() / "TZ_HF.ini");
        if (!ready_) std::fprintf(stderr, "the demo installation could not be laid out\n");
        return;
    }
    const fs::path from = rootOf(given, kind);
    std::error_code error;
    if (fs::is_regular_file(from / "BIN" / "TZ_HF.ini", error))
        fs::copy(from, root_, fs::copy_options::recursive, error);
    else
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    ready_ = !error;
    if (!ready_)
        std::fprintf(stderr, "%s: no installation to copy (%s/BIN/TZ_HF.ini: %s)\n", given,
                     from.c_str(), error.message().c_str());
}

}  // namespace benchsupport
