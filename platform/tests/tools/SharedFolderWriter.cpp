// One computer's side of a data folder that two computers write: rounds of
// slow safe writes of one shared file, each round ending with the sweep of
// the folder that every work runs, and now and then a writer that ends
// midway (reaped, or never reaped, as where nothing reaps orphans).
// Usage: platform_shared_folder_writer <folder> <rounds>. Prints
// "<committed> <failed>" and exits 0 when every commit succeeded.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"

namespace {

constexpr int kParts = 5;
constexpr std::chrono::milliseconds kPause{2};  // between parts: writers overlap
constexpr int kVanishEvery = 5;

// A writer that ends after its first write and leaves its temporary file.
pid_t writerEndedMidway(const std::string& target, bool reaped) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::AtomicFileWriter writer(target);
        if (writer.open()) writer.write("partial");
        ::_exit(0);  // no destructors: the temporary file stays
    }
    siginfo_t info{};
    if (reaped)
        ::waitpid(child, nullptr, 0);
    else
        ::waitid(P_PID, child, &info, WEXITED | WNOWAIT);
    return child;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string folder = argv[1];
    const int rounds = std::atoi(argv[2]);
    const std::string target = folder + "/TZ_SE.dat";
    const std::string part(4096, 'r');
    int committed = 0;
    int failed = 0;
    std::vector<pid_t> unreaped;
    for (int round = 0; round < rounds; ++round) {
        if (round % kVanishEvery == 0) {
            const bool reaped = round % (2 * kVanishEvery) == 0;
            const pid_t writer = writerEndedMidway(target, reaped);
            if (!reaped) unreaped.push_back(writer);
        }
        platform::AtomicFileWriter writer(target);
        bool ok = writer.open();
        for (int n = 0; ok && n < kParts; ++n) {
            ok = writer.write(part);
            std::this_thread::sleep_for(kPause);
        }
        ++(ok && writer.commit() ? committed : failed);
        platform::removeLeftoverTemporariesIn(folder);
    }
    std::printf("%d %d\n", committed, failed);
    for (const pid_t writer : unreaped) ::waitpid(writer, nullptr, 0);
    return failed == 0 ? 0 : 1;
}
