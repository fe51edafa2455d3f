// Temporary files are named ".<name>.tmp-<host>-<pid>-XXXXXX": a dot file,
// so that no listing of data files picks one up, with this computer's name
// and the writer's process id, so that a later run can tell an ended
// writer's file from a running one's. A process id means something only on
// the computer it runs on: another computer's files, and those of the
// older names without a computer's name (an older program may still write
// them on another computer), are never removed.
#include "Temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/WriterTag.h"

namespace platform {
namespace {

// With the mark, a host name of 64, a process id of 9 digits and the
// unique part, a name stays within NAME_MAX (255).
constexpr std::size_t kStemNameMax = 160;
constexpr std::size_t kUniqueLength = 6;  // the letters and digits of mkostemp
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kLockSuffix = ".lock";  // FileLock's ".<target>.lock"

std::string temporaryStem(std::string_view name) {
    return "." + std::string(name.substr(0, kStemNameMax)) + std::string(kTempMark);
}

struct TemporaryName {
    std::string_view stem;  // ".<name>.tmp-", the name cut as temporaryStem cuts it
    std::string_view tag;   // the writer's tag, or in the older names its process id
};

// The parts of a temporary file's name; nullopt for any other name.
std::optional<TemporaryName> parseTemporary(std::string_view entry) {
    if (entry.size() < 1 + kTempMark.size() + 2 + kUniqueLength || entry[0] != '.')
        return std::nullopt;
    const std::size_t unique = entry.size() - kUniqueLength;
    for (const char c : entry.substr(unique))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    if (entry[unique - 1] != '-') return std::nullopt;
    // A writer's tag holds no '.': the last mark ends the stem.
    const std::size_t mark = entry.substr(0, unique - 1).rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::size_t tagStart = mark + kTempMark.size();
    return TemporaryName{entry.substr(0, tagStart), entry.substr(tagStart, unique - 1 - tagStart)};
}

// A process that has ended but that its parent has not reaped (a zombie;
// orphans stay one where nothing reaps them) still answers kill(); its
// state in /proc tells. A /proc of another process-id namespace would
// describe another process: then nothing is known.
bool endedButNotReaped(pid_t pid) {
    char self[32] = {};
    if (::readlink("/proc/self", self, sizeof self - 1) < 0 ||
        std::string_view(self) != std::to_string(::getpid()))
        return false;
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char line[512];
    const ssize_t n = ::read(fd, line, sizeof line);
    ::close(fd);
    // "<pid> (<command>) <state> ...": the command may hold ')' itself.
    const std::string_view text(line, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::size_t commandEnd = text.rfind(')');
    if (commandEnd == std::string_view::npos || commandEnd + 2 >= text.size()) return false;
    const char state = text[commandEnd + 2];
    return state == 'Z' || state == 'X';
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

std::vector<std::string> entryNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
    return names;
}

// The stems of the targets in `names` that have a lock file beside them.
std::set<std::string, std::less<>> lockedStems(const std::vector<std::string>& names) {
    std::set<std::string, std::less<>> stems;
    for (const std::string& name : names)
        if (name.size() > 1 + kLockSuffix.size() && name[0] == '.' && name.ends_with(kLockSuffix))
            stems.insert(temporaryStem(
                std::string_view(name).substr(1, name.size() - 1 - kLockSuffix.size())));
    return stems;
}

// Removes the temporary files of `folder` that ended writers of this
// computer left; with a `stem`, only those of that target, else those of
// every target without a lock file (its holder sweeps them).
void removeEndedWritersTemporaries(const std::string& folder, const std::string& stem) {
    const int failure = errno;  // a leftover that stays is no failure of the caller's
    const std::vector<std::string> names = entryNames(folder);
    const std::set<std::string, std::less<>> locked =
        stem.empty() ? lockedStems(names) : std::set<std::string, std::less<>>{};
    for (const std::string& name : names) {
        const std::optional<TemporaryName> temporary = parseTemporary(name);
        if (!temporary) continue;
        if (stem.empty() ? locked.contains(temporary->stem) : temporary->stem != stem) continue;
        if (writerEnded(temporary->tag)) removeRegularFile(folder + "/" + name);
    }
    errno = failure;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string temporaryPrefix(const std::string& name) {
    return temporaryStem(name) + writerTag() + "-";
}

bool processRunning(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM) && !endedButNotReaped(pid);
}

void removeLeftoverTemporaries(const std::string& targetNative) {
    const std::string target = resolveForWrite(targetNative);
    const std::string name = target.substr(target.rfind('/') + 1);  // npos + 1 == 0
    if (name.empty()) return;
    removeEndedWritersTemporaries(folderOf(target), temporaryStem(name));
}

void removeLeftoverTemporariesIn(const std::string& folderNative) {
    if (!folderNative.empty()) removeEndedWritersTemporaries(folderNative, {});
}

}  // namespace platform
