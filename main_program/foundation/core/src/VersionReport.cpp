#include "ostrand/VersionReport.h"

#include <optional>
#include <span>
#include <string_view>

#include "Brn_Log.h"
#include "ostrand/Configuration.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/LogAppend.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "platform/VersionStamp.h"

namespace ostrand {
namespace {

// Where a reported file lies: the folder of the system's libraries, or the
// program's own folder, which holds the system's own libraries too.
enum class Place { System, Program };
struct PlatformFile {
    Place place;
    std::string_view name;
};

// The window toolkit stands where the forms runtime stood: its core and
// widget libraries, then those of the previous major version.
constexpr std::string_view kToolkitName = "Qt6 Widgets";
constexpr PlatformFile kToolkitFiles[] = {
    {Place::System, "libQt6Core.so.6"},
    {Place::System, "libQt6Widgets.so.6"},
    {Place::System, "libQt5Core.so.5"},
    {Place::System, "libQt5Widgets.so.5"},
};
// The grid is part of the program and drawn by the toolkit's widget and
// painting libraries.
constexpr PlatformFile kGridFiles[] = {
    {Place::Program, "Ostrand"},
    {Place::System, "libQt6Widgets.so.6"},
    {Place::System, "libQt6Gui.so.6"},
};
// The report kit: the layout libraries beside the program, and the
// toolkit's libraries that print and write PDF.
constexpr PlatformFile kReportKitFiles[] = {
    {Place::Program, "libRURADE31.so"},
    {Place::Program, "libRAVOVU31.so"},
    {Place::System, "libQt6PrintSupport.so.6"},
    {Place::System, "libQt6Gui.so.6"},
};

// The program's own files and the keys that hold their expected versions;
// an empty file name stands for the reception program's configured name.
struct VersionedFile {
    const char* key;
    const char* file;
};
constexpr VersionedFile kVersionedFiles[] = {
    {"EXE_MENU", "Ostrand"},
    {"EXE_DATA_READ_HF", ""},
    {"DLL_COMMON", "libTZL_Common_v08.so"},
    {"DLL_HAIFU_LIB", "libTZL_Haifu_Lib_v09.so"},
    {"DLL_HS_DATACHK", "libTz_HS_DataChk_v08.so"},
    {"DLL_KI_DATACHK", "libtz_KI_DataChk_v08.so"},
    {"DLL_SE_DATACHK", "libtz_SE_DataChk_v08.so"},
};

std::string finalReportPath() {
    return platform::joinPath(state().Settings["LOG"], kVersionReportName);
}

// The draft of this start's report while the start writes it (code page
// 932); empty outside.
std::string& draftPath() {
    static std::string path;
    return path;
}

// Where the reporters write: the draft while there is one.
std::string reportPath() { return draftPath().empty() ? finalReportPath() : draftPath(); }

// The report of one start, drafted beside the report and put in place
// whole, so that copies started together (two users of one installation)
// never mix their reports. The draft bears the name of a temporary file of
// the report's: one that a killed start left is swept as such.
class ReportDraft {
  public:
    explicit ReportDraft(std::string reportNative)
        : report_(std::move(reportNative)), draft_(report_) {}
    // False when the report's name leads to no regular file or no draft
    // can be made beside it.
    bool open() { return draft_.open(); }
    // The draft as the reporters name it.
    std::optional<std::string> path() const {
        return platform::utf8ToCp932(draft_.temporaryPath());
    }
    // The draft becomes the report in one rename.
    bool putInPlace() {
        std::string bytes;
        return platform::readFile(draft_.temporaryPath(), bytes) &&
               platform::replaceFileContents(report_, bytes);
    }

  private:
    std::string report_;
    // Only names the draft (the reporters write it by its name) and removes
    // it when the object goes.
    platform::AtomicFileWriter draft_;
};

// The folder the program runs from: that of its configuration file.
std::string programFolder() {
    const std::string& ini = state().IniFilePath;
    return ini.substr(0, ini.rfind('/'));
}

std::string pathOf(const PlatformFile& file) {
    return platform::joinPath(
        file.place == Place::System ? platform::systemFolder() : programFolder(), file.name);
}

bool reportFiles(const std::string& report, std::span<const PlatformFile> files, int32_t& rtn) {
    rtn = 0;
    if (trimBlanks(report).empty()) return false;
    for (const PlatformFile& file : files)
        if (!vn_BNL_FileVersionInfo(VersionReportMode::FileLine, report, pathOf(file), rtn))
            return false;
    return true;
}

// A heading: an empty printed line (CR LF twice in the file), then the
// heading line.
void writeHeading(const std::string& report, const std::string& heading) {
    const std::optional<std::string> native = platform::nativePath(report);
    if (!native) throw RuntimeError(rterr::BadFileNameOrNumber);
    if (platform::appendToFile(*native, "\r\n\r\n" + heading + "\r\n") !=
        platform::AppendStatus::Ok)
        throw RuntimeError(rterr::PermissionDenied);
}

// The fixed failure report of a version step: a box, a Warning line, false.
bool failureReport(const std::string& process, const std::string& function,
                   const std::string& detail, bool blankBefore = false) {
    const ProgramState& s = state();
    msgbox::show(s.PG_NAME,
                 process + sjis(u8"は失敗しました｡") + "\r" + sjis(u8"処理を終了します。"),
                 msgbox::Critical | msgbox::Ok);
    vn_BNL_SysLog(
        sysLogPath(), SysLogStatus::Warning, "0",
        process + (blankBefore ? " " : "") + sjis(u8"失敗(") + function + " " + detail + ")");
    return false;
}

std::string rtnText(int32_t rtn) { return "RTN = " + std::to_string(rtn); }

template <typename Body>
bool trappedStep(std::string_view procedure, std::u8string_view place, Body&& body) {
    try {
        return body();
    } catch (...) {
        reportRuntimeError({procedure, u8"初期処理", place}, currentRuntimeError());
        return false;
    }
}

}  // namespace

bool vn_BNL_FileVersionInfo(int32_t mode, const std::string& reportPath,
                            const std::string& filePath, int32_t& rtn) {
    rtn = BNL_FileVersionInfo(mode, reportPath.c_str(), filePath.c_str());
    return rtn == 0;
}

bool vn_GetOSVerInfo(const std::string& report, int32_t& rtn) {
    rtn = 0;
    if (trimBlanks(report).empty()) return false;
    return vn_BNL_FileVersionInfo(VersionReportMode::OsBlock, report, "", rtn);
}

bool vn_GetRtmVerInfo(const std::string& report, int32_t& rtn) {
    return reportFiles(report, kToolkitFiles, rtn);
}
bool vn_GetGridVerInfo(const std::string& report, int32_t& rtn) {
    return reportFiles(report, kGridFiles, rtn);
}
bool vn_GetReportKitVerInfo(const std::string& report, int32_t& rtn) {
    return reportFiles(report, kReportKitFiles, rtn);
}

bool tz_GetOSVerInfo() {
    return trappedStep("tz_GetOSVerInfo", u8"OS･ﾌｧｲﾙ情報取得", [] {
        ProgramState& s = state();
        s.clearPendingMessage();
        const std::string report = reportPath();
        using Reporter = bool (*)(const std::string&, int32_t&);
        struct Step {
            const char* heading;  // written before the reporter; null for none
            Reporter reporter;
            const char* label;
        };
        const std::string toolkitHeading = " * -- " + std::string(kToolkitName) + " -- *";
        const Step steps[] = {
            {nullptr, &vn_GetOSVerInfo, "vn_GetOSVerInfo"},
            {toolkitHeading.c_str(), &vn_GetRtmVerInfo, "vn_GetRtmVerInfo"},
            {" * -- GRID ---------- *", &vn_GetGridVerInfo, "vn_GetGridVerInfo"},
            {" * -- Report Kit ---- *", &vn_GetReportKitVerInfo, "vn_GetReportKitVerInfo"},
        };
        for (const Step& step : steps) {
            if (step.heading != nullptr) writeHeading(report, step.heading);
            if (!step.reporter(report, s.LastRtn))
                return failureReport(sjis(u8"OS･ﾌｧｲﾙ情報取得"), step.label, rtnText(s.LastRtn));
        }
        s.clearPendingMessage();
        s.LastRtn = 0;
        return true;
    });
}

bool tz_GetTzVerInfo() {
    return trappedStep("tz_GetTzVerInfo", u8"各業務情報取得", [] {
        ProgramState& s = state();
        s.clearPendingMessage();
        struct Folder {
            const char* key;
            const char* label;
        };
        constexpr Folder kFolders[] = {{"BIN", "\\BIN"}, {"TXT_DB", "\\TABLE"}, {"WR", "\\WR"}};
        for (const Folder& f : kFolders) {
            std::string value;
            if (!vn_GetIni(s.IniFilePath, "DIR", f.key, value))
                return failureReport(sjis(u8"ＩＮＩファイル取得"), "vn_GetIni",
                                     std::string("[DIR]") + f.key);
            s.Settings.set(f.key, platform::joinPath(s.InstallRoot, value));
        }
        const std::string report = reportPath();
        for (const Folder& f : kFolders) {
            const std::string& folder = s.Settings[f.key];
            writeHeading(report, " * -- " + folder + " --- *");
            const std::optional<std::string> native = platform::nativePath(folder);
            if (!native) throw RuntimeError(rterr::BadFileNameOrNumber);
            for (const std::string& name : platform::listMatching(*native, "*")) {
                const std::optional<std::string> cp932Name = platform::utf8ToCp932(name);
                if (!cp932Name) throw RuntimeError(rterr::BadFileNameOrNumber);
                if (!vn_BNL_FileVersionInfo(VersionReportMode::FileLine, report,
                                            platform::joinPath(folder, *cp932Name), s.LastRtn))
                    return failureReport(sjis(u8"各業務情報取得"),
                                         std::string("vn_BNL_FileVersionInfo(") + f.label + ")",
                                         rtnText(s.LastRtn));
            }
        }
        s.clearPendingMessage();
        s.LastRtn = 0;
        return true;
    });
}

bool writeVersionReport() {
    ProgramState& s = state();
    const auto cannotWrite = [&] {
        s.LastRtn = -2;  // the log library's answer to a report it cannot write
        return failureReport(sjis(u8"OS･ﾌｧｲﾙ情報取得"), "vn_GetOSVerInfo", rtnText(s.LastRtn));
    };
    const std::optional<std::string> report = platform::nativePath(finalReportPath());
    if (!report) return cannotWrite();
    platform::removeLeftoverTemporariesIn(report->substr(0, report->rfind('/')));
    ReportDraft draft(*report);
    const std::optional<std::string> drafted = draft.open() ? draft.path() : std::nullopt;
    if (!drafted) return cannotWrite();
    draftPath() = *drafted;
    const bool written = tz_GetOSVerInfo() && tz_GetTzVerInfo();
    draftPath().clear();
    // A failed step has told already; its report ends where the start stopped.
    if (!draft.putInPlace() && written) return cannotWrite();
    return written;
}

bool tz_GetVersionName(const std::string& filePath, std::string& version) {
    version.clear();
    const std::optional<std::string> native = platform::nativePath(filePath);
    if (!native) return false;
    const std::optional<std::string> existing = platform::resolveExisting(*native);
    if (!existing) return true;
    if (const std::optional<platform::FileVersion> v = platform::readVersionStamp(*existing))
        version = platform::formatVersion(*v);
    return true;
}

bool tz_ChkVersion() {
    return trappedStep("tz_ChkVersion", u8"ﾊﾞｰｼﾞｮﾝﾁｪｯｸ", [] {
        ProgramState& s = state();
        s.clearPendingMessage();
        const std::string iniFailure = sjis(u8"ＩＮＩファイル取得");
        const std::string notFound = "NOT FOUND";
        std::string value;
        for (const VersionedFile& f : kVersionedFiles) {
            if (!vn_GetIni(s.IniFilePath, "VERSION", f.key, value))
                return failureReport(iniFailure, "vn_GetIni", std::string("[VERSION]") + f.key,
                                     true);
            s.Settings.set(f.key, value == notFound ? std::string() : value);
        }
        if (!vn_GetIni(s.IniFilePath, "EXE", "DATA_READ_HF_EXE", value))
            return failureReport(iniFailure, "vn_GetIni", "[EXE]DATA_READ_HF_EXE", true);
        s.Settings.set("DATA_READ_HF_EXE", value);

        std::string mismatches;
        for (const VersionedFile& f : kVersionedFiles) {
            const std::string shown = *f.file != '\0' ? f.file : s.Settings["DATA_READ_HF_EXE"];
            const std::string path = platform::joinPath(s.Settings["BIN"], shown);
            std::string found;
            if (!tz_GetVersionName(path, found))
                return failureReport(sjis(u8"バージョンチェック"), "tz_GetVersionName",
                                     "FILE = " + path, true);
            const std::string& expected = s.Settings[f.key];
            if (expected == found) continue;
            const std::string change = sjis(u8" ○ ") + expected + sjis(u8" → × ") + found;
            mismatches += shown + "\r" + sjis(u8"　　（") + change + sjis(u8"）") + "\r";
            vn_BNL_SysLog(sysLogPath(), SysLogStatus::Warning, "0",
                          sjis(u8"バージョンチェックエラー(") + shown + change + ")");
        }
        if (!mismatches.empty()) {
            msgbox::show(s.PG_NAME,
                         sjis(u8"以下のファイルのバージョンが違います。") + "\r" +
                             sjis(u8"処理を終了します。") + "\r\r" + sjis(u8"【バージョン情報】") +
                             "\r" + mismatches,
                         msgbox::Critical | msgbox::Ok);
            return false;
        }
        s.clearPendingMessage();
        s.LastRtn = 0;
        return true;
    });
}

}  // namespace ostrand
