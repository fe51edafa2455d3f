// Writing submission files and checking received ones.
#include "NohinFileName.h"
#include "StoreFixture.h"

namespace storetest {
namespace {

// Drives the writing of submission files and the checks on received ones, judging them by return
// code and by what lies in the folders. source() puts record lines into DATA and returns the path
// relative to BIN that the library is given; the result is looked for in OUT_DATA under the name
// nohinFileName builds, while received files go into IN_DATA. The second argument of
// TZLH_NohinFilMake is a mode: 0 makes a file in one call, 1 begins one and 3 adds the last source
// and finishes it. An unfinished submission lives on between calls, so their order matters.
class SubmissionTest : public StoreTest {
  protected:
    std::filesystem::path submission(int kind) const {
        return folder("OUT_DATA") / tzlh::nohinFileName("R05", "13", "101", kind);
    }
    std::string source(const std::string& name, const std::vector<std::string>& lines) const {
        writeFile(folder("DATA") / name, crlf(lines));
        return relative("DATA", name);
    }
    // The number takes the ten bytes after the four-byte survey year. It has to be ten bytes long
    // itself, or the line changes length and the fields after it move.
    static std::string renumbered(std::string line, const std::string& number) {
        line.replace(4, 10, number);
        return line;
    }
};

TEST_F(SubmissionTest, NameFollowsTheFixedPattern) {
    EXPECT_EQ(tzlh::nohinFileName("R05", "13", "101", 2), "TZ_R05_13101_SE.txt");
    EXPECT_EQ(tzlh::nohinFileName("R05", "13", "101", 2).size(), tzlh::kNohinFileNameLength);
    EXPECT_EQ(tzlh::nohinFileKey("TZ_R05_13101_SE.txt"), "13101");
    // R5 is one character short of the pattern, and a name that does not fit yields an empty key
    // instead of a wrong one.
    EXPECT_EQ(tzlh::nohinFileKey("TZ_R5_13101_SE.txt"), "");
    EXPECT_EQ(tzlh::nohinFilePattern("R05", "13", 3), "TZ_R05_13*_KI.txt");
    EXPECT_EQ(tzlh::nohinFileName("R05", "13", "101", 4), "");
}

// The new number is the key 13101 followed by a five-digit sequence. The deleted second record
// uses up no number, so the third becomes 1310100002; b.txt goes on at 1310100004 although its own
// first line is numbered 1 again.
TEST_F(SubmissionTest, TwoSourcesAreRenumberedInOneSequenceWithoutDeletedRecords) {
    const std::vector<std::string> first = {
        surveyLine(2, {.numbering = numbered(1)}),
        surveyLine(2, {.numbering = numbered(2), .deleted = '1'}),
        surveyLine(2, {.numbering = numbered(3)}), surveyLine(2, {.numbering = numbered(4)})};
    const std::vector<std::string> second = {surveyLine(2, {.numbering = numbered(1)}),
                                             surveyLine(2, {.numbering = numbered(9)})};
    ASSERT_EQ(TZLH_NohinFilMake(2, 1, source("a.txt", first).c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(submission(2)));  // only a finished file takes the name
    ASSERT_EQ(TZLH_NohinFilMake(2, 3, source("b.txt", second).c_str()), 0);
    EXPECT_EQ(readFile(submission(2)),
              crlf({renumbered(first[0], "1310100001"), renumbered(first[2], "1310100002"),
                    renumbered(first[3], "1310100003"), renumbered(second[0], "1310100004"),
                    renumbered(second[1], "1310100005")}));
    // A single entry shows that no working file stayed beside the finished one.
    EXPECT_EQ(testsupport::listFolder(folder("OUT_DATA")).size(), 1u);
}

TEST_F(SubmissionTest, SourceOfDeletedRecordsOnlyGivesAnEmptyFile) {
    ASSERT_EQ(TZLH_NohinFilMake(3, 0, source("a.txt", {surveyLine(3, {.deleted = '1'})}).c_str()),
              0);
    EXPECT_EQ(readFile(submission(3)), "");
}

TEST_F(SubmissionTest, ForeignRecordLeavesNoSubmissionFile) {
    // The records differ from 13 and 101 in one part each, so either the prefecture or the insurer
    // alone is enough for a refusal.
    for (const LineSpec& foreign : {LineSpec{.numbering = numbered(2), .prefecture = "14"},
                                    LineSpec{.numbering = numbered(2), .insurer = "102"}}) {
        const std::string good = source("a.txt", {surveyLine(1)});
        const std::string bad = source("b.txt", {surveyLine(1), surveyLine(1, foreign)});
        // The good first source does not save the submission: one foreign record in the last
        // source discards what was already taken. The second round also shows that mode 1 can
        // begin anew after such a failure.
        ASSERT_EQ(TZLH_NohinFilMake(1, 1, good.c_str()), 0);
        EXPECT_EQ(TZLH_NohinFilMake(1, 3, bad.c_str()), -3);
        EXPECT_TRUE(testsupport::listFolder(folder("OUT_DATA")).empty());
        EXPECT_EQ(TZLH_NohinFilMake(1, 3, good.c_str()), -5);  // the failure closed it
    }
}

TEST_F(SubmissionTest, WriteFailureLeavesNoFileAndAnEarlierFileAsItWas) {
    writeFile(submission(2), "earlier");
    const std::string src = source("a.txt", {surveyLine(2, {.numbering = numbered(1)}),
                                             surveyLine(2, {.numbering = numbered(2)})});
    // Neighbouring faults differ, which makes the library count its calls afresh for each. The
    // earlier file has to survive even a failed rename, so new content may reach its name only as
    // the last step.
    for (const char* fault : {"write:2", "fsync:1", "rename:1", "open:1"}) {
        setenv("TZSYS_FAULT", fault, 1);
        EXPECT_EQ(TZLH_NohinFilMake(2, 0, src.c_str()), -2) << fault;
        unsetenv("TZSYS_FAULT");
        EXPECT_EQ(testsupport::listFolder(folder("OUT_DATA")),
                  std::vector<std::string>{submission(2).filename()});
        EXPECT_EQ(readFile(submission(2)), "earlier");
    }
}

TEST_F(SubmissionTest, ModesAndArguments) {
    const std::string src = source("a.txt", {surveyLine(3)});
    EXPECT_EQ(TZLH_NohinFilMake(3, 0, src.c_str()), 0);
    EXPECT_EQ(TZLH_NohinFilMake(3, 2, src.c_str()), -5);  // mode 0 closed it
    EXPECT_EQ(TZLH_NohinFilMake(3, 3, src.c_str()), -5);
    EXPECT_EQ(TZLH_NohinFilMake(0, 0, src.c_str()), -5);
    EXPECT_EQ(TZLH_NohinFilMake(3, 4, src.c_str()), -5);
    EXPECT_EQ(TZLH_NohinFilMake(3, 0, nullptr), -5);
    EXPECT_EQ(TZLH_NohinFilMake(3, 0, relative("DATA", "none.txt").c_str()), -1);
    // An older-layout line is refused with -2, but odd.txt below gets -3: with line ends its lines
    // take 202 + 376 = 578 bytes, as much as two 287-byte records, so the total fits and just the
    // line lengths give it away.
    EXPECT_EQ(TZLH_NohinFilMake(3, 0, source("old.txt", {surveyLine(3, {.older = true})}).c_str()),
              -2);
    // Right size, wrong line lengths.
    EXPECT_EQ(TZLH_NohinFilMake(
                  3, 0, source("odd.txt", {std::string(200, ' '), std::string(374, ' ')}).c_str()),
              -3);
    // A file of another kind cannot be continued.
    ASSERT_EQ(TZLH_NohinFilMake(3, 1, src.c_str()), 0);
    EXPECT_EQ(TZLH_NohinFilMake(2, 2, src.c_str()), -5);
}

// The call still answers 0, so on such an installation success does not mean that a file exists.
TEST_F(SubmissionTest, PrefectureInstallationWritesNothing) {
    prefectureInstallation();
    EXPECT_EQ(TZLH_NohinFilMake(1, 0, source("a.txt", {surveyLine(1)}).c_str()), 0);
    EXPECT_TRUE(testsupport::listFolder(folder("OUT_DATA")).empty());
}

// After the five-digit key the numbering field has room for sequences up to 99999. The 100000th
// record would need a sixth digit, and the whole file is refused rather than cut short.
TEST_F(SubmissionTest, SequenceStopsBeforeSixDigits) {
    std::string bytes;
    const std::string line = surveyLine(3) + "\r\n";
    bytes.reserve(line.size() * 100000);
    for (int i = 0; i < 100000; ++i) bytes += line;
    writeFile(folder("DATA") / "big.txt", bytes);
    EXPECT_EQ(TZLH_NohinFilMake(3, 0, relative("DATA", "big.txt").c_str()), -3);
    EXPECT_TRUE(testsupport::listFolder(folder("OUT_DATA")).empty());
}

class SubmissionCheckTest : public StoreTest {};

// The name decides the kind, in capitals or small letters, and a name that does not fit gives -1.
// Lines may have the current or the older length, but one file cannot mix them. An empty file
// passes, whereas an empty line after a record counts as a wrong length.
TEST_F(SubmissionCheckTest, NameAndLineLengths) {
    const std::string se = surveyLine(2), seOld = surveyLine(2, {.older = true});
    const struct {
        std::string name;
        std::string content;
        int32_t expected;
    } cases[] = {
        {"TZ_R05_13101_HS.txt", crlf({surveyLine(1), surveyLine(1)}), 0},
        {"TZ_R05_13101_se.txt", crlf({se, se}), 0},
        {"TZ_R05_13101_SE.txt", crlf({seOld, seOld}), 0},
        {"TZ_R05_13101_SE.txt", crlf({se, seOld}), -3},
        {"TZ_R05_13101_SE.txt", crlf({se}) + se, 0},  // last line without a line end
        {"TZ_R05_13101_KI.txt", crlf({surveyLine(3)}) + "\r\n", -3},
        {"TZ_R05_13101_KI.txt", "", 0},
        {"TZ_R05_13101_HS.txt", crlf({surveyLine(1, {.older = false}) + " "}), -3},
        {"TZ_R05_131011_KI.txt", crlf({surveyLine(3)}), -1},
        {"TZ_R05_13101_XX.txt", crlf({surveyLine(3)}), -1},
    };
    for (const auto& c : cases) {
        writeFile(folder("IN_DATA") / c.name, c.content);
        EXPECT_EQ(TZLH_CyosaDataCheck(relative("IN_DATA", c.name).c_str()), c.expected) << c.name;
        std::filesystem::remove(folder("IN_DATA") / c.name);
    }
    // A fitting name without a file behind it gives the same -1 as a name that does not fit.
    EXPECT_EQ(TZLH_CyosaDataCheck(relative("IN_DATA", "TZ_R05_13101_HS.txt").c_str()), -1);
    EXPECT_EQ(TZLH_CyosaDataCheck(nullptr), -5);
}

TEST_F(SubmissionCheckTest, FirstInsurerRecordOfAFile) {
    const std::string line = surveyLine(1);
    writeFile(folder("IN_DATA") / "hs.txt",
              crlf({line + "tail", surveyLine(1, {.numbering = numbered(2)})}));
    // Longer than the 462-byte record and filled with a marker, so that a write past the record
    // shows. The first line carries four extra bytes that must not be copied, and byte 462 keeping
    // its marker means no NUL is added either.
    std::vector<char> buffer(470, '#');
    ASSERT_EQ(TZLH_Insur_DataGet(relative("IN_DATA", "hs.txt").c_str(), buffer.data()), 0);
    EXPECT_EQ(std::string(buffer.data(), 462), line);
    EXPECT_EQ(buffer[462], '#');
    // One byte less than a record is refused, while the longer line above was accepted.
    writeFile(folder("IN_DATA") / "short.txt", crlf({line.substr(0, 461)}));
    EXPECT_EQ(TZLH_Insur_DataGet(relative("IN_DATA", "short.txt").c_str(), buffer.data()), -3);
    writeFile(folder("IN_DATA") / "empty.txt", "");
    EXPECT_EQ(TZLH_Insur_DataGet(relative("IN_DATA", "empty.txt").c_str(), buffer.data()), -2);
    EXPECT_EQ(TZLH_Insur_DataGet(relative("IN_DATA", "none.txt").c_str(), buffer.data()), -1);
    EXPECT_EQ(TZLH_Insur_DataGet(nullptr, buffer.data()), -5);
    EXPECT_EQ(TZLH_Insur_DataGet("x", nullptr), -5);
}

}  // namespace
}  // namespace storetest
