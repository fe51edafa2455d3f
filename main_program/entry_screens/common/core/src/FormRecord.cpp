/*
 * Supplies what a form record needs from outside the screen: the path of the current store, the
 * number for a new form, a fresh header and the reference date for ages. A new number comes from
 * counting the store's lines, so it is only a proposal: storeForm counts again when another writer
 * took it first.
 */
#include "entry/FormRecord.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TableWrappers.h"
#include "ostrand/TextUtil.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"

namespace ostrand::entry {

std::string currentStorePath() {
    const ProgramState& s = state();
    return platform::joinPath(s.Settings["DATA"], s.CurrentDataFile);
}

// Gives the line count plus one, so a store of 41 lines gives 42. When the count fails, the number
// is 1 but a finding comes with it, and callers must look at the finding before using the number.
Numbering nextNumberingNo(const std::string& storePath) {
    const auto refused = [&](std::string detail) {
        return Numbering{1, Finding{"B0010", sjis(u8"ナンバリング番号採番"), storePath,
                                    std::move(detail), std::nullopt}};
    };
    // A store not there yet, or a symbolic link to a file not there yet
    // (the store's first save makes it), has no line to count.
    if (!platform::existingFile(storePath)) {
        // errno still holds the reason from existingFile, so it has to be read before any other
        // call.
        if (errno == ENOENT) return {1, std::nullopt};
        // Its name matches two files by letter case and none exactly: the
        // forms stored in them are not to be numbered over.
        if (errno == ENOTUNIQ) return refused(platform::systemErrorText(ENOTUNIQ));
    }
    int32_t lines = 0;
    int32_t rtn = 0;
    // vn_BNT_RecordGet runs only when the path can be made native; otherwise rtn stays 0 and the
    // finding says "RTN = 0".
    if (platform::nativePath(storePath) && vn_BNT_RecordGet(storePath, lines, rtn) &&
        lines < INT32_MAX)
        return {int64_t{lines} + 1, std::nullopt};
    return refused("RTN = " + std::to_string(rtn));
}

std::string newRecordHeader(FormKind kind, std::string_view surveyYear, int64_t numberingNo) {
    // Starting from blanks leaves each field not put below blank instead of undefined.
    std::string header(rec::header::kSize, ' ');
    const auto put = [&header](rec::Field field, std::string_view value) {
        rec::putField(header.data(), header.size(), field, value);
    };
    put(rec::header::kSurveyYear, surveyYear);
    // Ten digits with leading zeros: 42 is stored as "0000000042".
    put(rec::header::kNumberingNo, tz_SetZero(std::to_string(numberingNo), 10));
    put(rec::header::kFormKind, kindDigit(kind));
    put(rec::header::kRecordSource, "2");
    put(rec::header::kCheckStatus, "0");
    return header;
}

// The date is the era text, the two-digit era year, the month and the day, the day being the 30th
// or the month's last day if that is earlier. The month comes from the fifth and sixth characters
// of VAL_USED_YEAR, while VAL_YEAR decides on leap years: "202402" with 2024 gives day 29, with
// 2023 day 28, and January gives 30.
std::string ageReferenceDate() {
    const SettingsMirror& settings = state().Settings;
    const std::string used = settings["VAL_USED_YEAR"];
    const std::string month = used.size() >= 6 ? used.substr(4, 2) : std::string();
    const int monthNumber = month.size() == 2 ? std::atoi(month.c_str()) : 0;
    const int year = std::atoi(settings["VAL_YEAR"].c_str());
    unsigned day = 30;
    // year_month_day_last needs a month from 1 to 12; with any other text the day stays 30.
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
