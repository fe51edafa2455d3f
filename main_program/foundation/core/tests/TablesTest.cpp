/*
 * Loads the text master tables of a test installation and checks the lookups that run over them.
 * The fixture starts the installation first, so the lookup checks read rows that start-up has put
 * into the program state, while the failure checks name a missing file or rewrite one and call a
 * loader again. The calls answer twice, with a bool and with values written through references,
 * and the checks look at both. Failures shown to the user are read back from the message-box
 * journal and the system log.
 */
#include "StateFixture.h"
#include "ostrand/Sjis.h"
#include "ostrand/TableLoaders.h"
#include "ostrand/TableWrappers.h"

namespace ostrand::test {
namespace {

class TablesTest : public StateTest {
  protected:
    // The journal is cleared after start-up, so the boxes a test counts come from its own calls.
    void SetUp() override {
        ASSERT_EQ(startOn(), StartupOutcome::Ready);
        msgbox::clearJournal();
    }
    std::string table(const std::string& name) { return install().table(name).string(); }
};

TEST_F(TablesTest, StartUpLoadsTheFourMasterTables) {
    const ProgramState& s = state();
    EXPECT_EQ(s.SysMsgTable.count, 8);
    EXPECT_EQ(s.CodeInfoTable.count, 2);
    EXPECT_EQ(s.CalInfoTable.count, 2);
    ASSERT_EQ(s.HokenInfoTable.count, 1);
    EXPECT_STREQ(s.HokenInfoTable.rows[0].key, "13101");
    // The field is read out of the raw record by its offset, and the comparison is made on
    // Shift_JIS bytes.
    EXPECT_EQ(beforeNul(s.CalInfoTable.rows[1].data() + CalInfoRec::EraName.offset, 11),
              sj(u8"令和"));
}

TEST_F(TablesTest, LookupsRefuseOverLongKeysWithoutCallingTheLibrary) {
    const ProgramState& s = state();
    // Both start at 9, so a zero seen later must have been written by the call.
    int32_t index = 9;
    int32_t rtn = 9;
    // Six characters, against the five of "B0090" found below; rtn 0 marks a refusal before the
    // library is asked.
    EXPECT_FALSE(vn_BNT_SysMsgChg("B00100", s.SysMsgTable.count, s.SysMsgTable, index, rtn));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(rtn, 0);
    EXPECT_TRUE(vn_BNT_SysMsgChg("B0090", s.SysMsgTable.count, s.SysMsgTable, index, rtn));
    EXPECT_EQ(index, 2);

    // The limit counts bytes, not characters: the second kind has only 16 kana but takes 32 bytes
    // in Shift_JIS.
    const std::string longKinds[] = {std::string(31, 'k'),
                                     sj(u8"あいうえおかきくけこさしすせそた")};
    for (const std::string& kind : longKinds) {
        index = rtn = 9;
        EXPECT_FALSE(
            vn_BNT_TxtCodeInfoChg(kind, "13", s.CodeInfoTable.count, s.CodeInfoTable, index, rtn));
        EXPECT_EQ(index, 0);
        EXPECT_EQ(rtn, 0);
    }
    // Two characters again, but four bytes where "13" has two, so the code is refused and rtn
    // stays 0.
    EXPECT_FALSE(vn_BNT_TxtCodeInfoChg("todoufuken_cd", sj(u8"東京"), s.CodeInfoTable.count,
                                       s.CodeInfoTable, index, rtn));
    EXPECT_EQ(rtn, 0);
    // This key fits, so the search really runs and misses: rtn is -2 here, not the 0 of a refused
    // key.
    EXPECT_FALSE(vn_BNT_TxtCodeInfoChg("todoufuken_cd", "99", s.CodeInfoTable.count,
                                       s.CodeInfoTable, index, rtn));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(rtn, -2);
    EXPECT_TRUE(vn_BNT_TxtCodeInfoChg("todoufuken_cd", "14", s.CodeInfoTable.count, s.CodeInfoTable,
                                      index, rtn));
    EXPECT_EQ(index, 1);
}

TEST_F(TablesTest, MissingFilesFailWithTheLibraryStatus) {
    int32_t lines = 9;
    int32_t rtn = 0;
    EXPECT_FALSE(vn_BNT_RecordGet(table("none.txt"), lines, rtn));
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(rtn, -2);
    SysMsgTableT t;
    // The table claims three rows beforehand, to show that a failed load takes the count back to
    // 0.
    t.size(3);
    t.count = 3;
    EXPECT_FALSE(vn_BNT_SysMsgGet(table("none.txt"), 3, t, rtn));
    EXPECT_EQ(rtn, -2);
    EXPECT_EQ(t.count, 0);
}

TEST_F(TablesTest, AnEmptyTableFileIsAReportedRunTimeErrorNeverACrash) {
    // The file exists but holds no bytes, which is another case than the missing file with its -2.
    testsupport::writeFile(install().table("CodeInfo.txt"), "");
    std::string failed = "?";
    int32_t rtn = 9;
    EXPECT_FALSE(tz_GetTextData(table("CodeInfo.txt"), tablekind::CodeInfo, failed, rtn));
    // No library function is named and rtn is 0, so only the false return and the box tell the
    // caller of this failure.
    EXPECT_EQ(failed, "");
    EXPECT_EQ(rtn, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, sj(u8"ケルナ　報告システム - システムエラー発生"));
    EXPECT_NE(boxes()[0].text.find(
                  sj(u8"［処理名称］      ： 構造体作成処理 - "
                     u8"テキストデータより構造体作成\r\n［発生場所］      ： tz_GetTextData\r\n")),
              std::string::npos);
    EXPECT_EQ(logStatus(install().sysLogLines().back()), "Warning");
    EXPECT_EQ(logId(install().sysLogLines().back()), "9");
}

TEST_F(TablesTest, OtherKindsLoadNothing) {
    std::string failed;
    int32_t rtn = 0;
    // A kind without a table counts as success, not as an error.
    EXPECT_TRUE(tz_GetTextData(table("CodeInfo.txt"), 3, failed, rtn));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TablesTest, CheckMessageTables) {
    // The second row stops after d.txt, without the count 2 and the two item codes that end the
    // first, and is still loaded.
    testsupport::writeFile(install().table("ErrMsg_SE.txt"),
                           testsupport::crlf({"01,10000,00000,12222,0,Message,d.txt,2,A01,A02",
                                              "02,01000,1,2,1,Other,d.txt"}));
    EXPECT_TRUE(tz_GetChkErrTxt(tablekind::ErrMsgHousehold));
    ASSERT_EQ(state().ChkErrMsgTableSE.count, 2);
    EXPECT_STREQ(state().ChkErrMsgTableSE.rows[0].itemCodes[1], "A02");
    EXPECT_TRUE(boxes().empty());

    struct Case {
        int32_t kind;
        std::string content;  // empty: no file
        std::string y, z;
        std::u8string_view x;
    };
    const Case cases[] = {
        {tablekind::ErrMsgInsurer, "", "vn_BNT_RecordGet", "RTN = -2",
         u8"チェックエラーメッセージ（保険者票）の構造体作成"},
        {tablekind::ErrMsgMember, "01,1\r\n", "tz_TZL_ErrMsgGet", "RTN = -3",
         u8"チェックエラーメッセージ（組合員票）の構造体作成"},
    };
    for (const Case& c : cases) {
        msgbox::clearJournal();
        // Without a file the first step fails with -2; a file with one short row gets past that
        // step and fails in the parsing with -3.
        if (!c.content.empty()) testsupport::writeFile(install().table("ErrMsg_KI.txt"), c.content);
        EXPECT_FALSE(tz_GetChkErrTxt(c.kind));
        EXPECT_EQ(lastBoxText(), sjis(c.x) + sj(u8"に失敗しました。") + c.y + " " + c.z);
    }
    EXPECT_EQ(state().ChkErrMsgTableKI.count, 0);
}

}  // namespace
}  // namespace ostrand::test
