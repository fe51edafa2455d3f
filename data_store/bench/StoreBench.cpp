// Measures one save into stores of 1,000, 10,000 and 30,000 households
// against a durable copy of the store, and a batch of additions against a
// durable copy of its final store; then adds 2,000 household records one
// call at a time into an empty store, searches and fetches them, and prints
// records per second of each phase and the bytes written by the additions
// divided by the final store size (each addition rewrites the whole store,
// so this grows with the record count). Household counts given as arguments
// measure only the saves into stores of those sizes, "batch" only the batches.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BatchBench.h"
#include "BenchRecords.h"
#include "SaveBench.h"
#include "TZL_Haifu_Lib.h"
#include "testsupport/InstallRoot.h"

namespace {

constexpr int kRecords = 2000;

double perSecond(int count, std::chrono::steady_clock::duration d) {
    return count / std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "batch") == 0) return storebench::measureBatches();
    std::vector<int> households;
    for (int i = 1; i < argc; ++i) households.push_back(std::atoi(argv[i]));
    if (argc > 1) return storebench::measureSaves(households);
    if (storebench::measureSaves({1000, 10000, 30000}) != 0) return 1;
    if (storebench::measureBatches() != 0) return 1;

    testsupport::InstallRoot root;
    testsupport::CurrentFolder cwd(root.bin());
    const std::filesystem::path store = root.folder("DATA") / "CyosaData_SE.txt";

    std::uintmax_t written = 0;
    auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= kRecords; ++n) {
        rec::KnrTblRec knr{};
        const std::string line = storebench::householdLine(n);
        if (TZLH_CyosaDataRenewal(2, 1, 0, line.c_str(), &knr) != 0) {
            std::fprintf(stderr, "renewal %d failed\n", n);
            return 1;
        }
        written += std::filesystem::file_size(store);
    }
    const auto addTime = std::chrono::steady_clock::now() - start;
    const std::uintmax_t finalSize = std::filesystem::file_size(store);

    rec::CyosaSearchCond cond{};
    cond.formKind = 2;
    std::memcpy(cond.insurerNo, "101", 4);
    cond.statusFilter = ' ';
    cond.maximum = kRecords;
    std::vector<rec::CyosaSearchRec> hits(kRecords);
    start = std::chrono::steady_clock::now();
    if (TZLH_CyosaDataSearch("..\\DATA\\CyosaData_SE.txt", &cond, hits.data()) != 0 ||
        cond.found != kRecords) {
        std::fprintf(stderr, "search failed\n");
        return 1;
    }
    const auto searchTime = std::chrono::steady_clock::now() - start;

    std::vector<char> buffer(rec::kLongestLine + 1);
    start = std::chrono::steady_clock::now();
    for (int n = 0; n < kRecords; ++n)
        if (TZLH_CyosaDataGet(2, "", hits[static_cast<std::size_t>(n)].numberingNo,
                              buffer.data()) != 0) {
            std::fprintf(stderr, "fetch %d failed\n", n);
            return 1;
        }
    const auto fetchTime = std::chrono::steady_clock::now() - start;

    std::printf("additions: %d records, %.0f records/s\n", kRecords, perSecond(kRecords, addTime));
    std::printf("search:    %d hits, %.0f records/s\n", kRecords, perSecond(kRecords, searchTime));
    std::printf("fetches:   %d records, %.0f records/s\n", kRecords,
                perSecond(kRecords, fetchTime));
    std::printf("bytes written / final store size: %ju / %ju = %.1f\n", written, finalSize,
                static_cast<double>(written) / static_cast<double>(finalSize));
    return 0;
}
