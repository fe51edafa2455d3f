// A second program saving household forms through the data store library
// (an entry screen of another installation sharing the data folder) while
// the reception screen's run works on the same store, and the count of what
// became of the forms it was told were stored. Shared by the tests and the
// benchmark.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ostrand::test {

class SecondProgram {
  public:
    SecondProgram() = default;
    ~SecondProgram();
    SecondProgram(const SecondProgram&) = delete;
    SecondProgram& operator=(const SecondProgram&) = delete;

    // Starts it on the installation at `root`: `forms` forms numbered from
    // `firstNumber`, the first after `delayMs`, `pauseMs` between them.
    bool start(const std::filesystem::path& root, long long firstNumber, int forms, int delayMs,
               int pauseMs);
    // True once it has ended or waits for the store's lock.
    bool endedOrWaitingForLock();
    // Waits for its end: the numbering numbers of the forms it was told
    // were stored.
    std::vector<std::string> finish();

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool ended_ = false;
};

struct SaveTally {
    int runs = 0;
    int refused = 0;   // receptions that found the store in use and did not start
    int saved = 0;     // forms the second program was told were stored
    int replaced = 0;  // of them saved before a reception replaced the store
    int lost = 0;      // any other of them missing from the store
};

// Counts the forms `saved`, in the order they were saved, against the
// numbering numbers of the store's lines. A reception that replaced the
// store takes away the forms saved before it, and only those: missing forms
// that begin the order count as replaced, any other as lost.
void tallySaves(const std::vector<std::string>& saved, const std::filesystem::path& store,
                bool storeReplaced, SaveTally& tally);

// An input the reception program reads through to its last line before it
// refuses it: `records` many times, then a line of a foreign length.
std::string inputRefusedAtItsEnd(const std::string& records);

// One round on the kind in work of the started program: the store holds
// `oldStore`, the second program saves `forms` forms from `firstNumber`
// after `delayMs`, the reception screen's run receives `input`.
void receiveBesideSaves(const std::filesystem::path& root, const std::filesystem::path& input,
                        const std::string& oldStore, long long firstNumber, int forms, int delayMs,
                        SaveTally& tally);

}  // namespace ostrand::test
