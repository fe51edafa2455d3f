// Names that lead to something other than a regular file (a fifo, a
// character device, a socket, a folder), directly or through links, for
// the tests that a write never replaces, removes or blocks on one; and a
// way to run a call that might block on such a node without hanging the
// test.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace testsupport {

enum class NodeKind { Fifo, CharacterDevice, Socket, Folder };
inline constexpr std::array kNodeKinds{NodeKind::Fifo, NodeKind::CharacterDevice, NodeKind::Socket,
                                       NodeKind::Folder};

// How the name reaches the node: it is the node, a symbolic link to it, or
// a relative link to an absolute link to it.
enum class Reach { Directly, ThroughALink, ThroughAChain };
inline constexpr std::array kReaches{Reach::Directly, Reach::ThroughALink, Reach::ThroughAChain};

// "fifo", "character device", ...; "directly", "through a link", ...
std::string nameOf(NodeKind kind);
std::string nameOf(Reach reach);
// The same without blanks, for test names: "characterdevice",
// "characterdevicethroughalink".
std::string testNameOf(NodeKind kind);
std::string testNameOf(NodeKind kind, Reach reach);
// Test parameters are printed by those names.
inline void PrintTo(NodeKind kind, std::ostream* out) { *out << nameOf(kind); }
inline void PrintTo(Reach reach, std::ostream* out) { *out << nameOf(reach); }

// The name `folder`/`name` made to reach a new node of `kind`; the node
// lies in `folder`/"nodes" unless the name is the node itself. The
// character device is one made with mknod (the numbers of /dev/null)
// where this user may, else the system's /dev/null itself, which the name
// then always reaches through a link.
class NodeBehindName {
  public:
    NodeBehindName(const std::filesystem::path& folder, const std::string& name, NodeKind kind,
                   Reach reach);
    NodeBehindName(const NodeBehindName&) = delete;
    NodeBehindName& operator=(const NodeBehindName&) = delete;

    const std::filesystem::path& name() const { return name_; }
    std::string str() const { return name_.string(); }

    // The name, the hidden entries beside it (temporary and lock files) and
    // everything in the nodes' folder, each with its kind, file system,
    // inode, device numbers and, for a link, its target; and the node itself
    // when it lies elsewhere (/dev/null). Equal before and after a call that
    // changed nothing there; other files of the folder may change.
    std::string state() const;

  private:
    std::filesystem::path folder_;
    std::filesystem::path name_;
    std::filesystem::path node_;
};

// The answer of a call run in a child process, and its errno; `returned`
// is false when the call did not return within the deadline (it blocked)
// or the child ended otherwise.
struct ChildCall {
    bool returned = false;
    bool answer = false;
    int error = 0;
};
ChildCall callInChild(const std::function<bool()>& call, unsigned deadlineSeconds = 10);

}  // namespace testsupport
