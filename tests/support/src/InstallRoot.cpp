/*
 * Lays out an installation in a temporary folder: its directories, then a configuration file made
 * from a table of defaults. Overrides are merged into a fresh copy of that table, turned into
 * sections and lines, and written as bytes with CR LF. A setting without a value leaves its key
 * out, so a test can try a missing key. The file also holds a guard that changes the working
 * directory of the whole process and puts it back.
 */
#include "testsupport/InstallRoot.h"

#include <algorithm>

#include "testsupport/Files.h"

namespace testsupport {
namespace {

std::string iniText(const std::vector<IniSetting>& settings) {
    std::vector<std::string> lines;
    std::vector<std::string> sections;
    // Sections keep the order of their first appearance, and each gets a single header even if its
    // settings lie apart in the list. An override added at the end for a new key of DIR thus still
    // lands under [DIR].
    for (const IniSetting& s : settings)
        if (std::find(sections.begin(), sections.end(), s.section) == sections.end())
            sections.push_back(s.section);
    for (const std::string& section : sections) {
        lines.push_back("[" + section + "]");
        // The header is written before the values are looked at, so a section whose settings all
        // lack a value remains as a bare header.
        for (const IniSetting& s : settings)
            if (s.section == section && s.value) lines.push_back(s.key + "=" + *s.value);
    }
    return crlf(lines);
}

}  // namespace

// Japanese values go through sj because the text is later written unconverted, and the file must
// be code page 932 throughout.
std::vector<IniSetting> InstallRoot::defaults() {
    return {
        {"SYS", "SYS_NAME", "TZ"},
        {"SYS", "PG_NAME", sj(u8"ケルナ　報告システム")},
        {"DIR", "BIN", "\\BIN"},
        {"DIR", "LOG", "\\LOG"},
        {"DIR", "TXT_DB", "\\TXT_DB"},
        {"DIR", "IN_DATA", "\\IN_DATA"},
        {"DIR", "DATA", "\\DATA"},
        {"DIR", "OUT_DATA", "\\OUT_DATA"},
        {"DIR", "ERR_MSG", "\\ERR_MSG"},
        {"DIR", "WR", "\\WR"},
        {"NAME", "SYS_MSG", "SysMsg.txt"},
        {"NAME", "CODE_INFO", "CodeInfo.txt"},
        {"NAME", "CALENDAR_INFO", "CalInfo.txt"},
        {"NAME", "HOKENSYA_INFO", "HokensyaInfo.txt"},
        {"NAME", "ERR_MSG_INSUR", "ErrMsg_HS.txt"},
        {"NAME", "ERR_MSG_HOSHLD", "ErrMsg_SE.txt"},
        {"NAME", "ERR_MSG_ASSOC", "ErrMsg_KI.txt"},
        {"NAME", "CYOSA_DATA_HS", "CyosaData_HS.txt"},
        {"NAME", "CYOSA_DATA_SE", "CyosaData_SE.txt"},
        {"NAME", "CYOSA_DATA_KI", "CyosaData_KI.txt"},
        {"FLG", "DB_TYPE", "1"},
        {"FLG", "USER_TYPE", "1"},
        {"LOG", "SYS_LOG", "SysLog.log"},
        {"LOG", "DATA_READ_HS_LOG", "DataRead_HS.log"},
        {"LOG", "DATA_READ_SE_LOG", "DataRead_SE.log"},
        {"LOG", "DATA_READ_KI_LOG", "DataRead_KI.log"},
        {"LOG", "LIST_PRINT_LOG", "ListPrint.log"},
        {"LOG", "FILE_READ_ERR_LOG", "FileReadErr.log"},
        {"EXE", "DATA_READ_HF_EXE", "Tz_Data_Read_HF"},
        {"LIST", "LST_CYOSAHYO_HS_HF", "LstCyosahyo_HS.txt"},
        {"LIST", "LST_CYOSAHYO_SE_HF", "LstCyosahyo_SE.txt"},
        {"LIST", "LST_CYOSAHYO_KI_HF", "LstCyosahyo_KI.txt"},
        {"LIST", "LST_ENTRY_ALL_SE_HF", "LstEntryAll_SE.txt"},
        {"LIST", "LST_ENTRY_ALL_KI_HF", "LstEntryAll_KI.txt"},
        {"LIST", "LST_TENPU_SE_HF", "LstTenpu_SE.txt"},
        {"LIST", "LST_TENPU_KI_HF", "LstTenpu_KI.txt"},
        {"LIST", "LST_TENPU_KEN_HF", "LstTenpu_KEN.txt"},
        {"WR", "WR_CYOSAHYO_HS_HF", "Cyosahyo_HS.wr"},
        {"WR", "WR_CYOSAHYO_SE_HF", "Cyosahyo_SE.wr"},
        {"WR", "WR_CYOSAHYO_KI_HF", "Cyosahyo_KI.wr"},
        {"WR", "WR_ENTRY_ALL_SE_HF", "EntryAll_SE.wr"},
        {"WR", "WR_ENTRY_ALL_KI_HF", "EntryAll_KI.wr"},
        {"WR", "WR_TENPU_SE_HF", "Tenpu_SE.wr"},
        {"WR", "WR_TENPU_KI_HF", "Tenpu_KI.wr"},
        {"WR", "WR_TENPU_KEN_HF", "Tenpu_KEN.wr"},
        {"VAL", "VAL_NENGO", "5"},
        {"VAL", "VAL_NENGO_NAME", "R"},
        {"VAL", "VAL_NENDO", "05"},
        {"VAL", "VAL_YEAR", "2023"},
        {"VAL", "VAL_USED_YEAR", "20231001"},
        {"VAL", "VAL_USER_KBN", "1"},
        {"VAL", "VAL_TODOUFUKEN_NO", "13"},
        {"VAL", "VAL_TODOUFUKEN_NAME", sj(u8"東京都")},
        {"VAL", "VAL_HOKENSYA_NO", "101"},
        {"VAL", "VAL_HOKENSYA_NAME", sj(u8"千代田区")},
        {"VAL", "VAL_HOKENSYA_KBN", "01"},
        {"VAL", "VAL_HIHOKENSYA_KIBO", "3"},
        {"VAL", "VAL_INSUR_TAISYO", "2"},
        {"VAL", "VAL_HOSHLD_TAISYO", "2"},
        {"VAL", "VAL_ASSOC_TAISYO", "2"},
        {"VAL", "VAL_NOHIN_DATE_INSUR", sj(u8"―")},
        {"VAL", "VAL_NOHIN_DATE_HOSHLD", sj(u8"―")},
        {"VAL", "VAL_NOHIN_DATE_ASSOC", sj(u8"―")},
    };
}

// The temporary folder comes first and throws, before anything is laid out, if no path within
// kLongestStoreRoot bytes can be had. WR and ERR_MSG have keys in the defaults but get no folder
// here; ProgramInstall creates them.
InstallRoot::InstallRoot(const std::vector<IniSetting>& overrides)
    : dir_(kLongestStoreRoot, "the data store's paths") {
    for (const char* name : {"BIN", "TXT_DB", "DATA", "IN_DATA", "OUT_DATA", "LOG"})
        std::filesystem::create_directories(folder(name));
    writeIni(overrides);
}

void InstallRoot::writeIni(const std::vector<IniSetting>& overrides) const {
    // Starts from the defaults on each call, so overrides of an earlier call do not carry over.
    std::vector<IniSetting> settings = defaults();
    for (const IniSetting& o : overrides) {
        // Section and key must both match, in the same case. An override of VAL_YEAR under VAL
        // with "2024" replaces "2023" in place, and one without a value drops the line. If the
        // overrides name a key twice, the later one wins, also for a key the defaults lack,
        // because the first was appended and is then found.
        auto same = [&](const IniSetting& s) { return s.section == o.section && s.key == o.key; };
        auto it = std::find_if(settings.begin(), settings.end(), same);
        if (it != settings.end())
            it->value = o.value;
        else
            settings.push_back(o);
    }
    writeFile(iniPath(), iniText(settings));
}

// The old folder is read before the change. If the new one cannot be entered, the constructor
// throws with the working directory unchanged. Nested guards must end in reverse order.
CurrentFolder::CurrentFolder(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
    // The overload with an error code keeps the destructor from throwing, which would end the test
    // program, for instance when the previous folder is gone.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

}  // namespace testsupport
