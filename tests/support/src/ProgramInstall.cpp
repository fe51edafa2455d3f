/*
 * Adds to the folders and configuration of InstallRoot what the main program needs, and reads back
 * its system log. The root is complete before the constructor's body runs; the body then writes
 * the configuration again with the program's keys and fills the master tables, whose rows agree
 * with the default settings.
 */
#include "testsupport/ProgramInstall.h"

#include "testsupport/Files.h"

namespace testsupport {

std::vector<IniSetting> ProgramInstall::programSettings() {
    std::vector<IniSetting> s = {
        {"VAL", "VAL_IRYO_FUKA", "630000"},  {"VAL", "VAL_IRYO_FUKA_LAST", "610000"},
        {"VAL", "VAL_KOUKI_FUKA", "190000"}, {"VAL", "VAL_KOUKI_FUKA_LAST", "190000"},
        {"VAL", "VAL_KAIGO_FUKA", "170000"}, {"VAL", "VAL_KAIGO_FUKA_LAST", "170000"},
        {"VAL", "VAL_ROUJIN_AGE", "75"},     {"VAL", "VAL_KISO_KOUJYO", "430000"},
        {"VAL", "VAL_NENKIN", "1100000"},
    };
    for (const char* key : {"EXE_MENU", "EXE_DATA_READ_HF", "DLL_COMMON", "DLL_HAIFU_LIB",
                            "DLL_HS_DATACHK", "DLL_KI_DATACHK", "DLL_SE_DATACHK"})
        s.push_back({"VERSION", key, "NOT FOUND"});
    return s;
}

// Where level or text is empty, the field holds one blank, as in B0600 and B0700.
std::vector<std::string> ProgramInstall::sysMsgLines() {
    return {
        sj(u8"B0010,03,XXXXに失敗しました。YYYY ZZZZ,失敗 XXXX YYYY ZZZZ"),
        sj(u8"B0040,04,XXXXを終了します。,XXXX 終了"),
        sj(u8"B0090,01,XXXXしますか？,確認 XXXX"),
        sj(u8"B0100,02,XXXXが正しくありません。,入力誤り XXXX"),
        sj(u8"B0120,04,XXXXを入力してください。,未入力 XXXX"),
        sj(u8"B0500,05,詳細を読めません。,詳細 XXXX"),
        sj(u8"B0600, ,レベルなし。,レベルなし"),
        sj(u8"B0700, , ,不明"),
    };
}

ProgramInstall::ProgramInstall(const std::vector<IniSetting>& overrides) {
    for (const char* name : {"WR", "ERR_MSG"}) std::filesystem::create_directories(folder(name));
    writeIni(overrides);
    writeFile(table("SysMsg.txt"), crlf(sysMsgLines()));
    writeFile(table("CodeInfo.txt"), crlf({sj(u8"001,1,todoufuken_cd,13,東京,東京都,0"),
                                           sj(u8"001,2,todoufuken_cd,14,神奈川,神奈川県,0")}));
    // The second row fits the defaults: its last field 2018 plus VAL_NENDO 05 gives VAL_YEAR 2023.
    writeFile(table("CalInfo.txt"), crlf({sj(u8"4,H,4,平成,H,19890108,20190430,1988"),
                                          sj(u8"5,R,5,令和,R,20190501,99991231,2018")}));
    // 13101 joins the default prefecture 13 and insurer 101; changing either setting needs a
    // matching row.
    writeFile(table("HokensyaInfo.txt"), crlf({sj(u8"13101,千代田区,2,2,2,3")}));
}

void ProgramInstall::writeIni(const std::vector<IniSetting>& overrides) const {
    std::vector<IniSetting> all = programSettings();
    // The overrides come last because the later of two settings for a key wins: VAL_ROUJIN_AGE
    // given as "70" replaces the "75" above.
    all.insert(all.end(), overrides.begin(), overrides.end());
    root_.writeIni(all);
}

std::vector<std::string> ProgramInstall::sysLogLines() const {
    std::vector<std::string> lines;
    // A log not yet written counts as no lines; readFile would throw.
    if (!std::filesystem::exists(sysLog())) return lines;
    const std::string bytes = readFile(sysLog());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        // Keeps a last line without CR LF. For "a\r\nb" the first line ends at 1, the next starts
        // at 3 and ends at 4, and 6 ends the loop. A closing CR LF adds no empty line.
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

}  // namespace testsupport
