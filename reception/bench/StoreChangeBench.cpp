// Runs the reception program again and again beside another program that
// changes the store without the store's lock, once per run at a random
// moment of it: lines appended, another file of the same size renamed over
// the store, the store cut short, a store made where there was none. For
// each change it counts the runs, those that failed and left the store as
// the other program left it, those that ended well with the change still
// in the store (it came before the run read the store or after its write),
// the changes lost although the run ended well, and the runs that failed
// but left the store otherwise, or left files behind (expected 0). Not a
// test: a change that falls between the run's last look at the store and
// its rename, some tens of microseconds of a run of about half a second,
// is lost; of the default 200 changes, about one run in 50 loses one. Exit
// status 1 when a change was lost or a store left otherwise, 2 when an
// undisturbed run fails.
//
//   reception_store_change_bench [rounds] [records] [stored] [seed]
//
// defaults 50 rounds per change (about 5 minutes), 5,000 records received
// into a store of 30,000, a seed from the clock (printed, to run the same
// moments again).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Installation.h"
#include "platform/AtomicFile.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A household line whose numbering number is `n`.
std::string numbered(long n) {
    std::string line = rtest::record(2);
    char number[16];
    std::snprintf(number, sizeof number, "%010ld", n);
    line.replace(4, 10, number);
    return line;
}

std::string lines(long first, int count) {
    std::string bytes;
    for (long n = first; n < first + count; ++n) bytes += numbered(n) + "\r\n";
    return bytes;
}

void writeLines(const fs::path& path, long first, int count) {
    std::ofstream out(path, std::ios::binary);
    for (long n = first; n < first + count; ++n) out << numbered(n) << "\r\n";
}

// Starts Tz_Data_Read_HF receiving `input` as households, from `bin`.
pid_t startReception(const fs::path& bin, const fs::path& input) {
    const std::string program = std::string(TZ_BIN_DIR_PATH) + "/Tz_Data_Read_HF";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        if (::chdir(bin.c_str()) == 0)
            ::execl(program.c_str(), program.c_str(), "1", "2", input.c_str(), nullptr);
        ::_exit(127);
    }
    return pid;
}

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

struct Change {
    const char* what;
    bool storeBefore;
    // Readies what the change needs before the run starts (may be empty).
    std::function<void()> ready;
    std::function<void(const fs::path& store)> make;
    // True when the change shows in the store as the run left it.
    std::function<bool(const std::string& store)> shows;
};

struct Count {
    int runs = 0;
    int refused = 0;      // failed, the store as the other program left it
    int keptAround = 0;   // ended well, the change in the store
    int lost = 0;         // ended well, the change gone
    int wrong = 0;        // failed with another store, or files left behind
    int afterTheRun = 0;  // the run had ended before the moment came
};

constexpr long kAppended = 9'000'000'001;
constexpr long kReplacing = 8'000'000'001;
constexpr long kCreated = 7'000'000'001;
constexpr int kKeptByTheCut = 1000;

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    if (argc == 1)
        std::fprintf(stderr,
                     "50 rounds take about 5 minutes; for a shorter run, give fewer: "
                     "reception_store_change_bench 10\n");
    const int records = argc > 2 ? std::atoi(argv[2]) : 5000;
    const int stored = argc > 3 ? std::atoi(argv[3]) : 30000;
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10))
                                   : static_cast<unsigned>(Clock::now().time_since_epoch().count());
    std::mt19937 random(seed);

    testsupport::InstallRoot root(rtest::receptionSettings());
    rtest::writeTables(root);
    const fs::path input = root.folder("IN_DATA") / "households.txt";
    const fs::path store = root.folder("DATA") / "CyosaData_SE.txt";
    const fs::path original = root.root() / "original.txt";
    const fs::path replacing = root.folder("DATA") / "replacing.txt";
    writeLines(input, 1, records);
    writeLines(original, 1, stored);
    const std::string afterTheCut = numbered(kKeptByTheCut + 1) + "\r\n";
    const std::string appended = lines(kAppended, 100);

    const std::vector<Change> changes = {
        {"lines appended",
         true,
         {},
         [&](const fs::path& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << appended;
         },
         [&](const std::string& bytes) { return bytes.find(appended) != std::string::npos; }},
        {"same size renamed over", true,
         [&] {
             // The store's bytes but its first line's number.
             platform::copyFile(original.string(), replacing.string());
             std::fstream(replacing, std::ios::binary | std::ios::in | std::ios::out)
                 << numbered(kReplacing);
         },
         [&](const fs::path& path) { fs::rename(replacing, path); },
         [](const std::string& bytes) { return bytes.starts_with(numbered(kReplacing)); }},
        {"cut short",
         true,
         {},
         [](const fs::path& path) {
             fs::resize_file(path, kKeptByTheCut * (numbered(1).size() + 2));
         },
         [&](const std::string& bytes) { return bytes.find(afterTheCut) == std::string::npos; }},
        {"made where none was",
         false,
         {},
         [](const fs::path& path) { testsupport::writeFile(path, lines(kCreated, 3)); },
         [](const std::string& bytes) {
             return bytes.find(numbered(kCreated)) != std::string::npos;
         }},
    };

    std::printf("%d records into %d, seed %u\n", records, stored, seed);
    std::printf("%-24s %6s %5s %8s %8s %6s %6s %6s\n", "change", "run s", "runs", "refused", "kept",
                "lost", "wrong", "after");

    int lostOrWrong = 0;
    int status = 0;
    const auto startFresh = [&](const Change& change) {
        fs::remove(store);
        if (change.storeBefore) platform::copyFile(original.string(), store.string());
        if (change.ready) change.ready();
    };
    for (const Change& change : changes) {
        // An undisturbed run sets the span the moments of the changes are drawn from.
        startFresh(change);
        const auto started = Clock::now();
        ::waitpid(startReception(root.bin(), input), &status, 0);
        const auto span = Clock::now() - started;
        fs::remove(replacing);
        if (exitCodeOf(status) != 0 && exitCodeOf(status) != 1) {
            std::fprintf(stderr, "an undisturbed run failed: exit %d\n", exitCodeOf(status));
            return 2;
        }
        Count count;
        for (int round = 0; round < rounds; ++round) {
            startFresh(change);
            // Up to a tenth past the undisturbed run: a slower run meets it too.
            const auto moment = std::uniform_int_distribution<long long>(
                0, std::chrono::duration_cast<std::chrono::microseconds>(span).count() * 11 /
                       10)(random);
            const auto runStart = Clock::now();
            const pid_t run = startReception(root.bin(), input);
            std::this_thread::sleep_until(runStart + std::chrono::microseconds(moment));
            const bool ended = ::waitpid(run, &status, WNOHANG) == run;
            std::string left;
            if (!ended) {
                change.make(store);
                left = fs::exists(store) ? testsupport::readFile(store) : "";
                ::waitpid(run, &status, 0);
            }
            fs::remove(replacing);
            ++count.runs;
            if (ended) {
                ++count.afterTheRun;
                continue;
            }
            const std::string now = fs::exists(store) ? testsupport::readFile(store) : "";
            std::vector<std::string> data = testsupport::listFolder(root.folder("DATA"));
            std::erase(data, ".CyosaData_SE.txt.lock");
            std::erase(data, "CyosaData_SE.txt");
            const int exitCode = exitCodeOf(status);
            if (!data.empty())
                ++count.wrong;
            else if (exitCode == 0 || exitCode == 1)
                ++(change.shows(now) ? count.keptAround : count.lost);
            else
                ++(now == left ? count.refused : count.wrong);
        }
        std::printf("%-24s %6.2f %5d %8d %8d %6d %6d %6d\n", change.what,
                    std::chrono::duration<double>(span).count(), count.runs, count.refused,
                    count.keptAround, count.lost, count.wrong, count.afterTheRun);
        std::fflush(stdout);
        lostOrWrong += count.lost + count.wrong;
    }
    return lostOrWrong == 0 ? 0 : 1;
}
