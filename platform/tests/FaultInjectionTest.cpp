#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

namespace fault = platform::fault;
using fault::Op;

class FaultInjection : public ::testing::Test {
  protected:
    void SetUp() override { fault::reset(); }
    void TearDown() override {
        unsetenv("TZSYS_FAULT");
        fault::reset();
    }

    // Which of `count` operations of kind `op` fail.
    static std::vector<bool> run(Op op, int count) {
        std::vector<bool> failed;
        for (int i = 0; i < count; ++i) failed.push_back(fault::shouldFail(op));
        return failed;
    }
};

TEST_F(FaultInjection, OnlyTheNthOperationOfItsKindFails) {
    fault::failNth(Op::Write, 3);
    EXPECT_EQ(run(Op::Fsync, 4), std::vector<bool>(4, false)) << "other kinds do not count";
    EXPECT_EQ(run(Op::Write, 5), (std::vector<bool>{false, false, true, false, false}));
    fault::failNth(Op::Rename, 1);
    fault::reset();
    EXPECT_EQ(run(Op::Rename, 2), std::vector<bool>(2, false));
}

TEST_F(FaultInjection, EnvironmentValues) {
    const struct {
        const char* value;
        Op op;
        std::vector<bool> failed;
    } cases[] = {
        {"open:1", Op::Open, {true, false}},     {"fsync:2", Op::Fsync, {false, true, false}},
        {"rename:1", Op::Write, {false, false}}, {"write:0", Op::Write, {false, false}},
        {"write:-1", Op::Write, {false, false}}, {"write:x", Op::Write, {false, false}},
        {"write:", Op::Write, {false, false}},   {"Write:1", Op::Write, {false, false}},
        {"write", Op::Write, {false, false}},    {"", Op::Write, {false, false}},
    };
    for (const auto& c : cases) {
        setenv("TZSYS_FAULT", c.value, 1);
        EXPECT_EQ(run(c.op, static_cast<int>(c.failed.size())), c.failed) << c.value;
    }
}

TEST_F(FaultInjection, ChangedEnvironmentValueCountsAfresh) {
    setenv("TZSYS_FAULT", "write:2", 1);
    EXPECT_EQ(run(Op::Write, 3), (std::vector<bool>{false, true, false}));
    setenv("TZSYS_FAULT", "write:1", 1);
    EXPECT_EQ(run(Op::Write, 2), (std::vector<bool>{true, false}));
    setenv("TZSYS_FAULT", "write:2", 1);
    EXPECT_EQ(run(Op::Write, 2), (std::vector<bool>{false, true}));
}

}  // namespace
