// A write replaces, truncates, renames over or removes only a regular file.
// A name may lead, directly or through symbolic links, to a device, a fifo,
// a socket or a folder: a rename would put a plain file in the node's place
// (the system's /dev/null, when the program runs as root), and opening a
// fifo without a reader blocks. Such a name is refused with errno EISDIR for
// a folder and ENOTSUP for anything else, and nothing is opened that may
// block.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// The errno that refuses a node of `mode` that is no regular file: EISDIR
// for a folder, ENOTSUP for anything else.
int notRegularError(mode_t mode);

enum class NodesAccepted {
    RegularFile,
    // A log line appended to a character device changes nothing there:
    // linking a log to /dev/null is the usual way to drop it.
    RegularFileOrCharacterDevice,
};

// Opens `native` (links followed) with `flags` when it is, or with O_CREAT
// becomes, a node of an accepted kind: its descriptor (O_CLOEXEC), or -1
// with errno. The kind is looked at before the open, so that no fifo or
// device of another kind is ever opened, and again on the open file
// (opened O_NONBLOCK and O_NOCTTY), so that nothing swapped in meanwhile
// is read or written. O_TRUNC empties the file only once it is known to be
// a regular one; with O_EXCL the open itself refuses whatever is there.
int openRegularFile(const std::string& native, int flags, mode_t mode = 0644,
                    NodesAccepted accepted = NodesAccepted::RegularFile);

// True, with errno EISDIR or ENOTSUP, when something other than a regular
// file (a symbolic link too) stands at `native`, which a rename there would
// replace; false when a regular file or nothing is there.
bool refusedAsNotRegular(const std::string& native);

// Removes the name `native` when it leads, through links, to a regular
// file: a link is removed, never what it points to. False with errno
// otherwise (ENOENT, EISDIR, ENOTSUP or the failed unlink's).
bool removeRegularFile(const std::string& native);

}  // namespace platform
