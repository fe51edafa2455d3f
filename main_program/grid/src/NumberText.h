// Numbers of the grid as text: exact fixed point with four decimals.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace grid::number {

struct Parsed {
    std::int64_t units = 0;  // value * kNumberScale
    int decimals = 0;        // decimal places written
};

// Reads "-1,234.5": blanks around it, thousands separators anywhere in the
// whole part, an optional sign, at most kMaxDecimals decimals. nullopt for
// anything else, for an empty text and for a value beyond the range.
std::optional<Parsed> parse(const QString& text);

// The text with the full-width digits and signs that an input method types
// ("１", "－", "，", "．", "＋") in their ASCII forms; other characters stay.
QString asciiForms(QString text);

// The value with `decimals` places (rounded half away from zero), grouped
// by "," when `separator` is set: "###,###,##0".
QString format(std::int64_t units, int decimals, bool separator);

// The shortest exact text of a value: "1234", "-12.5".
QString plain(std::int64_t units);

}  // namespace grid::number
