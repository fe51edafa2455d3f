// ostrand_submission_beside_saves_bench [demo root] [rounds]: on a copy of
// the laid-out demo root, or on the demo laid out for the run, the
// submission run beside a second program that saves household forms
// through the data store library on the same data folder from various
// instants on, `rounds` times (100 unless given, half an hour) for each
// store size and for a second program of this computer and of another one;
// prints per case the runs, the runs that failed, the forms the second
// program was told were stored, the saves it was refused, and the stored
// forms lost (expected 0, 0 and 0).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "BenchSite.h"
#include "ConcurrentSaves.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrand;
using namespace ostrand::test;

constexpr int kFormsPerRound = 40;

}  // namespace

int main(int argc, char** argv) {
    const char* demo = benchsupport::folderArgument(argc, argv);
    const int next = demo != nullptr ? 2 : 1;
    const int rounds = argc > next ? std::atoi(argv[next]) : 100;
    if (rounds < 1 || argc > next + 1) {
        std::cerr << "usage: ostrand_submission_beside_saves_bench [laid-out demo root] [rounds]\n";
        return 2;
    }
    if (argc == next)
        std::cerr << "100 rounds take about half an hour; for a shorter run, give fewer: "
                     "ostrand_submission_beside_saves_bench 10\n";
    const BenchSite bench(demo);
    if (!bench.started()) return 1;
    const fs::path& root = bench.root();

    std::printf("%-12s %-18s %6s %7s %12s %8s %6s\n", "households", "second program", "runs",
                "failed", "forms saved", "refused", "lost");
    int faults = 0;
    for (const int households : {1'000, 30'000}) {
        const std::string store = householdStore(households);
        for (const Site site : {Site::ThisComputer, Site::OtherComputer}) {
            SubmissionTally tally;
            for (int round = 0; round < rounds; ++round)
                submitBesideSaves(root, store, 9'000'000'000 + round * 100LL, kFormsPerRound,
                                  round * 7 % 150, site, tally);
            std::printf("%-12d %-18s %6d %7d %12d %8d %6d\n", households,
                        site == Site::ThisComputer ? "this computer" : "another computer",
                        tally.runs, tally.failed, tally.saved, tally.refusedSaves, tally.lost);
            std::fflush(stdout);
            faults += tally.failed + tally.refusedSaves + tally.lost;
        }
    }
    return faults == 0 ? 0 : 1;
}
