#include "ostrand/SubmissionWithdrawal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "NohinFileName.h"
#include "ostrand/Configuration.h"
#include "ostrand/FileUtil.h"
#include "ostrand/FormKind.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SettingsFileHold.h"
#include "ostrand/Sjis.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

struct SubmissionKind {
    FormKind kind;
    const char* dateKey;
};
constexpr SubmissionKind kSubmissionKinds[] = {
    {FormKind::Insurer, "VAL_NOHIN_DATE_INSUR"},
    {FormKind::Household, "VAL_NOHIN_DATE_HOSHLD"},
    {FormKind::Member, "VAL_NOHIN_DATE_ASSOC"},
};

const SubmissionKind* kindOf(std::string_view chosahyoKbn) {
    const std::optional<FormKind> kind = formKindOf(chosahyoKbn);
    for (const SubmissionKind& k : kSubmissionKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

constexpr std::string_view kAsideSuffix = ".withdrawn";

}  // namespace

// A withdrawn submission file waits under a hidden name beside itself until
// its run has settled: no listing of the folder shows it.
std::string submissionAsideName(const std::string& fileNative) {
    const std::filesystem::path file(fileNative);
    return (file.parent_path() / ("." + file.filename().string() + std::string(kAsideSuffix)))
        .string();
}

namespace {

// Removes what a run cut short left aside beside the submission file
// `fileNative` (any letter case, as the file itself is found).
void removeLeftAside(const std::string& fileNative) {
    const std::string aside = submissionAsideName(platform::lookUpName(fileNative).path);
    if (const std::optional<std::string> left = platform::resolveExisting(aside))
        ::unlink(left->c_str());
}

}  // namespace

const std::string& noSubmissionDate() {
    static const std::string dash = sjis(u8"―");
    return dash;
}

SubmissionFileAt submissionFileAt(const std::string& path) {
    std::string file;
    std::string folder;
    if (!vn_ChkExistFile(path, file) || !vn_ChkExistDir(path, folder) || folder == "1")
        return SubmissionFileAt::Kept;
    if (file != "1") return SubmissionFileAt::Nothing;
    const std::optional<std::string> native = platform::nativePath(path);
    if (!native || platform::isReadOnly(*native)) return SubmissionFileAt::Kept;
    return SubmissionFileAt::Deletable;
}

std::optional<SubmissionAside> setSubmissionAside(const std::string& fileNative) {
    SubmissionAside aside{platform::lookUpName(fileNative).path, {}};
    aside.asideNative = submissionAsideName(aside.fileNative);
    if (!platform::moveOver(aside.fileNative, aside.asideNative)) return std::nullopt;
    return aside;
}

void removeSubmissionsLeftAside() {
    const std::optional<std::string> native = platform::nativePath(state().Settings["OUT_DATA"]);
    const std::optional<std::string> folder = native ? platform::resolveExisting(*native) : native;
    if (!folder) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(kAsideSuffix)) ::unlink(entry.path().c_str());
    }
}

const char* submissionDateKey(std::string_view chosahyoKbn) {
    const SubmissionKind* k = kindOf(chosahyoKbn);
    return k ? k->dateKey : nullptr;
}

std::string submissionFilePath(std::string_view chosahyoKbn) {
    const SubmissionKind* k = kindOf(chosahyoKbn);
    if (!k) return {};
    const SettingsMirror& m = state().Settings;
    return platform::joinPath(
        m["OUT_DATA"],
        tzlh::nohinFileName(m["VAL_NENGO_NAME"] + m["VAL_NENDO"], m["VAL_TODOUFUKEN_NO"],
                            m["VAL_HOKENSYA_NO"], static_cast<int>(k->kind)));
}

namespace {

// Sets the kind's date in the mirror, and CurrentNohinDate for the current
// kind.
void setDateInMemory(std::string_view chosahyoKbn, const std::string& date) {
    ProgramState& s = state();
    const char* dateKey = submissionDateKey(chosahyoKbn);
    if (!dateKey) return;
    s.Settings.set(dateKey, date);
    if (s.CurrentChosahyoKbn == chosahyoKbn) s.CurrentNohinDate = date;
}

}  // namespace

std::string recordedSubmissionDate(std::string_view chosahyoKbn) {
    const char* dateKey = submissionDateKey(chosahyoKbn);
    if (!dateKey) return {};
    ProgramState& s = state();
    std::string date;
    // A file that cannot be read leaves what this program knows.
    if (!vn_GetIni(s.IniFilePath, "VAL", dateKey, date)) return s.Settings[dateKey];
    setDateInMemory(chosahyoKbn, date);
    return date;
}

void readSubmissionDates() {
    for (const char* kind : {"1", "2", "3"}) recordedSubmissionDate(kind);
}

SubmissionWithdrawal::~SubmissionWithdrawal() {
    try {
        settle();
    } catch (...) {
        // What stays aside is removed by the next withdrawal of the kind.
    }
}

SubmissionWithdrawal::StoreSeen SubmissionWithdrawal::lookAtStore(const std::string& storePath) {
    const std::optional<std::string> native = platform::nativePath(storePath);
    if (!native) return {};
    std::optional<platform::FileIdentity> identity =
        platform::identityOf(platform::resolveForWrite(*native));
    if (!identity) return {.known = errno == ENOENT, .identity = std::nullopt};
    return {.known = true, .identity = std::move(identity)};
}

bool SubmissionWithdrawal::withdraw(std::string chosahyoKbn, const std::string& storePath) {
    if (stage_ != Stage::NotBegun) return false;
    stage_ = Stage::Begun;
    chosahyoKbn_ = std::move(chosahyoKbn);
    storePath_ = storePath;
    storeBefore_ = lookAtStore(storePath_);
    const char* dateKey = submissionDateKey(chosahyoKbn_);
    if (!dateKey) return true;
    const std::string file = submissionFilePath(chosahyoKbn_);
    const std::optional<std::string> native = platform::nativePath(file);
    if (native) removeLeftAside(*native);
    const std::string recorded = recordedSubmissionDate(chosahyoKbn_);
    if (recorded == noSubmissionDate()) return true;
    const SubmissionFileAt at = submissionFileAt(file);
    if (at == SubmissionFileAt::Kept) {
        result_ = {WithdrawalOutcome::FileKept, file};
        return true;
    }
    // The configuration file's lock before the file is touched: a stop at
    // its notice, or a file no write may replace, leaves everything as it
    // was, and the store with it.
    ProgramState& s = state();
    SettingsFileHold settings;
    switch (settings.take(s.IniFilePath)) {
        case SettingsFileHold::Outcome::Held:
            break;
        case SettingsFileHold::Outcome::Stopped:
            return keepStore({WithdrawalOutcome::Stopped, {}});
        case SettingsFileHold::Outcome::Failed:
            return keepStore({WithdrawalOutcome::SettingsNotWritten, s.IniFilePath});
    }
    if (at == SubmissionFileAt::Deletable && !setAside(*native) &&
        submissionFileAt(file) != SubmissionFileAt::Nothing) {
        result_ = {WithdrawalOutcome::FileKept, file};
        return true;
    }
    dateBefore_ = recorded;
    if (settings.write({{"VAL", dateKey, noSubmissionDate()}})) {
        iniWithdrawn_ = true;
        setDateInMemory(chosahyoKbn_, noSubmissionDate());
        result_ = {WithdrawalOutcome::Withdrawn, {}};
        return true;
    }
    // The date stands: so does the file, back at its place. One that
    // cannot come back is gone from the memory's offer, so that nothing
    // offers a file that is not there.
    if (!asideNative_.empty() && !platform::moveOver(asideNative_, fileNative_)) {
        setDateInMemory(chosahyoKbn_, noSubmissionDate());
        return keepStore({WithdrawalOutcome::NotPutBack, file});
    }
    asideNative_.clear();
    return keepStore({WithdrawalOutcome::SettingsNotWritten, s.IniFilePath});
}

bool SubmissionWithdrawal::keepStore(WithdrawalResult result) {
    // What stays aside (a file that could not come back) waits with its
    // date standing, as a run cut short leaves it.
    asideNative_.clear();
    result_ = std::move(result);
    stage_ = Stage::Settled;
    return false;
}

bool SubmissionWithdrawal::setAside(const std::string& fileNative) {
    std::optional<SubmissionAside> aside = setSubmissionAside(fileNative);
    if (!aside) return false;
    fileNative_ = std::move(aside->fileNative);
    asideNative_ = std::move(aside->asideNative);
    return true;
}

const WithdrawalResult& SubmissionWithdrawal::settle() {
    if (stage_ != Stage::Begun) return result_;
    stage_ = Stage::Settled;
    const StoreSeen after = lookAtStore(storePath_);
    if (storeBefore_.known && after == storeBefore_)
        putBack();
    else
        makeFinal();
    return result_;
}

void SubmissionWithdrawal::putBack() {
    if (result_.outcome == WithdrawalOutcome::NoSubmission) return;
    if (result_.outcome == WithdrawalOutcome::FileKept) {  // nothing was touched
        result_ = {WithdrawalOutcome::AsItWas, {}};
        return;
    }
    // Only a file this run set aside comes back, and only while the
    // configuration file holds what this run left there and nothing stands
    // at the file's path: a date whose file was missing stays withdrawn.
    const std::string expected = iniWithdrawn_ ? noSubmissionDate() : dateBefore_;
    if (asideNative_.empty() || recordedSubmissionDate(chosahyoKbn_) != expected ||
        submissionFileAt(submissionFilePath(chosahyoKbn_)) != SubmissionFileAt::Nothing) {
        makeFinal();
        return;
    }
    ProgramState& s = state();
    const char* dateKey = submissionDateKey(chosahyoKbn_);
    // The date first: a file back while the date still says "―" would be
    // one that no later withdrawal sees.
    if (iniWithdrawn_ && !vn_WriteIni(s.IniFilePath, "VAL", dateKey, dateBefore_)) {
        makeFinal();
        result_ = {WithdrawalOutcome::SettingsNotWritten, s.IniFilePath};
        return;
    }
    setDateInMemory(chosahyoKbn_, dateBefore_);
    if (platform::moveOver(asideNative_, fileNative_)) {
        asideNative_.clear();
        result_ = {WithdrawalOutcome::AsItWas, {}};
        return;
    }
    // The file cannot come back: the date goes again and the withdrawal is
    // final. A configuration file that refuses "―" now keeps a date with
    // no file, which the next withdrawal finds missing and ends.
    setDateInMemory(chosahyoKbn_, noSubmissionDate());
    vn_WriteIni(s.IniFilePath, "VAL", dateKey, noSubmissionDate());
    makeFinal();
    result_ = {WithdrawalOutcome::NotPutBack, submissionFilePath(chosahyoKbn_)};
}

void SubmissionWithdrawal::makeFinal() {
    // One that cannot be removed now is removed by the next withdrawal.
    if (!asideNative_.empty()) ::unlink(asideNative_.c_str());
    asideNative_.clear();
}

bool reportWithdrawal(const WithdrawalResult& result, const std::string& caption) {
    if (result.outcome == WithdrawalOutcome::Stopped) {
        // The notice only said the configuration file would not be
        // updated; the user learns that the save or reception went with it.
        constexpr char kCr = '\r';
        setPendingMessage("B0900",
                          sjis(u8"他のプログラムがＩＮＩファイルを使用中のため、") + kCr +
                              sjis(u8"何も更新せずに中止しました。") + kCr + sjis(u8"（") +
                              state().IniFilePath + sjis(u8"）"),
                          "", "");
        tz_DispMsgBox();
        return false;
    }
    const char* procedure = nullptr;
    if (result.outcome == WithdrawalOutcome::FileKept) procedure = "tz_DelFile";
    if (result.outcome == WithdrawalOutcome::SettingsNotWritten) procedure = "vn_WriteIni";
    // Name: the statement that renames a file.
    if (result.outcome == WithdrawalOutcome::NotPutBack) procedure = "Name";
    if (!procedure) return true;
    setPendingMessage("B0080", caption, procedure, "FILE = " + result.path);
    tz_DispMsgBox();
    return false;
}

}  // namespace ostrand
