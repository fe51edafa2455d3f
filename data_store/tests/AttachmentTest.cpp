// The prefecture's attachment counts.
#include "StoreFixture.h"

namespace storetest {
namespace {

// Places received files in IN_DATA of a prefecture installation and compares the whole counts
// record with an expected one, byte for byte, so that a count landing in a wrong field fails as
// well. The base SetUp runs first, because the installation is configured on top of what it
// prepares.
class AttachmentTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        prefectureInstallation();
    }
    void received(const std::string& name, const std::vector<std::string>& lines) {
        writeFile(folder("IN_DATA") / name, crlf(lines));
    }
};

TEST_F(AttachmentTest, NoFilesGiveZeros) {
    rec::TenpusyoRec counts;
    // Filled with non-zero bytes, so the zeros must come from the call.
    std::memset(&counts, 0x11, sizeof counts);
    ASSERT_EQ(TZLH_TenpusyoGet1(&counts), 0);
    const rec::TenpusyoRec zero{};
    EXPECT_EQ(std::memcmp(&counts, &zero, sizeof zero), 0);
}

TEST_F(AttachmentTest, CountsByKindOfInsurerAndByGroupOfTheFirstLine) {
    // The only line here is deleted, yet the file counts: the three HS files give 2 + 1 forms
    // below.
    received("TZ_R05_13301_HS.txt", {surveyLine(1, {.insurer = "301", .deleted = '1'})});
    received("TZ_R05_13299_HS.txt", {surveyLine(1, {.insurer = "299"})});
    received("TZ_R05_13400_HS.txt", {surveyLine(1, {.insurer = "400"})});
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(surveyLine(2, {.numbering = numbered(i), .group = i == 1 ? '2' : '5'}));
    received("TZ_R05_13101_SE.txt", twelve);
    // The first line's group 6 has no count, and the group 1 line after it does not bring the file
    // in.
    received("TZ_R05_13102_SE.txt", {surveyLine(2, {.group = '6'}), surveyLine(2, {.group = '1'})});
    // A blank group is counted nowhere.
    received("TZ_R05_13103_SE.txt", {surveyLine(2, {.group = ' '})});
    received("TZ_R05_13104_KI.txt", {surveyLine(3, {.group = '5'}), surveyLine(3, {.group = '5'})});
    received("TZ_R05_14101_KI.txt", {surveyLine(3, {.group = '5'})});      // another prefecture
    received("TZ_R05_13105_KI_old.txt", {surveyLine(3, {.group = '5'})});  // another name

    rec::TenpusyoRec counts{};
    ASSERT_EQ(TZLH_TenpusyoGet1(&counts), 0);
    rec::TenpusyoRec expected{};
    expected.municipalInsurerForms = 2;
    expected.associationInsurerForms = 1;
    expected.householdFiles[1] = 1;
    expected.householdLines[1] = 12;
    // One file of two lines with group 5, hence index 4.
    expected.memberFiles[4] = 1;
    expected.memberLines[4] = 2;
    EXPECT_EQ(std::memcmp(&counts, &expected, sizeof expected), 0);
}

TEST_F(AttachmentTest, Failures) {
    EXPECT_EQ(TZLH_TenpusyoGet1(nullptr), -5);
    // Ten characters are no valid line length, and one such file fails the whole call.
    received("TZ_R05_13101_SE.txt", {std::string(10, ' ')});
    rec::TenpusyoRec counts{};
    EXPECT_EQ(TZLH_TenpusyoGet1(&counts), -3);
}

}  // namespace
}  // namespace storetest
