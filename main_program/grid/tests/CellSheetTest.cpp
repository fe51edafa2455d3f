/*
 * Exercises CellSheet by itself, without a view: each test builds small sheets, changes them and
 * reads the results back. Addresses are (column, row) and count from 1, with 0 for the headings;
 * ranges give the first column and row, then the last ones. Two ways of writing run through the
 * tests: commitUserText is held to the cell's kind, limits and lock, while setText is the
 * program's and passes the limits.
 */
#include "grid/CellSheet.h"
#include "grid/GridColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>

namespace grid {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

const CellRange kA1 = CellRange::cell(1, 1);

TEST(CellSheet, UserEditsAreHeldToTheCellsKindAndLimits) {
    using Setup = std::function<void(CellSheet&)>;
    // The two numbers limit characters and bytes, and 0 leaves that unit unlimited. Bytes are
    // those of code page 932: "表表" takes 4 of them there, though 6 in UTF-8, and so just fits.
    const Setup bytes4 = [](CellSheet& s) { s.setEditCell(kA1, 0, 4); };
    const Setup chars2 = [](CellSheet& s) { s.setEditCell(kA1, 2, 0); };
    const Setup upTo99 = [](CellSheet& s) { s.setNumberCell(kA1, {0, 99, 0, true}); };
    const Setup signedRange = [](CellSheet& s) {
        s.setNumberCell(kA1, {-999999999, 9999999999, 0, true});
    };
    const Setup twoDecimals = [](CellSheet& s) { s.setNumberCell(kA1, {1, 64, 2, true}); };
    const Setup fixedText = [](CellSheet& s) { s.setStaticCell(kA1); };
    const Setup button = [](CellSheet& s) { s.setButtonCell(kA1, u("削")); };
    const Setup pickList = [](CellSheet& s) { s.setComboCell(kA1, {{u("1 A"), u("2 B")}}); };
    // The second member lets the user keep a text that is not in the list.
    const Setup typedList = [](CellSheet& s) { s.setComboCell(kA1, {{u("1 A")}, true}); };
    struct Case {
        const char* name;
        const Setup& setup;
        const char* typed;
        bool accepted;
        const char* shown;
    };
    const Case cases[] = {
        {"four single bytes", bytes4, "ABCD", true, "ABCD"},
        {"five single bytes", bytes4, "ABCDE", false, ""},
        {"two double-byte characters", bytes4, "表表", true, "表表"},
        {"double bytes past the limit", bytes4, "表表A", false, ""},
        {"half-width kana are one byte", bytes4, "ｱｲｳｴ", true, "ｱｲｳｴ"},
        {"NEC extension", bytes4, "①髙", true, "①髙"},
        {"no code page 932 form", bytes4, "😀", false, ""},
        {"characters, not bytes", chars2, "表表", true, "表表"},
        {"three characters", chars2, "表表表", false, ""},
        {"top of the range", upTo99, "99", true, "99"},
        {"above the range", upTo99, "100", false, ""},
        {"below the range", upTo99, "-1", false, ""},
        {"decimals on a whole-number cell", upTo99, "1.5", false, ""},
        {"not a number", upTo99, "1a", false, ""},
        {"empty clears", upTo99, "", true, ""},
        {"negative minimum", signedRange, "-999999999", true, "-999,999,999"},
        {"below a negative minimum", signedRange, "-1000000000", false, ""},
        {"separators typed", signedRange, "1,234,567", true, "1,234,567"},
        {"two decimals", twoDecimals, "1.25", true, "1.25"},
        {"three decimals", twoDecimals, "1.255", false, ""},
        {"whole number shown with decimals", twoDecimals, "3", true, "3.00"},
        {"below a decimal minimum", twoDecimals, "0.99", false, ""},
        {"static text", fixedText, "x", false, ""},
        {"button", button, "x", false, ""},
        {"list item", pickList, "2 B", true, "2 B"},
        {"not in the list", pickList, "3 C", false, ""},
        {"own text in a typed list", typedList, "zz", true, "zz"},
    };
    for (const Case& c : cases) {
        // Each case gets a new sheet, so a refused text has to leave the cell empty rather than
        // show the text of an earlier case.
        CellSheet sheet(2, 2);
        c.setup(sheet);
        EXPECT_EQ(sheet.commitUserText(1, 1, u(c.typed)), c.accepted) << c.name;
        EXPECT_EQ(sheet.text(1, 1), u(c.shown)) << c.name;
    }
}

TEST(CellSheet, ProgramWritesKeepTheirTextButNumbersMustBeNumbers) {
    CellSheet sheet(3, 1);
    sheet.setEditCell(kA1, 0, 2);
    // Three characters take 6 bytes and the limit is 2, yet the program's text is kept whole.
    EXPECT_TRUE(sheet.setText(1, 1, u("表表表")));
    EXPECT_EQ(sheet.text(1, 1), u("表表表"));
    sheet.setNumberCell(CellRange::cell(2, 1), {0, 99, 0, true});
    EXPECT_TRUE(sheet.setText(2, 1, u("123456")));  // a stored value beyond the range
    EXPECT_EQ(sheet.text(2, 1), u("123,456"));
    EXPECT_FALSE(sheet.setText(2, 1, u("12x")));
    EXPECT_EQ(sheet.text(2, 1), u("123,456"));
    EXPECT_FALSE(sheet.setText(0, 5, u("x")));  // no such row heading
    EXPECT_FALSE(sheet.setText(4, 1, u("x")));
    // A change of kind drops a value the new kind cannot hold.
    sheet.setText(3, 1, u("abc"));
    sheet.setNumberCell(CellRange::cell(3, 1), {});
    EXPECT_EQ(sheet.text(3, 1), u(""));
}

// A colour number holds red in its lowest byte: 8421631 is 0x8080FF, so red 255, green 128 and
// blue 128. backColor has to return the number as it was set, ButtonFace included, which toQColor
// turns into the application palette's button colour.
TEST(CellSheet, ColoursComeBackExactlyAsSetAndDrawAsRgb) {
    CellSheet sheet(4, 3);
    EXPECT_EQ(sheet.backColor(2, 2), colors::White);
    EXPECT_EQ(sheet.foreColor(2, 2), colors::Black);
    const Bgr colours[] = {8421631, 8454143, 16776960, 12648384, colors::ButtonFace};
    for (const Bgr c : colours) {
        sheet.setBackColor({1, 2, 4, 2}, c);  // a whole row
        for (int col = 1; col <= 4; ++col) EXPECT_EQ(sheet.backColor(col, 2), c);
        EXPECT_EQ(sheet.backColor(1, 1), colors::White);
    }
    sheet.setForeColor(CellRange::cell(3, 3), 16711680);
    EXPECT_EQ(sheet.foreColor(3, 3), 16711680);

    EXPECT_EQ(toQColor(8421631), QColor(255, 128, 128));
    EXPECT_EQ(toQColor(8454143), QColor(255, 255, 128));
    EXPECT_EQ(toQColor(16776960), QColor(0, 255, 255));
    EXPECT_EQ(toQColor(255), QColor(255, 0, 0));
    EXPECT_EQ(toBgr(QColor(0, 255, 255)), 16776960);
    EXPECT_EQ(toQColor(colors::ButtonFace), QGuiApplication::palette().color(QPalette::Button));
}

TEST(CellSheet, LockedCellsRefuseTheUserOnlyWhileProtected) {
    CellSheet sheet(2, 1);
    sheet.setLocked(kA1, true);
    // No call to setProtected came before: with a cell locked, the sheet already counts as
    // protected here.
    EXPECT_TRUE(sheet.isProtected());
    EXPECT_TRUE(sheet.isLocked(1, 1));
    EXPECT_FALSE(sheet.commitUserText(1, 1, u("a")));
    EXPECT_TRUE(sheet.commitUserText(2, 1, u("b")));
    EXPECT_TRUE(sheet.setText(1, 1, u("program")));  // the program still writes

    sheet.setProtected(false);
    EXPECT_TRUE(sheet.commitUserText(1, 1, u("a")));
    // Read-only is a rule of its own: B1 is unlocked and protection is off, yet the user is
    // refused.
    sheet.setReadOnly(true);
    EXPECT_FALSE(sheet.commitUserText(2, 1, u("c")));
    EXPECT_FALSE(sheet.isOpen(2, 1));
    EXPECT_EQ(sheet.text(2, 1), u("b"));
}

TEST(CellSheet, ComboListsItemsAndSelection) {
    CellSheet sheet(1, 2);
    const CellRange column{1, 1, 1, 2};
    // The leading tab makes an empty first item, the trailing one makes none: the list is "", "1
    // A", "2 B".
    sheet.setComboCell(column, {CellSheet::splitList(u("\t1 A\t2 B\t"))});
    ASSERT_EQ(sheet.comboCount(1, 1), 3);
    EXPECT_EQ(sheet.comboItem(1, 1, 0), u(""));
    // Nothing is selected yet, although item 0 equals the empty text.
    EXPECT_EQ(sheet.comboIndex(1, 1), -1);

    EXPECT_TRUE(sheet.setComboIndex(1, 1, 2));
    EXPECT_EQ(sheet.text(1, 1), u("2 B"));
    EXPECT_FALSE(sheet.setComboIndex(1, 1, 3));
    // A list without own text binds the program too, unlike the limits of an edit cell.
    EXPECT_FALSE(sheet.setText(1, 1, u("9 Z")));

    sheet.appendComboItem(column, u("9(範囲外)"));
    EXPECT_EQ(sheet.comboCount(1, 2), 4);
    EXPECT_TRUE(sheet.setText(1, 2, u("9(範囲外)")));
    EXPECT_EQ(sheet.comboIndex(1, 2), 3);

    // Removing an item before the selection keeps the selected item.
    sheet.removeComboItem(CellRange::cell(1, 1), 0);
    // "2 B" moves from index 2 to 1 as the empty item before it goes.
    EXPECT_EQ(sheet.comboIndex(1, 1), 1);
    EXPECT_EQ(sheet.text(1, 1), u("2 B"));
    EXPECT_EQ(sheet.comboCount(1, 2), 4);  // the other cell keeps its list
    // Removing the selected item leaves nothing selected.
    sheet.removeComboItem(CellRange::cell(1, 1), 1);
    EXPECT_EQ(sheet.comboIndex(1, 1), -1);
    EXPECT_EQ(sheet.text(1, 1), u(""));

    sheet.clearRange(column);
    EXPECT_EQ(sheet.comboIndex(1, 2), -1);
    EXPECT_EQ(sheet.comboCount(1, 2), 4);  // clearing keeps the lists
}

TEST(CellSheet, SumCellsFollowEveryChange) {
    // Two rows and their total row; a total column that sums totals.
    CellSheet sheet(5, 3);
    sheet.setNumberCell(sheet.allCells(), {0, 999999999999, 0, true});
    for (int col = 1; col <= 4; ++col) {
        const QString letter = CellSheet::columnName(col);
        ASSERT_TRUE(sheet.setFormula(col, 3, u("SUM(%1%2:%1%3)").arg(letter).arg(1).arg(2)));
    }
    for (int row = 1; row <= 3; ++row)
        ASSERT_TRUE(sheet.setFormula(5, row, u("sum(A%1:D%1)").arg(row)));
    // A1 + A2 = 1,000,005 and A1 + B1 = 1,000,234. E3 adds the totals A3 = 1,000,005 and B3 = 234
    // to 1,000,239, so a change in A1 has to pass through A3 before E3 is right.
    sheet.setText(1, 1, u("1,000,000"));
    sheet.setText(2, 1, u("234"));
    sheet.setText(1, 2, u("5"));
    EXPECT_EQ(sheet.text(1, 3), u("1,000,005"));
    EXPECT_EQ(sheet.text(5, 1), u("1,000,234"));
    EXPECT_EQ(sheet.text(5, 3), u("1,000,239"));
    EXPECT_EQ(sheet.formula(5, 3), u("SUM(A3:D3)"));

    // A sum cell takes no text, not even from the program.
    EXPECT_FALSE(sheet.setText(5, 3, u("1")));
    EXPECT_FALSE(sheet.isEditable(5, 3));
    EXPECT_TRUE(sheet.commitUserText(1, 2, u("6")));
    EXPECT_EQ(sheet.text(5, 3), u("1,000,240"));

    sheet.clearRange({1, 1, 4, 2});
    EXPECT_EQ(sheet.text(5, 3), u("0"));
    EXPECT_EQ(sheet.formula(1, 3), u("SUM(A1:A2)"));  // clearing keeps the sums

    // In turn: no end of the range, another function, the digit before the letter, no argument, no
    // function at all.
    const char* broken[] = {"SUM(A1:)", "AVG(A1:A2)", "SUM(1A)", "SUM()", "A1+A2"};
    for (const char* f : broken) EXPECT_FALSE(sheet.setFormula(1, 1, u(f))) << f;
}

// Sums that reach themselves must end with a value instead of recursing. A cell adds nothing to
// its own sum, so C1 = 12 + 0 + 0 at first. Once A1 sums C1, the 12 is gone and the ring holds no
// number, which leaves 0; clearSum turns A1 back into a plain cell, and its 3 counts again.
TEST(CellSheet, SumsOfTextsAndCyclesStayCalm) {
    CellSheet sheet(3, 1);
    sheet.setText(1, 1, u("12"));
    sheet.setText(2, 1, u("abc"));                         // counts 0
    ASSERT_TRUE(sheet.setFormula(3, 1, u("SUM(A1:C1)")));  // holds itself
    EXPECT_EQ(sheet.text(3, 1), u("12"));
    ASSERT_TRUE(sheet.setFormula(1, 1, u("SUM(C1)")));  // A1 and C1 now sum each other
    EXPECT_EQ(sheet.text(3, 1), u("0"));
    sheet.clearSum(1, 1);
    EXPECT_TRUE(sheet.setText(1, 1, u("3")));
    EXPECT_EQ(sheet.text(3, 1), u("3"));
}

// Digits takes 0 to 9 alone. Amount also takes commas and one leading minus, but no point and no
// leading blank. The empty text passes, as it clears the cell.
TEST(CellSheet, CharacterClassesHoldTheUsersText) {
    struct Case {
        TextChars chars;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {TextChars::Digits, "0123", true},
        {TextChars::Digits, "12a", false},
        {TextChars::Digits, "-1", false},
        {TextChars::Digits, "1,000", false},
        {TextChars::Digits, "\xef\xbc\x91", false},  // a full-width digit
        {TextChars::Amount, "-1,000", true},
        {TextChars::Amount, "1,000", true},
        {TextChars::Amount, "1-0", false},
        {TextChars::Amount, "--1", false},
        {TextChars::Amount, "1.5", false},
        {TextChars::Amount, " 1", false},
        {TextChars::Any, "a-b", true},
        {TextChars::Digits, "", true},
    };
    for (const Case& c : cases) {
        CellSheet sheet(1, 1);
        // Wide enough for every case, so a refusal comes from the character class and not from the
        // length.
        sheet.setEditCell(kA1, 13, 13);
        sheet.setTextChars(kA1, c.chars);
        EXPECT_EQ(sheet.commitUserText(1, 1, u(c.text)), c.taken) << c.text;
        EXPECT_EQ(sheet.text(1, 1), c.taken ? u(c.text) : QString()) << c.text;
    }
    // The program's writes are not the user's: a stored text stays shown.
    CellSheet sheet(1, 1);
    sheet.setTextChars(kA1, TextChars::Digits);
    EXPECT_TRUE(sheet.setText(1, 1, u("x")));
}

// The length counts the sign and the digits but not the separators: 99,999,999,999 has 11 and is
// shown, one more makes 100,000,000,000 with 12 and the cell shows 0. A minus takes one place, so
// 10 digits are the most for a negative sum.
TEST(CellSheet, ASumTooLongForItsCellShowsZero) {
    // Two 11-digit cells whose sum needs 12 characters, and a sum cell of 11.
    CellSheet sheet(3, 1);
    sheet.setNumberCell(sheet.allCells(), {-99999999999, 99999999999, 0, true});
    sheet.updateFormat(CellRange::cell(3, 1), [](CellFormat& f) { f.sumMaxChars = 11; });
    ASSERT_TRUE(sheet.setFormula(3, 1, u("SUM(A1:B1)")));
    sheet.setText(1, 1, u("99999999999"));
    EXPECT_EQ(sheet.text(3, 1), u("99,999,999,999"));
    sheet.setText(2, 1, u("1"));
    EXPECT_EQ(sheet.text(3, 1), u("0"));
    sheet.setText(1, 1, u("-9999999999"));  // the sign counts: 11 characters fit
    sheet.setText(2, 1, u("0"));
    EXPECT_EQ(sheet.text(3, 1), u("-9,999,999,999"));
    sheet.setText(1, 1, u("-99999999999"));
    EXPECT_EQ(sheet.text(3, 1), u("0"));
    EXPECT_FALSE(sheet.setText(3, 1, u("5")));  // still a sum cell
}

TEST(CellSheet, SortsRowsByKeysMovingWholeCells) {
    CellSheet sheet(3, 5);
    const char* rows[][2] = {{"B", "10"}, {"A", "9"}, {"B", "2"}, {"A", "10"}, {"", "1"}};
    for (int r = 0; r < 5; ++r) {
        sheet.setText(1, r + 1, u(rows[r][0]));
        sheet.setText(2, r + 1, u(rows[r][1]));
        sheet.setText(3, r + 1, QString::number(r));  // the original position
        sheet.setBackColor(CellRange::cell(3, r + 1), 100 + r);
    }
    // Rows 1 to 4 only: A 9, A 10, B 2, B 10 began at positions 1, 3, 2, 0. As texts, "10" would
    // come before "9" and "2". Row 5 lies outside the range and stays last, though its empty key
    // would sort first.
    sheet.sortRows({1, 1, 3, 4}, {{1, SortOrder::Ascending}, {2, SortOrder::Ascending}});
    QStringList order;
    for (int r = 1; r <= 5; ++r) order << sheet.text(3, r);
    EXPECT_EQ(order, QStringList({u("1"), u("3"), u("2"), u("0"), u("4")}));  // numbers by value
    EXPECT_EQ(sheet.backColor(3, 1), 101);  // colours go with their rows

    // Both rows with 10 keep the order the first sort gave them, 3 before 0; then follow 9, 2 and
    // 1.
    sheet.sortRows({1, 1, 3, 5}, {{2, SortOrder::Descending}});
    order.clear();
    for (int r = 1; r <= 5; ++r) order << sheet.text(3, r);
    EXPECT_EQ(order, QStringList({u("3"), u("0"), u("1"), u("2"), u("4")}));  // ties keep order

    // Texts in code page 932 order: hiragana before katakana before kanji.
    CellSheet names(1, 4);
    const char* texts[] = {"漢", "カ", "か", ""};
    for (int r = 0; r < 4; ++r) names.setText(1, r + 1, u(texts[r]));
    names.sortRows(names.allCells(), {{1, SortOrder::Ascending}});
    EXPECT_EQ(names.text(1, 1), u(""));
    EXPECT_EQ(names.text(1, 2), u("か"));
    EXPECT_EQ(names.text(1, 3), u("カ"));
    EXPECT_EQ(names.text(1, 4), u("漢"));
}

TEST(CellSheet, HeadingsAndJoinedCells) {
    // 28 columns reach past Z: column 26 is Z, 27 AA and 28 AB.
    CellSheet sheet(28, 14);
    EXPECT_EQ(sheet.text(1, 0), u("A"));
    EXPECT_EQ(sheet.text(28, 0), u("AB"));
    EXPECT_EQ(sheet.text(0, 14), u("14"));

    sheet.setHeadingRowCount(2);
    EXPECT_EQ(sheet.text(1, 0), u(""));  // letters stand in the bottom row
    EXPECT_EQ(sheet.text(1, kHeading + 1), u("A"));
    // Row 0 and row kHeading name the same top heading row, and column 0 and column kHeading the
    // same row headings; a text written under one name is read back under the other. headingRow(1)
    // is the row below, kHeading + 1.
    sheet.setText(6, 0, u("保険者票"));
    sheet.setText(6, kHeading + 1, u("受付枚数"));
    sheet.setText(0, 2, u("世帯員"));
    sheet.setText(0, 0, u("計"));
    EXPECT_EQ(sheet.text(6, kHeading), u("保険者票"));
    EXPECT_EQ(sheet.text(6, CellSheet::headingRow(1)), u("受付枚数"));
    EXPECT_EQ(sheet.text(kHeading, 2), u("世帯員"));
    EXPECT_EQ(sheet.text(0, kHeading), u("計"));

    sheet.addSpan({6, 0, 7, 0});             // over two columns
    sheet.addSpan({1, 0, 1, kHeading + 1});  // over both heading rows
    sheet.addSpan({0, 2, 0, 13});            // row headings joined
    sheet.addSpan({2, 3, 3, 3});             // data cells joined
    // A cell anywhere in a join gives the whole range, and a range set with row 0 comes back with
    // kHeading. A cell that is not joined gives itself.
    EXPECT_EQ(sheet.spanAt(7, kHeading), CellRange({6, kHeading, 7, kHeading}));
    EXPECT_EQ(sheet.spanAt(1, kHeading + 1), CellRange({1, kHeading, 1, kHeading + 1}));
    EXPECT_EQ(sheet.spanAt(0, 9), CellRange({0, 2, 0, 13}));
    EXPECT_EQ(sheet.spanAt(3, 3), CellRange({2, 3, 3, 3}));
    EXPECT_EQ(sheet.spanAt(4, 4), CellRange::cell(4, 4));
}

TEST(CellSheet, RowsAreDeletedMovedAndCounted) {
    CellSheet sheet(2, 5);
    EXPECT_EQ(sheet.lastDataRow(), 0);
    for (int r = 1; r <= 4; ++r) sheet.setText(1, r, QString::number(r));
    EXPECT_EQ(sheet.lastDataRow(), 4);

    // The rows below move up and an empty one fills the end, so the sheet keeps its 5 rows: 1, 3,
    // 4 and two empty ones.
    sheet.deleteRows(2, 1);
    EXPECT_EQ(sheet.maxRows(), 5);
    EXPECT_EQ(sheet.text(1, 2), u("3"));
    EXPECT_EQ(sheet.lastDataRow(), 3);

    // Close up: rows 3 to 5 move up by one; the last source row empties.
    sheet.moveData({1, 3, 2, 5}, 1, 2);
    EXPECT_EQ(sheet.text(1, 1), u("1"));
    EXPECT_EQ(sheet.text(1, 2), u("4"));
    EXPECT_EQ(sheet.lastDataRow(), 2);

    // Row 2 with its 4 is cut off, which brings the last data row to 1; the wider sheet keeps A1.
    sheet.setMaxRows(1);
    sheet.setMaxCols(3);
    EXPECT_EQ(sheet.text(1, 1), u("1"));
    EXPECT_EQ(sheet.lastDataRow(), 1);
}

}  // namespace
}  // namespace grid
