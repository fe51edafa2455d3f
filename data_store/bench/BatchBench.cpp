/*
 * Times whole batches against a copy of the store they produce. Each case gets its own
 * installation folder, and its new lines are built beforehand so that making them is not timed. A
 * round puts the starting store back, opens, fills and commits a batch, then copies the result.
 * Wall and processor times are collected by phase, and the medians are printed so that a single
 * slow round does not decide the figures.
 */
#include "BatchBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchRecords.h"
#include "TZL_Haifu_Batch.h"
#include "platform/AtomicFile.h"
#include "testsupport/InstallRoot.h"

namespace storebench {
namespace {

constexpr int kRounds = 5;

struct Spent {
    double wall = 0;
    double processor = 0;
};

// User and system time of the whole process so far, all threads together; 2 s and 500000 us count
// as 2.5.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto toSeconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

template <typename Step>
Spent timed(Step step) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = processorSeconds();
    // A failed step gives -1, which no elapsed time on a steady clock can be, so the caller needs
    // no separate flag.
    if (!step()) return {-1, -1};
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processorSeconds() - processorStart};
}

// Takes a copy because nth_element reorders it. Five values give index 2, the third smallest; the
// list must not be empty.
double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The samples of one phase, one for each round. The wall and processor medians are found
// separately and may come from different rounds.
struct Phases {
    std::vector<double> wall, processor;
    void add(const Spent& s) {
        wall.push_back(s.wall);
        processor.push_back(s.processor);
    }
    double medianWall() const { return median(wall); }
    double medianProcessor() const { return median(processor); }
};

std::string storeBytes(int households) {
    std::string bytes;
    // The 2 is for the CR LF of each line.
    bytes.reserve(static_cast<std::size_t>(households) * (rec::kFormKinds[1].lineSize + 2));
    for (int n = 1; n <= households; ++n) bytes.append(householdLine(n)).append("\r\n");
    return bytes;
}

}  // namespace

int measureBatches() {
    struct Case {
        int added, stored;
    };
    std::printf("%7s %7s %9s %9s %9s %9s %9s %9s %9s\n", "added", "stored", "copy s", "open s",
                "adds s", "commit s", "batch s", "wall/copy", "cpu/copy");
    for (const Case c : {Case{1000, 30000}, Case{30000, 0}}) {
        testsupport::InstallRoot root;
        testsupport::CurrentFolder cwd(root.bin());
        const std::filesystem::path store = root.folder("DATA") / "CyosaData_SE.txt";
        const std::string copy = (root.folder("DATA") / "copy.txt").string();
        const std::string before = storeBytes(c.stored);
        std::vector<std::string> added;
        // Numbers go on after the stored ones, 30001 to 31000 in the first case, so no addition
        // meets a household already there.
        for (int n = c.stored + 1; n <= c.stored + c.added; ++n) added.push_back(householdLine(n));

        Phases copies, opens, adds, commits, batches;
        // Each round must start from `before`, or the households of the last commit would already
        // be in the store.
        for (int round = 0; round < kRounds; ++round) {
            // Synced, so that the batch's own fsync does not wait for it.
            if (!platform::replaceFileContents(store.string(), before)) return 1;
            const Spent open = timed([] { return TZLH_CyosaDataRenewalBatchOpen(2, 0) == 0; });
            const Spent add = timed([&] {
                for (const std::string& line : added)
                    if (TZLH_CyosaDataRenewalBatchAdd(0, line.c_str()) != 0) return false;
                return true;
            });
            const Spent commit =
                timed([] { return TZLH_CyosaDataRenewalBatchCommit(nullptr) == 0; });
            // Copied after the commit, so the copy holds the added households too: 31,000 in the
            // first case.
            const Spent copied = timed([&] { return platform::copyFile(store.string(), copy); });
            // Checked before the samples are kept, so a -1 never enters a median.
            if (std::min({open.wall, add.wall, commit.wall, copied.wall}) < 0) {
                std::fprintf(stderr, "a batch of %d into %d failed\n", c.added, c.stored);
                return 1;
            }
            opens.add(open);
            adds.add(add);
            commits.add(commit);
            copies.add(copied);
            // Summed within the round, so the median of the batch need not equal the sum of the
            // three phase medians.
            batches.add({open.wall + add.wall + commit.wall,
                         open.processor + add.processor + commit.processor});
        }
        std::printf("%7d %7d %9.4f %9.4f %9.4f %9.4f %9.4f %9.2f %9.2f\n", c.added, c.stored,
                    copies.medianWall(), opens.medianWall(), adds.medianWall(),
                    commits.medianWall(), batches.medianWall(),
                    batches.medianWall() / copies.medianWall(),
                    batches.medianProcessor() / copies.medianProcessor());
    }
    return 0;
}

}  // namespace storebench
