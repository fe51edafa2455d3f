#include "ostrand/HouseholdLabels.h"

#include <algorithm>

#include "SurveyRecords.h"
#include "ostrand/CodeLists.h"
#include "ostrand/HouseholdCellMap.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand::setai {

namespace {

std::string nameOf(const std::string& table, const std::string& kind, const std::string& code,
                   int32_t form, std::u8string_view fallback) {
    std::string name;
    std::string failed;
    int32_t rtn = 0;
    if (tz_GetCodeName(table, kind, code, form, name, failed, rtn)) return name;
    return sjis(fallback);
}

}  // namespace

HouseholdLabels householdLabels(std::string_view line) {
    const auto field = [&](rec::Field f) { return std::string(rec::fieldAt(line, f)); };
    return formLabels(line.substr(0, std::min(line.size(), rec::header::kSize)),
                      field(detail::lineField(rec::household::kA01)),
                      field(detail::lineField(rec::household::kA02)));
}

HouseholdLabels formLabels(std::string_view header, const std::string& a01,
                           const std::string& a02) {
    const ProgramState& s = state();
    const auto field = [&](rec::Field f) { return std::string(rec::fieldAt(header, f)); };
    HouseholdLabels labels;
    labels.prefecture = nameOf(kCodeTableName, "todoufuken_cd", a01, 2, u8"＊＊＊");

    const bool insurerInstallation = s.Settings["VAL_USER_KBN"] == "1";
    const std::string& currentNo =
        insurerInstallation ? s.Settings["VAL_HOKENSYA_NO"] : s.PickedHokensyaNo;
    if (a01 == s.Settings["VAL_TODOUFUKEN_NO"] && a02 == currentNo)
        labels.insurer =
            insurerInstallation ? s.Settings["VAL_HOKENSYA_NAME"] : s.PickedHokensyaName;
    else
        labels.insurer = nameOf(kInsurerTableName, " ", a01 + a02, 1, u8"＊＊＊＊");

    const std::string status = field(rec::header::kCheckStatus);
    labels.checkStatus = nameOf(kCodeTableName, "err_kbn", status, 2, u8"");
    if (status == "1") {
        labels.statusBackColour = 0x0000FF;
        labels.statusTextColour = 0xFFFFFF;
    } else if (status == "2") {
        labels.statusBackColour = 0x00FFFF;
    }

    const std::string date = field(rec::header::kUpdateDate);
    if (!blankTrimmed(date).empty())
        labels.updateDate = date.substr(0, 4) + "/" + date.substr(4, 2) + "/" + date.substr(6, 2);
    labels.numbering = field(rec::header::kNumberingNo);
    return labels;
}

}  // namespace ostrand::setai
