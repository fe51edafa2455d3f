/*
 * Converts dates between era form and western form, checks seven-character era dates and fills
 * amounts into message texts. Dates travel in fixed-width records whose slots hold NUL-ended text;
 * putDateSlot writes them and slotText reads them back. The three vn_BND functions wrap the date
 * library and turn exceptions into a false result, while tz_EraToYear searches the calendar table
 * itself. tz_ChkDate and tz_ConvertDateForm work on the shared EraDateWork, WesternDateWork and
 * LastRtn of ProgramState, so each call overwrites the previous result. eraNameOfYear depends on
 * this: it reads the era digit that tz_ConvertDateForm has just left there.
 */
#include "ostrand/EraDates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"

namespace ostrand {
namespace {

// The calendar rows handed to the library: never more than the table holds.
const void* calendarRowsOf(int32_t& rows, const CalInfoTableT& calendar) {
    // The count comes separately from the table, so it is checked before the library or a loop can
    // read past the last row.
    if (rows < 0 || rows > static_cast<int32_t>(calendar.rows.size()))
        throw RuntimeError(rterr::SubscriptOutOfRange);
    // A count of 0 is accepted and goes on as a null pointer.
    return rows > 0 ? calendar.rows.data() : nullptr;
}

// Undoes putDateSlot: the text ends at the NUL and loses its blanks, so callers can compare slot
// contents directly.
template <std::size_t N>
std::string slotText(const std::array<char, N>& record, BndSlot slot) {
    return trimBlanks(beforeNul(record.data() + slot.offset, static_cast<std::size_t>(slot.width)));
}

std::string calField(const CalInfoRow& row, BntSlot slot) {
    return trimBlanks(beforeNul(row.data() + slot.offset, static_cast<std::size_t>(slot.width)));
}

// In every slot, the bytes after its first NUL become NULs.
template <std::size_t N, std::size_t M>
void cutAtNul(std::array<char, N>& record, const BndSlot (&slots)[M]) {
    for (const BndSlot& slot : slots) {
        char* begin = record.data() + slot.offset;
        // Without a NUL in the slot, find returns the slot's end and the fill does nothing. A slot
        // of five bytes holding "10", NUL and two blanks becomes "10" and three NULs.
        char* nul = std::find(begin, begin + slot.width, '\0');
        std::fill(nul, begin + slot.width, '\0');
    }
}

constexpr BndSlot kEraSlots[] = {EraDateRecord::Era, EraDateRecord::Year, EraDateRecord::Month,
                                 EraDateRecord::Day, EraDateRecord::Text};
constexpr BndSlot kWesternSlots[] = {WesternDateRecord::Year, WesternDateRecord::Month,
                                     WesternDateRecord::Day, WesternDateRecord::Text};

// Stricter than valInt alone: a blank or a sign in either place, as in " 5", is refused.
bool twoDigits(std::string_view text) {
    return text.size() == 2 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Month and day of an era date text valid in the western year (every year
// divisible by 4 a leap year, as in the date library).
bool monthAndDayValid(const std::string& text, int32_t year) {
    // The text must have the seven characters tz_ChkDate insists on, as substr raises when its
    // start lies beyond the end.
    const std::string_view month = std::string_view(text).substr(3, 2);
    const std::string_view day = std::string_view(text).substr(5, 2);
    if (!twoDigits(month) || !twoDigits(day)) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = valInt(month);
    const int d = valInt(day);
    // Has to come before the table lookup, which indexes with m - 1.
    if (m < 1 || m > 12) return false;
    // For "5020229" with western year 2020, February gets 28 + 1 = 29 days and the date passes;
    // with 2021 the limit is 28 and it fails.
    const int last = kDays[m - 1] + (m == 2 && year % 4 == 0 ? 1 : 0);
    return d >= 1 && d <= last;
}

struct Placeholder {
    const char* text;
    const char* key;
};
// The closing @ belongs to each token, so the short form never matches inside its _LAST form and
// the order of the rows does not matter.
constexpr Placeholder kPlaceholders[] = {
    {"@VAL_IRYO_FUKA@", "VAL_IRYO_FUKA"},   {"@VAL_IRYO_FUKA_LAST@", "VAL_IRYO_FUKA_LAST"},
    {"@VAL_KOUKI_FUKA@", "VAL_KOUKI_FUKA"}, {"@VAL_KOUKI_FUKA_LAST@", "VAL_KOUKI_FUKA_LAST"},
    {"@VAL_KAIGO_FUKA@", "VAL_KAIGO_FUKA"}, {"@VAL_KAIGO_FUKA_LAST@", "VAL_KAIGO_FUKA_LAST"},
};

}  // namespace

// Cuts the text by position: one character of era, then two each of year, month and day. "4310501"
// gives "4", "31", "05" and "01". With withText set, the whole text also goes into the Text slot
// and must be shorter than that slot.
EraDateBytes eraDateRecordOf(const std::string& text, bool withText) {
    EraDateBytes era{};
    auto part = [&](std::size_t at, std::size_t n) {
        // A text that is too short gives empty slots, where substr alone would raise for a start
        // beyond the end.
        return at < text.size() ? std::string_view(text).substr(at, n) : std::string_view();
    };
    putDateSlot(era.data(), EraDateRecord::Era, part(0, 1));
    putDateSlot(era.data(), EraDateRecord::Year, part(1, 2));
    putDateSlot(era.data(), EraDateRecord::Month, part(3, 2));
    putDateSlot(era.data(), EraDateRecord::Day, part(5, 2));
    putDateSlot(era.data(), EraDateRecord::Text, withText ? std::string_view(text) : "");
    return era;
}

void putDateSlot(char* record, BndSlot slot, std::string_view value) {
    // One byte is kept for the NUL, so a value exactly as long as the slot is already an overflow.
    if (value.size() >= static_cast<std::size_t>(slot.width)) throw RuntimeError(rterr::Overflow);
    char* at = record + slot.offset;
    // Blanks first, then the value, then its NUL: "30" in a slot of five bytes becomes "30", NUL
    // and two blanks.
    std::memset(at, ' ', static_cast<std::size_t>(slot.width));
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!value.empty()) std::memcpy(at, value.data(), value.size());
    at[value.size()] = '\0';
}

// True means the library returned 0. On failure the era record is filled with blanks, so no
// half-written result remains. rtn then tells the cases apart: it holds the library's code after a
// refusal, but stays 0 when an exception, such as a row count out of range, ended the call.
bool vn_BND_YearToEra_normal(int32_t calendarRows, const CalInfoTableT& calendar,
                             WesternDateBytes& western, EraDateBytes& era, int32_t& rtn) {
    rtn = 0;
    try {
        const void* rows = calendarRowsOf(calendarRows, calendar);
        rtn = BND_YearToEra_normal(calendarRows, rows, western.data(), era.data());
        if (rtn == 0) return true;
    } catch (...) {
    }
    era.fill(' ');
    return false;
}

// The opposite direction, with the same contract: on failure the western record is blanked, and a
// false result with rtn 0 means an exception.
bool vn_BND_EraToYear_normal(int32_t calendarRows, const CalInfoTableT& calendar, EraDateBytes& era,
                             WesternDateBytes& western, int32_t& rtn) {
    rtn = 0;
    try {
        const void* rows = calendarRowsOf(calendarRows, calendar);
        rtn = BND_EraToYear_normal(calendarRows, rows, era.data(), western.data());
        if (rtn == 0) return true;
    } catch (...) {
    }
    western.fill(' ');
    return false;
}

bool vn_BND_ConvToAge(int32_t calendarRows, const CalInfoTableT& calendar, EraDateBytes& birth,
                      EraDateBytes& reference, int32_t& age, int32_t& rtn) {
    rtn = 0;
    age = 0;
    try {
        const void* rows = calendarRowsOf(calendarRows, calendar);
        // The library writes to a local, so age changes from 0 only once the call has succeeded.
        int32_t years = 0;
        rtn = BND_ConvToAge1(calendarRows, rows, birth.data(), reference.data(), &years);
        if (rtn == 0) {
            age = years;
            return true;
        }
    } catch (...) {
    }
    age = 0;
    return false;
}

// Finds the western year of an era date by adding the era year to the BaseYear of a matching
// calendar row: base 2018 and era year "02" give "2020". The record is filled with 30 September of
// that year as a provisional day, which tz_ChkDate replaces. A bad row count raises here, unlike
// in the vn_BND functions, so the caller has to catch it.
bool tz_EraToYear(int32_t calendarRows, const CalInfoTableT& calendar, const EraDateBytes& era,
                  WesternDateBytes& western, int32_t& rtn) {
    // Stays 1 unless a row fits, so an unknown era reads as a failure.
    rtn = 1;
    const std::string digit = slotText(era, EraDateRecord::Era);
    const std::string eraYear = slotText(era, EraDateRecord::Year);
    // Called for its range check alone; the loop below indexes the table with this count.
    calendarRowsOf(calendarRows, calendar);
    for (int32_t i = 0; i < calendarRows; ++i) {
        const CalInfoRow& row = calendar.rows[static_cast<std::size_t>(i)];
        if (calField(row, CalInfoRec::EraCode) != digit) continue;
        char year[16];
        std::snprintf(year, sizeof year, "%04d",
                      valInt(eraYear) + valInt(calField(row, CalInfoRec::BaseYear)));
        const std::string w = year;
        // Both tests compare text, which works because the year is padded to four digits. The end
        // is compared with the year only: "2019" is a prefix of "20190430" and so sorts before it,
        // which keeps an era's last year acceptable. A row that fails does not end the search, as
        // a later one may carry the same code.
        if (w + "0930" < calField(row, CalInfoRec::StartDate) ||
            w > calField(row, CalInfoRec::EndDate))
            continue;
        putDateSlot(western.data(), WesternDateRecord::Year, w);
        putDateSlot(western.data(), WesternDateRecord::Month, "9");
        putDateSlot(western.data(), WesternDateRecord::Day, "30");
        putDateSlot(western.data(), WesternDateRecord::Text, w + sjis(u8"年9月30日"));
        putDateSlot(western.data(), WesternDateRecord::Reserved, "");
        rtn = 0;
        return true;
    }
    return false;
}

// Any length other than seven is refused before the shared state is touched. Otherwise the work
// records are rebuilt, and after a valid date WesternDateWork holds its western form.
bool tz_ChkDate(const std::string& text) {
    if (text.size() != 7) return false;
    ProgramState& s = state();
    return trapped({"tz_ChkDate", u8"日付ﾁｪｯｸ", u8"日付ﾁｪｯｸをする"}, [&] {
        s.EraDateWork = eraDateRecordOf(text, true);
        s.WesternDateWork.fill('\0');
        if (text[0] < '0' || text[0] > '9') throw RuntimeError(rterr::TypeMismatch);
        const int32_t rows = s.CalInfoTable.count;
        bool ok = false;
        // First digits 0 to 4 go to the date library, 5 to 9 to the calendar search.
        if (text[0] < '5') {
            ok = vn_BND_EraToYear_normal(rows, s.CalInfoTable, s.EraDateWork, s.WesternDateWork,
                                         s.LastRtn);
        } else {
            // The calendar gives the year only: month and day are checked
            // here, and the western record takes them.
            ok = tz_EraToYear(rows, s.CalInfoTable, s.EraDateWork, s.WesternDateWork, s.LastRtn);
            const std::string year = slotText(s.WesternDateWork, WesternDateRecord::Year);
            // The order matters: if the search failed, year is empty and must not be used for the
            // leap year test.
            ok = ok && monthAndDayValid(text, valInt(year));
            if (ok) {
                // Written as the date library writes them: no leading zero.
                const std::string month = std::to_string(valInt(text.substr(3, 2)));
                const std::string day = std::to_string(valInt(text.substr(5, 2)));
                // Replaces the provisional 9 and 30 from tz_EraToYear: for "5020305" the slots
                // become "3" and "5".
                putDateSlot(s.WesternDateWork.data(), WesternDateRecord::Month, month);
                putDateSlot(s.WesternDateWork.data(), WesternDateRecord::Day, day);
                putDateSlot(s.WesternDateWork.data(), WesternDateRecord::Text,
                            year + sjis(u8"年") + month + sjis(u8"月") + day + sjis(u8"日"));
            }
        }
        const bool valid = ok && s.LastRtn == 0;
        // Cleared once the verdict is taken, so a refused date leaves no error code in the shared
        // state.
        s.LastRtn = 0;
        return valid;
    });
}

// Converts 1 October of the given year, so a year in which the era changes gets the era in force
// on that day: for 2019 that is after the change of 1 May. A year too long for its slot raises
// Overflow, which is reported below and gives false with an empty text.
bool tz_ConvertDateForm(const std::string& westernYear, std::string& eraText) {
    ProgramState& s = state();
    s.MsgParamY.clear();
    s.MsgParamZ.clear();
    eraText.clear();
    const TrapTexts where{"tz_HFcommon_v06.tz_ConvertDateForm", u8"西暦→和暦変換",
                          u8"tz_ConvertDateForm"};
    try {
        s.WesternDateWork.fill('\0');
        putDateSlot(s.WesternDateWork.data(), WesternDateRecord::Year, westernYear);
        putDateSlot(s.WesternDateWork.data(), WesternDateRecord::Month, "10");
        putDateSlot(s.WesternDateWork.data(), WesternDateRecord::Day, "01");
        s.EraDateWork.fill('\0');
        if (!vn_BND_YearToEra_normal(s.CalInfoTable.count, s.CalInfoTable, s.WesternDateWork,
                                     s.EraDateWork, s.LastRtn)) {
            // A refusal of the library carries no run-time error: nothing
            // is reported.
            reportRuntimeError(where, RuntimeErrorInfo{});
            return false;
        }
        // The records stay in the shared state after the return, so the filling behind each NUL is
        // wiped first.
        cutAtNul(s.WesternDateWork, kWesternSlots);
        cutAtNul(s.EraDateWork, kEraSlots);
        eraText = slotText(s.EraDateWork, EraDateRecord::Text);
        return true;
    } catch (...) {
        reportRuntimeError(where, currentRuntimeError());
        eraText.clear();
        return false;
    }
}

// Returns the EraName of the first row whose code equals the converted digit, without looking at
// the row's dates. The result is empty when the conversion fails or no row matches.
std::string eraNameOfYear(int32_t westernYear) {
    std::string eraText;
    if (!tz_ConvertDateForm(std::to_string(westernYear), eraText)) return {};
    const ProgramState& s = state();
    const std::string digit = slotText(s.EraDateWork, EraDateRecord::Era);
    const int32_t rows = std::clamp<int32_t>(s.CalInfoTable.count, 0,
                                             static_cast<int32_t>(s.CalInfoTable.rows.size()));
    for (int32_t i = 0; i < rows; ++i) {
        const CalInfoRow& row = s.CalInfoTable.rows[static_cast<std::size_t>(i)];
        if (calField(row, CalInfoRec::EraCode) == digit) return calField(row, CalInfoRec::EraName);
    }
    return {};
}

// Works on a copy and replaces one placeholder after another, each with its value from Settings
// passed through tz_FormatComma.
std::string tz_SetValText(const std::string& text) {
    std::string out = text;
    for (const Placeholder& p : kPlaceholders) {
        std::string value = state().Settings[p.key];
        vn_Replace(out, p.text, tz_FormatComma(value), "1");
    }
    return out;
}

}  // namespace ostrand
