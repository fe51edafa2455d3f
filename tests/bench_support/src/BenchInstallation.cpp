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

// The demo installation laid out into `root` as `make test` lays it out,
// the script's report on the standard error so that the standard output
// holds the figures alone; true when the layout succeeded.
bool layOutDemo(const fs::path& root) {
    std::string script = std::string(TZ_SOURCE_DIR_PATH) + "/scripts/lay-out-demo.sh";
    std::string build = TZ_BUILD_DIR_PATH;
    std::string to = root.string();
    char* argv[] = {script.data(), build.data(), to.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, script.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A process that removes `folder` once this one has ended, however it ends
// (Ctrl+C in a long run included): it waits for the end of a pipe that only
// this process holds open, in a process group of its own so that the
// terminal's signals to this one do not reach it.
void removeAtTheEnd(const fs::path& folder) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    const char* script = "trap '' INT HUP; read -r _; rm -rf -- \"$1\"";
    std::string to = folder.string();
    const char* argv[] = {"sh", "-c", script, "bench-folder-reaper", to.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    // ends[1] stays open until this process ends.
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
    removeAtTheEnd(folder_.path());
    if (given == nullptr) {
        std::fprintf(stderr,
                     "No installation given: the demo installation is laid out in %s for "
                     "this run and removed at its end.\n",
                     folder_.str().c_str());
        ready_ = layOutDemo(root_) && fs::is_regular_file(bin() / "TZ_HF.ini");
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
