/*
 * Runs BNS_ChkFile on files written into a temporary directory, covering sizes that divide evenly
 * or not, refused record lengths, an empty file and paths that lead to no file.
 */
#include <gtest/gtest.h>

#include <string>

#include "Brn_String.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"

namespace {

TEST(FileCheck, SizeMustBeAWholeNumberOfRecords) {
    testsupport::TempDir dir;
    const std::string path = (dir / "data.txt").string();
    testsupport::writeFile(path, std::string(924, 'x'));
    // 924 bytes are two records of 462; with 463 a remainder of 461 gives -2, and 3 is the
    // smallest record length accepted.
    EXPECT_EQ(BNS_ChkFile(path.c_str(), 462), 0);
    EXPECT_EQ(BNS_ChkFile(path.c_str(), 463), -2);
    EXPECT_EQ(BNS_ChkFile(path.c_str(), 3), 0);
    EXPECT_EQ(BNS_ChkFile(path.c_str(), 2), -1);
    EXPECT_EQ(BNS_ChkFile(path.c_str(), -462), -1);
}

TEST(FileCheck, EmptyFileHoldsNoRecords) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "empty.txt", "");
    EXPECT_EQ(BNS_ChkFile((dir / "empty.txt").c_str(), 462), 0);
}

// Names match as Windows matched them: the case of the letters does not count.
TEST(FileCheck, NameMatchesWhateverTheCase) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "data.txt", std::string(924, 'x'));
    EXPECT_EQ(BNS_ChkFile((dir / "DATA.TXT").c_str(), 462), 0);
}

TEST(FileCheck, PathThatNamesNoFileIsRefused) {
    testsupport::TempDir dir;
    EXPECT_EQ(BNS_ChkFile((dir / "missing.txt").c_str(), 462), -1);
    // stat succeeds on a directory, so this -1 rests on existingFile returning nothing for one.
    EXPECT_EQ(BNS_ChkFile(dir.str().c_str(), 462), -1);
    EXPECT_EQ(BNS_ChkFile(nullptr, 462), -1);
}

}  // namespace
