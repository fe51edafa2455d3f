// A second program saving household forms through the data store library
// (an entry screen of another installation sharing the data folder) while
// the reception screen's run or the submission run works on the same
// store, and the count of what became of the forms it was told were
// stored. Shared by the tests and the benchmarks.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ostrand::test {

// Where the second program runs: on this computer, or as on another
// computer sharing the data folder, under that computer's name
// (TZSYS_HOST_NAME) and, where it can be made here, in a process-id
// namespace of its own, so that its process ids mean nothing here.
enum class Site { ThisComputer, OtherComputer };

// True when `unshare --pid --fork` runs here: the other computer's program
// then gets its own process-id namespace.
bool ownPidNamespaceWorks();

class SecondProgram {
  public:
    SecondProgram() = default;
    ~SecondProgram();
    SecondProgram(const SecondProgram&) = delete;
    SecondProgram& operator=(const SecondProgram&) = delete;

    // Starts it on the installation at `root`: `forms` forms numbered from
    // `firstNumber`, the first after `delayMs`, `pauseMs` between them.
    bool start(const std::filesystem::path& root, long long firstNumber, int forms, int delayMs,
               int pauseMs, Site site = Site::ThisComputer);
    // True once it has ended or waits for the store's lock.
    bool endedOrWaitingForLock();
    // Waits for its end: the numbering numbers of the forms it was told
    // were stored.
    std::vector<std::string> finish();
    // The saves the data store library refused, once it has ended.
    int refusedSaves() const { return refusedSaves_; }

  private:
    // The saving process itself: the started one, or its child in a
    // namespace of its own; -1 while it is not yet there.
    pid_t saver();

    pid_t pid_ = -1;
    bool namespaced_ = false;
    int output_ = -1;
    bool ended_ = false;
    int refusedSaves_ = 0;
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

struct SubmissionTally {
    int runs = 0;
    int failed = 0;        // submission runs that did not end with every file in place
    int saved = 0;         // forms the second program was told were stored
    int refusedSaves = 0;  // saves the second program was refused
    int lost = 0;          // of the saved forms, those missing from the store afterwards
};

// A household store of `households` forms of the installation's insurer,
// numbered from 1, with no extraction number.
std::string householdStore(int households);

// Counts the forms `saved` against the store's lines. A submission run
// renumbers the forms it copies over the store, so each is found by the
// extraction number the second program gave it: one stored before the run
// read the store comes back through the submission file, one stored after
// the copy is in the store as it was saved; any other is lost.
void tallySubmissionSaves(const std::vector<std::string>& saved, const std::filesystem::path& store,
                          SubmissionTally& tally);

// One round on the household work of the started program: the store holds
// `store`, the second program (at `site`) saves `forms` forms from
// `firstNumber` after `delayMs`, the submission run writes the submission
// file from the store into a folder of its own and over the store.
void submitBesideSaves(const std::filesystem::path& root, const std::string& store,
                       long long firstNumber, int forms, int delayMs, Site site,
                       SubmissionTally& tally);

}  // namespace ostrand::test
