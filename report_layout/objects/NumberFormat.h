// The number formatter of the number object and the plain decimal form in
// which a number travels as text.
//
// Format language: up to three sections separated by ";" (positive,
// negative, zero). In a section "0" is a digit always written, "#" a digit
// written when significant, "," among the integer digits groups them by
// three, the first "." is the decimal point; "\" takes the next character
// and "..." a run of characters as they are; any other character is
// written as it is. A number is rounded to its section's decimals. Without
// a negative section a negative number gets a "-" in front.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report_layout/Status.h"

namespace report_layout::objects {

// kBadArgument for a format the formatter cannot read.
Status formatNumber(double number, const std::optional<std::u16string>& format,
                    std::u16string& out);

// 15 significant digits in the general form for magnitudes from 1 on (or
// nonzero up to 9E-16), else 15 decimals; trailing zeros and a trailing
// point dropped when there is no exponent.
std::u16string plainDecimal(double number);

// The number of a text in plain decimal form (trailing zeros after a point
// allowed); false when the text is empty, 128 characters or longer, or not
// that number's plain decimal form.
bool readPlainDecimal(std::u16string_view text, double& number);

}  // namespace report_layout::objects
