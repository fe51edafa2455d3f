#include "entry/FormRecord.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TableWrappers.h"
#include "ostrand/TextUtil.h"
#include "platform/Paths.h"

namespace ostrand::entry {

std::string currentStorePath() {
    const ProgramState& s = state();
    return platform::joinPath(s.Settings["DATA"], s.CurrentDataFile);
}

Numbering nextNumberingNo(const std::string& storePath) {
    const std::optional<std::string> native = platform::nativePath(storePath);
    if (native && !platform::resolveExisting(*native)) return {1, std::nullopt};
    int32_t lines = 0;
    int32_t rtn = 0;
    if (native && vn_BNT_RecordGet(storePath, lines, rtn) && lines < INT32_MAX)
        return {int64_t{lines} + 1, std::nullopt};
    return {1, Finding{"B0010", sjis(u8"ナンバリング番号採番"), storePath,
                       "RTN = " + std::to_string(rtn), std::nullopt}};
}

std::string newRecordHeader(FormKind kind, std::string_view surveyYear, int64_t numberingNo) {
    std::string header(rec::header::kSize, ' ');
    const auto put = [&header](rec::Field field, std::string_view value) {
        rec::putField(header.data(), header.size(), field, value);
    };
    put(rec::header::kSurveyYear, surveyYear);
    put(rec::header::kNumberingNo, tz_SetZero(std::to_string(numberingNo), 10));
    put(rec::header::kFormKind, kindDigit(kind));
    put(rec::header::kRecordSource, "2");
    put(rec::header::kCheckStatus, "0");
    return header;
}

std::string ageReferenceDate() {
    const SettingsMirror& settings = state().Settings;
    const std::string used = settings["VAL_USED_YEAR"];
    const std::string month = used.size() >= 6 ? used.substr(4, 2) : std::string();
    const int monthNumber = month.size() == 2 ? std::atoi(month.c_str()) : 0;
    const int year = std::atoi(settings["VAL_YEAR"].c_str());
    unsigned day = 30;
    if (monthNumber >= 1 && monthNumber <= 12) {
        const std::chrono::year_month_day_last last{
            std::chrono::year{year},
            std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(monthNumber)}}};
        day = std::min(day, static_cast<unsigned>(last.day()));
    }
    return trimBlanks(settings["VAL_NENGO"]) + tz_SetZero(trimBlanks(settings["VAL_NENDO"]), 2) +
           tz_SetZero(month, 2) + std::to_string(day);
}

}  // namespace ostrand::entry
