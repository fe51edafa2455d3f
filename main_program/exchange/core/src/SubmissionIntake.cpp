/*
 * Copies insurers' submission files into the input folder and reports the outcome. For each source
 * runIntake checks the file, passes over one that already is the target, lets tz_ChkFile decide
 * whether to go on, and has takeIn copy it. Failures gather in the Result with their reasons;
 * errorLogText and completionText turn them into the log and the closing message. Messages pass
 * through shared pending state, so each is set right before the call that logs or shows it.
 */
#include "ostrand/SubmissionIntake.h"

#include <cerrno>
#include <cstdio>
#include <optional>

#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FileOps.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"

namespace ostrand::intake {
namespace {

const std::string kReasonHead = "      ERR  = ";

// The intake error log's native path.
std::optional<std::string> errorLogPath() {
    const SettingsMirror& m = state().Settings;
    return platform::nativePath(platform::joinPath(m["LOG"], "\\" + m["FILE_READ_ERR_LOG"]));
}

// Logs the end of one copy: Successful, or the failure with its reason.
void logCopy(const char* id, int32_t status, const std::string& text) {
    setPendingMessage(id, processName(), "FileCopy", text);
    tz_SystemLog(status);
}

}  // namespace

std::string processName() { return sjis(u8"保険者提出ファイル読込"); }

// A status other than -1, -2 or -3 gives an empty reason, which the error log shows as an empty
// line.
std::string checkReason(int32_t status) {
    switch (status) {
        case -1:
            return kReasonHead + sjis(u8"ファイル未存在 又は ファイル名称不正");
        case -2:
            return kReasonHead + sjis(u8"ファイルＩ／Ｏエラー");
        case -3:
            return kReasonHead + sjis(u8"ファイルサイズ 又は レコードサイズ不正");
        default:
            return {};
    }
}

// `reason` is set only on failure. The start and end entries carry the same copy text, so the two
// can be matched in the system log.
bool takeIn(const std::string& source, const std::string& target, std::string& reason) {
    const std::string copyText = "FILE = " + source + " -> " + target;
    setPendingMessage("B0050", processName(), "FileCopy", copyText);
    tz_SystemLog(4);
    // `err` is passed by value, so the calls made here cannot change the error that is reported.
    auto fail = [&](std::u8string_view what, int err) {
        reason = kReasonHead + sjis(what) + "(" + platform::systemErrorText(err) + ")";
        logCopy("B0080", 3, copyText + " ERR = " + platform::systemErrorText(err));
        return false;
    };
    const std::optional<std::string> from = platform::nativePath(source);
    const std::optional<std::string> to = platform::nativePath(target);
    std::string bytes;
    // Cleared so that an older error is not reported for this read. If errno is still 0
    // afterwards, as when the path cannot be converted, EIO stands in.
    errno = 0;
    if (!from || !platform::readFile(*from, bytes))
        return fail(u8"ファイル読込エラー", errno != 0 ? errno : EIO);
    const rec::FormKind* kind = submission::kindOfName(submission::baseName(source));
    std::string widened;
    // Only a source whose name shows its kind can be widened; any other is stored byte for byte.
    const bool older = kind != nullptr && submission::widenFile(*kind, bytes, widened);
    errno = 0;
    if (!to || !platform::replaceFileContents(*to, older ? widened : bytes))
        return fail(u8"読込先ファイル書込エラー", errno != 0 ? errno : EIO);
    logCopy("B0060", 1, copyText);
    return true;
}

Result runIntake(const std::vector<std::string>& sources, const std::string& inDataFolder) {
    ProgramState& s = state();
    Result result;
    // What an intake killed midway left goes before this one writes.
    if (const std::optional<std::string> folder = platform::nativePath(inDataFolder))
        platform::removeLeftoverTemporariesIn(*folder);
    if (const std::optional<std::string> log = errorLogPath())
        platform::removeLeftoverTemporaries(*log);
    for (const std::string& source : sources) {
        const std::string target = submission::joinName(inDataFolder, submission::baseName(source));
        int32_t status = 0;
        if (!tz_TZLH_CyosaDataCheck(source, status)) {
            result.failures.push_back({source, checkReason(status)});
            continue;
        }
        // Must come before the copy, which would otherwise replace the file with itself. Such a
        // file counts neither as read nor as failed.
        if (submission::isSameFile(source, target)) {
            setPendingMessage(
                "B0900",
                sjis(u8"読込対象ファイルは既に読込先のファイルです。読み込みません。\r(") + source +
                    ")",
                "", "");
            tz_DispMsgBox();
            continue;
        }
        // Reset for each file, so that an answer left from an earlier box is not taken for a
        // cancel. Cancel ends the whole run but keeps the files already read; any other refusal
        // skips just this file.
        s.MsgAnswer = msgbox::AnswerNone;
        if (!tz_ChkFile(source, target, processName())) {
            if (s.MsgAnswer == msgbox::AnswerCancel) break;
            continue;
        }
        std::string reason;
        if (takeIn(source, target, reason))
            ++result.read;
        else
            result.failures.push_back({source, reason});
    }
    return result;
}

std::string errorLogText(const std::vector<Failure>& failures, const std::tm& runTime) {
    const ProgramState& s = state();
    const SettingsMirror& m = s.Settings;
    const std::string rule = "   " + std::string(48, '=');
    char when[64];
    // std::tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 3 print as 2024/04.
    std::snprintf(when, sizeof when, "%04d/%02d/%02d %02d:%02d:%02d", runTime.tm_year + 1900,
                  runTime.tm_mon + 1, runTime.tm_mday, runTime.tm_hour, runTime.tm_min,
                  runTime.tm_sec);
    std::string text;
    auto line = [&text](const std::string& l) { text.append(l).append("\r\n"); };
    line(rule);
    line("      " + s.PG_NAME);
    line(rule);
    line("");
    line(sjis(u8"   ◆◇◆ 保険者提出ファイル読込エラーログファイル ◆◇◆ (") + s.ShownEraName +
         m["VAL_NENDO"] + sjis(u8"年度　") + m["VAL_TODOUFUKEN_NAME"] + ")");
    line("");
    line(sjis(u8"   ■ 実行日時　：　") + when);
    line(sjis(u8"   ■ エラー数　：　") + std::to_string(failures.size()) + sjis(u8" ファイル"));
    line("");
    for (const Failure& f : failures) {
        line(sjis(u8"   ■") + std::string(55, '-'));
        line("      FILE = " + f.source);
        line(f.reason);
        line("");
    }
    return text;
}

// False means that the log's path could not be converted or the file could not be replaced.
bool writeErrorLog(const std::string& text) {
    const std::optional<std::string> path = errorLogPath();
    return path && platform::replaceFileContents(*path, text);
}

// Skipped files appear in neither number: of five sources with three read, one failed and one
// skipped, it shows 3 and 1. Without failures the second line is left out.
std::string completionText(const Result& result) {
    std::string text = sjis(u8"○正常読込 = ") + std::to_string(result.read) + sjis(u8"ファイル");
    if (!result.failures.empty())
        text += "\r" + sjis(u8" ×読込不可 = ") + std::to_string(result.failures.size()) +
                sjis(u8"ファイル");
    return text;
}

}  // namespace ostrand::intake
