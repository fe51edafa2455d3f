// The start of a run: command line, configuration keys and master tables.
// Every failure keeps its message for the reception log (in place of the
// counts), writes a Cancel line, ends with its exit code and leaves the
// store untouched.
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "platform/Cp932.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

class StartUp : public Reception {
  protected:
    // The reception log `name` in the LOG folder, in UTF-8.
    std::string logNamed(const std::string& name) const {
        const auto path = root_.folder("LOG") / name;
        if (!std::filesystem::exists(path)) return "<no log " + name + ">";
        return platform::cp932ToUtf8(testsupport::readFile(path)).value_or("<not CP932>");
    }

    // Before the system messages are loaded the lines take the built-in
    // text, afterwards the text of the messages C0010 and C0011.
    void expectFailure(const std::string& log, const std::string& kindName,
                       const std::string& message, const std::string& exitText,
                       bool tablesLoaded = false) {
        const std::string cancelHead = tablesLoaded ? "受付中止・" : "データ受付プロセス・";
        const std::string endHead = tablesLoaded ? "受付処理・" : "データ受付プロセス・";
        EXPECT_NE(
            log.find("\r\n\r\n" + message + "\r\n\r\n                             －－－  End"),
            std::string::npos)
            << log;
        const std::vector<std::string> lines = sysLog();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], sysLogLine("Cancel", "C0011",
                                       cancelHead + kindName + "データチェック ⇒" + message));
        EXPECT_EQ(lines[2], sysLogLine("End", "C0010",
                                       endHead + kindName + "データチェック [" + exitText + "]"));
        EXPECT_EQ(store(2), "");
    }

    void clearLogs() {
        std::filesystem::remove_all(root_.folder("LOG"));
        std::filesystem::create_directory(root_.folder("LOG"));
    }
};

TEST_F(StartUp, CommandLineErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string reason, kindName, logName;
    };
    // Before the configuration is read the log lies in "..\log" (the LOG
    // folder, whatever its letter case), named by the kind when it is valid.
    const std::vector<Case> cases = {
        {{}, "パラメータ個数エラー", "NONE", "tz_data_read_HF.log"},
        {{"1", "2"}, "パラメータ個数エラー", "NONE", "tz_data_read_HF.log"},
        {{"3", "2", "x"}, "配布用フラグエラー", "世帯票", "DataRead_SE.log"},
        {{"1", "4", "x"}, "調査票種別エラー", "NONE", "tz_data_read_HF.log"},
        {{"1", "abc", "x"}, "調査票種別エラー", "NONE", "tz_data_read_HF.log"},
    };
    for (const Case& c : cases) {
        clearLogs();
        EXPECT_EQ(run(c.args), 2);
        const std::string log = logNamed(c.logName);
        expectFailure(log, c.kindName, "    ■ パラメータエラー         --- [" + c.reason + "] ",
                      "パラメータエラー");
        EXPECT_NE(log.find("    ■ 入力ファイル名：  \r\n"), std::string::npos) << "no path kept";
        EXPECT_EQ(
            sysLog().at(0),
            sysLogLine("Start", "C0010", "データ受付プロセス・" + c.kindName + "データチェック"));
    }
}

TEST_F(StartUp, MissingInputFile) {
    const std::string missing = inputPath("missing.txt");
    EXPECT_EQ(run({"1", "2", missing}), 3);
    expectFailure(readLog(2), "世帯票", "    ■ 入力調査票ファイルなし   --- [" + missing + "] ",
                  "調査票ファイル未存在");
    // With distribution flag 2 the start goes on and the file cannot be read.
    clearLogs();
    EXPECT_EQ(run({"2", "2", missing}), 5);
    expectFailure(readLog(2), "世帯票", "    ■ ファイルオープンエラー   --- [" + missing + "] ",
                  "ファイルＩ／Ｏエラー", true);
}

// An input file named in two letter cases and neither exactly is no missing
// file: the run cannot open it and says so.
TEST_F(StartUp, InputFileOfTwoLetterCasesIsNoMissingFile) {
    for (const char* name : {"INPUT.txt", "Input.txt"})
        testsupport::writeFile(root_.folder("IN_DATA") / name, file({record(2)}));
    const std::string path = inputPath("input.txt");
    EXPECT_EQ(run({"1", "2", path}), 5);
    expectFailure(readLog(2), "世帯票", "    ■ ファイルオープンエラー   --- [" + path + "] ",
                  "ファイルＩ／Ｏエラー", true);
}

TEST_F(StartUp, LongMessageIsKeptWholeAndCutOnACharacterForTheSystemLog) {
    std::string missing = inputPath();
    for (int i = 0; i < 30; ++i) missing += "/表ソ―①髙表ソ―①髙";
    EXPECT_EQ(run({"1", "3", missing}), 3);
    const std::string message = "    ■ 入力調査票ファイルなし   --- [" + missing + "] ";
    EXPECT_NE(readLog(3).find("\r\n" + message + "\r\n"), std::string::npos) << readLog(3);
    // The Cancel line carries the longest prefix of the message that fits
    // 511 bytes of code page 932 without splitting a character.
    const std::string head = "データ受付プロセス・組合員票データチェック ⇒";
    const std::string line = sysLog().at(1);
    const std::string cut = line.substr(line.find(head) + head.size());
    const std::string cp932 = testsupport::sj(cut);
    EXPECT_LE(cp932.size(), 511u);
    EXPECT_GE(cp932.size(), 510u);
    EXPECT_EQ(message.substr(0, cut.size()), cut);
}

TEST_F(StartUp, ConfigurationKeysMissingTooLongOrNotANumber) {
    struct Case {
        std::string section, key;
        std::optional<std::string> value;
        int kind;
        bool fails;
    };
    const std::string tooLong(512, 'x');  // the program keeps 511 characters
    // A log folder too long for the reception that still names the LOG
    // folder, where the system log, which takes any length, lies.
    std::string loggingFolder = "\\LOG";
    while (loggingFolder.size() <= 511) loggingFolder += "\\..\\LOG";
    const std::vector<Case> cases = {
        // Missing, empty or "NONE"; the kind-dependent keys only for their kinds.
        {"VAL", "VAL_ROUJIN_AGE", "NONE", 2, true},
        {"VAL", "VAL_ROUJIN_AGE", "", 1, true},
        {"DIR", "TXT_DB", std::nullopt, 3, true},
        {"NAME", "ERR_MSG_ASSOC", std::nullopt, 3, true},
        {"NAME", "ERR_MSG_ASSOC", std::nullopt, 2, false},
        {"VAL", "VAL_KISO_KOUJYO", std::nullopt, 2, true},
        {"VAL", "VAL_KISO_KOUJYO", std::nullopt, 3, false},
        {"VAL", "VAL_HIHOKENSYA_KIBO", std::nullopt, 3, true},
        // Numbers: blanks and a sign in front, digits to the end, 32 bits.
        {"VAL", "VAL_IRYO_FUKA", "63000O", 2, true},
        {"VAL", "VAL_IRYO_FUKA_LAST", "61 0000", 2, true},
        {"VAL", "VAL_KAIGO_FUKA", testsupport::sj("１７００００"), 2, true},
        {"VAL", "VAL_KAIGO_FUKA_LAST", "1.6e5", 2, true},
        {"VAL", "VAL_KOUKI_FUKA", "190000-", 2, true},
        {"VAL", "VAL_KOUKI_FUKA_LAST", "0x10", 2, true},
        {"VAL", "VAL_KISO_KOUJYO", "abc", 2, true},
        {"VAL", "VAL_NENKIN", "2147483648", 2, true},
        {"VAL", "VAL_ROUJIN_AGE", "75" + testsupport::sj("歳"), 3, true},
        {"VAL", "VAL_YEAR", "2023x", 1, true},
        {"VAL", "VAL_ROUJIN_AGE", " +75", 3, false},
        {"VAL", "VAL_KISO_KOUJYO", "abc", 3, false},
        // Longer than the program keeps.
        {"DIR", "LOG", loggingFolder, 2, true},
        {"DIR", "DATA", "\\" + tooLong, 3, true},
        {"DIR", "TXT_DB", "\\" + tooLong, 1, true},
        {"NAME", "CODE_INFO", tooLong, 2, true},
        {"NAME", "CALENDAR_INFO", tooLong, 2, true},
        {"NAME", "SYS_MSG", tooLong, 2, true},
        {"NAME", "ERR_MSG_HOSHLD", tooLong, 2, true},
        {"NAME", "CYOSA_DATA_KI", tooLong, 3, true},
        {"VAL", "VAL_NENGO", std::string(10000, '4'), 2, true},
        {"VAL", "VAL_NENDO", tooLong, 3, true},
        {"VAL", "VAL_YEAR", "20230000", 2, true},
        // Leading out of the installation.
        {"DIR", "DATA", "\\..\\..\\DATA", 2, true},
        {"DIR", "TXT_DB", "\\TXT_DB\\..\\..", 1, true},
        {"NAME", "CYOSA_DATA_SE", "..\\BIN\\TZ_HF.ini", 2, true},
        {"NAME", "CODE_INFO", "../TXT_DB/CodeInfo.txt", 3, true},
        {"NAME", "SYS_MSG", "..", 1, true},
    };
    const std::string records[] = {"", record(1), record(2), record(3)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " kind " + std::to_string(c.kind) + " " +
                     c.value.value_or("<missing>").substr(0, 20));
        std::vector<testsupport::IniSetting> settings = receptionSettings();
        settings.push_back({c.section, c.key, c.value});
        root_.writeIni(settings);
        clearLogs();
        std::filesystem::remove_all(root_.folder("DATA"));
        std::filesystem::create_directory(root_.folder("DATA"));
        const int exitCode = receive(c.kind, file({records[c.kind]}));
        if (!c.fails) {
            EXPECT_EQ(exitCode, 0);
            continue;
        }
        EXPECT_EQ(exitCode, 8);
        const std::string kindName = c.kind == 1 ? "保険者票" : c.kind == 2 ? "世帯票" : "組合員票";
        // Without [DIR]TXT_DB the log folder was read already; without
        // [DIR]LOG the log lies in "..\log".
        expectFailure(readLog(c.kind), kindName,
                      "    ■ ＩＮＩファイル取得エラー --- [" + c.key + "] ",
                      "ＩＮＩファイルデータ取得エラー");
    }
}

TEST_F(StartUp, LogNamesLeadingOutOfTheInstallationAreNotFollowed) {
    const std::filesystem::path ini = root_.bin() / "TZ_HF.ini";
    for (const char* key : {"DATA_READ_SE_LOG", "SYS_LOG"}) {
        SCOPED_TRACE(key);
        std::vector<testsupport::IniSetting> settings = receptionSettings();
        settings.push_back({"LOG", key, "..\\BIN\\TZ_HF.ini"});
        root_.writeIni(settings);
        const std::string before = testsupport::readFile(ini);
        EXPECT_EQ(receive(2, file({record(2)})), 0);
        EXPECT_EQ(testsupport::readFile(ini), before);
    }
}

TEST_F(StartUp, KeyTheStoreReadsMissingEndsTheRunAtTheFirstRecord) {
    // The insurer form's start does not read the group, the store does.
    root_.writeIni({{"VAL", "VAL_ROUJIN_AGE", "75"}, {"VAL", "VAL_HIHOKENSYA_KIBO", std::nullopt}});
    EXPECT_EQ(receive(1, file({record(1)})), 8);
    expectFailure(readLog(1), "保険者票",
                  "    ■ 調査票データ書き込みエラー  --- [../DATA/CyosaData_HS.txt] ",
                  "ＩＮＩファイルデータ取得エラー", true);
}

TEST_F(StartUp, MasterTableFailures) {
    struct Case {
        std::string table;
        std::optional<std::string> content;  // UTF-8 lines; nullopt removes the file
        std::string stage;
    };
    const std::vector<Case> cases = {
        {"CalInfo.txt", std::nullopt, "(RecordGet)"},
        {"SysMsg.txt", std::nullopt, "(RecordGet)"},
        {"ErrMsg_SE.txt", std::nullopt, "(RecordGet)"},
        {"CalInfo.txt", "", "(TextGet)"},
        {"CalInfo.txt", "5,R,5,令和,R,20190501,99991231\n", "(TextGet)"},  // a field short
        {"CalInfo.txt", "5,R,5,令和令和令和,R,20190501,99991231,2018\n",
         "(TextGet)"},                                              // name too long
        {"SysMsg.txt", "C0010,04,受付処理,受付\n\n", "(TextGet)"},  // an empty line
        {"SysMsg.txt", "C0010,04," + std::string(1100, 'x') + ",x\n", "(TextGet)"},
        {"CodeInfo.txt", "1,1,todoufuken_cd,1300,東京都,東京都,-\n", "(TextGet)"},
        {"ErrMsg_SE.txt", "", "(TextGet)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + " " + c.content.value_or("<missing>"));
        const auto path = root_.folder("TXT_DB") / c.table;
        const std::string before = testsupport::readFile(path);
        if (c.content)
            writeTable(c.table, *c.content);
        else
            std::filesystem::remove(path);
        clearLogs();
        EXPECT_EQ(receive(2, file({record(2)})), 7);
        const std::string tablePath = "../TXT_DB/" + c.table;
        const std::string log = readLog(2);
        EXPECT_NE(log.find("    ■ マスター群読込みエラー" + c.stage + " --- [" + tablePath + "] "),
                  std::string::npos)
            << log;
        testsupport::writeFile(path, before);
    }
}

}  // namespace
}  // namespace rtest
