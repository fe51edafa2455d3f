/*
 * Builds the column tables of three CSV lists at compile time and uses them to cut a fixed-width
 * record line into a CSV row. A column carries its heading, the part of the record it comes from,
 * its field there and whether it reads as text or as a number. The heading line and the rows walk
 * the same table, so the order set in the make functions is the order of both.
 */
#include "ostrand/CsvColumns.h"

#include "ostrand/CsvText.h"

namespace ostrand::csv {
namespace {

namespace hh = rec::household;

constexpr Column column(const rec::Item& item, Source source = Source::Body,
                        Form form = Form::Text) {
    Column c;
    for (std::size_t i = 0; i < 3; ++i) c.heading[i] = item.code[i];
    c.source = source;
    c.field = item.field;
    c.form = form;
    return c;
}

constexpr Column headerColumn(char letter, int number, rec::Field field) {
    return column(rec::detail::item(letter, number, field), Source::Header);
}

// The result of the search is used unchecked. The call is made only while the constexpr tables are
// built, so a code that yields no item stops the build, not a run.
constexpr const rec::Item& insurerItem(std::string_view code) {
    return *rec::findItem(rec::insurer::kItems, code);
}
constexpr const rec::Item& householdItem(std::string_view code) {
    return *rec::findItem(hh::kPartItems, code);
}

// The seven H items come first in the order given here, the others follow in the order of kItems.
// An entry too many fails the compile; one too few leaves the last column blank, which the
// assertion on index 57 catches.
constexpr std::array<Column, 58> makeInsurerColumns() {
    std::array<Column, 58> a{};
    std::size_t n = 0;
    for (const char* code : {"H01", "H02", "H03", "H04", "H05", "H06", "H07"})
        a[n++] = column(insurerItem(code));
    for (const rec::Item& item : rec::insurer::kItems)
        if (item.code[0] != 'H') a[n++] = column(item);
    return a;
}

constexpr std::array<Column, 106> makeHouseholdColumns() {
    std::array<Column, 106> a{};
    std::size_t n = 0;
    for (const char* code : {"A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08"})
        a[n++] = column(householdItem(code));
    a[n++] = headerColumn('A', 22, rec::header::kA22);
    a[n++] = headerColumn('A', 23, rec::header::kA23);
    for (const char* code : {"A09", "A11", "A13", "A14", "A15", "A16", "A18", "A19", "A20", "A21"})
        a[n++] = column(householdItem(code));
    a[n++] = column(householdItem("A17"), Source::Body, Form::Number);
    // The outer loop groups the columns by section, whatever the order of kPremiumRows: B fills 21
    // to 50, C 51 to 77 and E 78 to 104, which leaves 105 for D00.
    for (const char section : {'B', 'C', 'E'})
        for (const hh::PremiumRow& row : hh::kPremiumRows)
            if (row.section == section)
                for (int k = 1; k <= row.items; ++k)
                    a[n++] = column(rec::detail::item(section, row.itemNumber(k), row.item(k)));
    a[n++] = column(householdItem("D00"), Source::Body, Form::Number);
    return a;
}

constexpr std::array<Column, 18> makePersonColumns() {
    std::array<Column, 18> a{};
    std::size_t n = 0;
    for (const char* code : {"A01", "A02", "A03", "A04", "A05"})
        a[n++] = column(householdItem(code));
    for (const rec::Item& item : hh::kPersonItems) a[n++] = column(item, Source::Person);
    return a;
}

constexpr std::array<Column, 58> kInsurerColumns = makeInsurerColumns();
constexpr std::array<Column, 106> kHouseholdColumns = makeHouseholdColumns();
constexpr std::array<Column, 18> kPersonColumns = makePersonColumns();

static_assert(kInsurerColumns[3].name() == "H04" && kInsurerColumns[7].name() == "K01" &&
              kInsurerColumns[57].name() == "T16");
static_assert(kHouseholdColumns[8].name() == "A22" && kHouseholdColumns[20].name() == "A17" &&
              kHouseholdColumns[51].name() == "C01" && kHouseholdColumns[78].name() == "E01" &&
              kHouseholdColumns[105].name() == "D00");

// A header field already counts from the start of the line, a body field is shifted by inLine. A
// person's field is first placed in the body by personField, so the two shifts must stay in this
// order.
rec::Field inRecordLine(const Column& c, int person) {
    switch (c.source) {
        case Source::Header:
            return c.field;
        case Source::Body:
            return rec::inLine(c.field);
        case Source::Person:
            return rec::inLine(hh::personField(person, c.field));
    }
    return c.field;
}

}  // namespace

std::span<const Column> insurerColumns() { return kInsurerColumns; }
std::span<const Column> householdColumns() { return kHouseholdColumns; }
std::span<const Column> personColumns() { return kPersonColumns; }

std::string headingLine(std::span<const Column> columns) {
    std::string line;
    for (const Column& c : columns) appendValue(line, c.name(), line.empty());
    return line;
}

std::string rowLine(std::span<const Column> columns, std::string_view recordLine, int person) {
    std::string line;
    line.reserve(columns.size() * 4);
    // A flag is needed here, as the first value may be empty and an empty line would then lose its
    // comma; headingLine can test the line itself because its names are not empty.
    bool first = true;
    for (const Column& c : columns) {
        const std::string_view field = rec::fieldAt(recordLine, inRecordLine(c, person));
        if (c.form == Form::Number)
            appendValue(line, numberValue(field), first);
        else
            appendValue(line, textValue(field), first);
        first = false;
    }
    return line;
}

}  // namespace ostrand::csv
