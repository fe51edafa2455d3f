// Column tables of the prefecture's CSV files, in the files' order, which
// differs from the records': the insurer form's incomes come before its
// counts; the household file takes A22 and A23 from the header after A08,
// puts A15 and A16 before A18 and A19 and the C rows before the E rows.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "SurveyRecords.h"

namespace ostrand::csv {

// Where a column's field lies in a record line (header and body).
enum class Source {
    Header,  // the 50-byte header
    Body,    // the form body
    Person,  // one 67-byte person of the household body, chosen per row
};

// How the field becomes a value.
enum class Form { Text, Number };

struct Column {
    std::array<char, 4> heading{};
    Source source = Source::Body;
    rec::Field field{};
    Form form = Form::Text;
    constexpr std::string_view name() const { return std::string_view(heading.data(), 3); }
};

std::span<const Column> insurerColumns();    // 58
std::span<const Column> householdColumns();  // 106
std::span<const Column> personColumns();     // 18

// The heading line: every column's heading joined by commas.
std::string headingLine(std::span<const Column> columns);

// One row of a record line that holds at least the header and the whole
// body of its kind; `person` chooses the person of Person columns.
std::string rowLine(std::span<const Column> columns, std::string_view recordLine, int person = 0);

}  // namespace ostrand::csv
