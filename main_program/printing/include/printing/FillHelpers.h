// The conventions every printout fills its objects by: counts and amounts
// through the number format "#,##0", marks shown by their digit, and texts
// decoded from the fixed code page 932 fields of the list records.
#pragma once

#include <QString>
#include <string_view>

#include "report_control/ReportControl.h"

namespace ostrand {

// The field in the format "#,##0": thousands separators, decimals rounded
// half away from zero, "-" before a negative value. Blanks around the
// number are dropped; a field that holds no number is shown unchanged.
QString formatThousands(std::string_view cp932Field);

// The field's text as it stands, and with its blanks trimmed (names).
QString fieldText(std::string_view cp932Field);
QString trimmedName(std::string_view cp932Field);

// A mark: the objects `item` + each digit of `digits` under `scope` (a
// layer or a frame) are hidden, then the one whose digit is the field's
// value (blanks trimmed) is shown; any other value shows none.
template <typename Scope>
void showMark(const Scope& scope, const QString& item, std::string_view digits,
              std::string_view value) {
    for (const char digit : digits) scope.object(item + QChar::fromLatin1(digit)).setVisible(false);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (value.size() == 1 && digits.find(value.front()) != std::string_view::npos)
        scope.object(item + QChar::fromLatin1(value.front())).setVisible(true);
}

}  // namespace ostrand
