// Record to grid texts and back: the round trip of a stored household, each
// conversion rule, the width rule, kept codes, the person numbering and
// D00/A17.
#include "ostrand/HouseholdRecordText.h"

#include <gtest/gtest.h>

#include "HouseholdLines.h"
#include "entry/HouseholdPersons.h"

namespace ostrand::household::test {
namespace {

// Handed to displayHousehold in all these tests: a stored code becomes a cell text and an item
// index by looking it up in these lists.
const ComboItems kLists = listOf;

// Place p gets the age 40 - p (40, 39, 38 and so on), so no two places share one and an age that
// lands on the wrong person shows up as a mismatch.
PersonAges agesByPlace() {
    PersonAges ages;
    for (std::size_t p = 0; p < ages.size(); ++p) ages[p] = std::to_string(40 - p);
    return ages;
}

std::vector<KeptCode> noKeptCodes;

// The line that was displayed is also the base of the read, and D00 and A17 are derived again on
// the way back, so equality holds only while demoLine stores counts that agree with its persons.
TEST(HouseholdRecordText, StoredHouseholdRoundTripsToTheSameBytes) {
    // Nobody, a partly filled household and a full one: the two ends are where a loop over the
    // places or the row numbering would go wrong first.
    for (const int persons : {0, 3, hh::kPersons}) {
        const std::string line = demoLine(persons);
        const HouseholdDisplay shown = displayHousehold(line, agesByPlace(), kLists);
        EXPECT_FALSE(shown.personsRenumbered);
        EXPECT_TRUE(shown.keptCodes.empty());
        const ReadResult read = readHousehold(shown.grids, shown.keptCodes, line);
        // The streamed message is evaluated only when the assertion fails, which is when finding
        // holds a value, so the dereference never meets an empty one.
        ASSERT_FALSE(read.finding) << read.finding->paramX;
        EXPECT_EQ(read.line.size(), kLineSize);
        EXPECT_EQ(read.line, line) << persons << " persons";
        // Ages were handed in for each place, but a place without a person must come back with an
        // empty age, not with the one it was given.
        for (int p = 0; p < hh::kPersons; ++p)
            EXPECT_EQ(read.ages[p], p < persons ? std::to_string(40 - p) : "") << p;
    }
}

// Person indexes in the line count from 0 and grid rows from 1, so what is stored for person 1 is
// checked in row 2 of grid 5. Fractions are rounded down, not toward zero: 12.7 shows as 12, while
// -12.7 shows as -13.
TEST(HouseholdRecordText, DisplayFormsOfTheCells) {
    std::string line = demoLine(2);
    putAt(line, hh::kA14, "000000");
    putAt(line, hh::kA18, "      ");
    putAt(line, hh::kA19, "012345");
    putAt(line, hh::kA15, " -1234");
    putAt(line, hh::kA16, "  12.7");
    putPerson(line, 1, hh::kD08, "     -12.7");
    putPerson(line, 1, hh::kD12, "      -x");  // no number: shown as stored
    // The five characters are one for the code, two for the year and two for the month, so "4 5 3"
    // shows as "4 H", "5" and "3". Blank-filled parts lose their blank, whereas a zero-filled
    // month such as "03" keeps its zero.
    putPerson(line, 1, hh::kD05, "4 5 3");
    const HouseholdDisplay shown = displayHousehold(line, agesByPlace(), kLists);
    struct Case {
        int grid, column, row;
        std::string text;
        // Index of the selected list entry, counted from 0; -1 where the cell has no selection, as
        // in plain text and number cells.
        int item;
    };
    // Row 14 of grid 5 is the total of the person rows. Its -50,013 in column 12 is the -13 of row
    // 2 plus the -50,000 of row 1; the empty row 3 adds nothing.
    const Case cases[] = {
        {0, 1, 1, "13", -1},        {0, 2, 1, "101", -1},         {1, 1, 1, "05", -1},
        {1, 3, 1, "001234", -1},    {1, 2, 1, "3d", 3},           {1, 7, 1, "3", -1},
        {1, 8, 1, "1,234,567", -1}, {1, 12, 1, "0", -1},          {1, 13, 1, "", -1},
        {1, 14, 1, "12,345", -1},   {1, 15, 1, "-1,234", -1},     {1, 16, 1, "12", -1},
        {2, 1, 1, "1,001", -1},     {4, 9, 3, "84,009", -1},      {5, 2, 1, "0", -1},
        {5, 2, 13, "12", -1},       {5, 6, 1, "4 H", 0},          {5, 7, 1, "50", -1},
        {5, 8, 1, "03", -1},        {5, 9, 1, "40", -1},          {5, 11, 1, "01a", 0},
        {5, 12, 2, "-13", -1},      {5, 13, 2, "-x", -1},         {5, 7, 2, "5", -1},
        {5, 8, 2, "3", -1},         {5, 6, 2, "4 H", 0},          {5, 12, 3, "", -1},
        {5, 12, 14, "-50,013", -1}, {5, 17, 14, "4,800,000", -1},
    };
    for (const Case& c : cases) {
        const GridCell& cell = shown.grids.cell(c.grid, c.column, c.row);
        EXPECT_EQ(cell.text, c.text) << c.grid << "," << c.column << "," << c.row;
        EXPECT_EQ(cell.item, c.item) << c.grid << "," << c.column << "," << c.row;
    }
}

// Each case types one text into an otherwise empty household and looks at the one field it must
// produce. Key numbers, counts and codes differ in their fill: zeros, blanks, or the leading
// characters of the entry's text.
TEST(HouseholdRecordText, EachRuleReadsItsCellIntoItsField) {
    struct Case {
        int grid, column, row;
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {0, 1, 1, "", "00"},  // key numbers zero-filled
        {0, 2, 1, "7", "007"},
        {1, 1, 1, "", "  "},  // a number left empty stays blank
        {1, 3, 1, "1234", "001234"},
        {1, 3, 1, "1,234", "001234"},
        {2, 5, 1, "1,234,567", "     1234567"},  // amounts blank-filled, no commas
        {5, 12, 1, "-5,000", "     -5000"},
        {1, 7, 1, "", "  "},
        {1, 4, 1, "2c", "2"},  // codes: the first character
        {1, 4, 1, "", " "},
        {5, 11, 1, "1 ", " 1"},  // a code of two from one character
        {5, 11, 1, "02b", "02"},
        {5, 7, 1, "5", "05"},  // birth year and month
        {5, 8, 1, "", "  "},
        {5, 2, 4, "3", "03"},  // the person number of the row
    };
    for (const Case& c : cases) {
        // The grids are built anew for each case, so the text of an earlier case can neither raise
        // a finding nor change a field here.
        HouseholdGrids grids = displayHousehold(emptyLine(), {}, kLists).grids;
        grids.setText(c.grid, c.column, c.row, c.text);
        const ReadResult read = readHousehold(grids, noKeptCodes, emptyLine());
        ASSERT_FALSE(read.finding) << c.text;
        // The cell table leads from the grid place to its record field, so the cases name places
        // only and the expected text also fixes the width of the field.
        const HouseholdCell* cell = findCell(c.grid, c.column, c.row);
        EXPECT_EQ(std::string(rec::fieldAt(read.line, cell->field)), c.field)
            << cell->item() << " from \"" << c.text << "\"";
    }
}

// A text too long for its field gives a finding that names the item, its width and the cell to
// return to. Length is counted in bytes after the commas are dropped and with the sign:
// "-12,345,678,901" is 12 long for a field of 10, and a single kana takes two bytes in a field of
// one.
TEST(HouseholdRecordText, AValueWiderThanItsFieldIsNeverCut) {
    struct Case {
        int grid, column, row;
        std::string text;
        std::string_view item;
        std::string width;
    };
    const Case cases[] = {
        {1, 3, 1, "1234567", "A05", "6"},
        {1, 7, 1, "100", "A22", "2"},
        {2, 1, 2, "123,456,789,012", "B21", "11"},
        {5, 12, 3, "-12,345,678,901", "D08-2", "10"},
        {5, 7, 1, "123", "D05-0", "2"},
        {1, 4, 1, sjis(u8"あ"), "A06", "1"},
    };
    const std::string base = demoLine(3);
    for (const Case& c : cases) {
        HouseholdGrids grids = displayHousehold(base, {}, kLists).grids;
        grids.setText(c.grid, c.column, c.row, c.text);
        const ReadResult read = readHousehold(grids, noKeptCodes, base);
        ASSERT_TRUE(read.finding) << c.item;
        EXPECT_EQ(read.finding->msgId, "B0100");
        EXPECT_EQ(read.finding->paramX, c.item);
        // Just the beginning of paramY is compared, so the width has to come first and whatever
        // follows it is left open.
        EXPECT_TRUE(read.finding->paramY.starts_with(c.width)) << c.item;
        EXPECT_EQ(read.finding->cursor, (entry::CellPlace{c.grid, c.column, c.row}));
        // A read that ends in a finding hands back the base line whole, so a caller never gets a
        // record in which some cells are already written and others are not.
        EXPECT_EQ(read.line, base) << c.item;
    }
    // Commas are not counted: twelve digits fill a field of twelve.
    HouseholdGrids grids = displayHousehold(base, {}, kLists).grids;
    grids.setText(2, 5, 1, "999,999,999,999");
    EXPECT_FALSE(readHousehold(grids, noKeptCodes, base).finding);
}

// A stored code without a list entry cannot be recovered from its cell, so displayHousehold
// reports it in keptCodes and readHousehold puts it back for as long as the cell is unchanged.
TEST(HouseholdRecordText, CodesNoItemMatchesAreKeptUntilAnotherIsPicked) {
    std::string line = demoLine(1);
    putAt(line, hh::kA07, "7");
    putAt(line, hh::kA08, "8");
    putPerson(line, 0, hh::kD07, "55");
    putPerson(line, 0, hh::kD05, "75003");
    const HouseholdDisplay shown = displayHousehold(line, {}, kLists);
    // One each for A07, A08 and D07, and one for the leading code character of D05; the year and
    // month after it are ordinary numbers.
    ASSERT_EQ(shown.keptCodes.size(), 4u);
    EXPECT_EQ(shown.grids.cell(1, 5, 1).text, sjis(u8"9(範囲外)"));
    EXPECT_EQ(shown.grids.cell(1, 6, 1).item, -1);  // A08: no selection
    EXPECT_EQ(shown.grids.cell(5, 11, 1).text, sjis(u8"99(範囲外)"));
    // The cell of A07 shows a 9 where a 7 is stored, so the texts alone would give a different
    // record; the equality depends on keptCodes being passed along.
    EXPECT_EQ(readHousehold(shown.grids, shown.keptCodes, line).line, line);

    HouseholdGrids picked = shown.grids;
    picked.setText(1, 5, 1, "2c");
    picked.setText(1, 6, 1, "1b");
    // Emptying the cell is a change like any other: the stored 55 must give way to blanks and not
    // return from the kept codes.
    picked.setText(5, 11, 1, "");
    picked.setText(5, 6, 1, "4 H");
    // The kept codes are passed unaltered although all four cells have changed, so the read itself
    // has to notice that they no longer apply. In D05 just the code character is replaced: 75003
    // becomes 45003.
    const std::string read = readHousehold(picked, shown.keptCodes, line).line;
    EXPECT_EQ(bodyField(read, hh::kA07), "2");
    EXPECT_EQ(bodyField(read, hh::kA08), "1");
    EXPECT_EQ(personField(read, 0, hh::kD07), "  ");
    EXPECT_EQ(personField(read, 0, hh::kD05), "45003");
}

// Persons by place: their numbers (blank for an empty place).
struct RenumberCase {
    // The stored count has a say in the numbering: with 03 the gap in 00, 01, 03 is closed, while
    // with 01 the gap between 01 and 05 is left alone.
    std::string d00;
    std::vector<std::string> numbers;
    std::vector<std::string> after;
    bool renumbered;
    std::vector<int> rows;  // the row each person with data shows in
};

TEST(HouseholdRecordText, PersonsAreRenumberedAndNoneIsLeftOff) {
    // A person shows in the row one below their number, 00 in row 1. Numbers 01 to 13 would need
    // rows 2 to 14, but row 14 is the total, so the thirteenth person would vanish without new
    // numbers.
    const std::vector<std::string> all13 = {"01", "02", "03", "04", "05", "06", "07",
                                            "08", "09", "10", "11", "12", "13"};
    const std::vector<std::string> fixed13 = {"00", "01", "02", "03", "04", "05", "06",
                                              "07", "08", "09", "10", "11", "12"};
    const RenumberCase cases[] = {
        {"03", {"00", "01", "03"}, {"00", "01", "02"}, true, {1, 2, 3}},
        {"03", {"01", "02", "03"}, {"01", "02", "03"}, false, {2, 3, 4}},
        {"03", {"05", "02", "03"}, {"01", "02", "03"}, true, {2, 3, 4}},
        {"03", {"00", "", "02"}, {"00", "", "02"}, false, {1, 3}},
        {"01",
         {"00", "01", "05", "06", "07"},
         {"00", "01", "05", "06", "07"},
         false,
         {1, 2, 6, 7, 8}},
        // One person would have no row: all are numbered afresh.
        {"13", all13, fixed13, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"01", {"00", "01", "03", "03"}, {"00", "01", "02", "03"}, true, {1, 2, 3, 4}},
        {"01", {"00", "01", "ab"}, {"00", "01", "02"}, true, {1, 2, 3}},
        {"01", {"00", "01", "20"}, {"00", "01", "02"}, true, {1, 2, 3}},
        // A D00 that is no number reads as 0.
        {"xx", {"00", "05"}, {"00", "05"}, false, {1, 6}},
    };
    for (const RenumberCase& c : cases) {
        std::string line = emptyLine();
        putAt(line, hh::kD00, c.d00);
        for (std::size_t p = 0; p < c.numbers.size(); ++p) {
            // An empty number stands for a place without a person: its number is blanked and no
            // other data is put there.
            if (c.numbers[p].empty()) {
                putPerson(line, static_cast<int>(p), hh::kD01, "  ");
                continue;
            }
            fillPerson(line, static_cast<int>(p));
            putPerson(line, static_cast<int>(p), hh::kD01, c.numbers[p]);
            // The place index is stored as an amount, so the row a person ended in can be told
            // from column 13. In the case with 00, 01, 05, place 2 must show its "2" in row 6.
            putPerson(line, static_cast<int>(p), hh::kD12, tz_SetSpace(std::to_string(p), 8));
        }
        const HouseholdDisplay shown = displayHousehold(line, {}, kLists);
        EXPECT_EQ(shown.personsRenumbered, c.renumbered) << c.numbers.size();
        // numbers and after go by place, but rows lists just the persons with data, so it needs a
        // counter of its own that empty places do not advance.
        std::size_t shownPerson = 0;
        for (std::size_t p = 0; p < c.numbers.size(); ++p) {
            if (c.numbers[p].empty()) continue;
            EXPECT_EQ(personField(shown.line, static_cast<int>(p), hh::kD01), c.after[p]) << p;
            const int row = c.rows[shownPerson++];
            EXPECT_EQ(shown.grids.text(5, 13, row), std::to_string(p)) << "place " << p;
        }
        // Finding each person in the expected row does not rule out a second copy elsewhere;
        // counting the filled rows does.
        int filledRows = 0;
        for (int row = 1; row < kPersonTotalRow; ++row)
            filledRows += !shown.grids.text(5, 3, row).empty();
        EXPECT_EQ(filledRows, static_cast<int>(c.rows.size()));
    }
}

// One amount in D17 is enough to make a place a person. Were it not counted, the row would stay
// blank and D00 would come back as 00.
TEST(HouseholdRecordText, APersonWithOnlyAPensionIsShownAndCounted) {
    std::string line = emptyLine();
    putPerson(line, 0, hh::kD17, "   1000000");
    const HouseholdDisplay shown = displayHousehold(line, {}, kLists);
    EXPECT_EQ(shown.grids.text(5, 17, 1), "1,000,000");
    const ReadResult read = readHousehold(shown.grids, noKeptCodes, line);
    EXPECT_EQ(bodyField(read.line, hh::kD00), "01");
}

// D00 is the count up to the last person. A17 equals it when A06 is 2 and is one less when A06 is
// 1, so three persons give 03 or 02.
TEST(HouseholdRecordText, PersonCountAndHouseholdSizeFollowTheLastPerson) {
    struct Case {
        int persons;
        std::string a06, baseCount, d00, a17;
    };
    const Case cases[] = {
        {3, "2", "  ", "03", "03"},
        {3, "1", "  ", "03", "02"},
        {13, "2", "  ", "13", "13"},
        {0, "2", "05", "00", "00"},  // nobody with data: "00", never the old count
    };
    for (const Case& c : cases) {
        // The base carries other counts than the displayed line, so the expected values can only
        // come from the persons in the grids.
        std::string base = emptyLine();
        putAt(base, hh::kD00, c.baseCount);
        putAt(base, hh::kA17, c.baseCount);
        std::string shownLine = demoLine(c.persons);
        putAt(shownLine, hh::kA06, c.a06);
        const HouseholdDisplay shown = displayHousehold(shownLine, {}, kLists);
        HouseholdGrids grids = shown.grids;
        grids.setText(1, 4, 1, c.a06 + "x");
        const std::string read = readHousehold(grids, noKeptCodes, base).line;
        EXPECT_EQ(bodyField(read, hh::kD00), c.d00) << c.persons;
        EXPECT_EQ(bodyField(read, hh::kA17), c.a17) << c.persons << " A06 " << c.a06;
        // entry::Set_D00_A17 works on the stored line without any grids and has to arrive at the
        // same A17 for a household with persons.
        std::string direct = shownLine;
        entry::Set_D00_A17(direct);
        if (c.persons > 0) {
            EXPECT_EQ(bodyField(direct, hh::kA17), c.a17);
        }
    }
}

}  // namespace
}  // namespace ostrand::household::test
