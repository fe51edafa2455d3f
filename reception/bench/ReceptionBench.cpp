// Receives generated household files into a store already holding some
// households: by default 1,000 and 30,000 into an empty store, 1,000 into a
// store of 30,000 and 10,000 into one of 10,000. For each it prints the wall
// time, the records per second, the bytes the run sent to storage divided by
// the final store size, the time of checking the same records alone (tables loaded, no
// pre-check, no store) and of one durable copy of the final store (temporary
// file, fsync, rename), the ratios of the run to those two together in wall
// and in processor time (goal: at most 1.5), and the process's resident
// memory before the runs and at their peak beside the final store size.
// Times are medians of five runs. Each case runs in a process of its own,
// so that its peak is its own. Other
// cases may be given as arguments, each "records" or "records:stored".
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "platform/AtomicFile.h"
#include "platform/TextLines.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMega = 1e6;

// Bytes this process has sent to storage so far (all files, logs included;
// not what it keeps in files in memory).
long long bytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "write_bytes:") return value;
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
// store's lines also carry the numbering numbers first..first+count-1. The
// file is synced, so that the run's own fsync does not wait for it.
void writeHouseholds(const std::filesystem::path& path, int count, int first) {
    {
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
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

// One durable copy of the store beside it, removed afterwards.
Times durableCopy(const std::filesystem::path& store) {
    const std::filesystem::path copy = store.string() + ".copy";
    const auto start = Clock::now();
    const double processorStart = processorSeconds();
    const bool ok = platform::copyFile(store.string(), copy.string());
    const Times spent{seconds(start), processorSeconds() - processorStart};
    std::filesystem::remove(copy);
    return ok ? spent : Times{-1, -1};
}

struct Case {
    int records;
    int stored;
};

// Runs on a machine shared with other work vary a lot: each case is run
// this many times and the medians kept.
constexpr int kRounds = 5;

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Receptions into a fresh installation, each into the same store as it was;
// returns the first run's exit code that was not 0.
int receive(const Case& c) {
    testsupport::InstallRoot root(rtest::receptionSettings());
    rtest::writeTables(root);
    rtest::writeCheckMessages(root, {2, {}, {}, true});
    const auto path = root.folder("IN_DATA") / "households.txt";
    const auto store = root.folder("DATA") / "CyosaData_SE.txt";
    const auto original = root.folder("DATA") / "original.txt";
    writeHouseholds(path, c.records, 0);
    if (c.stored > 0) writeHouseholds(original, c.stored, 1);
    const std::vector<std::string> args = {"1", "2", path.string()};
    testsupport::CurrentFolder bin(root.bin());

    const long long residentBefore = residentBytes();
    std::vector<double> walls, processors, checkWalls, checkProcessors, copyWalls, copyProcessors;
    long long written = 0;
    int exitCode = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(store);
        if (c.stored > 0) platform::copyFile(original.string(), store.string());
        const long long writtenBefore = bytesWritten();
        const auto start = Clock::now();
        const double processorStart = processorSeconds();
        const int roundExit = reception::runReception(args);
        walls.push_back(seconds(start));
        processors.push_back(processorSeconds() - processorStart);
        written = bytesWritten() - writtenBefore;
        if (exitCode == 0) exitCode = roundExit;
        const Times check = checkingAlone(args, path.string());
        const Times copy = durableCopy(store);
        checkWalls.push_back(check.wall);
        checkProcessors.push_back(check.processor);
        copyWalls.push_back(copy.wall);
        copyProcessors.push_back(copy.processor);
    }
    const long long peak = peakResidentBytes();
    const double storeSize = static_cast<double>(std::filesystem::file_size(store));
    const double wall = median(walls);
    const double check = median(checkWalls);
    const double copy = median(copyWalls);
    const double processor =
        median(processors) / (median(checkProcessors) + median(copyProcessors));
    std::printf("%8d %7d %8.3f %9.0f %8.2f %8.3f %8.3f %8.2f %8.2f %8.1f %8.1f %8.1f   (exit %d)\n",
                c.records, c.stored, wall, c.records / wall, written / storeSize, check, copy,
                wall / (check + copy), processor, storeSize / kMega, residentBefore / kMega,
                peak / kMega, exitCode);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Case> cases = {{1000, 0}, {30000, 0}, {1000, 30000}, {10000, 10000}};
    if (argc > 1) cases.clear();
    for (int i = 1; i < argc; ++i) {
        const char* colon = std::strchr(argv[i], ':');
        cases.push_back({std::atoi(argv[i]), colon != nullptr ? std::atoi(colon + 1) : 0});
    }
    std::printf("%8s %7s %8s %9s %8s %8s %8s %8s %8s %8s %8s %8s\n", "records", "stored", "wall s",
                "records/s", "written", "check s", "copy s", "wall/c+c", "cpu/c+c", "store MB",
                "RSS0 MB", "peak MB");
    std::printf("%8s %7s %8s %9s %8s %8s %8s %8s %8s\n", "", "", "", "", "/store", "", "",
                "(<=1.5)", "(<=1.5)");
    std::fflush(stdout);
    int failures = 0;
    for (const Case& c : cases) {
        const pid_t child = fork();
        if (child == 0) {
            const int exitCode = receive(c);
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
