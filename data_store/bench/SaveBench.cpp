/*
 * Times single renewals against a copy of the store they work on, for each household count given.
 * Each count gets its own installation folder and a store of numbered households; every round then
 * copies the store, adds one household and replaces another. The store is not put back between
 * rounds, so it grows by one household each time.
 */
#include "SaveBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchRecords.h"
#include "TZL_Haifu_Lib.h"
#include "platform/AtomicFile.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"

namespace storebench {
namespace {

using Clock = std::chrono::steady_clock;

// Each measurement is repeated and the median kept: fsync times vary a lot
// on a shared machine.
constexpr int kRounds = 9;

// Nine rounds give index 4, the fifth smallest. The list must not be empty.
double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

template <typename Step>
double timed(Step step) {
    const auto start = Clock::now();
    if (!step()) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Numbers the households from 1 without gaps; the rounds below rely on this to choose unused
// numbers for adding and existing ones for replacing.
void writeStore(const std::filesystem::path& store, int households) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(households) * (rec::kFormKinds[1].lineSize + 2));
    for (int n = 1; n <= households; ++n) bytes.append(householdLine(n)).append("\r\n");
    testsupport::writeFile(store, bytes);
}

// Operation 1 adds the household and 2 replaces it.
bool renew(int operation, int number) {
    rec::KnrTblRec knr{};
    return TZLH_CyosaDataRenewal(2, operation, 0, householdLine(number).c_str(), &knr) == 0;
}

}  // namespace

int measureSaves(const std::vector<int>& households) {
    std::printf("%10s %10s %10s %10s %10s %10s %10s\n", "households", "store MB", "copy s", "add s",
                "add/copy", "replace s", "repl/copy");
    for (const int count : households) {
        testsupport::InstallRoot root;
        testsupport::CurrentFolder cwd(root.bin());
        const std::filesystem::path store = root.folder("DATA") / "CyosaData_SE.txt";
        const std::string copy = (root.folder("DATA") / "copy.txt").string();
        writeStore(store, count);

        std::vector<double> copies, adds, replaces;
        for (int round = 0; round < kRounds; ++round) {
            copies.push_back(timed([&] { return platform::copyFile(store.string(), copy); }));
            // A new number each round: 1001 to 1009 for a store of 1,000.
            adds.push_back(timed([&] { return renew(1, count + 1 + round); }));
            // Spreads the replaced households over the file. With 1,000 households the step is
            // 1000 / 9 = 111, so the rounds take 1, 112 and so on up to 889.
            replaces.push_back(timed([&] { return renew(2, 1 + round * (count / kRounds)); }));
        }
        // A failed step left -1 among the samples, so the smallest of all three lists shows
        // whether any round failed.
        if (std::min({*std::min_element(copies.begin(), copies.end()),
                      *std::min_element(adds.begin(), adds.end()),
                      *std::min_element(replaces.begin(), replaces.end())}) < 0) {
            std::fprintf(stderr, "a save or copy into %d households failed\n", count);
            return 1;
        }
        const double copyTime = median(copies);
        const double addTime = median(adds);
        const double replaceTime = median(replaces);
        // The size is read after the rounds and so includes the nine added households.
        std::printf("%10d %10.1f %10.4f %10.4f %10.2f %10.4f %10.2f\n", count,
                    static_cast<double>(std::filesystem::file_size(store)) / 1e6, copyTime, addTime,
                    addTime / copyTime, replaceTime, replaceTime / copyTime);
    }
    return 0;
}

}  // namespace storebench
