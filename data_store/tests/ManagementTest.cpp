// The management table on both installations and the per-prefecture count.
#include "StoreFixture.h"

namespace storetest {
namespace {

// Checks the tables that TZLH_KnrTblGet and TZLH_Ken_KnrTblGet build from survey files. An insurer
// installation yields one record, keyed from its settings and counted from its own stores. A
// prefecture installation starts from the lines of the insurer information file and appends
// insurers known only from received files. Tests therefore write the settings, tables and files
// first, and then call get(), which clears the table and the count before the library fills them.
class ManagementTest : public StoreTest {
  protected:
    int32_t get(std::vector<rec::KnrTblRec>& table, int32_t maximum = 10) {
        table.assign(static_cast<std::size_t>(maximum), rec::KnrTblRec{});
        count_ = -1;
        return TZLH_KnrTblGet(maximum, table.data(), &count_);
    }
    // The file name is part of the test data: it tells the library which insurer and form kind the
    // lines belong to.
    void received(const std::string& name, const std::vector<std::string>& lines) {
        writeFile(folder("IN_DATA") / name, crlf(lines));
    }
    int32_t count_ = -1;
};

TEST_F(ManagementTest, InsurerInstallationCountsTheThreeStores) {
    writeStore(1, {surveyLine(1)});
    writeStore(2, {surveyLine(2, {.numbering = numbered(1), .status = '1'}),
                   surveyLine(2, {.numbering = numbered(2), .status = '0'}),
                   surveyLine(2, {.numbering = numbered(3), .deleted = '1'})});
    std::vector<rec::KnrTblRec> table;
    ASSERT_EQ(get(table), 0);
    ASSERT_EQ(count_, 1);
    rec::KnrTblRec expected{};
    std::memcpy(expected.key, "13101", 6);
    // The deleted household line is left out, so two remain, one of each status. The totals are
    // sums over the forms: 1 + 2 records, 0 + 1 and 1 + 1.
    expected.total = {3, 1, 2};
    expected.insurerForm = {1, 0, 1};
    expected.householdForm = {2, 1, 1};
    EXPECT_EQ(std::memcmp(&table[0], &expected, sizeof expected), 0);
}

TEST_F(ManagementTest, InsurerInstallationWithoutStoresHasOneEmptyRecord) {
    std::vector<rec::KnrTblRec> table;
    // Missing stores are no error, and a maximum of 1 is enough because this installation has a
    // single record.
    ASSERT_EQ(get(table, 1), 0);
    EXPECT_EQ(count_, 1);
    EXPECT_STREQ(table[0].key, "13101");
    EXPECT_EQ(table[0].total.records, 0);
}

// The key is built only from a 2-byte prefecture and 3-byte insurer number.
TEST_F(ManagementTest, InsurerKeyOfOtherLengthsIsAConfigurationFault) {
    std::vector<rec::KnrTblRec> table;
    for (const auto& setting :
         std::vector<testsupport::IniSetting>{{"VAL", "VAL_HOKENSYA_NO", "NOT FOUND"},
                                              {"VAL", "VAL_HOKENSYA_NO", "10"},
                                              {"VAL", "VAL_TODOUFUKEN_NO", "130"},
                                              {"VAL", "VAL_TODOUFUKEN_NO", std::nullopt}}) {
        configure({setting});
        EXPECT_EQ(get(table), -6) << setting.key << "=" << setting.value.value_or("(missing)");
        // get() had set the count to -1, so the call writes 1 even though it then fails on the
        // key.
        EXPECT_EQ(count_, 1);
    }
    EXPECT_EQ(TZLH_KnrTblGet(0, table.data(), &count_), -5);
    EXPECT_EQ(TZLH_KnrTblGet(1, nullptr, &count_), -5);
}

TEST_F(ManagementTest, PrefectureInstallationListsRegisteredAndReceivedInsurers) {
    prefectureInstallation();
    // 13101 is listed twice with different flags, so its insurer form file counts for the first
    // line and its household file for the second. 14101 lies in another prefecture and gets no
    // record.
    writeInsurerInfo({"13101,A,2,1,2,3", "13101,A,1,2,1,4", "13102,B,2,2,2,4", "14101,C,2,2,2,1"});
    received("TZ_R05_13101_HS.txt", {surveyLine(1, {.numbering = "1310100001"})});
    // The second line of 13101 is surveyed for the household form: group 4.
    received("TZ_R05_13101_SE.txt",
             {surveyLine(2, {.numbering = "1310100001", .deleted = '1', .group = '9'}),
              surveyLine(2, {.numbering = "1310100002", .status = '1', .group = '3'}),
              surveyLine(2, {.numbering = "1310100009", .group = '4'})});
    received("TZ_R05_13999_KI.txt",
             {surveyLine(3, {.numbering = "1399900001", .insurer = "999", .group = '0'})});
    received("TZ_R05_13102_SEX.txt", {surveyLine(2)});  // not a submission file name
    received("TZ_R05X_13102_SE.txt", {surveyLine(2)});  // era tag of another length

    std::vector<rec::KnrTblRec> table;
    ASSERT_EQ(get(table), 0);
    // Three registered lines of prefecture 13 plus the appended 13999 make four.
    ASSERT_EQ(count_, 4);
    EXPECT_STREQ(table[0].key, "13101");
    EXPECT_EQ(table[0].infoIndex, 0);
    EXPECT_EQ(table[0].insurerForm.records, 1);
    EXPECT_EQ(table[0].householdForm.records, 0);
    EXPECT_EQ(table[1].infoIndex, 1);
    EXPECT_EQ(table[1].householdForm.records, 2);
    EXPECT_EQ(table[1].householdForm.notNormal, 1);
    EXPECT_EQ(table[1].householdGroup, 3);  // the first live record's group
    // The deleted line with group 9 is ignored, so group 3 of the next line is compared with the
    // registered 4.
    EXPECT_EQ(table[1].householdGroupMismatch, 1);
    EXPECT_EQ(table[1].householdNumberingFlag, 1);
    EXPECT_STREQ(table[2].key, "13102");
    // Both files naming 13102 were passed over because of their names, so the record exists but
    // counts nothing.
    EXPECT_EQ(table[2].total.records, 0);
    EXPECT_STREQ(table[3].key, "13999");
    EXPECT_EQ(std::string(table[3].name), sj(u8"＊＊＊＊"));
    EXPECT_EQ(table[3].infoIndex, -1);
    EXPECT_EQ(table[3].memberGroupMismatch, 1);
    EXPECT_EQ(table[3].memberNumberingFlag, 0);

    // Four records are needed, so a maximum of 3 fails with the count left at 3.
    EXPECT_EQ(get(table, 3), -4);
    EXPECT_EQ(count_, 3);
}

// An appended record (index -1) behind a registered one of the same key is
// never looked up in the insurer table.
TEST_F(ManagementTest, AppendedRecordIsNeverAnIndexIntoTheInsurerTable) {
    prefectureInstallation();
    writeInsurerInfo({"13101,A,2,1,1,3"});
    received("TZ_R05_13101_SE.txt", {surveyLine(2, {.numbering = "1310100001"})});
    received("TZ_R05_13777_HS.txt", {surveyLine(1, {.numbering = "1377700001", .insurer = "777"})});
    received("tz_r05_13777_se.txt",
             {surveyLine(2, {.numbering = "1377700001", .insurer = "777", .group = '0'})});
    std::vector<rec::KnrTblRec> table;
    ASSERT_EQ(get(table), 0);
    // Both files of 13777 are gathered in one appended record, not one record per file. The
    // household file is found despite its lower-case name.
    ASSERT_EQ(count_, 2);
    EXPECT_EQ(table[1].insurerForm.records, 1);
    EXPECT_EQ(table[1].householdForm.records, 1);
    EXPECT_EQ(table[1].householdGroupMismatch, 1);
}

TEST_F(ManagementTest, PrefectureInstallationFailures) {
    prefectureInstallation();
    std::vector<rec::KnrTblRec> table;
    EXPECT_EQ(get(table), -2);  // no insurer information file
    writeInsurerInfo({});
    // An empty insurer information file is reported as -6 here, although loading the same file
    // directly gives -3.
    EXPECT_EQ(get(table), -6);
    writeInsurerInfo({"13101,A,2,2,2,3"});
    received("TZ_R05_13101_HS.txt", {std::string(100, ' ')});
    EXPECT_EQ(get(table), -3);
}

// Shares received() with the tests above but calls TZLH_Ken_KnrTblGet directly, since get() fills
// the other record type.
class KenManagementTest : public ManagementTest {};

TEST_F(KenManagementTest, CountsInsurerFormFilesPerPrefecture) {
    prefectureInstallation();
    writeCodeTable({"1,1,todoufuken_cd,13," + sj(u8"東京") + "," + sj(u8"東京都") + ",x",
                    "1,2,todoufuken_cd,01,A," + sj(u8"北海道北海道") + ",x"});
    received("TZ_R05_13101_HS.txt", {surveyLine(1, {.numbering = "1310100001", .status = '1'}),
                                     surveyLine(1, {.numbering = "1310100003", .deleted = '1'})});
    received("TZ_R05_99101_HS.txt",
             {surveyLine(1, {.numbering = "9910100001", .prefecture = "99"})});
    std::vector<rec::KenKnrTblRec> table(50);
    int32_t count = 0;
    ASSERT_EQ(TZLH_Ken_KnrTblGet(50, table.data(), &count), 0);
    // The 47 prefectures have fixed places, number 13 at index 12, and the unknown 99 is appended
    // as the 48th.
    ASSERT_EQ(count, 48);
    EXPECT_STREQ(table[12].prefectureNo, "13");
    EXPECT_EQ(std::string(table[12].name), sj(u8"東京都"));
    // Deleted lines count here, unlike in the per-insurer table: one of these two lines is marked
    // deleted.
    EXPECT_EQ(table[12].lines, 2);
    EXPECT_EQ(table[12].notNormal, 1);
    EXPECT_EQ(table[12].normal, 1);
    EXPECT_EQ(table[12].numberingFlag, 1);
    // The six characters take 12 bytes. Cutting at 11 would split the last one, so five characters
    // in 10 bytes remain.
    EXPECT_EQ(std::string(table[0].name), sj(u8"北海道北海"));  // cut to 11 bytes on a character
    // Prefecture 02 has no line in the code table and gets the placeholder name.
    EXPECT_EQ(std::string(table[1].name), sj(u8"＊＊＊＊"));
    EXPECT_STREQ(table[47].prefectureNo, "99");
    EXPECT_EQ(table[47].lines, 1);
    // 47 places hold the fixed prefectures but not the appended 99; 46 are too few even for the
    // fixed ones.
    EXPECT_EQ(TZLH_Ken_KnrTblGet(47, table.data(), &count), -4);
    EXPECT_EQ(TZLH_Ken_KnrTblGet(46, table.data(), &count), -4);
}

}  // namespace
}  // namespace storetest
