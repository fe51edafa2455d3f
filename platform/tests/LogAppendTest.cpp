#include "platform/LogAppend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/FaultInjection.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

using platform::AppendStatus;
namespace fault = platform::fault;

TEST(LogAppend, AppendsWholeLines) {
    testsupport::TempDir dir;
    const std::string log = (dir / "TZ_SYS.log").string();
    EXPECT_EQ(platform::appendToFile(log, "line 1\r\n"), AppendStatus::Ok);
    EXPECT_EQ(platform::appendToFile((dir / "tz_sys.LOG").string(), "line 2\r\n"),
              AppendStatus::Ok);
    EXPECT_EQ(testsupport::readFile(log), "line 1\r\nline 2\r\n");
    struct stat st;
    ASSERT_EQ(stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"TZ_SYS.log"});
}

TEST(LogAppend, ReportsFailures) {
    testsupport::TempDir dir;
    const std::string log = (dir / "a.log").string();
    EXPECT_EQ(platform::appendToFile((dir / "no" / "a.log").string(), "x"),
              AppendStatus::OpenFailed);
    EXPECT_EQ(errno, ENOENT);
    fault::failNth(fault::Op::Open, 1);
    EXPECT_EQ(platform::appendToFile(log, "x"), AppendStatus::OpenFailed);
    EXPECT_EQ(errno, EACCES);
    fault::failNth(fault::Op::Write, 1);
    EXPECT_EQ(platform::appendToFile(log, "lost\r\n"), AppendStatus::WriteFailed);
    EXPECT_EQ(errno, ENOSPC) << "as the write left it, not the close";
    EXPECT_EQ(platform::appendToFile(log, "kept\r\n"), AppendStatus::Ok);
    EXPECT_EQ(testsupport::readFile(log), "kept\r\n");
    fault::reset();
}

TEST(LogAppend, BlanksControlBytesOnly) {
    const std::string text = std::string(
                                 "a\rb\nc\td\x1A"
                                 "e\x7F"
                                 "f\0g",
                                 13) +
                             "\x95\x5C\xB1";
    EXPECT_EQ(platform::blankControlBytes(text), "a b c d e f g\x95\x5C\xB1");
}

}  // namespace
