// The reception log of a run (rewritten by every run) and the procedure
// through which every failure message passes: it keeps the message for the
// reception log and sends it to the system log as a Cancel line.
#pragma once

#include <string>
#include <string_view>

namespace reception {

struct RunState;

// The open reception log between its header and its end line.
class ReadLog {
  public:
    ReadLog() = default;
    ~ReadLog();
    ReadLog(const ReadLog&) = delete;
    ReadLog& operator=(const ReadLog&) = delete;

    bool isOpen() const { return fd_ >= 0; }

  private:
    friend  // A log that cannot be created or written is said once on standard error
            // and in the system log; the run and its exit code go on unaffected.
        void
        writeReadLog(RunState& state, int mode);
    int fd_ = -1;
    std::string native_;  // the file's name, for the word that it failed
};

enum ReadLogMode {
    kFullLog = 0,        // header, run time, input file, counts or message, end line
    kOpenPreCheck = 1,   // header, input file and the pre-check banner; left open
    kPutMessage = 2,     // the kept message (or the counts) to the open log
    kClosePreCheck = 3,  // the end line; closed
};

// A log that cannot be created or written is said once on standard error
// and in the system log; the run and its exit code go on unaffected.
void writeReadLog(RunState& state, int mode);

// Keeps the message formatted from `fmt` and `argument` (the message's one
// "%s", if it has one) and writes it to the system log as a Cancel line.
void putReadLogLine(RunState& state, std::string_view fmt, std::string_view argument = {});

}  // namespace reception
