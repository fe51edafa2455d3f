/*
 * Creates special nodes and the links that lead to them, describes them as text, and runs possibly
 * blocking calls in a child. A test builds a NodeBehindName, takes its state(), makes the call,
 * often through callInChild, and compares the state afterwards. The description uses lstat and
 * opens no node, so it cannot itself block on a fifo. Where a character device may not be made,
 * the system's own null device takes its place, and the links and the description follow that
 * choice.
 */
#include "testsupport/SpecialNodes.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// Also serves as the mark of the fallback: node_ equal to this path means no device was made.
const fs::path kSystemNull = "/dev/null";

// A socket's address holds at most 107 bytes of path. The socket is bound
// through the folder's descriptor (/proc/self/fd/N/name), so that it lies
// at `path` however long the folder's own path is.
void makeSocket(const fs::path& path) {
    // The path is made absolute first, since a bare file name has an empty parent. O_PATH gives a
    // handle on the folder without opening it for reading.
    const int folder =
        ::open(fs::absolute(path).parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) throw std::runtime_error("cannot open the folder of " + path.string());
    const std::string text =
        "/proc/self/fd/" + std::to_string(folder) + "/" + path.filename().string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for the closing null. Descriptor 5 and the name "node" give
    // "/proc/self/fd/5/node", 20 bytes whatever the folder's length.
    const bool fits = text.size() < sizeof address.sun_path;
    if (fits) std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    const int fd = fits ? ::socket(AF_UNIX, SOCK_STREAM, 0) : -1;
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) ::close(fd);  // the node stays
    ::close(folder);
    // Thrown only after both descriptors are closed, so a failure leaks neither.
    if (!bound) throw std::runtime_error("cannot bind a socket at " + path.string());
}

// Makes the node; false for a character device this user may not make.
bool makeNode(NodeKind kind, const fs::path& path) {
    switch (kind) {
        case NodeKind::Fifo:
            if (::mkfifo(path.c_str(), 0644) != 0)
                throw std::runtime_error("cannot make a fifo at " + path.string());
            return true;
        case NodeKind::CharacterDevice:
            // Every failure of mknod gives false and leads to the fallback, whereas a fifo or
            // socket that cannot be made throws.
            return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
        case NodeKind::Socket:
            makeSocket(path);
            return true;
        case NodeKind::Folder:
            fs::create_directory(path);
            return true;
    }
    return false;
}

const char* typeName(mode_t mode) {
    if (S_ISREG(mode)) return "file";
    if (S_ISDIR(mode)) return "folder";
    if (S_ISLNK(mode)) return "link";
    if (S_ISFIFO(mode)) return "fifo";
    if (S_ISCHR(mode)) return "character device";
    if (S_ISSOCK(mode)) return "socket";
    return "other";
}

void describeEntry(std::ostream& out, const fs::path& path) {
    struct stat st {};
    out << path.string() << ": ";
    // lstat describes a link itself, not its target. A missing entry is written down rather than
    // skipped, so a removed name shows as a difference.
    if (::lstat(path.c_str(), &st) != 0) {
        out << "missing\n";
        return;
    }
    // The inode reveals a file replaced by another with the same name and contents.
    out << typeName(st.st_mode) << ", device " << st.st_dev << ", inode " << st.st_ino;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        out << ", numbers " << ::major(st.st_rdev) << ":" << ::minor(st.st_rdev);
    if (S_ISREG(st.st_mode)) out << ", size " << st.st_size;
    if (S_ISLNK(st.st_mode)) out << " -> " << fs::read_symlink(path).string();
    out << '\n';
}

}  // namespace

std::string nameOf(NodeKind kind) {
    // Indexed by the enumerator's value: the order must match the declaration of NodeKind.
    static constexpr const char* kNames[] = {"fifo", "character device", "socket", "folder"};
    return kNames[static_cast<int>(kind)];
}

std::string nameOf(Reach reach) {
    // Follows the order of Reach in the same way.
    static constexpr const char* kNames[] = {"directly", "through a link",
                                             "through a chain of links"};
    return kNames[static_cast<int>(reach)];
}

std::string testNameOf(NodeKind kind) {
    std::string name = nameOf(kind);
    // GoogleTest does not accept blanks in the names of parameterized tests.
    std::erase(name, ' ');
    return name;
}

std::string testNameOf(NodeKind kind, Reach reach) {
    std::string name = nameOf(reach);
    std::erase(name, ' ');
    return testNameOf(kind) + name;
}

// The folder should be absolute: node_ becomes the text of a link, and a relative text would be
// resolved from the link's own folder.
NodeBehindName::NodeBehindName(const fs::path& folder, const std::string& name, NodeKind kind,
                               Reach reach)
    : folder_(folder), name_(folder / name) {
    const fs::path nodes = folder / "nodes";
    fs::create_directories(nodes);
    node_ = reach == Reach::Directly ? name_ : nodes / "node";
    // Must precede the links, which take node_ as their target. For a device reached directly that
    // mknod refuses, node_ changes from the name to /dev/null, and the name becomes a link to it
    // below.
    if (!makeNode(kind, node_)) node_ = kSystemNull;
    switch (reach) {
        case Reach::Directly:
            if (node_ == kSystemNull) fs::create_symlink(node_, name_);
            break;
        case Reach::ThroughALink:
            fs::create_symlink(node_, name_);
            break;
        case Reach::ThroughAChain:  // a relative link to an absolute one
            // Resolved from the folder holding the link, not the working directory. The link may
            // be made before "hop" exists, as symlinks are not checked.
            fs::create_symlink("nodes/hop", name_);
            fs::create_symlink(node_, nodes / "hop");
            break;
    }
}

std::string NodeBehindName::state() const {
    std::ostringstream out;
    // The name is listed even if it no longer exists; the loop leaves it out so that a hidden name
    // does not appear twice.
    std::vector<fs::path> entries{name_};
    for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.path().filename().string().starts_with('.') && entry.path() != name_)
            entries.push_back(entry);
    // Does not descend through links to folders, so "hop" appears as a link and its target's
    // contents are not listed through it.
    for (const auto& entry : fs::recursive_directory_iterator(folder_ / "nodes"))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) describeEntry(out, entry);
    if (node_ == kSystemNull) describeEntry(out, node_);
    return out.str();
}

// The child sends its answer and errno through a pipe; what the call changes in memory stays in
// the child. A blocked call is ended by SIGALRM, which closes the last write end and lets the
// parent's read return 0. A deadline of 0 sets no alarm.
ChildCall callInChild(const std::function<bool()>& call, unsigned deadlineSeconds) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(deadlineSeconds);  // a call that blocks ends the child
        errno = 0;
        const bool answer = call();
        // errno is saved right after the call, before write can change it.
        const int told[2] = {answer ? 1 : 0, errno};
        const bool written = ::write(channel[1], told, sizeof told) == sizeof told;
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    int told[2] = {};
    ssize_t n;
    do {
        // The two ints are far below the size a pipe writes in one piece, so one read gets both or
        // none; it is repeated only when a signal interrupts it.
        n = ::read(channel[0], told, sizeof told);
    } while (n < 0 && errno == EINTR);
    ::close(channel[0]);
    int status = 0;
    // Waits before judging the answer, so a child that sent nothing is reaped too.
    if (child < 0 || ::waitpid(child, &status, 0) != child) return {};
    if (n != sizeof told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {true, told[0] != 0, told[1]};
}

}  // namespace testsupport
