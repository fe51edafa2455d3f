// The lines a batch adds or puts in place, each with CR LF after it, kept
// in an anonymous file in memory rather than in this process's own memory:
// pages a process touches for the first time cost a fault each, which on
// some machines costs many times the copy, and tens of megabytes of added
// lines would pay it on every page; a file's pages are the kernel's. A
// buffer used again and again gathers the lines between writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tzlh {

class AddedLines {
  public:
    AddedLines() = default;
    ~AddedLines();
    AddedLines(const AddedLines&) = delete;
    AddedLines& operator=(const AddedLines&) = delete;

    // A failure to keep lines is for good: every call after it fails too,
    // with errno that of the failed system call.

    // Keeps `line` with CR LF after it: where it lies among the kept lines,
    // or nullopt when they cannot be kept (no memory for the file).
    std::optional<uint64_t> keep(std::string_view line);
    // Copies `size` bytes kept from `offset` to `out`; false on a failure.
    bool copy(uint64_t offset, std::size_t size, char* out) const;
    // Puts every kept line into the file, to be copied from `fd()`; false
    // on a failure.
    bool flush();
    int fd() const { return fd_; }

  private:
    // False, with errno that of the first failure, once one happened.
    bool intact() const;

    int fd_ = -1;
    int failure_ = 0;       // errno of the first failure
    uint64_t flushed_ = 0;  // bytes in the file; the gathered ones follow
    std::string gathered_;
};

}  // namespace tzlh
