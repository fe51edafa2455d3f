// Saving the basic settings: every value is worked out first, the submission
// files made under the stored settings are set aside, the configuration file
// is replaced once with all changes (their dates "―" among them), the files
// aside are removed, and only then the mirror is renewed.
#include <algorithm>
#include <array>

#include "SettingsText.h"
#include "navigation/BasicSettings.h"
#include "ostrand/CodeLists.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/SettingsFileHold.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreHold.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/TextUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace ostrand::nav {
namespace {

Finding failed(std::string_view procedure, std::string what) {
    return {"B0080", sjis(u8"基本情報登録処理"), std::string(procedure), std::move(what),
            Focus::None};
}

// The position of the first '_' at or after character `from` (counted from
// 0) of a code page 932 text; npos when there is none.
std::size_t findUnderscore(std::string_view text, std::size_t from) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        if (chars >= from && text[i] == '_') return i;
        i += platform::isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return std::string_view::npos;
}

// A store file name for another survey year: the system name, the era tag
// and the part of the stored name after its own era tag.
std::string renamedStoreFile(const std::string& stored, const std::string& sysName,
                             const std::string& eraTag) {
    const std::size_t at = findUnderscore(stored, cp932CharCount(sysName) + 1);
    const std::string rest = at == std::string::npos ? stored : stored.substr(at + 1);
    return sysName + "_" + eraTag + "_" + rest;
}

class Planner {
  public:
    explicit Planner(SavePlan& plan) : plan_(plan), m_(state().Settings) {}

    // Stores `value` under the key; the mirror takes `mirrorValue`. An empty
    // value is stored as `marker`; one without a marker, like a value too
    // long to be read back whole, cannot be stored.
    bool put(const char* section, const char* key, const std::string& value,
             std::string_view marker = {}, std::optional<std::string> mirrorValue = {}) {
        const std::string stored = value.empty() ? std::string(marker) : value;
        if (trimBlanks(stored).empty() || stored.size() > kIniValueMax) {
            finding_ = failed("vn_WriteIni", "[" + std::string(section) + "]" + key);
            return false;
        }
        plan_.writes.push_back({section, key, stored});
        plan_.mirror.emplace_back(key, mirrorValue.value_or(value));
        return true;
    }
    // Stores the screen value when it differs from the mirror.
    bool putChanged(const char* key, const std::string& value, std::string_view marker = {}) {
        return value == m_[key] || put("VAL", key, value, marker);
    }
    bool wrote(std::string_view key) const {
        return std::any_of(plan_.writes.begin(), plan_.writes.end(),
                           [&](const platform::IniAssignment& a) { return a.key == key; });
    }
    const SettingsMirror& mirror() const { return m_; }
    std::optional<Finding> finding() const { return finding_; }

  private:
    SavePlan& plan_;
    const SettingsMirror& m_;
    std::optional<Finding> finding_;
};

bool planSurveyYear(Planner& p, const ShownSettings& shown, const std::string& westernYear,
                    const std::string& eraMark) {
    const SettingsMirror& m = p.mirror();
    if (!p.put("VAL", "VAL_YEAR", westernYear)) return false;
    for (const char* key : {"CYOSA_DATA_HS", "CYOSA_DATA_KI", "CYOSA_DATA_SE"})
        if (!p.put("NAME", key, renamedStoreFile(m[key], m["SYS_NAME"], eraMark + shown.nendo)))
            return false;
    const int age = std::clamp(valInt(westernYear) - 1932, 70, 75);
    const std::string& used = m["VAL_USED_YEAR"];
    return p.put("VAL", "VAL_ROUJIN_AGE", std::to_string(age)) &&
           p.put("VAL", "VAL_USED_YEAR", westernYear + (used.size() > 4 ? used.substr(4) : ""));
}

// The era mark of an era code in the calendar; empty when there is none.
std::string eraMarkOf(const std::string& eraCode) {
    std::string mark;
    std::string procedure;
    int32_t rtn = 0;
    tz_GetCodeName(kCalendarTableName, " ", eraCode, 2, mark, procedure, rtn);
    return mark;
}

bool plan(Planner& p, const ShownSettings& shown, const std::string& westernYear, SavePlan& out) {
    const SettingsMirror& m = p.mirror();
    // The submission files were made under the stored settings.
    for (const char* kind : {"1", "3", "2"}) {
        const char* dateKey = submissionDateKey(kind);
        if (m[dateKey] == noSubmissionDate()) continue;
        if (!p.put("VAL", dateKey, noSubmissionDate())) return false;
        out.withdrawnFiles.push_back(submissionFilePath(kind));
    }
    if (!p.putChanged("VAL_USER_KBN", shown.userKbn)) return false;
    std::string eraMark = m["VAL_NENGO_NAME"];
    if (!p.putChanged("VAL_NENGO", shown.eraCode)) return false;
    if (p.wrote("VAL_NENGO")) {
        out.shownEraName = shown.eraName;
        eraMark = eraMarkOf(shown.eraCode);
        if (!p.put("VAL", "VAL_NENGO_NAME", eraMark)) return false;
    }
    if (!p.putChanged("VAL_NENDO", shown.nendo)) return false;
    if ((p.wrote("VAL_NENGO") || p.wrote("VAL_NENDO")) &&
        !planSurveyYear(p, shown, westernYear, eraMark))
        return false;
    if (!p.putChanged("VAL_TODOUFUKEN_NO", shown.prefectureNo)) return false;
    if (p.wrote("VAL_TODOUFUKEN_NO") && !p.put("VAL", "VAL_TODOUFUKEN_NAME", shown.prefectureName))
        return false;
    return p.putChanged("VAL_HOKENSYA_NO", shown.insurerNo, kNotFound) &&
           p.putChanged("VAL_HOKENSYA_NAME", shown.insurerName, kNotFound) &&
           p.putChanged("VAL_HOKENSYA_KBN", shown.insurerKbn, kNotFound) &&
           p.putChanged("VAL_INSUR_TAISYO", shown.insurerFlag, kFlagNotSet) &&
           p.putChanged("VAL_ASSOC_TAISYO", shown.memberFlag, kFlagNotSet) &&
           p.putChanged("VAL_HOSHLD_TAISYO", shown.householdFlag, kFlagNotSet) &&
           p.putChanged("VAL_HIHOKENSYA_KIBO", shown.group, kNotFound) &&
           p.put("VAL", "VAL_MSTGUN", m["VAL_MSTGUN"], kNotFound, m["VAL_MSTGUN"]);
}

}  // namespace

std::optional<Finding> planSave(const ShownSettings& shown, const std::string& westernYear,
                                SavePlan& out) {
    out = SavePlan{};
    Planner p(out);
    if (!plan(p, shown, westernYear, out)) return p.finding();
    return std::nullopt;
}

std::optional<Finding> saveSettings(const ShownSettings& shown, const std::string& westernYear) {
    // No other program saves a form, receives or makes a submission of any
    // kind while the settings that name its files change.
    std::array<StoreHold, 3> holds;
    for (std::size_t i = 0; i < holds.size(); ++i) {
        const std::string store = storePathOfKind(std::to_string(i + 1));
        switch (holds[i].take(store)) {
            case StoreHold::Outcome::Held:
                break;
            case StoreHold::Outcome::Stopped:
                return Finding{};
            case StoreHold::Outcome::Failed:
                return failed("", "FILE = " + store);
        }
    }
    if (!settingsAsRead()) {
        setSettingsChangedMessage();
        ProgramState& s = state();
        Finding changed{s.MsgId, s.MsgParamX, s.MsgParamY, s.MsgParamZ, Focus::None};
        s.clearPendingMessage();
        return changed;
    }
    readSubmissionDates();
    SavePlan plan;
    if (std::optional<Finding> finding = planSave(shown, westernYear, plan)) return finding;
    return carryOut(plan);
}

std::optional<Finding> carryOut(const SavePlan& plan) {
    ProgramState& s = state();
    // Taken last, after the stores' locks. A configuration file that cannot
    // be replaced (read-only, or a name that leads to no regular file) is
    // found out here, before a submission file is withdrawn: a save bound to
    // fail must cost none.
    SettingsFileHold hold;
    switch (hold.take(s.IniFilePath)) {
        case SettingsFileHold::Outcome::Held:
            break;
        case SettingsFileHold::Outcome::Stopped:
            return Finding{};
        case SettingsFileHold::Outcome::Failed:
            return failed("vn_WriteIni", s.IniFilePath);
    }
    // Every file is looked at before the first one moves.
    std::vector<std::string> present;
    for (const std::string& path : plan.withdrawnFiles) {
        const SubmissionFileAt at = submissionFileAt(path);
        if (at == SubmissionFileAt::Kept) return failed("tz_DelFile", path);
        if (at == SubmissionFileAt::Deletable) present.push_back(path);
    }
    // The files go aside before their dates become "―" and are removed only
    // once the configuration file says so: a save cut short at any point
    // leaves every date it did not withdraw beside its file (at its path, or
    // aside for the next save to remove).
    std::vector<SubmissionAside> aside;
    const auto putBack = [&] {
        for (const SubmissionAside& a : aside) platform::moveOver(a.asideNative, a.fileNative);
    };
    for (const std::string& path : present) {
        const std::optional<std::string> native = platform::nativePath(path);
        std::optional<SubmissionAside> moved = native ? setSubmissionAside(*native) : std::nullopt;
        if (!moved) {
            putBack();
            return failed("tz_DelFile", path);
        }
        aside.push_back(std::move(*moved));
    }
    if (!hold.write(plan.writes)) {
        putBack();
        return failed("vn_WriteIni", s.IniFilePath);
    }
    // Every date is "―" now, and with the stores held no withdrawal is under
    // way: what lies aside is this save's or was left by a run cut short. A
    // failed write above keeps the latter, beside the date it may belong to.
    removeSubmissionsLeftAside();
    for (const auto& [key, value] : plan.mirror) s.Settings.set(key, value);
    if (plan.shownEraName) s.ShownEraName = *plan.shownEraName;
    return std::nullopt;
}

}  // namespace ostrand::nav
