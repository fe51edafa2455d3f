// The rows of a check-message table as the program's rules use them: a rule
// owns the row at a fixed position, writes its item codes into slots 0, 1, 2
// ... and its level. Texts in a row are NUL-terminated inside their fixed
// width; they are written as the value, one NUL and blanks, and read up to
// the first NUL, never past the width. A row or slot outside the table is
// the run-time error SubscriptOutOfRange.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ostrand/TableTypes.h"

namespace ostrand {

namespace level {
inline constexpr char NotFired = '0';
inline constexpr char Error = '1';
inline constexpr char Warning = '2';
}  // namespace level

// Rows each form kind's rules address: a shorter table is refused at load.
namespace tablerows {
inline constexpr int32_t Insurer = 49;
inline constexpr int32_t Household = 579;
inline constexpr int32_t Member = 137;
}  // namespace tablerows

// Row `index` of a table, within its row count.
ErrMsgRec& tableRow(ChkErrMsgTable& table, int32_t index);
const ErrMsgRec& tableRow(const ChkErrMsgTable& table, int32_t index);

// A fixed field's text before its first NUL, trimmed of blanks; raises
// TypeMismatch when the field holds no NUL within its width.
std::string terminatedText(const char* field, std::size_t width);
// The same text, viewed in the field.
std::string_view terminatedView(const char* field, std::size_t width);
// Writes `value` (cut to width - 1 bytes), a NUL and blanks.
void writeTerminated(char* field, std::size_t width, std::string_view value);

std::string levelOf(const ErrMsgRec& row);
// Writes a level as writeTerminated does: the level and its NUL fill the
// field (every row's level is written at each reset, so in place).
inline void writeLevel(ErrMsgRec& row, char level) {
    static_assert(sizeof row.head.checkLevel == 2);
    row.head.checkLevel[0] = level;
    row.head.checkLevel[1] = '\0';
}
// Item code of slot `slot` (before its NUL, at most the slot's width).
std::string itemCodeOf(const ErrMsgRec& row, int32_t slot);
std::string ruleKeyOf(const ErrMsgRec& row);

// The level a row's severity digits give this installation: the digit at
// the 1-based position [FLG]USER_TYPE; "1" is an error, anything else (or no
// digit there) a warning. Raises when USER_TYPE is no number or below 1, or
// when the digits hold no NUL.
char severityLevel(const ErrMsgRec& row);

// What one run of rules writes into its table.
class RuleRows {
  public:
    explicit RuleRows(ChkErrMsgTable& table) : table_(table) {}

    // The rule of `row` fired: its codes into slots 0, 1, 2 ..., then its level.
    void fire(int32_t row, char level, std::initializer_list<std::string_view> codes);
    void fire(int32_t row, char level, const std::vector<std::string>& codes);
    // Writes the level alone (rules that report no cells, or write "0").
    void setLevel(int32_t row, char level);
    // Writes one more code into slot `slot` of a row that fired.
    void putCode(int32_t row, int32_t slot, std::string_view code);

    // True until a rule fires (a warning included).
    bool clean() const { return clean_; }
    ChkErrMsgTable& table() { return table_; }

  private:
    template <typename Codes>
    void write(int32_t row, char level, const Codes& codes);

    ChkErrMsgTable& table_;
    bool clean_ = true;
};

}  // namespace ostrand
