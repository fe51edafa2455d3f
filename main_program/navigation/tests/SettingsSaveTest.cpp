// Registering the basic settings: the checks in their order, the file
// written once with every change and read back, the values that follow the
// survey year, the withdrawal of submission files (killed at any point, it
// leaves no date without its file) and the failures that leave file and
// mirror as they were.
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "ConfigScreenFixture.h"
#include "OtherCopy.h"
#include "navigation/BasicSettings.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/StoreHold.h"
#include "ostrand/StoreLeftovers.h"
#include "platform/Cp932.h"
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "testsupport/Processes.h"
#include "testsupport/SpecialNodes.h"
#include "testsupport/SubmissionLeft.h"

namespace ostrand::nav::test {
namespace {

class SettingsSaveTest : public ConfigScreenTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startOn({{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}}));
        // A comment line that a save must keep.
        testsupport::writeFile(iniPath(), "; test installation\r\n" + iniBytes());
        original_ = iniBytes();
        ASSERT_TRUE(screen().setUpOk());
    }
    ~SettingsSaveTest() override { platform::fault::reset(); }

    bool save() { return screen().IniWrite(); }
    std::string stored(const char* section, const char* key) {
        return platform::IniFile::parse(iniBytes()).value(section, key, "(none)");
    }
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    std::string original_;
};

TEST_F(SettingsSaveTest, EachCheckStopsWithItsMessageAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        std::u8string_view message;
    };
    const Case cases[] = {
        {"no user kind", [&] { list("cmbUser")->setCurrentIndex(-1); }, u8"B0120:ユーザー/入力/"},
        {"no era", [&] { list("cmbNengo")->setCurrentIndex(-1); }, u8"B0120:調査年度/選択/"},
        {"no year", [&] { box("txtNendo")->clear(); }, u8"B0120:調査年度/入力/"},
        {"no prefecture", [&] { list("cmbTodoufuken")->setCurrentIndex(-1); },
         u8"B0120:都道府県/選択/"},
        {"year outside its era",
         [&] {
             list("cmbNengo")->setCurrentIndex(0);
             box("txtNendo")->setText("00");
         },
         u8"B0100:調査年度//"},
        {"year before 2008",
         [&] {
             list("cmbNengo")->setCurrentIndex(0);
             box("txtNendo")->setText("19");
         },
         u8"B0140:調査年度/「平成19年度」は、報告システムの利用はできません/"
         u8"「平成20年度」以降を指定"},
        {"no insurer number", [&] { box("txtHokensyaNo")->clear(); }, u8"B0120:保険者番号/入力/"},
        {"no insurer name", [&] { box("txtHokensyaName")->clear(); }, u8"B0120:保険者名/入力/"},
        {"no category", [&] { list("cmbHokensyaKbn")->setCurrentIndex(-1); },
         u8"B0120:保険者区分/選択/"},
        {"no group", [&] { list("cmbGun")->setCurrentIndex(-1); }, u8"B0120:群別/選択/"},
        {"year 00", [&] { box("txtNendo")->setText("00"); }, u8"B0100:調査年度//"},
        {"association with a municipal category",
         [&] {
             box("txtHokensyaNo")->setText("399");
             list("cmbHokensyaKbn")->setCurrentIndex(1);
         },
         u8"B0100:保険者区分//"},
        {"municipality with an association category",
         [&] {
             box("txtHokensyaNo")->setText("299");
             list("cmbHokensyaKbn")->setCurrentIndex(2);
         },
         u8"B0100:保険者区分//"},
        {"two-digit insurer number", [&] { box("txtHokensyaNo")->setText("12"); },
         u8"B0100:保険者番号//"},
        {"half-width letter in the name", [&] { box("txtHokensyaName")->setText("区A"); },
         u8"B0100:保険者名//"},
        {"half-width digit in the name", [&] { box("txtHokensyaName")->setText("区1"); },
         u8"B0100:保険者名//"},
        {"half-width kana in the name", [&] { box("txtHokensyaName")->setText("区ｱ"); },
         u8"B0100:保険者名//"},
        {"symbol in the name", [&] { box("txtHokensyaName")->setText("区-"); },
         u8"B0100:保険者名//"},
    };
    for (const Case& c : cases) {
        screen_.reset();
        msgbox::clearJournal();
        screen();
        c.enter();
        EXPECT_FALSE(save()) << c.name;
        ASSERT_EQ(boxes().size(), 1u) << c.name;
        EXPECT_EQ(lastMessage(), sj(c.message)) << c.name;
        EXPECT_EQ(iniBytes(), original_) << c.name;
        EXPECT_EQ(state().Settings["VAL_NENDO"], "05") << c.name;
    }
}

TEST_F(SettingsSaveTest, InsurerNumbersAndCategoriesThatGoTogetherAreStored) {
    struct Case {
        const char* number;
        int category;
        const char* name;
    };
    for (const Case& c : {Case{"300", 2, "医師国保"}, Case{"400", 0, "千代田 区"}}) {
        box("txtHokensyaNo")->setText(c.number);
        box("txtHokensyaName")->setText(QString::fromUtf8(c.name));
        list("cmbHokensyaKbn")->setCurrentIndex(c.category);
        EXPECT_TRUE(save()) << c.number;
        EXPECT_TRUE(boxes().empty()) << platform::cp932ToUtf8(lastMessage()).value_or("");
        EXPECT_EQ(stored("VAL", "VAL_HOKENSYA_NO"), c.number);
        EXPECT_EQ(stored("VAL", "VAL_HOKENSYA_NAME"), sj(std::string_view(c.name)));
    }
}

TEST_F(SettingsSaveTest, ANewYearIsWrittenOnceWithEverythingThatFollowsIt) {
    testsupport::writeFile(outData("TZ_R05_13101_SE.txt"), "household\r\n");
    testsupport::writeFile(outData("TZ_R05_13101_HS.txt"), "insurer\r\n");
    box("txtNendo")->setText("06");
    EXPECT_TRUE(updateOn());
    ASSERT_TRUE(save());
    EXPECT_TRUE(boxes().empty());

    std::string expected = original_;
    for (const auto& [from, to] : std::initializer_list<std::pair<std::string, std::string>>{
             {"VAL_NOHIN_DATE_HOSHLD=2023/10/01", "VAL_NOHIN_DATE_HOSHLD=" + sj(u8"―")},
             {"VAL_NENDO=05", "VAL_NENDO=06"},
             {"VAL_YEAR=2023", "VAL_YEAR=2024"},
             {"CYOSA_DATA_HS=TZ_R05_CYOSA_HS.txt", "CYOSA_DATA_HS=TZ_R06_CYOSA_HS.txt"},
             {"CYOSA_DATA_SE=TZ_R05_CYOSA_SE.txt", "CYOSA_DATA_SE=TZ_R06_CYOSA_SE.txt"},
             {"CYOSA_DATA_KI=TZ_R05_CYOSA_KI.txt", "CYOSA_DATA_KI=TZ_R06_CYOSA_KI.txt"},
             {"VAL_USED_YEAR=20231001", "VAL_USED_YEAR=20241001"},
             {"VAL_NENKIN=1100000\r\n", "VAL_NENKIN=1100000\r\nVAL_MSTGUN=NOT FOUND\r\n"},
         })
        expected = replaced(expected, from, to);
    EXPECT_EQ(iniBytes(), expected);

    // The household submission file of the stored year is gone; the
    // insurer form has no submission date, so its file is left alone.
    EXPECT_FALSE(std::filesystem::exists(outData("TZ_R05_13101_SE.txt")));
    EXPECT_TRUE(std::filesystem::exists(outData("TZ_R05_13101_HS.txt")));

    const SettingsMirror& m = state().Settings;
    EXPECT_EQ(m["VAL_NENDO"], "06");
    EXPECT_EQ(m["VAL_YEAR"], "2024");
    EXPECT_EQ(m["CYOSA_DATA_SE"], "TZ_R06_CYOSA_SE.txt");
    EXPECT_EQ(m["VAL_NOHIN_DATE_HOSHLD"], sj(u8"―"));
    EXPECT_EQ(m["VAL_MSTGUN"], "");
    EXPECT_TRUE(menuOn());

    // Read back by a new screen: the stored settings, the menu offered.
    screen_.reset();
    EXPECT_EQ(box("txtNendo")->text(), QStringLiteral("06"));
    EXPECT_TRUE(menuOn());
}

TEST_F(SettingsSaveTest, ANewEraRenewsTheEraMarkAndTheDerivedValues) {
    list("cmbNengo")->setCurrentIndex(0);
    box("txtNendo")->setText("30");
    ASSERT_TRUE(save());
    const std::pair<const char*, std::string> expected[] = {
        {"VAL_NENGO", "4"},    {"VAL_NENGO_NAME", "H"},     {"VAL_NENDO", "30"},
        {"VAL_YEAR", "2018"},  {"VAL_ROUJIN_AGE", "75"},    {"VAL_USED_YEAR", "20181001"},
        {"VAL_USER_KBN", "1"}, {"VAL_TODOUFUKEN_NO", "13"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(stored("VAL", key), value) << key;
        EXPECT_EQ(state().Settings[key], value) << key;
    }
    EXPECT_EQ(stored("NAME", "CYOSA_DATA_KI"), "TZ_H30_CYOSA_KI.txt");
    EXPECT_EQ(state().ShownEraName, sj(u8"平成"));
}

TEST_F(SettingsSaveTest, ASubmissionFileThatCannotBeDeletedStopsTheSave) {
    const std::filesystem::path file = outData("TZ_R05_13101_SE.txt");
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder at the path" : "a read-only file");
        std::filesystem::remove(file);
        if (folder) {
            std::filesystem::create_directory(file);
        } else {
            testsupport::writeFile(file, "household\r\n");
            ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        }
        box("txtNendo")->setText("06");
        EXPECT_FALSE(save());
        const std::string message = lastMessage();
        EXPECT_EQ(message.rfind(sj(u8"B0080:基本情報登録処理/tz_DelFile/"), 0), 0u) << message;
        EXPECT_TRUE(message.ends_with("/OUT_DATA/TZ_R05_13101_SE.txt")) << message;
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(iniBytes(), original_);
        EXPECT_EQ(state().Settings["VAL_NENDO"], "05");
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
        EXPECT_TRUE(updateOn());
    }
}

TEST_F(SettingsSaveTest, AReadOnlyConfigurationFileIsKeptAndNoSubmissionFileIsWithdrawn) {
    const std::filesystem::path submission = outData("TZ_R05_13101_SE.txt");
    testsupport::writeFile(submission, "household\r\n");
    ASSERT_EQ(::chmod(iniPath().c_str(), 0444), 0);
    box("txtNendo")->setText("06");
    button("cmdUpdate")->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(lastMessage().rfind(sj(u8"B0080:基本情報登録処理/vn_WriteIni/"), 0), 0u);
    EXPECT_EQ(iniBytes(), original_);
    struct stat st {};
    ASSERT_EQ(::stat(iniPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(testsupport::listFolder(install().bin()), std::vector<std::string>{"TZ_HF.ini"});
    EXPECT_TRUE(std::filesystem::exists(submission));
    const SettingsMirror& m = state().Settings;
    const std::pair<const char*, std::string> kept[] = {
        {"VAL_NENDO", "05"},
        {"VAL_YEAR", "2023"},
        {"CYOSA_DATA_SE", "TZ_R05_CYOSA_SE.txt"},
        {"VAL_USED_YEAR", "20231001"},
        {"VAL_NOHIN_DATE_HOSHLD", "2023/10/01"},
    };
    for (const auto& [key, value] : kept) EXPECT_EQ(m[key], value) << key;
    EXPECT_TRUE(updateOn());
}

// Another copy of the program on the installation works while this one's
// save is held before the stores' locks: the save goes by the files then.
class SettingsSaveBesideAnotherCopy : public SettingsSaveTest {
  protected:
    // This copy's save of a new survey year, held while the other copy
    // writes `settings` and perhaps a household submission.
    bool saveBeside(const std::vector<platform::IniAssignment>& settings, bool submits) {
        const std::filesystem::path firstStore =
            install().folder("DATA") / state().Settings["CYOSA_DATA_HS"];
        ostrand::test::HeldBeforeStoreLock held(firstStore, [&] {
            ASSERT_TRUE(ostrand::test::inAnotherCopy([&] {
                // As the submission run leaves them: the file, then its date.
                if (submits) testsupport::writeFile(outData("TZ_R05_13101_SE.txt"), "newer\r\n");
                return platform::writeIniValues(iniPath().string(), settings) ==
                       platform::IniWriteStatus::Ok;
            }));
            afterOther_ = iniBytes();
        });
        box("txtNendo")->setText("06");
        button("cmdUpdate")->click();
        EXPECT_TRUE(held.ran());
        return menuOn();
    }
    std::string afterOther_;
};

TEST_F(SettingsSaveBesideAnotherCopy, ASubmissionMadeSinceThisCopyReadNoneIsWithdrawn) {
    // This copy read no submission at its start.
    ASSERT_TRUE(vn_WriteIni(iniPath().string(), "VAL", "VAL_NOHIN_DATE_HOSHLD", sj(u8"―")));
    state().Settings.set("VAL_NOHIN_DATE_HOSHLD", sj(u8"―"));
    EXPECT_TRUE(saveBeside({{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2026/12/12"}}, true));
    EXPECT_FALSE(std::filesystem::exists(outData("TZ_R05_13101_SE.txt")));
    EXPECT_EQ(stored("VAL", "VAL_NOHIN_DATE_HOSHLD"), sj(u8"―"));
    EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], sj(u8"―"));
    EXPECT_EQ(stored("VAL", "VAL_NENDO"), "06");
}

TEST_F(SettingsSaveBesideAnotherCopy, SettingsTheOtherChangedStopTheSaveWithNothingWritten) {
    const std::vector<std::vector<platform::IniAssignment>> changes = {
        {{"VAL", "VAL_NENDO", "07"}, {"VAL", "VAL_YEAR", "2025"}},
        {{"VAL", "VAL_HOKENSYA_NO", "102"}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.front().key);
        testsupport::writeFile(iniPath(), original_);
        testsupport::writeFile(outData("TZ_R05_13101_SE.txt"), "household\r\n");
        ASSERT_TRUE(screen().setUpOk());
        msgbox::clearJournal();
        EXPECT_FALSE(saveBeside(change, false));
        EXPECT_EQ(iniBytes(), afterOther_);
        EXPECT_TRUE(std::filesystem::exists(outData("TZ_R05_13101_SE.txt")));
        EXPECT_EQ(state().Settings["VAL_NENDO"], "05");
        EXPECT_EQ(
            lastMessage().rfind("B0900:" + sj(u8"他のプログラムで基本情報が変更されました。"), 0),
            0u)
            << lastMessage();
        EXPECT_TRUE(updateOn());
    }
}

// A configuration file that leads to no regular file cannot be replaced
// either: the save fails before it withdraws anything, and the node stays.
TEST_F(SettingsSaveTest, AConfigurationFileThatIsNoRegularFileCostsNoSubmissionFile) {
    const std::filesystem::path submission = outData("TZ_R05_13101_SE.txt");
    testsupport::writeFile(submission, "household\r\n");
    for (const testsupport::NodeKind kind :
         {testsupport::NodeKind::Fifo, testsupport::NodeKind::CharacterDevice}) {
        SCOPED_TRACE(testsupport::nameOf(kind));
        msgbox::clearJournal();
        std::filesystem::remove(iniPath());
        const testsupport::NodeBehindName ini(install().bin(), "TZ_HF.ini", kind,
                                              testsupport::Reach::ThroughALink);
        const std::string before = ini.state();
        box("txtNendo")->setText("06");
        button("cmdUpdate")->click();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(lastMessage().rfind(sj(u8"B0080:基本情報登録処理/vn_WriteIni/"), 0), 0u);
        EXPECT_EQ(ini.state(), before);
        EXPECT_EQ(testsupport::readFile(submission), "household\r\n");
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
        std::filesystem::remove(iniPath());
        std::filesystem::remove_all(install().bin() / "nodes");
    }
}

// The submission file too: a save that failed has withdrawn nothing.
TEST_F(SettingsSaveTest, AFailedWriteLeavesFileAndMirrorAsTheyWere) {
    testsupport::writeFile(outData("TZ_R05_13101_SE.txt"), "household\r\n");
    // What an earlier run cut short left aside while its date stood is back
    // at its place once the save holds the stores, and stays with its date.
    ASSERT_EQ(
        platform::writeIniValue(iniPath().string(), "VAL", "VAL_NOHIN_DATE_ASSOC", "2023/10/03"),
        platform::IniWriteStatus::Ok);
    original_ = iniBytes();
    testsupport::writeFile(outData(".TZ_R05_13101_KI.txt.withdrawn"), "member\r\n");
    list("cmbNengo")->setCurrentIndex(0);
    box("txtNendo")->setText("30");
    // The third rename: the two submission files' moves aside come first.
    for (const auto& [op, n] :
         {std::pair{platform::fault::Op::Write, 1}, std::pair{platform::fault::Op::Rename, 3}}) {
        msgbox::clearJournal();
        platform::fault::failNth(op, n);
        EXPECT_FALSE(save());
        platform::fault::reset();
        EXPECT_EQ(lastMessage().rfind(sj(u8"B0080:基本情報登録処理/vn_WriteIni/"), 0), 0u);
        EXPECT_EQ(iniBytes(), original_);
        EXPECT_EQ(testsupport::listFolder(install().bin()),
                  (std::vector<std::string>{".TZ_HF.ini.lock", "TZ_HF.ini"}));
        EXPECT_EQ(testsupport::listFolder(install().folder("OUT_DATA")),
                  (std::vector<std::string>{"TZ_R05_13101_KI.txt", "TZ_R05_13101_SE.txt"}));
        EXPECT_EQ(testsupport::readFile(outData("TZ_R05_13101_SE.txt")), "household\r\n");
        EXPECT_EQ(testsupport::readFile(outData("TZ_R05_13101_KI.txt")), "member\r\n");
        EXPECT_EQ(state().Settings["VAL_NENGO"], "5");
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
        EXPECT_EQ(state().ShownEraName, sj(u8"令和"));
        EXPECT_TRUE(updateOn());
    }
    // Another try stores it.
    EXPECT_TRUE(save());
    EXPECT_EQ(stored("VAL", "VAL_NENGO_NAME"), "H");
    EXPECT_TRUE(testsupport::listFolder(install().folder("OUT_DATA")).empty());
}

TEST_F(SettingsSaveTest, APrefectureInstallationStoresTheInsurerValuesAsNotSet) {
    list("cmbUser")->setCurrentIndex(1);
    ASSERT_TRUE(save());
    const std::pair<const char*, const char*> expected[] = {
        {"VAL_USER_KBN", "2"},
        {"VAL_HOKENSYA_NO", "NOT FOUND"},
        {"VAL_HOKENSYA_NAME", "NOT FOUND"},
        {"VAL_HOKENSYA_KBN", "NOT FOUND"},
        {"VAL_INSUR_TAISYO", "0"},
        {"VAL_ASSOC_TAISYO", "0"},
        {"VAL_HOSHLD_TAISYO", "0"},
        {"VAL_HIHOKENSYA_KIBO", "NOT FOUND"},
        {"VAL_MSTGUN", "NOT FOUND"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored("VAL", key), value) << key;
    EXPECT_EQ(state().Settings["VAL_HOKENSYA_NO"], "");
    EXPECT_EQ(state().Settings["VAL_INSUR_TAISYO"], "");
    EXPECT_TRUE(menuOn());
    screen_.reset();
    EXPECT_EQ(list("cmbUser")->currentIndex(), 1);
    EXPECT_TRUE(menuOn());
}

// Another program rewrites the configuration file while this one saves:
// the save waits with the notice, and the user's stop costs nothing.
TEST_F(SettingsSaveTest, AStopWhileAnotherProgramRewritesTheFileWritesNothing) {
    testsupport::writeFile(outData("TZ_R05_13101_SE.txt"), "household\r\n");
    platform::FileLock otherProgram;
    ASSERT_TRUE(otherProgram.acquire(iniPath().string()));
    msgbox::scriptAnswers({msgbox::AnswerCancel});
    box("txtNendo")->setText("06");
    EXPECT_FALSE(save());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text.rfind(sj(u8"他のプログラムがＩＮＩファイルを使用中です。"), 0), 0u);
    EXPECT_EQ(boxes()[0].answer, msgbox::AnswerCancel);
    EXPECT_EQ(iniBytes(), original_);
    EXPECT_EQ(testsupport::listFolder(install().folder("OUT_DATA")),
              std::vector<std::string>{"TZ_R05_13101_SE.txt"});
    EXPECT_EQ(state().Settings["VAL_NENDO"], "05");
    EXPECT_TRUE(updateOn());
}

// What a save or a withdrawal cut short left aside, under these settings or
// earlier ones, goes with the next save.
TEST_F(SettingsSaveTest, TheNextSaveRemovesWhatARunCutShortLeftAside) {
    for (const char* left : {".TZ_R04_13101_SE.txt.withdrawn", ".TZ_R05_13101_HS.txt.withdrawn"})
        testsupport::writeFile(outData(left), "left aside\r\n");
    testsupport::writeFile(outData("TZ_R04_13101_KI.txt"), "member, another year\r\n");
    ASSERT_TRUE(save());
    EXPECT_EQ(testsupport::listFolder(install().folder("OUT_DATA")),
              std::vector<std::string>{"TZ_R04_13101_KI.txt"});
}

// A save of a new survey year killed before each of its file operations in
// turn, with the household and the insurer submission made: no date stands
// without its file (at its path, or aside until the next holder of the
// kind's store lock puts it back), and the next save, in a program started
// afresh, withdraws them and leaves nothing aside.
TEST_F(SettingsSaveTest, ASaveKilledAtAnyFileOperationLeavesNoDateWithoutItsFile) {
    const struct Submission {
        const char* dateKey;
        const char* date;
        const char* file;
        const char* bytes;
    } submissions[] = {
        {"VAL_NOHIN_DATE_HOSHLD", "2023/10/01", "TZ_R05_13101_SE.txt", "household\r\n"},
        {"VAL_NOHIN_DATE_INSUR", "2023/10/02", "TZ_R05_13101_HS.txt", "insurer\r\n"},
    };
    ASSERT_EQ(
        platform::writeIniValue(iniPath().string(), "VAL", "VAL_NOHIN_DATE_INSUR", "2023/10/02"),
        platform::IniWriteStatus::Ok);
    const std::string dated = iniBytes();
    box("txtNendo")->setText("06");
    const ShownSettings shown = screen().shownSettings();
    const std::string westernYear = checkSettings(shown).westernYear;
    const std::string noDate = sj(u8"―");
    // What the kill left of a submission.
    const auto leftOf = [&](const Submission& made) -> std::string {
        const testsupport::SubmissionLeft now =
            testsupport::SubmissionLeft::at(iniPath(), made.dateKey, outData(made.file));
        if (now.date == made.date && now.atItsPath && now.bytes == made.bytes && !now.aside)
            return "as made";
        if (now.date == made.date && !now.atItsPath && now.aside) return "aside, date kept";
        if (now.date == noDate && !now.atItsPath) return "withdrawn";
        return "a date without its file";
    };
    const auto layOutAndSave = [&] {
        testsupport::writeFile(iniPath(), dated);
        for (const Submission& made : submissions)
            testsupport::writeFile(outData(made.file), made.bytes);
        ASSERT_TRUE(tz_GetData());  // a program started on these files
        saveSettings(shown, westernYear);
    };
    std::map<std::string, int> left;
    const int kills =
        testsupport::killAtEveryOperation(layOutAndSave, [&](const std::string& fault) {
            SCOPED_TRACE(fault);
            const std::string settings = stored("VAL", "VAL_NENDO");
            EXPECT_TRUE(settings == "05" || settings == "06") << settings;
            // What the recovery below leaves of each: a file the kill left
            // aside with its date back at its path, byte for byte.
            std::map<std::string, std::string> recovered;
            for (const Submission& made : submissions) {
                const std::string what = leftOf(made);
                ++left[what];
                EXPECT_NE(what, "a date without its file") << made.dateKey;
                if (settings == "06") {
                    EXPECT_EQ(what, "withdrawn");
                }
                recovered[made.dateKey] = what == "aside, date kept" ? "as made" : what;
            }
            // The next program that holds a kind's store lock finds what
            // the kill left aside with its date and puts it back: a save of
            // a household form, then a start-up for every kind.
            ASSERT_TRUE(tz_GetData());
            {
                StoreHold household;
                ASSERT_EQ(household.take(storePathOfKind("2")), StoreHold::Outcome::Held);
            }
            EXPECT_EQ(leftOf(submissions[0]), recovered[submissions[0].dateKey]);
            recoverEveryStoreLeftover();
            for (const Submission& made : submissions)
                EXPECT_EQ(leftOf(made), recovered[made.dateKey]) << made.dateKey;
            ASSERT_TRUE(tz_GetData());
            EXPECT_FALSE(saveSettings(shown, westernYear)) << lastMessage();
            EXPECT_EQ(stored("VAL", "VAL_NENDO"), "06");
            for (const Submission& made : submissions)
                EXPECT_EQ(leftOf(made), "withdrawn") << made.dateKey;
            EXPECT_EQ(testsupport::listFolder(install().folder("OUT_DATA")),
                      std::vector<std::string>{});
        });
    EXPECT_GT(kills, 0);
    EXPECT_GT(left["aside, date kept"], 0);
    std::printf("[  figures ] %s\n", testsupport::killTallyText(left).c_str());
}

}  // namespace
}  // namespace ostrand::nav::test
