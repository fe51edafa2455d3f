/*
 * Checks the switch that makes the nth file operation of a kind fail, or that kills or stops the
 * process just before it. A plan comes from failNth or from the environment variable TZSYS_FAULT,
 * written as kind:number with an optional :kill or :stop, several joined by commas; calls of
 * shouldFail are what is counted. Plans and counts are shared by the whole process, so the fixture
 * clears them around each test. Where the process itself is killed or stopped, a child does the
 * work and reports its progress through a pipe.
 */
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

namespace fault = platform::fault;
using fault::Op;

class FaultInjection : public ::testing::Test {
  protected:
    void SetUp() override { fault::reset(); }
    // Both sources of a plan are cleared, the variable and what failNth has set, so that no later
    // test meets a fault it did not ask for.
    void TearDown() override {
        unsetenv("TZSYS_FAULT");
        fault::reset();
    }

    // Which of `count` operations of kind `op` fail.
    static std::vector<bool> run(Op op, int count) {
        // Element 0 stands for the first call, so a fault on the 3rd of 5 calls reads false,
        // false, true, false, false.
        std::vector<bool> failed;
        for (int i = 0; i < count; ++i) failed.push_back(fault::shouldFail(op));
        return failed;
    }
    // A child process that makes five writes under the fault value, telling
    // the pipe's write end `pipeOut` of each that goes ahead ("1" to "5");
    // the test's own copy of that end is closed here.
    static pid_t fiveWritesUnder(const char* value, int pipeOut) {
        const pid_t child = ::fork();
        if (child == 0) {
            setenv("TZSYS_FAULT", value, 1);
            for (char done = '1'; done <= '5'; ++done) {
                // Exit code 1 means the operation was reported as failed, which neither kill nor
                // stop should lead to.
                if (fault::shouldFail(Op::Write)) ::_exit(1);
                [[maybe_unused]] auto n = ::write(pipeOut, &done, 1);
            }
            ::_exit(0);
        }
        ::close(pipeOut);
        // With this process's copy closed, the child holds the last write end, so its death gives
        // the reader end of file instead of an endless wait.
        return child;
    }
};

TEST_F(FaultInjection, OnlyTheNthOperationOfItsKindFails) {
    fault::failNth(Op::Write, 3);
    EXPECT_EQ(run(Op::Fsync, 4), std::vector<bool>(4, false)) << "other kinds do not count";
    EXPECT_EQ(run(Op::Write, 5), (std::vector<bool>{false, false, true, false, false}));
    // A planned fault that has not been reached yet is dropped by the reset.
    fault::failNth(Op::Rename, 1);
    fault::reset();
    EXPECT_EQ(run(Op::Rename, 2), std::vector<bool>(2, false));
}

TEST_F(FaultInjection, EnvironmentValues) {
    // One bad part voids the whole text: "write:1,bogus" lets the first write pass although
    // "write:1" alone would fail it. Two plans of one kind count side by side, so
    // "write:3,write:1" fails the 1st and the 3rd write. The row with stop asks for opens alone,
    // so the test itself is not halted.
    const struct {
        const char* value;
        Op op;
        std::vector<bool> failed;
    } cases[] = {
        {"open:1", Op::Open, {true, false}},
        {"fsync:2", Op::Fsync, {false, true, false}},
        {"rename:1", Op::Write, {false, false}},
        {"write:0", Op::Write, {false, false}},
        {"write:-1", Op::Write, {false, false}},
        {"write:x", Op::Write, {false, false}},
        {"write:", Op::Write, {false, false}},
        {"Write:1", Op::Write, {false, false}},
        {"write", Op::Write, {false, false}},
        {"", Op::Write, {false, false}},
        {"link:2", Op::Link, {false, true}},
        {"write:1:later", Op::Write, {false, false}},
        {"write:1:stop,open:1", Op::Open, {true, false}},
        {"write:1,", Op::Write, {false, false}},
        {"write:1,bogus", Op::Write, {false, false}},
        {"write:3,write:1", Op::Write, {true, false, true, false}},
        {"link:1,rename:1", Op::Rename, {true, false}},
    };
    for (const auto& c : cases) {
        // No reset is needed between rows, since a changed value starts the count anew. The length
        // of the expected vector is also the number of calls made.
        setenv("TZSYS_FAULT", c.value, 1);
        EXPECT_EQ(run(c.op, static_cast<int>(c.failed.size())), c.failed) << c.value;
    }
}

TEST_F(FaultInjection, EachKindFailsWithItsErrno) {
    const struct {
        Op op;
        int err;
    } kinds[] = {{Op::Open, EACCES},
                 {Op::Write, ENOSPC},
                 {Op::Fsync, EIO},
                 {Op::Rename, EACCES},
                 {Op::Link, EXDEV}};
    for (const auto& k : kinds) {
        fault::failNth(k.op, 1);
        // Cleared first, so that the value read below was set by this call and not left by the
        // kind before.
        errno = 0;
        EXPECT_TRUE(fault::shouldFail(k.op));
        EXPECT_EQ(errno, k.err) << static_cast<int>(k.op);
    }
}

TEST_F(FaultInjection, KillEndsTheProcessJustBeforeTheNthOperation) {
    int toParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = fiveWritesUnder("write:3:kill", toParent[1]);
    ASSERT_GE(child, 0);
    // The pipe keeps what the child wrote before it was killed; the loop below ends at end of
    // file, when the child's write end is gone.
    std::string written;
    char c = 0;
    while (::read(toParent[0], &c, 1) == 1) written += c;
    ::close(toParent[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(written, "12");
}

TEST_F(FaultInjection, StopHoldsTheProcessJustBeforeTheNthOperationUntilContinued) {
    int toParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = fiveWritesUnder("write:3:stop", toParent[1]);
    ASSERT_GE(child, 0);
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child as well. Without it the call would wait
    // for an end that cannot come before SIGCONT is sent below.
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    // The loop stops at two bytes because the halted child still holds the write end: a third read
    // would block and SIGCONT would not be reached.
    std::string written;
    char c = 0;
    while (written.size() < 2 && ::read(toParent[0], &c, 1) == 1) written += c;
    EXPECT_EQ(written, "12") << "stopped before the third";
    ::kill(child, SIGCONT);
    while (::read(toParent[0], &c, 1) == 1) written += c;
    ::close(toParent[0]);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the operation went ahead";
    EXPECT_EQ(written, "12345");
}

TEST_F(FaultInjection, ChangedEnvironmentValueCountsAfresh) {
    setenv("TZSYS_FAULT", "write:2", 1);
    EXPECT_EQ(run(Op::Write, 3), (std::vector<bool>{false, true, false}));
    setenv("TZSYS_FAULT", "write:1", 1);
    EXPECT_EQ(run(Op::Write, 2), (std::vector<bool>{true, false}));
    // Going back to a value used earlier also starts from zero: the second write fails again.
    setenv("TZSYS_FAULT", "write:2", 1);
    EXPECT_EQ(run(Op::Write, 2), (std::vector<bool>{false, true}));
}

}  // namespace
