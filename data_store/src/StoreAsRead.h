// The store file as a writer read it, so that its commit can tell whether
// another program changed it since. Every writer here takes the store's
// lock, but a program that does not (a person copying a file over the
// store, a tool appending to it) may append to the store, cut it or put
// another file in its place meanwhile, and a commit that then replaced the
// store would undo that change without a word. Unchanged means the same
// file (device and inode) with the same size and modification time, to the
// nanosecond; a store that was absent must still be absent.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace tzlh {

class StoreAsRead {
  public:
    // The store as the open file `fd` stands now, before anything is read
    // from it: false, with errno, when it cannot be examined. Without a
    // call the store was absent.
    bool take(int fd);

    // True when `target` (the store's name resolved like resolveForWrite,
    // so that a file of another letter case counts as the store) still
    // names the file as it was taken, or names none when none was; false
    // with errno ESTALE when it changed, or as a failed examination left it.
    bool unchangedAt(const std::string& target) const;

  private:
    std::optional<struct stat> taken_;
};

}  // namespace tzlh
