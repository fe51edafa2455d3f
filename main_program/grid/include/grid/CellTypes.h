// Value types of the spreadsheet grid: cell addresses and blocks, colours
// as the screens keep them, and the settings of each kind of cell.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace grid {

// Addresses count from 1. Row 0 and column 0 are the headings: row 0 is the
// top heading row, column 0 the row-heading column. With several heading
// rows, heading row k (0 at the top) is also reachable as kHeading + k.
constexpr int kHeading = -1000;

// An inclusive block of cells, (col, row) to (col2, row2).
struct CellRange {
    int col = 1;
    int row = 1;
    int col2 = 1;
    int row2 = 1;

    static CellRange cell(int col, int row) { return {col, row, col, row}; }
    bool contains(int c, int r) const { return c >= col && c <= col2 && r >= row && r <= row2; }
    int colCount() const { return col2 - col + 1; }
    int rowCount() const { return row2 - row + 1; }
    bool operator==(const CellRange&) const = default;
};

// Colours are 0x00BBGGRR integers (red in the low byte), kept exactly as a
// screen sets them so that it can compare them later. A value with the high
// bit set names a system colour by its index in the low byte.
using Bgr = std::int32_t;
namespace colors {
constexpr Bgr White = 0xFFFFFF;
constexpr Bgr Black = 0x000000;
constexpr Bgr ButtonFace = static_cast<Bgr>(0x8000000F);
}  // namespace colors

enum class CellKind { Edit, Number, Static, Combo, CheckBox, Button };

enum class HAlign { Left, Right, Center };

// The characters an edit cell takes, typed or pasted: any, ASCII digits
// only, or an amount (digits, "," and one leading "-").
enum class TextChars { Any, Digits, Amount };
// The numbers are those the screens use for the vertical alignment.
enum class VAlign { Top = 0, Bottom = 1, Center = 2 };

// Numbers are held exactly as fixed point with four decimals.
constexpr int kNumberScale = 10000;
constexpr int kMaxDecimals = 4;

// The whole settings of one cell; cells that share settings share one copy.
struct CellFormat {
    CellKind kind = CellKind::Edit;
    // Edit cells: the most characters and the most code page 932 bytes the
    // user may type (0: no limit). A byte limit also refuses characters
    // that have no code page 932 form.
    int maxChars = 0;
    int maxBytes = 0;
    TextChars chars = TextChars::Any;
    // Number cells: limits in 1/kNumberScale units, decimal places shown and
    // accepted, and the thousands separator ("###,###,##0").
    std::int64_t minUnits = -999999999999LL * kNumberScale;
    std::int64_t maxUnits = 999999999999LL * kNumberScale;
    int decimals = 0;
    bool separator = true;
    // Sum cells: a sum whose plain decimal text (sign, no separators) is
    // longer than this, or beyond the fixed point, shows "0" (0: no limit;
    // beyond the fixed point the sum then shows empty).
    int sumMaxChars = 0;
    // Sum cells: empty, not 0, while none of the sources holds a number.
    bool sumEmptyOfNothing = false;
    // Combo cells: the list, whether the user may type a text of his own,
    // the drop-down width setting (0: the cell's width, 1: the widest item)
    // and the search by typed characters (kept for the screens; a list
    // always finds an item by the characters typed on it).
    QStringList items;
    bool editable = false;
    int listWidth = 0;
    bool autoSearch = false;
    // Button cells: caption and face colour.
    QString caption;
    Bgr buttonColor = colors::ButtonFace;
    // Every kind.
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool bold = false;

    bool operator==(const CellFormat&) const = default;
};

// Number limits as the screens give them (whole numbers or decimals).
struct NumberLimits {
    double min = -999999999999.0;
    double max = 999999999999.0;
    int decimals = 0;
    bool separator = true;
};

struct ComboSettings {
    QStringList items;
    bool editable = false;
    int listWidth = 0;
    bool autoSearch = false;
};

enum class SortOrder { Ascending, Descending };
struct SortKey {
    int col = 1;
    SortOrder order = SortOrder::Ascending;
};

// What a screen answers to a text-tip request.
struct TextTip {
    QString text;
    bool show = false;
    int multiLine = 0;  // 0 one line; 1 and 2 wrap at `width`
    int width = 0;      // pixels; 0 for the default
};

}  // namespace grid
