#include "ostrand/SubmissionWithdrawal.h"

#include "NohinFileName.h"
#include "ostrand/Configuration.h"
#include "ostrand/FileOps.h"
#include "ostrand/FileUtil.h"
#include "ostrand/FormKind.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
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

WithdrawalResult withdrawSubmission(std::string_view chosahyoKbn) {
    ProgramState& s = state();
    const char* dateKey = submissionDateKey(chosahyoKbn);
    if (!dateKey || s.Settings[dateKey] == noSubmissionDate()) return {};
    const std::string file = submissionFilePath(chosahyoKbn);
    if (!tz_DelFile(file) && submissionFileAt(file) != SubmissionFileAt::Nothing)
        return {WithdrawalOutcome::FileKept, file};
    // The file is gone: memory says so even if the configuration file
    // cannot be written, so nothing offers a file that is not there.
    s.Settings.set(dateKey, noSubmissionDate());
    if (s.CurrentChosahyoKbn == chosahyoKbn) s.CurrentNohinDate = noSubmissionDate();
    if (!vn_WriteIni(s.IniFilePath, "VAL", dateKey, noSubmissionDate()))
        return {WithdrawalOutcome::SettingsNotWritten, s.IniFilePath};
    return {WithdrawalOutcome::Withdrawn, {}};
}

bool reportWithdrawal(const WithdrawalResult& result, const std::string& caption) {
    const char* procedure = nullptr;
    if (result.outcome == WithdrawalOutcome::FileKept) procedure = "tz_DelFile";
    if (result.outcome == WithdrawalOutcome::SettingsNotWritten) procedure = "vn_WriteIni";
    if (!procedure) return true;
    setPendingMessage("B0080", caption, procedure, "FILE = " + result.path);
    tz_DispMsgBox();
    return false;
}

}  // namespace ostrand
