// Stores that a reception ended midway left aside, found at start-up: put
// back without a word, or, beside a store, put back with the store found
// kept under its own name and the user told once.
#include "StateFixture.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

TEST_F(StateTest, StartUpPutsBackTheStoresLeftAsideAndTellsOnceOfAKeptOne) {
    ::setenv("TZSYS_FIXED_TIME", "20240102030405", 1);
    ASSERT_EQ(startOn(), StartupOutcome::Ready);
    std::vector<std::string> messages = testsupport::ProgramInstall::sysMsgLines();
    messages.push_back("B0900,04,XXXXYYYYZZZZ,XXXXYYYYZZZZ");
    writeFile(install().table("SysMsg.txt"), testsupport::crlf(messages));
    const fs::path insurer = install().folder("DATA") / state().Settings["CYOSA_DATA_HS"];
    const fs::path household = install().folder("DATA") / state().Settings["CYOSA_DATA_SE"];
    writeFile(insurer.string() + ".bak", "insurer\r\n");
    writeFile(household.string() + ".bak", "household\r\n");
    writeFile(household, "unfinished\r\n");

    ASSERT_EQ(restart(), StartupOutcome::Ready);
    EXPECT_EQ(readFile(insurer), "insurer\r\n");
    EXPECT_EQ(readFile(household), "household\r\n");
    const std::string kept = household.filename().string() + ".interrupted-20240102030405";
    EXPECT_EQ(readFile(household.parent_path() / kept), "unfinished\r\n");
    for (const fs::path& store : {insurer, household})
        EXPECT_FALSE(fs::exists(store.string() + ".bak"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(lastBoxText().find(kept), std::string::npos);

    ASSERT_EQ(restart(), StartupOutcome::Ready);
    EXPECT_TRUE(boxes().empty()) << "told once";
    ::unsetenv("TZSYS_FIXED_TIME");
}

}  // namespace
}  // namespace ostrand::test
