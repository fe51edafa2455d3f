// The temporary files of safe writes: their names carry this computer's
// name and the writer, and the sweeps remove exactly those that ended
// writers of this computer left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>

#include "platform/AtomicFile.h"
#include "platform/HostName.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/TempDir.h"

namespace {

using platform::AtomicFileWriter;

constexpr const char* kHostVariable = "TZSYS_HOST_NAME";

// A child that has ended and that nobody has reaped: a zombie, as a writer
// killed in a container whose first process reaps no orphans stays.
class UnreapedProcess {
  public:
    explicit UnreapedProcess(const std::function<void()>& work = {}) : pid_(::fork()) {
        if (pid_ == 0) {
            if (work) work();
            ::_exit(0);
        }
        siginfo_t info{};
        ::waitid(P_PID, pid_, &info, WEXITED | WNOWAIT);  // ended, left unreaped
    }
    ~UnreapedProcess() { ::waitpid(pid_, nullptr, 0); }
    UnreapedProcess(const UnreapedProcess&) = delete;
    UnreapedProcess& operator=(const UnreapedProcess&) = delete;
    pid_t id() const { return pid_; }

  private:
    pid_t pid_;
};

class LeftoverTemporaries : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string target = (dir / "TZ_HS.dat").string();
    const std::string original = testsupport::crlf({"old record 1", "old record 2"});

    void SetUp() override { testsupport::writeFile(target, original); }
    void TearDown() override { ::unsetenv(kHostVariable); }

    static std::string nameOf(const std::string& path) {
        return std::filesystem::path(path).filename().string();
    }
    // A writer of `path` that ends after its first write, its temporary
    // file left behind.
    static void endAfterFirstWrite(const std::string& path) {
        AtomicFileWriter writer(path);
        if (writer.open()) writer.write("partial");
        ::_exit(0);  // before the writer's destructor
    }
    void expectUntouched(const std::string& what) const {
        EXPECT_EQ(testsupport::readFile(target), original) << what;
        EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"TZ_HS.dat"})
            << what << ": nothing left behind";
    }
};

TEST_F(LeftoverTemporaries, NameCarriesThisComputerAndTheWriter) {
    const struct {
        const char* seam;  // nullptr: the computer's own name
        std::string host;
    } cases[] = {
        {"pc-01", "pc-01"},
        {"pc_a", "pc_5Fa"},
        {"pc.a", "pc_2Ea"},  // a '.' would end the stem
        {"a/b c", "a_2Fb_20c"},
        {"\xE5\x90\x8D", "_E5_90_8D"},  // each byte of a multi-byte character
        {"", platform::hostNameForFiles()},
        {nullptr, platform::hostNameForFiles()},
        {"12345678901234567890123456789012345678901234567890123456789012345678",
         "1234567890123456789012345678901234567890123456__BE754329C9A596E5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seam ? c.seam : "(unset)");
        if (c.seam)
            ::setenv(kHostVariable, c.seam, 1);
        else
            ::unsetenv(kHostVariable);
        EXPECT_EQ(platform::hostNameForFiles(), c.host);
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.open());
        const std::string name = nameOf(writer.temporaryPath());
        const std::string stem =
            ".TZ_HS.dat.tmp-" + c.host + "-" + std::to_string(::getpid()) + "-";
        EXPECT_TRUE(name.starts_with(stem)) << name;
        EXPECT_EQ(name.size(), stem.size() + 6) << name;
    }
    ::unsetenv(kHostVariable);
    EXPECT_FALSE(platform::hostNameForFiles().empty());
}

// Computers of distinct names never share a tag, and so never take each
// other's writers for their own.
TEST_F(LeftoverTemporaries, DistinctComputerNamesGiveDistinctNames) {
    const char* const names[] = {
        "pc.a",
        "pc_a",
        "pc-a",
        "pc a",
        "\xE5\x90\x8D",
        "\xE5\x90\x8E",  // two characters of one length
        "pc_2Ea",
        "pc__a",
        "12345678901234567890123456789012345678901234567890123456789012345678",
        "12345678901234567890123456789012345678901234567890123456789012345679",
        "1234567890123456789012345678901234567890123456__BE754329C9A596E5",
    };
    std::set<std::string> given;
    for (const char* name : names) {
        ::setenv(kHostVariable, name, 1);
        const std::string host = platform::hostNameForFiles();
        EXPECT_LE(host.size(), 64u) << name;
        EXPECT_TRUE(given.insert(host).second) << name << " gives " << host << " again";
    }
    ::unsetenv(kHostVariable);
}

// The longest file name with the longest computer's name still makes a
// temporary file the file system takes (NAME_MAX).
TEST_F(LeftoverTemporaries, LongestNamesStayWithinTheFileSystemsLimit) {
    ::setenv(kHostVariable, std::string(100, 'h').c_str(), 1);
    const std::string longest = (dir / std::string(255, 'n')).string();
    AtomicFileWriter writer(longest);
    ASSERT_TRUE(writer.open()) << std::strerror(errno);
    EXPECT_LE(nameOf(writer.temporaryPath()).size(), 255u);
    ASSERT_TRUE(writer.write("x") && writer.commit());
    EXPECT_EQ(testsupport::readFile(longest), "x");
}

// A writer killed at any file operation leaves the target whole; the
// cleanup removes what it left, and never a running writer's file.
TEST_F(LeftoverTemporaries, LeftoversOfKilledWritersGoAndRunningWritersStay) {
    for (const char* point : {"open:1", "write:1", "fsync:1", "rename:1"}) {
        SCOPED_TRACE(point);
        ASSERT_TRUE(testsupport::killedMidway(std::string(point) + ":kill", [&] {
            AtomicFileWriter writer(target);
            (void)(writer.open() && writer.write("new") && writer.commit());
        }));
        EXPECT_EQ(testsupport::hiddenFiles(dir.path()).size(),
                  std::string(point) == "open:1" ? 0u : 1u);
        platform::removeLeftoverTemporariesIn(dir.str());
        expectUntouched("after the cleanup");
    }

    // A writer at work in another process: its file stays until it ends.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writerProcess = ::fork();
    if (writerProcess == 0) {
        AtomicFileWriter writer(target);
        const char done = writer.open() && writer.write("partial") ? 'y' : 'n';
        (void)!::write(ready[1], &done, 1);
        for (;;) ::pause();
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ASSERT_EQ(done, 'y');
    platform::removeLeftoverTemporaries(target);
    platform::removeLeftoverTemporariesIn(dir.str());
    EXPECT_EQ(testsupport::hiddenFiles(dir.path()).size(), 1u) << "a running writer's file";
    ::kill(writerProcess, SIGKILL);
    ::waitpid(writerProcess, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    platform::removeLeftoverTemporaries(target);
    expectUntouched("its writer gone");
}

// A writer that ended but was never reaped (where nothing reaps orphans)
// runs no more: its temporary file goes at the next run of the work.
TEST_F(LeftoverTemporaries, AnUnreapedWritersTemporaryGoes) {
    const UnreapedProcess zombie([&] { endAfterFirstWrite(target); });
    EXPECT_FALSE(platform::processRunning(zombie.id()));
    EXPECT_TRUE(platform::processRunning(::getpid()));
    ASSERT_EQ(testsupport::hiddenFiles(dir.path()).size(), 1u);
    platform::removeLeftoverTemporaries(target);
    expectUntouched("the zombie's temporary file");
}

// What each cleanup removes: the temporary files of ended writers of this
// computer, of the target or of the whole folder but locked targets';
// nothing else.
TEST_F(LeftoverTemporaries, CleanupRemovesOnlyThisComputersEndedWritersTemporaries) {
    ::setenv(kHostVariable, "pc-A", 1);
    const testsupport::RunningProcess running;
    const UnreapedProcess zombie;
    const std::string ended = std::to_string(testsupport::endedProcessId());
    using testsupport::temporaryName;
    const std::vector<std::string> ofTarget = {
        temporaryName("TZ_HS.dat", std::stoi(ended)),
        ".TZ_HS.dat.tmp-pc-A-" + ended + "-000000",
        temporaryName("TZ_HS.dat", zombie.id()),
    };
    const std::string ofOther = temporaryName("TZ_SE.dat", std::stoi(ended));
    const std::vector<std::string> kept = {
        temporaryName("TZ_HS.dat", running.id()),    // a running writer's
        temporaryName("TZ_HS.dat", ::getpid()),      // this process's own
        ".TZ_HS.dat.tmp-pc-B-" + ended + "-a1B2c3",  // another computer's
        ".TZ_HS.dat.tmp-" + ended + "-a1B2c3",       // no computer named: an older program's
        ".TZ_HS.dat.tmp-pc.A-" + ended + "-a1B2c3",  // no computer's name as one is written
        ".TZ_HS.dat.tmp-a1B2c3",                     // no writer named
        ".TZ_HS.dat.tmp-pc-A-0" + ended + "-a1B2c3",
        ".TZ_HS.dat.tmp-pc-A-" + ended + "-a1B2c",  // too short for mkostemp's part
        ".TZ_HS.dat.tmp-pc-A-" + ended + "-a1-2c3",
        "TZ_HS.dat.tmp-pc-A-" + ended + "-a1B2c3",  // no dot file
        // A locked file's are its lock holder's to sweep.
        ".TZ_KI.dat.lock",
        temporaryName("TZ_KI.dat", std::stoi(ended)),
        "TZ_HS.dat",
    };
    std::vector<std::string> keptWithOther = kept;
    keptWithOther.push_back(ofOther);
    const struct {
        bool wholeFolder;
        const std::vector<std::string>& left;
    } cases[] = {{false, keptWithOther}, {true, kept}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wholeFolder ? "folder" : "target");
        for (const std::string& name : ofTarget) testsupport::writeFile(dir / name, "x");
        testsupport::writeFile(dir / ofOther, "x");
        for (const std::string& name : kept)
            if (name != "TZ_HS.dat") testsupport::writeFile(dir / name, "x");
        if (c.wholeFolder)
            platform::removeLeftoverTemporariesIn(dir.str());
        else
            platform::removeLeftoverTemporaries((dir / "tz_hs.DAT").string());
        std::vector<std::string> expected = c.left;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(testsupport::listFolder(dir.path()), expected);
        EXPECT_EQ(testsupport::readFile(target), original);
    }
    platform::removeLeftoverTemporaries((dir / "TZ_KI.dat").string());
    EXPECT_FALSE(std::filesystem::exists(dir / temporaryName("TZ_KI.dat", std::stoi(ended))))
        << "the locked file's own sweep";
}

}  // namespace
