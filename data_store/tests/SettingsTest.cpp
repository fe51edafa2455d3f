// The configuration every export reads on each call.
#include "StoreFixture.h"

namespace storetest {
namespace {

// A configuration fault is -6 in every export. The tests break one setting at a time and expect
// that status ahead of any other outcome.
class SettingsTest : public StoreTest {
  protected:
    // Calls of every export that reads the configuration, with arguments
    // that would otherwise succeed or fail for another reason.
    std::vector<std::pair<const char*, int32_t>> callAll() {
        // Room for the longest record and its terminating NUL.
        std::vector<char> buffer(rec::kLongestLine + 1);
        rec::CyosaSearchCond cond{1, "101", ' ', 0, {}, 5, 0};
        std::vector<rec::CyosaSearchRec> hits(5);
        rec::KnrTblRec knr{};
        std::vector<rec::KnrTblRec> knrTable(5);
        std::vector<rec::KenKnrTblRec> kenTable(50);
        rec::TenpusyoRec tenpu{};
        int32_t count = 0;
        const std::string line = surveyLine(1);
        const std::string store = relative("DATA", "CyosaData_HS.txt");
        // The calls run from top to bottom, and each run of callAll makes all eight. The renewal
        // is an addition, so it would create the kind 1 store if it got past the configuration.
        return {
            {"fetch", TZLH_CyosaDataGet(1, "", numbered(1).c_str(), buffer.data())},
            {"search", TZLH_CyosaDataSearch(store.c_str(), &cond, hits.data())},
            {"renewal", TZLH_CyosaDataRenewal(1, 1, 0, line.c_str(), &knr)},
            {"management", TZLH_KnrTblGet(5, knrTable.data(), &count)},
            {"prefectures", TZLH_Ken_KnrTblGet(50, kenTable.data(), &count)},
            {"attachment", TZLH_TenpusyoGet1(&tenpu)},
            {"submission", TZLH_NohinFilMake(1, 0, store.c_str())},
            {"print list", TZLH_CyosaLst(1, &cond, hits.data())},
        };
    }
};

// A key is required even by exports that have no use for it: fetching a kind 1 record fails
// without the file name of kind 3. With 19 keys, 3 bad values and 8 exports, this makes 456 calls.
TEST_F(SettingsTest, EveryKeyTheLibraryNeedsIsRequired) {
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"VAL", "VAL_USER_KBN"},      {"DIR", "DATA"},
        {"NAME", "CYOSA_DATA_HS"},    {"NAME", "CYOSA_DATA_SE"},
        {"NAME", "CYOSA_DATA_KI"},    {"VAL", "VAL_HIHOKENSYA_KIBO"},
        {"VAL", "VAL_HOKENSYA_NAME"}, {"DIR", "IN_DATA"},
        {"DIR", "OUT_DATA"},          {"DIR", "TXT_DB"},
        {"NAME", "HOKENSYA_INFO"},    {"NAME", "CODE_INFO"},
        {"VAL", "VAL_YEAR"},          {"VAL", "VAL_NENGO"},
        {"VAL", "VAL_NENGO_NAME"},    {"VAL", "VAL_NENDO"},
        {"VAL", "VAL_INSUR_TAISYO"},  {"VAL", "VAL_HOSHLD_TAISYO"},
        {"VAL", "VAL_ASSOC_TAISYO"},
    };
    for (const auto& [section, key] : keys) {
        // No value takes the key out of the file; the text NONE and an empty value must count as
        // missing too.
        for (const std::optional<std::string>& value :
             {std::optional<std::string>{}, std::optional<std::string>{"NONE"},
              std::optional<std::string>{""}}) {
            configure({{section, key, value}});
            for (const auto& [what, status] : callAll())
                EXPECT_EQ(status, -6) << what << " without " << section << "/" << key;
        }
    }
    // Shows that none of the renewal calls above wrote anything before failing.
    EXPECT_FALSE(std::filesystem::exists(storePath(1)));
}

// A path cut to fit would name some other folder or file, and the fetch would then report a
// missing store (-1) or read the wrong one. The values have 63, 63, 31 and 16 characters.
TEST_F(SettingsTest, ValueTooLongForItsBufferIsAFaultNotACutPath) {
    for (const testsupport::IniSetting& s : std::vector<testsupport::IniSetting>{
             {"DIR", "DATA", "\\" + std::string(62, 'D')},
             {"NAME", "CYOSA_DATA_HS", std::string(63, 'n')},
             {"VAL", "VAL_HIHOKENSYA_KIBO", std::string(31, '3')},
             {"VAL", "VAL_NENDO", "0512345678901234"},  // era tag beyond 15 bytes
         }) {
        configure({s});
        std::vector<char> buffer(rec::kLongestLine + 1);
        EXPECT_EQ(TZLH_CyosaDataGet(1, "", numbered(1).c_str(), buffer.data()), -6) << s.key;
    }
}

// Parent steps are refused with either separator and at any place: \IN_DATA\..\.. goes down one
// folder and up two, ending above its start. A file name may not begin with a backslash either,
// though a folder value may.
TEST_F(SettingsTest, FoldersAndFileNamesLeadingOutOfTheInstallationAreFaults) {
    for (const testsupport::IniSetting& s : std::vector<testsupport::IniSetting>{
             {"DIR", "DATA", "\\..\\..\\DATA"},
             {"DIR", "IN_DATA", "\\IN_DATA\\..\\.."},
             {"DIR", "OUT_DATA", "\\..\\OUT"},
             {"DIR", "TXT_DB", "\\..\\TXT_DB"},
             {"NAME", "CYOSA_DATA_HS", "..\\CyosaData_HS.txt"},
             {"NAME", "CYOSA_DATA_SE", "../BIN/TZ_HF.ini"},
             {"NAME", "HOKENSYA_INFO", "\\HokensyaInfo.txt"},
             {"NAME", "CODE_INFO", ".."},
         }) {
        configure({s});
        for (const auto& [what, status] : callAll())
            EXPECT_EQ(status, -6) << what << " with " << s.key << "=" << *s.value;
    }
}

TEST_F(SettingsTest, ConfigurationIsFoundOnlyInTheCurrentFolder) {
    std::vector<char> buffer(rec::kLongestLine + 1);
    // With the configuration found, the only thing wrong is the missing store, hence -1. The same
    // call from the DATA folder gives -6, so no other place is searched for the file.
    EXPECT_EQ(TZLH_CyosaDataGet(1, "", numbered(1).c_str(), buffer.data()), -1);
    testsupport::CurrentFolder elsewhere(folder("DATA"));
    EXPECT_EQ(TZLH_CyosaDataGet(1, "", numbered(1).c_str(), buffer.data()), -6);
}

// Keys the exports read for themselves are required too, where the store
// would otherwise let a default text stand in.
TEST_F(SettingsTest, KeysOfSingleExportsAreRequired) {
    rec::CyosaSearchCond cond{2, "101", ' ', 0, {}, 5, 0};
    std::vector<rec::CyosaSearchRec> hits(5);
    rec::TenpusyoRec tenpu{};
    const std::string store = relative("DATA", "CyosaData_SE.txt");
    // With a filled store the searches below have data to work on, so -6 can only come from the
    // setting.
    writeStore(2, {surveyLine(2)});

    configure({{"VAL", "VAL_TODOUFUKEN_NO", std::nullopt}});
    EXPECT_EQ(TZLH_CyosaDataSearch(store.c_str(), &cond, hits.data()), -6);
    configure({{"VAL", "VAL_HOKENSYA_KBN", std::nullopt}});
    EXPECT_EQ(TZLH_CyosaDataSearch(store.c_str(), &cond, hits.data()), -6);
    // The attachment export is tried as a prefecture installation, where it needs the prefecture
    // number.
    prefectureInstallation({{"VAL", "VAL_TODOUFUKEN_NO", std::nullopt}});
    EXPECT_EQ(TZLH_TenpusyoGet1(&tenpu), -6);
    configure({{"LIST", "LST_CYOSAHYO_SE_HF", std::nullopt}});
    // With no found record the print list returns -5 for its arguments, so one is claimed here to
    // reach the check of the list name.
    cond.found = 1;
    EXPECT_EQ(TZLH_CyosaLst(2, &cond, hits.data()), -6);
    // A list name that is a path would write outside the output folder.
    configure({{"LIST", "LST_CYOSAHYO_SE_HF", "..\\BIN\\TZ_HF.ini"}});
    // Read after the bad name is in place, because the configuration file is also the file that
    // name points to. A list written there would change these bytes.
    const std::string ini = readFile(root_->bin() / "TZ_HF.ini");
    EXPECT_EQ(TZLH_CyosaLst(2, &cond, hits.data()), -6);
    EXPECT_EQ(readFile(root_->bin() / "TZ_HF.ini"), ini);
}

}  // namespace
}  // namespace storetest
