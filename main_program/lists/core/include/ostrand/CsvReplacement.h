// The files of a CSV run are replaced together: whatever instant the
// program is killed at, the next run or the next opening of the CSV screen
// leaves all the earlier files or all the new ones, never a mix.
//
// A run first notes its targets in the installation's output folder (the
// hidden file ".csv-run-<host>-<pid>"), then finishes every new file under
// a staged name beside its target (".<name>.next-<host>-<pid>"), the last
// target's last, then moves each over its target in order, and at the end
// drops the note. The last target's staged file decides: while it is there
// the run had every new file, and its remaining staged files are moved
// over; without it they are removed and the targets are the earlier files.
// The computer's name and the process id (platform::writerTag) keep a run
// that is still at work in another process, or on another computer sharing
// the folder, out of reach: only this computer's runs whose process ended
// are settled, and the runs of this process never overlap, so its own
// earlier ones count as ended. Names without a computer's name, of an older
// program, are left alone.
#pragma once

#include <string>
#include <vector>

namespace ostrand::csv {

class Replacement {
  public:
    // `noteFolder` the installation's output folder (native; empty: no
    // note), `targets` the native paths of the run's files.
    Replacement(std::string noteFolder, std::vector<std::string> targets);

    // Finishes or undoes the interrupted runs of the same targets and the
    // noted ones, removes their temporary files, then notes this run.
    void begin();
    // Where target `index` is finished before it is moved over.
    std::string stagedPath(std::size_t index) const;
    // Moves every staged file over its target once all are staged, else
    // removes them; then drops the note. False, with the failed target's
    // index, when a move failed: the note stays for the next run to finish.
    bool settle(std::size_t* failed = nullptr);

  private:
    std::string noteFolder_;
    std::vector<std::string> targets_;
};

// Finishes or undoes every noted run of this computer whose process has
// ended (the CSV screen calls it when it opens). `noteFolder` is native.
void finishInterruptedRuns(const std::string& noteFolder);

}  // namespace ostrand::csv
