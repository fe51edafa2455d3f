// Receives 1,000, 10,000 and 30,000 generated household records into an
// empty store and prints, for each, the wall time, the records per second,
// the bytes the run wrote divided by the final store size, and the time of
// checking the same records alone (tables loaded, no pre-check, no store).
// Other counts may be given as arguments.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Installation.h"
#include "Reception.h"
#include "RecordCheck.h"
#include "RunState.h"
#include "StartUp.h"
#include "testsupport/Files.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bytes this process has written so far (all files, logs included).
long long bytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return -1;
}

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Households numbered apart by their extraction number A05.
std::string input(int records) {
    std::string bytes;
    for (int i = 0; i < records; ++i) {
        char extraction[8];
        std::snprintf(extraction, sizeof extraction, "%06d", i % 1000000);
        bytes += rtest::record(2, {{50 + 8, extraction}}) + "\r\n";
    }
    return bytes;
}

double checkingAlone(const std::vector<std::string>& args, const std::string& inputBytes) {
    reception::RunState state;
    if (reception::initTables(state, args) != 0) return -1;
    const auto start = Clock::now();
    for (std::size_t at = 0; at < inputBytes.size();) {
        const std::size_t end = inputBytes.find("\r\n", at);
        reception::checkRecord(state, inputBytes.substr(at, end - at));
        at = end + 2;
    }
    return seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts = {1000, 10000, 30000};
    if (argc > 1) counts.clear();
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    std::printf("%8s %10s %12s %14s %10s %10s\n", "records", "wall s", "records/s", "written/store",
                "check s", "wall/check");
    for (int records : counts) {
        testsupport::InstallRoot root(rtest::receptionSettings());
        rtest::writeTables(root);
        rtest::writeCheckMessages(root, {2, {}, {}, true});
        const std::string bytes = input(records);
        const auto path = root.folder("IN_DATA") / "households.txt";
        testsupport::writeFile(path, bytes);
        const std::vector<std::string> args = {"1", "2", path.string()};
        testsupport::CurrentFolder bin(root.bin());

        const long long writtenBefore = bytesWritten();
        const auto start = Clock::now();
        const int exitCode = reception::runReception(args);
        const double wall = seconds(start);
        const long long written = bytesWritten() - writtenBefore;
        const auto store = root.folder("DATA") / "CyosaData_SE.txt";
        const double storeSize = static_cast<double>(std::filesystem::file_size(store));
        const double check = checkingAlone(args, bytes);
        std::printf("%8d %10.3f %12.0f %14.2f %10.3f %10.2f   (exit %d)\n", records, wall,
                    records / wall, written / storeSize, check, wall / check, exitCode);
    }
    return 0;
}
