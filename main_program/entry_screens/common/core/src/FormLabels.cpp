/*
 * Builds the label texts and colours around a form from its header and the two numbers given.
 * Names come from code table lookups with a fallback text, except the name of the insurer
 * currently worked for, which the settings or the program state already hold.
 */
#include "entry/FormLabels.h"

#include "SurveyRecords.h"
#include "ostrand/CodeLists.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand::entry {

namespace {

// A failed lookup is not reported; the fallback takes the place of the name.
std::string nameOf(const std::string& table, const std::string& kind, const std::string& code,
                   int32_t form, std::u8string_view fallback) {
    std::string name;
    std::string failed;
    int32_t rtn = 0;
    if (tz_GetCodeName(table, kind, code, form, name, failed, rtn)) return name;
    return sjis(fallback);
}

}  // namespace

FormLabels formLabels(std::string_view header, const std::string& prefectureNo,
                      const std::string& insurerNo) {
    const ProgramState& s = state();
    const auto field = [&](rec::Field f) { return std::string(rec::fieldAt(header, f)); };
    FormLabels labels;
    labels.prefecture = nameOf(kCodeTableName, "todoufuken_cd", prefectureNo, 2, u8"＊＊＊");

    // With "1" the current insurer's number and name come from the settings, otherwise from the
    // insurer picked in the program state.
    const bool insurerInstallation = s.Settings["VAL_USER_KBN"] == "1";
    const std::string& currentNo =
        insurerInstallation ? s.Settings["VAL_HOKENSYA_NO"] : s.PickedHokensyaNo;
    // Both numbers must match, since the same insurer number under another prefecture is looked up
    // as a different code.
    if (prefectureNo == s.Settings["VAL_TODOUFUKEN_NO"] && insurerNo == currentNo)
        labels.insurer =
            insurerInstallation ? s.Settings["VAL_HOKENSYA_NAME"] : s.PickedHokensyaName;
    else
        labels.insurer = nameOf(kInsurerTableName, " ", prefectureNo + insurerNo, 1, u8"＊＊＊＊");

    const std::string status = field(rec::header::kCheckStatus);
    labels.checkStatus = nameOf(kCodeTableName, "err_kbn", status, 2, u8"");
    // Status "1" sets both colours, "2" only the background; for other values the colours keep the
    // defaults of FormLabels.
    if (status == "1") {
        labels.statusBackColour = 0x0000FF;
        labels.statusTextColour = 0xFFFFFF;
    } else if (status == "2") {
        labels.statusBackColour = 0x00FFFF;
    }

    const std::string date = field(rec::header::kUpdateDate);
    // A blank date leaves the label empty; "20240131" becomes "2024/01/31".
    if (!blankTrimmed(date).empty())
        labels.updateDate = date.substr(0, 4) + "/" + date.substr(4, 2) + "/" + date.substr(6, 2);
    labels.numbering = field(rec::header::kNumberingNo);
    return labels;
}

}  // namespace ostrand::entry
