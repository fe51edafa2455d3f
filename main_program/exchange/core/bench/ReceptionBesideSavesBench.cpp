// ostrand_reception_beside_saves_bench [demo root] [rounds]: on a copy of
// the laid-out demo root, or on the demo laid out for the run, the reception
// screen's run, failing and succeeding, beside a second program that saves
// household forms through the data store library on the same data folder
// from various instants on, `rounds` times each (60 unless given); prints
// per path the runs, the receptions that found the store in use, the forms
// the second program was told were stored, those a reception replaced with
// the store, and those lost (expected 0).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "BenchSite.h"
#include "ConcurrentSaves.h"
#include "testsupport/Files.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrand;
using namespace ostrand::test;

constexpr int kFormsPerRound = 40;

}  // namespace

int main(int argc, char** argv) {
    const char* demo = benchsupport::folderArgument(argc, argv);
    const int next = demo != nullptr ? 2 : 1;
    const int rounds = argc > next ? std::atoi(argv[next]) : 60;
    if (rounds < 1 || argc > next + 1) {
        std::cerr << "usage: ostrand_reception_beside_saves_bench [laid-out demo root] [rounds]\n";
        return 2;
    }
    const BenchSite bench(demo);
    if (!bench.started()) return 1;
    const fs::path& root = bench.root();
    const std::string oldStore =
        testsupport::readFile(root / "samples" / "municipality" / "se_clean.txt");
    const fs::path refused = root / "IN_DATA" / "refused.txt";
    testsupport::writeFile(refused, inputRefusedAtItsEnd(oldStore));

    const struct {
        const char* path;
        fs::path input;
    } paths[] = {{"reception fails", refused},
                 {"reception succeeds", root / "samples" / "municipality" / "se_findings.txt"}};
    std::printf("%-20s %6s %8s %12s %10s %6s\n", "path", "runs", "in use", "forms saved",
                "replaced", "lost");
    int lost = 0;
    for (const auto& p : paths) {
        SaveTally tally;
        for (int round = 0; round < rounds; ++round)
            receiveBesideSaves(root, p.input, oldStore, 9'000'000'000 + round * 100LL,
                               kFormsPerRound, round * 7 % 150, tally);
        std::printf("%-20s %6d %8d %12d %10d %6d\n", p.path, tally.runs, tally.refused, tally.saved,
                    tally.replaced, tally.lost);
        lost += tally.lost;
    }
    return lost == 0 ? 0 : 1;
}
