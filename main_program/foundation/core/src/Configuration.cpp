/*
 * Reads the settings file into the mirror kept in the program state, checks the values, creates
 * missing folders and loads the message and master tables. tz_GetSysIni fetches the names, the log
 * folder and the title; tz_GetData then loads the system messages first, because later failures
 * are shown through them, and goes on to the start-up keys and master tables. The pending message
 * fields describe the step in progress, so a failure at that point can be shown as it stands.
 * IniFilePath and InstallRoot must be set before either runs, and makeBinCurrent needs the BIN key
 * that tz_GetData stores.
 */
#include "ostrand/Configuration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "Brn_Log.h"
#include "ostrand/FileUtil.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/SettingsFileHold.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TableLoaders.h"
#include "platform/ConfiguredNames.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

// How a key's value is used: as it stands, as a file name joined to its
// folder, or as a folder below the install root (a data folder is made when
// it is missing).
enum class KeyUse { Plain, FileName, Folder, DataFolder };

// maxBytes limits the value as written in the settings file, before the install root is joined to
// it. A value of exactly that length is accepted.
struct StartupKey {
    const char* section;
    const char* key;
    std::size_t maxBytes;
    KeyUse use;
};

constexpr std::size_t P = kIniValueMax;
constexpr std::size_t L = kLibraryValueMax;

// The keys tz_GetData reads, in order, with the longest value each may hold.
constexpr StartupKey kStartupKeys[] = {
    {"FLG", "DB_TYPE", P, KeyUse::Plain},
    {"FLG", "USER_TYPE", P, KeyUse::Plain},
    {"DIR", "BIN", P, KeyUse::Folder},
    {"DIR", "IN_DATA", L, KeyUse::DataFolder},
    {"DIR", "DATA", L, KeyUse::DataFolder},
    {"DIR", "OUT_DATA", L, KeyUse::DataFolder},
    {"DIR", "ERR_MSG", P, KeyUse::Folder},
    {"DIR", "WR", P, KeyUse::Folder},
    {"NAME", "CODE_INFO", L, KeyUse::FileName},
    {"NAME", "CALENDAR_INFO", P, KeyUse::FileName},
    {"NAME", "ERR_MSG_INSUR", P, KeyUse::FileName},
    {"NAME", "ERR_MSG_ASSOC", P, KeyUse::FileName},
    {"NAME", "ERR_MSG_HOSHLD", P, KeyUse::FileName},
    {"NAME", "CYOSA_DATA_HS", L, KeyUse::FileName},
    {"NAME", "CYOSA_DATA_KI", L, KeyUse::FileName},
    {"NAME", "CYOSA_DATA_SE", L, KeyUse::FileName},
    {"NAME", "HOKENSYA_INFO", L, KeyUse::FileName},
    {"LOG", "DATA_READ_HS_LOG", P, KeyUse::FileName},
    {"LOG", "DATA_READ_KI_LOG", P, KeyUse::FileName},
    {"LOG", "DATA_READ_SE_LOG", P, KeyUse::FileName},
    {"LOG", "LIST_PRINT_LOG", P, KeyUse::FileName},
    {"LOG", "FILE_READ_ERR_LOG", P, KeyUse::FileName},
    {"EXE", "DATA_READ_HF_EXE", P, KeyUse::FileName},
    {"LIST", "LST_ENTRY_ALL_KI_HF", P, KeyUse::FileName},
    {"LIST", "LST_ENTRY_ALL_SE_HF", P, KeyUse::FileName},
    {"LIST", "LST_CYOSAHYO_HS_HF", P, KeyUse::FileName},
    {"LIST", "LST_CYOSAHYO_KI_HF", P, KeyUse::FileName},
    {"LIST", "LST_CYOSAHYO_SE_HF", P, KeyUse::FileName},
    {"LIST", "LST_TENPU_SE_HF", P, KeyUse::FileName},
    {"LIST", "LST_TENPU_KI_HF", P, KeyUse::FileName},
    {"LIST", "LST_TENPU_KEN_HF", P, KeyUse::FileName},
    {"VAL", "VAL_NENGO", L, KeyUse::Plain},
    {"VAL", "VAL_NENGO_NAME", L, KeyUse::Plain},
    {"VAL", "VAL_NENDO", L, KeyUse::Plain},
    {"VAL", "VAL_YEAR", L, KeyUse::Plain},
    {"VAL", "VAL_USED_YEAR", P, KeyUse::Plain},
    {"VAL", "VAL_USER_KBN", L, KeyUse::Plain},
    {"VAL", "VAL_TODOUFUKEN_NO", P, KeyUse::Plain},
    {"VAL", "VAL_TODOUFUKEN_NAME", P, KeyUse::Plain},
    {"VAL", "VAL_HOKENSYA_NO", P, KeyUse::Plain},
    {"VAL", "VAL_HOKENSYA_NAME", P, KeyUse::Plain},
    {"VAL", "VAL_HOKENSYA_KBN", P, KeyUse::Plain},
    {"VAL", "VAL_HIHOKENSYA_KIBO", 30, KeyUse::Plain},
    {"VAL", "VAL_INSUR_TAISYO", L, KeyUse::Plain},
    {"VAL", "VAL_ASSOC_TAISYO", L, KeyUse::Plain},
    {"VAL", "VAL_HOSHLD_TAISYO", L, KeyUse::Plain},
    {"VAL", "VAL_NOHIN_DATE_INSUR", P, KeyUse::Plain},
    {"VAL", "VAL_NOHIN_DATE_ASSOC", P, KeyUse::Plain},
    {"VAL", "VAL_NOHIN_DATE_HOSHLD", P, KeyUse::Plain},
    {"VAL", "VAL_IRYO_FUKA", P, KeyUse::Plain},
    {"VAL", "VAL_IRYO_FUKA_LAST", P, KeyUse::Plain},
    {"VAL", "VAL_KOUKI_FUKA", P, KeyUse::Plain},
    {"VAL", "VAL_KOUKI_FUKA_LAST", P, KeyUse::Plain},
    {"VAL", "VAL_KAIGO_FUKA", P, KeyUse::Plain},
    {"VAL", "VAL_KAIGO_FUKA_LAST", P, KeyUse::Plain},
    {"VAL", "VAL_ROUJIN_AGE", P, KeyUse::Plain},
    {"VAL", "VAL_KISO_KOUJYO", P, KeyUse::Plain},
    {"VAL", "VAL_NENKIN", P, KeyUse::Plain},
    {"WR", "WR_CYOSAHYO_HS_HF", P, KeyUse::FileName},
    {"WR", "WR_CYOSAHYO_KI_HF", P, KeyUse::FileName},
    {"WR", "WR_CYOSAHYO_SE_HF", P, KeyUse::FileName},
    {"WR", "WR_ENTRY_ALL_SE_HF", P, KeyUse::FileName},
    {"WR", "WR_ENTRY_ALL_KI_HF", P, KeyUse::FileName},
    {"WR", "WR_TENPU_KI_HF", P, KeyUse::FileName},
    {"WR", "WR_TENPU_SE_HF", P, KeyUse::FileName},
    {"WR", "WR_TENPU_KEN_HF", P, KeyUse::FileName},
};

// The master tables loaded after the keys, with the text naming each.
struct MasterTable {
    const char* key;
    int32_t kind;
    const char8_t* label;
};

// The path of a table is built from the mirror, so a key listed here must also stand in
// kStartupKeys or no file name would be found for it.
constexpr MasterTable kMasterTables[] = {
    {"CODE_INFO", 2, u8"コード情報テーブルの構造体作成"},
    {"CALENDAR_INFO", 5, u8"西和暦テーブルの構造体作成"},
    {"HOKENSYA_INFO", 10, u8"保険者情報テーブルの構造体作成"},
};

// Gives the form shown in messages, such as "[DIR]BIN".
std::string keyName(std::string_view section, std::string_view key) {
    return "[" + std::string(section) + "]" + std::string(key);
}

std::string tooLongNote(std::size_t maxBytes) {
    return sjis(u8" 値が長すぎます(") + std::to_string(maxBytes) + sjis(u8"ﾊﾞｲﾄまで)");
}

// Why a value may not be used as its key says: the note for one that would
// lead out of the installation, nullptr for one that stays inside.
const char8_t* outsideNote(KeyUse use, const std::string& value) {
    if (use == KeyUse::FileName && !platform::isPlainFileName(value))
        return u8" 値が不正です(ﾌｧｲﾙ名のみ)";
    if ((use == KeyUse::Folder || use == KeyUse::DataFolder) && !platform::staysBelow(value))
        return u8" 値が不正です(ｲﾝｽﾄｰﾙﾌｫﾙﾀﾞ内のみ)";
    // Plain values end here too: they are not used as paths, so there is nothing to test.
    return nullptr;
}

// Creates one folder level; raises the run-time error of the failure.
void createFolder(const std::string& cp932Path) {
    // mkdir makes a single level, so the parent must exist. A folder that is already there raises
    // as well (EEXIST), which is why callers ask vn_ChkExistDir first.
    const std::optional<std::string> native = platform::nativePath(cp932Path);
    if (!native) throw RuntimeError(rterr::BadFileNameOrNumber);
    if (::mkdir(native->c_str(), 0755) != 0) raiseErrno(errno);
}

// Reads one start-up key into the pending message's detail and the mirror;
// false when it is missing, too long or leads out of the installation, or
// when its data folder is named by two of other letter cases (MsgParamZ
// then names it, as for a data folder that cannot be made).
bool readStartupKey(const StartupKey& k) {
    ProgramState& s = state();
    // Set before the read so that a failure further down already names its key; the notes about
    // length or location are appended to it.
    s.MsgParamZ = keyName(k.section, k.key);
    std::string value;
    const IniRead r = readIniValue(s.IniFilePath, k.section, k.key, k.maxBytes, value);
    if (r == IniRead::TooLong) s.MsgParamZ += tooLongNote(k.maxBytes);
    if (r != IniRead::Ok) return false;
    if (const char8_t* note = outsideNote(k.use, value)) {
        s.MsgParamZ += sjis(note);
        return false;
    }
    // Joined only after the check above, which judges the value as written, relative to the
    // install root.
    if (k.use == KeyUse::Folder || k.use == KeyUse::DataFolder)
        value = platform::joinPath(s.InstallRoot, value);
    // Stored before the folder is checked, so the mirror holds the key even when the folder then
    // cannot be made.
    s.Settings.set(k.key, value);
    if (k.use == KeyUse::DataFolder) {
        // From here a failure concerns the folder and not the value. An exception from
        // createFolder reaches tz_GetData, which shows this text with the pending message.
        s.MsgParamZ = keyName(k.section, k.key) + sjis(u8" 存在ﾁｪｯｸ&作成");
        std::string answer;
        // A check that cannot run is passed over, unless for want of one
        // name: a third folder made beside two of other letter cases would
        // leave the forms stored in both out of sight.
        if (vn_ChkExistDir(value, answer)) {
            // The answer "0" means that the folder does not exist.
            if (answer == "0") createFolder(value);
        } else if (platform::namesSeveralByCase(value)) {
            return false;
        }
    }
    return true;
}

// The system message table could not be loaded: no message can be looked
// up, so the box and the log line carry fixed texts.
void reportSysMsgFailure(const std::string& failedProcedure) {
    ProgramState& s = state();
    msgbox::show(s.PG_NAME,
                 sjis(u8"システムメッセージの構造体作成に失敗しました。") + "\r" +
                     sjis(u8"処理を終了します。"),
                 msgbox::Critical | msgbox::Ok);
    vn_BNL_SysLog(
        sysLogPath(), SysLogStatus::Warning, "",
        sjis(u8"システムメッセージの構造体作成 強制終了(") + failedProcedure + sjis(u8"）"));
}

// A value read before any message could be shown, checked once one can.
bool fitsOrShown(const char* section, const char* key, const std::string& value,
                 std::size_t maxBytes) {
    if (value.size() <= maxBytes) return true;
    state().MsgParamZ = keyName(section, key) + tooLongNote(maxBytes);
    tz_DispMsgBox();
    return false;
}

// Returns false for the failures it detects itself and lets exceptions pass to tz_GetData. The
// order matters: messages first, then the keys, then the tables whose file names the keys supply.
bool getData() {
    ProgramState& s = state();
    s.clearPendingMessage();
    std::string txtDb;
    std::string sysMsg;
    s.MsgParamZ = "[DIR]TXT_DB";
    // Read without a length limit, because a value that is too long could not be explained to the
    // user yet. The limits are applied by fitsOrShown once the messages are loaded.
    if (readIniValue(s.IniFilePath, "DIR", "TXT_DB", SIZE_MAX, txtDb) != IniRead::Ok ||
        outsideNote(KeyUse::Folder, txtDb))
        return false;
    s.Settings.set("TXT_DB", platform::joinPath(s.InstallRoot, txtDb));
    s.MsgParamZ = "[NAME]SYS_MSG";
    if (readIniValue(s.IniFilePath, "NAME", "SYS_MSG", SIZE_MAX, sysMsg) != IniRead::Ok ||
        outsideNote(KeyUse::FileName, sysMsg))
        return false;
    s.Settings.set("SYS_MSG", sysMsg);

    std::string failed;
    // Kind 0 loads the system messages. If this fails, no message box can draw on the table, so
    // the fixed texts of reportSysMsgFailure are used.
    if (!tz_GetTextData(platform::joinPath(s.Settings["TXT_DB"], sysMsg), 0, failed, s.LastRtn)) {
        reportSysMsgFailure(failed);
        return false;
    }

    // The id and the first two parameters serve the whole key loop; readStartupKey changes the
    // third for the key in hand.
    s.MsgId = "B0010";
    s.MsgParamX = sjis(u8"ＩＮＩファイル取得");
    s.MsgParamY = "vn_GetIni";
    if (!fitsOrShown("DIR", "TXT_DB", txtDb, kLibraryValueMax) ||
        !fitsOrShown("NAME", "SYS_MSG", sysMsg, kIniValueMax))
        return false;
    // The first bad key ends the start. Keys read before it stay in the mirror.
    for (const StartupKey& k : kStartupKeys) {
        if (!readStartupKey(k)) {
            tz_DispMsgBox();
            return false;
        }
    }

    // Emptying MsgParamX also steers tz_GetData: an exception while a master table loads is then
    // reported as a run-time error and not with the text of the last key. MsgId stays, so a plain
    // load failure below uses the same message.
    s.MsgParamX.clear();
    s.MsgParamY.clear();
    s.MsgParamZ.clear();
    for (const MasterTable& t : kMasterTables) {
        // The load puts the name of its failing procedure straight into MsgParamY; the other two
        // parameters are filled in after a failure.
        if (!tz_GetTextData(platform::joinPath(s.Settings["TXT_DB"], s.Settings[t.key]), t.kind,
                            s.MsgParamY, s.LastRtn)) {
            s.MsgParamX = sjis(t.label);
            s.MsgParamZ = "RTN = " + std::to_string(s.LastRtn);
            tz_DispMsgBox();
            return false;
        }
    }
    s.LastRtn = 0;
    return true;
}

}  // namespace

// The file is loaded at each call. A path without a native form, an unreadable file, an absent key
// and an empty value all count as Missing, and `value` is empty unless the result is Ok.
IniRead readIniValue(const std::string& path, std::string_view section, std::string_view key,
                     std::size_t maxBytes, std::string& value) {
    value.clear();
    const std::optional<std::string> native = platform::nativePath(path);
    if (!native) return IniRead::Missing;
    const std::optional<platform::IniFile> ini = platform::IniFile::load(*native);
    if (!ini) return IniRead::Missing;
    std::optional<std::string> v = ini->value(section, key);
    if (!v || v->empty()) return IniRead::Missing;
    // A value that is too long is refused whole and not cut: with a limit of 30, 30 bytes pass and
    // 31 give TooLong.
    if (v->size() > maxBytes) return IniRead::TooLong;
    value = std::move(*v);
    return IniRead::Ok;
}

// Folds missing, too long and exceptions into false; callers that must tell the first two apart
// use readIniValue.
bool vn_GetIni(const std::string& path, const std::string& section, const std::string& key,
               std::string& value) {
    value.clear();
    if (trimBlanks(path).empty() || trimBlanks(section).empty() || trimBlanks(key).empty())
        return false;
    try {
        return readIniValue(path, section, key, kIniValueMax, value) == IniRead::Ok;
    } catch (...) {
        value.clear();
        return false;
    }
}

// A blank value is refused like a blank name, so a key cannot be emptied through this call.
IniWrite writeIniKey(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) {
    if (trimBlanks(path).empty() || trimBlanks(section).empty() || trimBlanks(key).empty() ||
        trimBlanks(value).empty())
        return IniWrite::Failed;
    try {
        SettingsFileHold hold;
        // The write goes through the hold, so it happens only once the file is held. Stopped is
        // handed on separately from Failed so that the caller can tell the two apart.
        switch (hold.take(path)) {
            case SettingsFileHold::Outcome::Held:
                return hold.write({{section, key, value}}) ? IniWrite::Written : IniWrite::Failed;
            case SettingsFileHold::Outcome::Stopped:
                return IniWrite::Stopped;
            case SettingsFileHold::Outcome::Failed:
                return IniWrite::Failed;
        }
    } catch (...) {
    }
    // An exception swallowed above ends here and counts as a failed write.
    return IniWrite::Failed;
}

// Stopped and Failed both become false here; writeIniKey keeps them apart.
bool vn_WriteIni(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    return writeIniKey(path, section, key, value) == IniWrite::Written;
}

// Stops at the first value that is missing or leads outside and shows no message itself. There is
// no handler here, so an error from creating the log folder goes to the caller.
bool tz_GetSysIni() {
    ProgramState& s = state();
    std::string value;
    // The system name begins the names of the store and submission files.
    if (!vn_GetIni(s.IniFilePath, "SYS", "SYS_NAME", value) || outsideNote(KeyUse::FileName, value))
        return false;
    s.Settings.set("SYS_NAME", value);
    if (!vn_GetIni(s.IniFilePath, "DIR", "LOG", value) || outsideNote(KeyUse::Folder, value))
        return false;
    s.Settings.set("LOG", platform::joinPath(s.InstallRoot, value));
    std::string answer;
    // Stricter than for the data folders in readStartupKey: a check that cannot run ends the start
    // here.
    if (!vn_ChkExistDir(s.Settings["LOG"], answer)) return false;
    if (answer == "0") createFolder(s.Settings["LOG"]);
    if (!vn_GetIni(s.IniFilePath, "LOG", "SYS_LOG", value) || outsideNote(KeyUse::FileName, value))
        return false;
    s.Settings.set("SYS_LOG", value);
    // Read last, so a missing title still leaves the log settings in the mirror. PG_NAME is then
    // empty and the result false.
    const bool titled = vn_GetIni(s.IniFilePath, "SYS", "PG_NAME", value);
    s.PG_NAME = value;
    return titled;
}

bool tz_GetData() {
    ProgramState& s = state();
    try {
        return getData();
    } catch (...) {
        // A filled MsgParamX means that the exception came while the start-up keys were being
        // read, and the pending message already names the key. With it empty there is no such
        // text, so the general run-time error report is used.
        const RuntimeErrorInfo error = currentRuntimeError();
        if (!s.MsgParamX.empty())
            tz_DispMsgBox();
        else
            reportRuntimeError({"tz_GetData", u8"初期処理", u8"ﾃｷｽﾄﾃﾞｰﾀ、INIﾌｧｲﾙ取得"}, error);
        return false;
    }
}

// The current folder belongs to the whole process, so this changes how relative paths resolve
// everywhere. The store calls that depend on it repeat the step themselves instead of relying on
// an earlier one.
void makeBinCurrent() {
    const std::optional<std::string> native = platform::nativePath(state().Settings["BIN"]);
    if (!native) throw RuntimeError(rterr::BadFileNameOrNumber);
    if (::chdir(native->c_str()) != 0) raiseErrno(errno);
}

}  // namespace ostrand
