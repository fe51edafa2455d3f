// The prefecture's insurer list as data: one row per management record
// with its texts, colours and marks, the totals line, and the orders the
// heading clicks give. The screen only copies rows into its grids. Texts
// are code page 932.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ostrand/TableTypes.h"

namespace ostrand::hoklist {

enum Column : int {
    ColMark = 1,
    ColNumber,
    ColName,
    ColCategory,
    ColGroup,
    ColInsurerForms,
    ColInsurerErrors,
    ColHouseholdForms,
    ColHouseholdErrors,
    ColHouseholdGroup,
    ColMemberForms,
    ColMemberErrors,
    ColMemberGroup,
    ColSeq,
};
inline constexpr int kColumns = ColSeq;
// The list never shows fewer rows; the rows past the last insurer are
// filler rows holding only their row number.
inline constexpr int kMinimumRows = 38;
// The columns that hold counts, in the order of the totals.
inline constexpr std::array<int, 6> kCountColumns = {ColInsurerForms,   ColInsurerErrors,
                                                     ColHouseholdForms, ColHouseholdErrors,
                                                     ColMemberForms,    ColMemberErrors};

// Colours as the grids keep them (0x00BBGGRR).
inline constexpr int32_t kBlack = 0;
inline constexpr int32_t kRed = 255;
inline constexpr int32_t kBlue = 16711680;
inline constexpr int32_t kWhite = 16777215;
inline constexpr int32_t kPickedGreen = 12648384;

// The name of a code in the code table (name form 1 short, 2 long);
// nothing when it is not there.
using CodeNameLookup = std::function<std::optional<std::string>(
    std::string_view codeKind, const std::string& code, int32_t nameForm)>;

// The code-table lookup of the running program.
CodeNameLookup programCodeNames();

struct Cell {
    std::string text;
    int32_t fore = kBlack;
    // Blue marking: blue text with the grid's emphasis (bold); the "!" on
    // its blue back is white.
    bool marked = false;
};

struct Row {
    std::array<Cell, kColumns + 1> cells;  // by column; [0] unused
    int32_t markBack = kWhite;             // back colour of the mark column
    int32_t seq = 0;                       // position in the management table
    bool submitted = false;                // any live form received
    bool flagged = false;                  // a mismatch or numbering flag
    std::array<int32_t, 6> counts{};       // in the order of kCountColumns
};

struct InsurerList {
    std::vector<Row> rows;  // in management-table order
    std::array<int64_t, 6> sums{};
    int32_t notSubmitted = 0;
    bool anyFlagged = false;

    // "全保険者 ： n （ 提出済 ： n-m / 未提出 ： m ）".
    std::string totalsText() const;
};

// The insurer's key (text before its NUL, blanks trimmed).
std::string keyOf(const rec::KnrTblRec& record);
// The name (text before its NUL, blanks trimmed).
std::string nameOf(const rec::KnrTblRec& record);
std::string nameOf(const rec::HokenInfoRec& row);
// The insurer number: the trimmed key from its third character on.
std::string insurerNumberOf(const rec::KnrTblRec& record);

// The category column: empty for a key that is not all digits; "* ＊＊＊"
// for an insurer missing from the insurer information; otherwise the name
// of category "2" for insurer numbers 300 to 399 and of "1" for the others.
std::string categoryOf(std::string_view key, bool inInsurerInformation,
                       const std::string& category1, const std::string& category2);

InsurerList buildInsurerList(const KnrTableT& knr, const HokenInfoTableT& info,
                             const CodeNameLookup& names);

// The sort of the list's insurer rows, changed by clicks on the headings of
// the first five columns. Filler rows always stay after the insurers.
class RowOrder {
  public:
    struct Key {
        int column;
        bool descending;
        bool operator==(const Key&) const = default;
    };

    // Insurer number, then table position.
    RowOrder();
    const std::vector<Key>& keys() const { return keys_; }

    // The mark column sorts by mark, number and position; columns 2 to 5
    // sort by themselves ascending, or switch their order when they already
    // lead. False (order unchanged) for any other column.
    bool headingClicked(int column);
    void apply(std::vector<Row>& rows) const;

  private:
    std::vector<Key> keys_;
};

}  // namespace ostrand::hoklist
