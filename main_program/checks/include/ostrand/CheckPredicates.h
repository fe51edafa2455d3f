// Tests the rules of every form kind share: codes of a kind in the code
// table, era years and months under the era calendar and the survey's era
// settings, decimal points and the value of a text. They read the loaded
// tables and the settings and change nothing. The age of a person is the
// foundation's tz_GetAge (EraDates.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrand {

// The code kinds of the code table that the rules use.
namespace codekind {
inline constexpr std::string_view Prefecture = "todoufuken_cd";
inline constexpr std::string_view InsurerKind = "s_hokensya_kbn";
inline constexpr std::string_view InsuredKind = "s_hiho_kbn";
inline constexpr std::string_view InsuredSize = "hihokensya_kibo";
inline constexpr std::string_view Sex = "sex";
inline constexpr std::string_view ReducedHousehold = "s_keigen_setai_kbn2";
inline constexpr std::string_view WorkKind = "s_work_kbn2";
inline constexpr std::string_view LevyMeasure = "s_fuka_keika_kbn";
inline constexpr std::string_view ShortCard = "s_tanki_koufu_kbn";
inline constexpr std::string_view Income = "s_syotoku_umu";
inline constexpr std::string_view IncomeKind = "s_syotoku_kind_kbn";
}  // namespace codekind

// True when `text`, compared unchanged, is a code of `codeKind` in the code
// table.
bool isCodeOfKind(std::string_view codeKind, std::string_view text);
// The kind and code of every row of the code table within its count,
// viewed in the table, for a check that asks for many codes.
std::vector<std::pair<std::string_view, std::string_view>> codeTableCodes();

// A blank text or a single NUL (an item left empty).
bool isBlankOrNul(std::string_view text);

bool tz_ChkTodoufukenCd(std::string_view text);
bool tz_ChkCodeHokensyaKbn(std::string_view text);
bool tz_ChkCodeSex(std::string_view text);

// A valid birth year and month of an era of the calendar (the head of the
// household); ...2 refuses the eras "1" and "2" (the other persons). The
// survey's era year [VAL]VAL_NENDO bounds era "5" and, in the survey's era,
// the months of its last year; a VAL_NENDO that is no number raises
// TypeMismatch where it is needed.
bool tz_ChkWarekiYM(std::string_view era, std::string_view year, std::string_view month);
bool tz_ChkWarekiYM2(std::string_view era, std::string_view year, std::string_view month);

// True when the text holds neither "." nor the full-width "．".
bool tz_ChkDot(std::string_view text);

// The value of a numeric text in double precision; 0 for any other text.
double tz_ValNum(std::string_view text);

// [VAL]VAL_NENDO as two digits ("8" gives "08"); a text that is no number
// as it stands.
std::string surveyEraYear2();

}  // namespace ostrand
