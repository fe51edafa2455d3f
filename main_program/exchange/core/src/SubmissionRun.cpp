#include "ostrand/SubmissionRun.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "entry/FormRecord.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataAcceptRun.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FileOps.h"
#include "ostrand/FileUtil.h"
#include "ostrand/FormKind.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreHold.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/SysErr.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"

namespace ostrand::exchange {
namespace {

const std::string& processName() {
    static const std::string name = sjis(u8"提出用調査票ファイル作成");
    return name;
}

// Records the submission date of the kind in work in the configuration
// file and, once it stands there, in memory and in the settings mirror: a
// write the user stopped, or one that failed, leaves every date as it was.
IniWrite recordDate(const std::string& date) {
    ProgramState& s = state();
    const char* key = submissionDateKey(s.CurrentChosahyoKbn);
    const IniWrite written = writeIniKey(s.IniFilePath, "VAL", key, date);
    if (written != IniWrite::Written) return written;
    s.CurrentNohinDate = date;
    s.Settings.set(key, date);
    return written;
}

std::string today() {
    const std::optional<std::tm> now = platform::localNow();
    if (!now) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", now->tm_year + 1900, now->tm_mon + 1,
                  now->tm_mday);
    return text;
}

void dateNotWritten() {
    setPendingMessage("B0080", processName(), "vn_WriteIni", "FILE = " + state().IniFilePath);
}

bool exists(const std::string& path) {
    std::string found;
    return vn_ChkExistFile(path, found) && found == "1";
}

// A listed store file that is not there: logged, then left pending.
void missingStore(const std::string& path) {
    setPendingMessage("B0030", sjis(u8"調査票ファイル"), {}, path);
    tz_SystemLog(2);
    setPendingMessage("B0030", sjis(u8"調査票ファイル"), {}, path);
}

// A listed store file named by two or more files that differ only in
// letter case, none exactly: it is there, but neither can be taken for it.
void ambiguousStore(const std::string& path) {
    setPendingMessage("B0010", processName(), platform::systemErrorText(ENOTUNIQ), path);
    tz_SystemLog(2);
    setPendingMessage("B0010", processName(), platform::systemErrorText(ENOTUNIQ), path);
}

// Hands every listed file to the writer; false with the failure's message
// pending (none after a failure the error handler reported).
bool writeSubmission(const std::vector<std::string>& stores) {
    ProgramState& s = state();
    // Every file is looked for before the first is written, so that a
    // missing file never leaves half a run behind.
    for (const std::string& path : stores)
        if (!exists(path)) {
            platform::namesSeveralByCase(path) ? ambiguousStore(path) : missingStore(path);
            return false;
        }
    const int32_t kind = static_cast<int32_t>(currentFormKind().value());
    const std::string writer = "TZLH_NohinFilMake";
    for (std::size_t i = 0; i < stores.size(); ++i) {
        const int32_t mode = stores.size() == 1 ? 0 : i == 0 ? 1 : i + 1 == stores.size() ? 3 : 2;
        setPendingMessage("B0050", processName(), writer,
                          "KBN = " + s.CurrentChosahyoKbn + " FILE = " + stores[i]);
        tz_SystemLog(4);
        if (tz_TZLH_NohinFilMake(kind, mode, stores[i], s.LastRtn)) {
            setPendingMessage("B0060", processName(), writer, "RTN = " + std::to_string(s.LastRtn));
            tz_SystemLog(1);
            continue;
        }
        const std::string rtn = "RTN = " + std::to_string(s.LastRtn);
        switch (s.LastRtn) {
            case 0:  // reported by the error handler
                s.clearPendingMessage();
                break;
            case -1:
                missingStore(stores[i]);
                break;
            case -3:
                setPendingMessage("B0080",
                                  sjis(u8"基本設定と異なる都道府県･保険者が含まれる為、") + "\r" +
                                      sjis(u8"提出用調査票ﾌｧｲﾙの作成"),
                                  writer, rtn);
                break;
            default:
                setPendingMessage("B0010", processName(), writer, rtn);
        }
        return false;
    }
    return true;
}

void showMessage(const char* id, std::string x, std::string y, std::string z) {
    setPendingMessage(id, std::move(x), std::move(y), std::move(z));
    tz_DispMsgBox();
}

// The overwrite question for an existing `target`; false when the user
// said no or the file is read-only (told).
bool targetMayBeReplaced(const std::string& target) {
    ProgramState& s = state();
    if (!exists(target)) return true;
    showMessage("B0091", sjis(u8"存在している提出用調査票ファイルに上書きし"),
                sjis(u8"よろしいですか"), target);
    if (s.MsgAnswer != msgbox::AnswerYes) return false;
    const std::optional<std::string> native = platform::existingFile(target);
    if (native && platform::isReadOnly(*native)) {
        showMessage("B0140", sjis(u8"存在している提出用調査票ファイル"),
                    sjis(u8"読み取り専用になっています"),
                    sjis(u8"ファイルの属性を変更するか、削除"));
        return false;
    }
    return true;
}

// Removes the kind's submission file from OUT_DATA after a run that failed
// once its writer had run: the library keeps an earlier file when it fails,
// and without a date either would pass for this run's.
void removeUndatedSubmission() {
    const std::string& file = state().CurrentNohinFile;
    if (exists(file)) vn_DeleteFile(file);
}

// Writes the submission file of the kind from `stores`, the kind's date
// first set to "―"; nullopt when it is written, else how the run ends, with
// the failure's message pending. A date the user stopped, or failed, to
// withdraw ends it before anything changed (Stopped, NotWritten); a failed
// writer run leaves the kind no submission file in OUT_DATA (NotWritten).
std::optional<SubmissionEnd> MakeNohinFile(const std::vector<std::string>& stores) {
    ProgramState& s = state();
    s.clearPendingMessage();
    std::optional<IniWrite> withdrawn;
    const bool written = trapped(
        {"frmNohinList.MakeNohinFile", u8"提出用調査票ファイル作成", u8"提出用調査票ファイル作成"},
        [&] {
            // No date stands while the run changes its files: the date of
            // the new file is recorded once every copy is in place. The
            // "―" is written even over a "―", so that a user who must wait
            // for the configuration file can stop before anything changed.
            withdrawn = recordDate(noSubmissionDate());
            if (withdrawn == IniWrite::Failed) dateNotWritten();
            return withdrawn == IniWrite::Written && writeSubmission(stores);
        });
    if (written) return std::nullopt;
    if (withdrawn == IniWrite::Stopped) return SubmissionEnd::Stopped;
    if (withdrawn == IniWrite::Written) removeUndatedSubmission();
    return SubmissionEnd::NotWritten;
}

// Copies the new submission file to `target` and over the own store file,
// then records the day as the kind's date; false with the failure's
// message pending (the date "―").
bool copySubmission(const std::string& target) {
    ProgramState& s = state();
    const std::string store = entry::currentStorePath();
    const std::pair<const std::string&, std::string> copies[] = {
        {target, processName()}, {store, sjis(u8"提出用ﾌｧｲﾙ→調査票ﾌｧｲﾙ")}};
    for (const auto& [to, process] : copies) {
        if (sameFile(s.CurrentNohinFile, to)) continue;
        if (!tz_CopyFile(s.CurrentNohinFile, to, process)) return false;
    }
    if (recordDate(today()) == IniWrite::Written) return true;
    // The configuration file still holds the "―" this run wrote: a date
    // the user stopped counts as one not written.
    dateNotWritten();
    return false;
}

// Shows the pending failure of a copy, or that the run failed.
void showCopyFailure() {
    if (state().MsgId.empty()) setPendingMessage("B0080", processName(), {}, {});
    tz_DispMsgBox();
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    const std::optional<std::string> first = platform::existingFile(a);
    const std::optional<std::string> second = platform::existingFile(b);
    struct stat sa, sb;
    return first && second && ::stat(first->c_str(), &sa) == 0 &&
           ::stat(second->c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

SubmissionEnd runSubmissionFiles(const std::string& target,
                                 const std::vector<std::string>& stores) {
    // What a run killed midway left in the folders it writes goes first;
    // the store's own leftovers go when its lock is taken.
    if (const auto native = platform::nativePath(state().Settings["OUT_DATA"]))
        platform::removeLeftoverTemporariesIn(*native);
    if (const auto native = platform::nativePath(target))
        platform::removeLeftoverTemporaries(*native);
    if (!targetMayBeReplaced(target)) return SubmissionEnd::NotWritten;
    StoreHold hold;
    switch (hold.take(entry::currentStorePath())) {
        case StoreHold::Outcome::Held:
            break;
        case StoreHold::Outcome::Stopped:
            return SubmissionEnd::Stopped;
        case StoreHold::Outcome::Failed:
            showCopyFailure();
            return SubmissionEnd::NotCopied;
    }
    if (!settingsAsRead()) {
        hold.release();
        setSettingsChangedMessage();
        tz_DispMsgBox();
        return SubmissionEnd::NotWritten;
    }
    if (const std::optional<SubmissionEnd> end = MakeNohinFile(stores)) {
        hold.release();
        if (!state().MsgId.empty()) tz_DispMsgBox();
        return *end;
    }
    const bool copied = copySubmission(target);
    if (!copied) removeUndatedSubmission();
    hold.release();
    if (copied) return SubmissionEnd::Done;
    showCopyFailure();
    return SubmissionEnd::NotCopied;
}

}  // namespace ostrand::exchange
