/*
 * Answers yes-or-no questions about item texts: whether a code is in the code table, whether era,
 * year and month form a possible date up to the survey year, and whether a text has a decimal
 * point. The answers depend on the code table, calendar table and settings in the program state,
 * which must be loaded first. Table fields are compared as trimmed text, and numbers are read by
 * the rules of CheckNumbers.
 */
#include "ostrand/CheckPredicates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "Brn_Table.h"
#include "ostrand/CheckNumbers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "platform/Cp932.h"

namespace ostrand {
namespace {

// A master-table field: its text before the first NUL (at most its width),
// trimmed of blanks.
std::string_view fieldText(const char* row, BntSlot slot) {
    // A field that fills its whole width has no NUL, so the search stops at the width.
    const char* field = row + slot.offset;
    const void* nul = std::memchr(field, '\0', static_cast<std::size_t>(slot.width));
    return blankTrimmed(std::string_view(
        field, nul ? static_cast<const char*>(nul) - field : static_cast<std::size_t>(slot.width)));
}

bool isCalendarEra(std::string_view era) {
    const CalInfoTableT& cal = state().CalInfoTable;
    for (int32_t i = 0; i < cal.count && static_cast<std::size_t>(i) < cal.rows.size(); ++i)
        if (fieldText(cal.rows[static_cast<std::size_t>(i)].data(), CalInfoRec::EraCode) == era)
            return true;
    return false;
}

// The kind and code of a row of the code table.
using KindAndCode = std::pair<std::string_view, std::string_view>;

// Visits the rows of the code table within its count until `visit` says no.
template <typename Visit>
void forEachCode(Visit visit) {
    const CodeInfoTableT& codes = state().CodeInfoTable;
    for (int32_t i = 0; i < codes.count && static_cast<std::size_t>(i) < codes.rows.size(); ++i) {
        const char* row = codes.rows[static_cast<std::size_t>(i)].data();
        if (!visit(KindAndCode{fieldText(row, CodeInfoRec::CodeKind),
                               fieldText(row, CodeInfoRec::Code)}))
            return;
    }
}

// The whole number of a numeric text; nothing for any other text.
std::optional<int32_t> wholeOf(std::string_view text) {
    // Fractions are rounded, so "3.5" counts as 4; a number beyond 32 bits still throws.
    if (!isNumericText(text)) return std::nullopt;
    return toInt32(text);
}

int32_t surveyEraYear() { return toInt32(state().Settings["VAL_NENDO"]); }

struct Range {
    int32_t from, to;
};

// The years each era can have; era "5" is open and ends with the survey year. An era without a
// range leaves the year untested in eraYearMonth.
std::optional<Range> yearRange(std::string_view era) {
    if (era == "1") return Range{1, 45};
    if (era == "2") return Range{1, 15};
    if (era == "3") return Range{1, 64};
    if (era == "4") return Range{1, 31};
    if (era == "5") return Range{1, surveyEraYear()};
    return std::nullopt;
}

// The months of the first matching case: the first and last months of an
// era and of the survey year.
Range monthRange(std::string_view era, std::optional<int32_t> y) {
    // False for a missing year, which therefore ends at the full range of months.
    const auto is = [&](int32_t n) { return y && *y == n; };
    if (era == "1" && is(45)) return {1, 7};
    if (era == "1" && is(1)) return {9, 12};
    if (era == "2" && is(1)) return {7, 12};
    if (era == "3" && is(1)) return {12, 12};
    if (era == "3" && is(64)) return {1, 1};
    // In the survey year itself months run to 9, but year 31 of era "4" ends with month 4.
    if (era == "4" && is(surveyEraYear()) && era == state().Settings["VAL_NENGO"])
        return surveyEraYear() == 31 ? Range{1, 4} : Range{1, 9};
    // Still needed for surveys of a later era, where the case above does not apply.
    if (era == "4" && is(31)) return {1, 4};
    // Must come before the next case: in survey year 1 both match, and the era starts only in
    // month 5. With survey year 6, year 6 allows months 1 to 9 and year 5 all twelve.
    if (era == "5" && is(1)) return surveyEraYear() == 1 ? Range{5, 9} : Range{5, 12};
    if (era == "5" && is(surveyEraYear())) return {1, 9};
    return {1, 12};
}

bool eraYearMonth(std::string_view era, std::string_view yearText, std::string_view monthText) {
    const std::optional<int32_t> year = wholeOf(blankTrimmed(yearText));
    if (const std::optional<Range> years = yearRange(era))
        if (!year || *year < years->from || *year > years->to) return false;
    const std::optional<int32_t> month = wholeOf(blankTrimmed(monthText));
    const Range months = monthRange(era, year);
    return month && *month >= months.from && *month <= months.to;
}

}  // namespace

// The text is compared as given, while the table's fields are trimmed, so a code padded with
// blanks is not found.
bool isCodeOfKind(std::string_view codeKind, std::string_view text) {
    bool found = false;
    forEachCode([&](const KindAndCode& code) {
        found = code == KindAndCode{codeKind, text};
        return !found;
    });
    return found;
}

// The views point into the table's rows and hold only as long as those rows stay unchanged.
std::vector<KindAndCode> codeTableCodes() {
    std::vector<KindAndCode> codes;
    forEachCode([&](const KindAndCode& code) {
        codes.push_back(code);
        return true;
    });
    return codes;
}

// A single NUL followed by blanks, as resetCheckTable writes into an emptied slot, counts as blank
// too.
bool isBlankOrNul(std::string_view text) {
    const std::string_view bare = blankTrimmed(text);
    return bare.empty() || bare == std::string_view("\0", 1);
}

bool tz_ChkTodoufukenCd(std::string_view t) { return isCodeOfKind(codekind::Prefecture, t); }
bool tz_ChkCodeHokensyaKbn(std::string_view t) { return isCodeOfKind(codekind::InsurerKind, t); }
bool tz_ChkCodeSex(std::string_view t) { return isCodeOfKind(codekind::Sex, t); }

bool tz_ChkWarekiYM(std::string_view era, std::string_view year, std::string_view month) {
    return isCalendarEra(era) && eraYearMonth(era, year, month);
}

// Like tz_ChkWarekiYM, but eras "1" and "2" are refused.
bool tz_ChkWarekiYM2(std::string_view era, std::string_view year, std::string_view month) {
    return isCalendarEra(era) && era != "1" && era != "2" && eraYearMonth(era, year, month);
}

// True when the text has no point, neither the single-byte one nor the full-width one, 0x81 0x44
// in CP932.
bool tz_ChkDot(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '.') return false;
        if (platform::isLeadByte(c)) {
            if (c == 0x81 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x44)
                return false;
            // Skips the trail byte, so that the next byte looked at starts a character.
            ++i;
        }
    }
    return true;
}

// Text that is no number gives 0, so a caller cannot tell it from a real zero.
double tz_ValNum(std::string_view text) { return numericDouble(text).value_or(0.0); }

// Pads the year to two digits, "6" to "06"; a setting that is no number comes back unchanged.
std::string surveyEraYear2() {
    const std::string& nendo = state().Settings["VAL_NENDO"];
    if (!isNumericText(nendo)) return nendo;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", toInt32(nendo));
    return text;
}

}  // namespace ostrand
