// The print list line of each form kind: always its full length, names cut
// on a character boundary and padded, and a failed write keeping the file.
#include "entry/PrintListFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/AtomicFile.h"
#include "platform/FaultInjection.h"
#include "testsupport/TempDir.h"

namespace ostrand::entry {
namespace {

// Two bytes long, so five of them fill the 10 byte prefecture name and fifteen the 30 byte insurer
// name exactly.
const std::string kTo = "\x93\x8C";  // a double-byte character

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The expected names are given at full field width with their blanks, so a wrong padding shows as
// well as a wrong cut.
struct LineCase {
    const char* what;
    const rec::list::ListLayout* layout;
    std::string record;
    std::string prefecture;
    std::string insurer;
    std::string expectedPrefecture;
    std::string expectedInsurer;
};

TEST(PrintListLine, RecordBlanksAndNamesFillTheLineExactly) {
    const std::string hh(1855, 'R');
    // In the cut row the prefecture name is 9 + 2 = 11 bytes for a field of 10. Byte 10 would be
    // the first half of the double-byte character, so the whole character goes and a blank takes
    // its place. The insurer name does the same at byte 30.
    const LineCase cases[] = {
        {"short names padded", &rec::list::kHousehold, hh, "ABC", kTo + "x", "ABC       ",
         kTo + "x" + std::string(27, ' ')},
        {"names of full width kept", &rec::list::kHousehold, hh, times(kTo, 5), times(kTo, 15),
         times(kTo, 5), times(kTo, 15)},
        {"cut inside a double-byte character", &rec::list::kHousehold, hh, "ABCDEFGHI" + kTo,
         std::string(29, 'n') + kTo + "zz", "ABCDEFGHI ", std::string(29, 'n') + " "},
        {"empty names all blanks", &rec::list::kHousehold, hh, "", "", std::string(10, ' '),
         std::string(30, ' ')},
        {"short record padded to its width", &rec::list::kHousehold, "HDR", "P", "I",
         "P" + std::string(9, ' '), "I" + std::string(29, ' ')},
        {"insurer form", &rec::list::kInsurer, std::string(462, 'R'), times(kTo, 6), "Insurer",
         times(kTo, 5), "Insurer" + std::string(23, ' ')},
        {"member form carries no names", &rec::list::kMember, std::string(300, 'R'), "P", "I", "",
         ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const rec::list::ListLayout& l = *c.layout;
        const std::string line = printListLine(l, {c.record, c.prefecture, c.insurer});
        // The length must be right before the fields are cut out below, as substr throws when an
        // offset lies behind the end of the line.
        ASSERT_EQ(line.size(), l.lineSize);
        // The expected record is built by cutting to the layout's width and then padding, so "HDR"
        // becomes three letters and blanks.
        std::string record = c.record.substr(0, l.recordSize);
        record.resize(l.recordSize, ' ');
        EXPECT_EQ(line.substr(0, l.recordSize), record);
        EXPECT_EQ(line.substr(l.blanks.offset, l.blanks.width), std::string(l.blanks.width, ' '));
        EXPECT_EQ(line.substr(l.prefectureName.offset, l.prefectureName.width),
                  c.expectedPrefecture);
        EXPECT_EQ(line.substr(l.insurerName.offset, l.insurerName.width), c.expectedInsurer);
    }
}

class PrintListFileWrite : public ::testing::Test {
  protected:
    // Disarms a fault that a failed assertion may have left behind, so that it cannot reach the
    // next test.
    void TearDown() override { platform::fault::reset(); }
    testsupport::TempDir dir;
};

TEST_F(PrintListFileWrite, ReplacesTheFileWithOneCrLfLine) {
    const std::string path = (dir / "list.txt").string();
    ASSERT_TRUE(writePrintListFile(path, "first"));
    // The second write must take the place of the first line, not follow it.
    ASSERT_TRUE(writePrintListFile(path, "second"));
    std::string bytes;
    ASSERT_TRUE(platform::readFile(path, bytes));
    EXPECT_EQ(bytes, "second\r\n");
}

TEST_F(PrintListFileWrite, AFailedStepKeepsTheEarlierFile) {
    using platform::fault::Op;
    const std::string path = (dir / "list.txt").string();
    for (Op op : {Op::Open, Op::Write, Op::Fsync, Op::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        ASSERT_TRUE(writePrintListFile(path, "earlier"));
        // Armed only after the earlier file is in place, so the first operation of this kind in
        // the second write is the one that fails.
        platform::fault::failNth(op, 1);
        EXPECT_FALSE(writePrintListFile(path, "later"));
        // Disarmed before the file is read back and before the next round writes its own earlier
        // file.
        platform::fault::reset();
        std::string bytes;
        ASSERT_TRUE(platform::readFile(path, bytes));
        EXPECT_EQ(bytes, "earlier\r\n");
    }
}

}  // namespace
}  // namespace ostrand::entry
