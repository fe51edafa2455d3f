// The print list file of selected forms.
#include "StoreFixture.h"

namespace storetest {
namespace {

// Each test seeds survey records, asks TZLH_CyosaLst for a list through list(), and compares the
// output file byte for byte. SetUp gives every test the same two prefectures (13 and 14) and two
// insurers (13101 and 13102); a code outside these has no name to print.
class PrintListTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The rows differ in their fifth field, and the expected lists take the prefecture name
        // from the sixth.
        writeCodeTable(
            {"1,1,todoufuken_cd,13," + sj(u8"東京") + "," + sj(u8"東京都特別区部") + ",x",
             "1,2,todoufuken_cd,14,K," + sj(u8"神奈川県") + ",x"});
        writeInsurerInfo(
            {"13101," + sj(u8"千代田区") + ",2,2,2,3", "13102," + sj(u8"中央区") + ",2,2,2,3"});
    }
    // Plays the part of a finished search: `found` is the number of keys, and the key table has
    // two blank entries beyond it, matching `maximum`. Only the first `found` keys may give lines.
    int32_t list(int kind, const std::vector<std::string>& numbers, const char* insurer = "101") {
        rec::CyosaSearchCond cond{};
        cond.formKind = kind;
        std::memcpy(cond.insurerNo, insurer, 4);
        cond.maximum = static_cast<int32_t>(numbers.size()) + 2;
        cond.found = static_cast<int32_t>(numbers.size());
        std::vector<rec::CyosaSearchRec> keys(numbers.size() + 2);
        // Copies exactly 10 bytes, so every number passed in must have at least 10 characters.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            std::memcpy(keys[i].numberingNo, numbers[i].c_str(), 10);
        return TZLH_CyosaLst(kind, &cond, keys.data());
    }
    std::string listFile(int kind) const {
        // Indexed by kind - 1 without a check, so only kinds 1 to 3 may be passed.
        static const char* names[] = {"LstCyosahyo_HS.txt", "LstCyosahyo_SE.txt",
                                      "LstCyosahyo_KI.txt"};
        return readFile(folder("OUT_DATA") / names[kind - 1]);
    }
    // Builds the 50 bytes that follow the record: 10 spaces, the prefecture in 10 and the insurer
    // in 30. Both texts must already fit, because a longer one makes n - s.size() wrap round and
    // append throws.
    static std::string names(const std::string& prefecture, const std::string& insurer) {
        auto pad = [](std::string s, std::size_t n) { return s.append(n - s.size(), ' '); };
        return std::string(10, ' ') + pad(prefecture, 10) + pad(insurer, 30);
    }
};

TEST_F(PrintListTest, LinesFollowTheKeysAndSkipDeletedRecords) {
    const std::string a = surveyLine(2, {.numbering = numbered(1)});
    const std::string b = surveyLine(2, {.numbering = numbered(2), .deleted = '1'});
    const std::string c = surveyLine(2, {.numbering = numbered(3), .insurer = "102"});
    const std::string older = surveyLine(2, {.numbering = numbered(4), .older = true});
    const std::string e =
        surveyLine(2, {.numbering = numbered(5), .prefecture = "14", .insurer = "105"});
    writeStore(2, {a, b, c, older, e});
    // Of the keys 3, 2, 1, 4, 9, 5 only 3, 1 and 5 give lines, in key order and not store order: 2
    // is deleted, 4 is an older line and 9 is not stored. The call still returns 0.
    ASSERT_EQ(
        list(2, {numbered(3), numbered(2), numbered(1), numbered(4), numbered(9), numbered(5)}), 0);
    // Prefecture names cut to 10 bytes on a character; records of other
    // insurers named from the insurer information.
    EXPECT_EQ(listFile(2), crlf({c + names(sj(u8"東京都特別"), sj(u8"中央区")),
                                 a + names(sj(u8"東京都特別"), sj(u8"千代田区")),
                                 e + names(sj(u8"神奈川県"), sj(u8"＊＊＊＊"))}));
    ASSERT_EQ(rec::list::kHousehold.lineSize, (c + names("", "")).size());
}

TEST_F(PrintListTest, InsurerNameIsCutOnACharacterBoundary) {
    // 31 bytes: a one-byte letter and fifteen double-byte characters.
    configure({{"VAL", "VAL_HOKENSYA_NAME", "A" + sj(u8"表表表表表表表表表表表表表表表")}});
    const std::string line = surveyLine(1);
    writeStore(1, {line});
    ASSERT_EQ(list(1, {numbered(1)}), 0);
    const std::string text = listFile(1);
    ASSERT_EQ(text.size(), 512u + 2);
    // The name is the last 30 of the 512 bytes, hence offset 482. Letter plus fourteen characters
    // make 29 bytes; the fifteenth would need bytes 30 and 31, so a space fills the field.
    EXPECT_EQ(text.substr(482, 30), "A" + sj(u8"表表表表表表表表表表表表表表") + " ");
}

// Kind 3 gets no name columns, so the list line equals the stored one.
TEST_F(PrintListTest, MemberLineIsTheRecordAlone) {
    const std::string line = surveyLine(3);
    writeStore(3, {line});
    ASSERT_EQ(list(3, {numbered(1)}), 0);
    EXPECT_EQ(listFile(3), crlf({line}));
}

// No store is written here: the record comes from the IN_DATA file whose name holds prefecture 13
// and insurer 101. Insurer 102 has no such file, which gives -1.
TEST_F(PrintListTest, PrefectureInstallationReadsTheInsurersSubmissionFile) {
    prefectureInstallation();
    const std::string line = surveyLine(1, {.numbering = "1310100001"});
    writeFile(folder("IN_DATA") / "TZ_R05_13101_HS.txt", crlf({line}));
    ASSERT_EQ(list(1, {"1310100001"}), 0);
    EXPECT_EQ(listFile(1), crlf({line + names(sj(u8"東京都特別"), sj(u8"千代田区"))}));
    EXPECT_EQ(list(1, {"1310100001"}, "102"), -1);
}

TEST_F(PrintListTest, FailuresLeaveNoPartialList) {
    writeStore(2, {surveyLine(2)});
    EXPECT_EQ(list(2, {}), -5);
    EXPECT_EQ(list(4, {numbered(1)}), -5);
    EXPECT_EQ(list(1, {numbered(1)}), -1);
    EXPECT_EQ(TZLH_CyosaLst(2, nullptr, nullptr), -5);
    setenv("TZSYS_FAULT", "write:1", 1);
    EXPECT_EQ(list(2, {numbered(1)}), -2);
    // Cleared before the next case, so that its -2 comes from the missing code table and not from
    // the injected write fault.
    unsetenv("TZSYS_FAULT");
    std::filesystem::remove(folder("TXT_DB") / "CodeInfo.txt");
    EXPECT_EQ(list(2, {numbered(1)}), -2);
    writeCodeTable({"1,1,todoufuken_cd"});
    EXPECT_EQ(list(2, {numbered(1)}), -6);
    // Puts back a usable code table; otherwise the -6 of the row with too few fields would hide
    // the -3 for the short store line.
    writeCodeTable({"1,1,todoufuken_cd,13,A,B,x"});
    writeFile(storePath(2), crlf({surveyLine(2), "short"}));
    EXPECT_EQ(list(2, {numbered(1)}), -3);
    EXPECT_TRUE(testsupport::listFolder(folder("OUT_DATA")).empty());
}

}  // namespace
}  // namespace storetest
