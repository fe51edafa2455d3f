// Receives 1,000, 10,000 and 30,000 generated household records, into an
// empty store and into a store already holding as many households, and
// prints for each the wall time, the records per second, the bytes the run
// wrote divided by the final store size, the time of checking the same
// records alone (tables loaded, no pre-check, no store) and the ratios of the
// two in wall and in processor time, and the process's resident memory before the run and at its
// peak beside the final store size. Each case runs in a process of its own, so that its peak is its
// own. Other counts may be given as arguments.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Installation.h"
#include "Reception.h"
#include "RecordCheck.h"
#include "RunState.h"
#include "StartUp.h"
#include "SurveyRecords.h"
#include "platform/TextLines.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMega = 1e6;

// Bytes this process has written so far (all files, logs included).
long long bytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return -1;
}

long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

long long peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Processor time of this process so far, user and system: steadier than
// the wall time on a machine shared with other work.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto toSeconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

struct Times {
    double wall;
    double processor;
};

// Households numbered apart by their extraction number A05, written a line
// at a time so that making the files leaves no mark on the peak memory; a
// store's lines also carry the numbering numbers first..first+count-1.
void writeHouseholds(const std::filesystem::path& path, int count, int first) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < count; ++i) {
        char extraction[8];
        char number[16];
        std::snprintf(extraction, sizeof extraction, "%06d", i % 1000000);
        std::snprintf(number, sizeof number, "%010d", first + i);
        std::map<int, std::string> items = {{50 + 8, extraction}};
        if (first > 0) items[rec::header::kNumberingNo.offset] = number;
        out << rtest::record(2, items) << "\r\n";
    }
}

Times checkingAlone(const std::vector<std::string>& args, const std::string& inputPath) {
    reception::RunState state;
    if (reception::initTables(state, args) != 0) return {-1, -1};
    std::ifstream in(inputPath, std::ios::binary);
    platform::LineReader reader(in, rec::kLongestLine);
    std::vector<std::string> lines(1);
    while (reader.next(lines.back()) == platform::LineStatus::Ok) lines.emplace_back();
    lines.pop_back();
    const auto start = Clock::now();
    const double processorStart = processorSeconds();
    for (const std::string& line : lines) reception::checkRecord(state, line);
    return {seconds(start), processorSeconds() - processorStart};
}

// One reception into a fresh installation; returns the run's exit code.
int receive(int records, bool filled) {
    testsupport::InstallRoot root(rtest::receptionSettings());
    rtest::writeTables(root);
    rtest::writeCheckMessages(root, {2, {}, {}, true});
    const auto path = root.folder("IN_DATA") / "households.txt";
    const auto store = root.folder("DATA") / "CyosaData_SE.txt";
    writeHouseholds(path, records, 0);
    if (filled) writeHouseholds(store, records, 1);
    const std::vector<std::string> args = {"1", "2", path.string()};
    testsupport::CurrentFolder bin(root.bin());

    const long long residentBefore = residentBytes();
    const long long writtenBefore = bytesWritten();
    const auto start = Clock::now();
    const double processorStart = processorSeconds();
    const int exitCode = reception::runReception(args);
    const double wall = seconds(start);
    const double processor = processorSeconds() - processorStart;
    const long long peak = peakResidentBytes();
    const long long written = bytesWritten() - writtenBefore;
    const double storeSize = static_cast<double>(std::filesystem::file_size(store));
    const Times check = checkingAlone(args, path.string());
    std::printf("%8d %7s %9.3f %10.0f %13.2f %9.3f %10.2f %9.2f %9.1f %9.1f %9.1f   (exit %d)\n",
                records, filled ? "filled" : "empty", wall, records / wall, written / storeSize,
                check.wall, wall / check.wall, processor / check.processor, storeSize / kMega,
                residentBefore / kMega, peak / kMega, exitCode);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts = {1000, 10000, 30000};
    if (argc > 1) counts.clear();
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    std::printf("%8s %7s %9s %10s %13s %9s %10s %9s %9s %9s %9s\n", "records", "store", "wall s",
                "records/s", "written/store", "check s", "wall/check", "cpu/check", "store MB",
                "RSS0 MB", "peak MB");
    std::fflush(stdout);
    int failures = 0;
    for (const int records : counts)
        for (const bool filled : {false, true}) {
            const pid_t child = fork();
            if (child == 0) {
                const int exitCode = receive(records, filled);
                std::fflush(stdout);
                _exit(exitCode);
            }
            int status = 0;
            if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
                WEXITSTATUS(status) != 0)
                ++failures;
        }
    return failures == 0 ? 0 : 1;
}
