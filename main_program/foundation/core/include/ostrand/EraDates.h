// Era dates of the survey: the date library reached with the calendar in
// memory, the western year of eras the library does not know, the check of
// a seven-character era date, the era title date of a survey year, and the
// levy limits put into error-detail texts. Date records are the library's
// 48-byte records; texts are code page 932.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Brn_Date.h"
#include "ostrand/TableTypes.h"

namespace ostrand {

using EraDateBytes = std::array<char, EraDateRecord::Size>;
using WesternDateBytes = std::array<char, WesternDateRecord::Size>;

// The library's conversions and age over the first `calendarRows` rows of
// the calendar. On failure the output record is all blanks (the age 0).
bool vn_BND_YearToEra_normal(int32_t calendarRows, const CalInfoTableT& calendar,
                             WesternDateBytes& western, EraDateBytes& era, int32_t& rtn);
bool vn_BND_EraToYear_normal(int32_t calendarRows, const CalInfoTableT& calendar, EraDateBytes& era,
                             WesternDateBytes& western, int32_t& rtn);
bool vn_BND_ConvToAge(int32_t calendarRows, const CalInfoTableT& calendar, EraDateBytes& birth,
                      EraDateBytes& reference, int32_t& age, int32_t& rtn);

// The western year of an era year by the calendar's rows of that era code
// (the first row whose era covers 30 September of that year): the western
// record gets the year, month "9" and day "30". False with rtn 1 when no
// row fits.
bool tz_EraToYear(int32_t calendarRows, const CalInfoTableT& calendar, const EraDateBytes& era,
                  WesternDateBytes& western, int32_t& rtn);

// True when `text` is a valid era date of exactly seven digits (era, year,
// month, day); its western date is then in WesternDateWork.
bool tz_ChkDate(const std::string& text);

// The era date text of 1 October of a western year, as the library formats
// it; EraDateWork keeps the era digit and year. False with an empty text
// for a year outside the calendar.
bool tz_ConvertDateForm(const std::string& westernYear, std::string& eraText);

// The era name of 1 October of a western year: the calendar's name of the
// era that tz_ConvertDateForm finds (EraDateWork keeps it); empty for a
// year outside the calendar.
std::string eraNameOfYear(int32_t westernYear);

// The text with its levy-limit placeholders ("@VAL_IRYO_FUKA@" and the
// others) replaced by the configured amounts in the form "###,###,##0"; a
// value that is no number goes in as it stands.
std::string tz_SetValText(const std::string& text);

// The age in whole years between two era dates (seven characters each, the
// day not used): "?" when the library refuses (result true, LastRtn its
// status) or a text is not a number (result false).
bool tz_GetAge(const std::string& birth, const std::string& reference, std::string& age);

// An era record of a seven-character era date text: era digit, year,
// month and day, and with `withText` the whole text as the formatted date.
EraDateBytes eraDateRecordOf(const std::string& text, bool withText);

// Writes `value` and a NUL into a slot of a date record, blanks behind;
// raises Overflow when the value leaves no room for the NUL.
void putDateSlot(char* record, BndSlot slot, std::string_view value);

}  // namespace ostrand
