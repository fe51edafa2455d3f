/*
 * Finds rows of the message table, reads and writes their fixed-width text fields, and fills rows
 * through RuleRows. A reader copies a field up to its NUL and trims the blanks; a writer leaves
 * text, one NUL and blank padding. Both fire overloads and setLevel end in write, which sets codes
 * and level together, while putCode changes a single code slot.
 */
#include "ostrand/CheckRows.h"

#include <cstring>

#include "ostrand/CheckNumbers.h"
#include "ostrand/CheckResults.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

std::string trimmedCopy(std::string_view text) { return std::string(blankTrimmed(text)); }

}  // namespace

// The index must lie below both the count and the real size of the vector, so a count larger than
// the vector still raises an error instead of reading past its end.
ErrMsgRec& tableRow(ChkErrMsgTable& table, int32_t index) {
    if (index < 0 || index >= table.count || static_cast<std::size_t>(index) >= table.rows.size())
        throw RuntimeError(rterr::SubscriptOutOfRange);
    return table.rows[static_cast<std::size_t>(index)];
}

const ErrMsgRec& tableRow(const ChkErrMsgTable& table, int32_t index) {
    // The cast holds only as long as the other overload does not modify the table.
    return tableRow(const_cast<ChkErrMsgTable&>(table), index);
}

// A field with no NUL within its width raises TypeMismatch. The view points into the field, so it
// must not outlive the row.
std::string_view terminatedView(const char* field, std::size_t width) {
    const void* nul = std::memchr(field, '\0', width);
    if (nul == nullptr) throw RuntimeError(rterr::TypeMismatch);
    return blankTrimmed(std::string_view(field, static_cast<const char*>(nul) - field));
}

std::string terminatedText(const char* field, std::size_t width) {
    return std::string(terminatedView(field, width));
}

// The width must be at least 1, since width - 1 would wrap for 0. At width 5, "A13" is stored as
// A13, NUL and one blank, and a longer value is cut to its first 4 bytes.
void writeTerminated(char* field, std::size_t width, std::string_view value) {
    const std::size_t n = std::min(value.size(), width - 1);
    std::memcpy(field, value.data(), n);
    field[n] = '\0';
    std::memset(field + n + 1, ' ', width - n - 1);
}

std::string levelOf(const ErrMsgRec& row) {
    return terminatedText(row.head.checkLevel, sizeof row.head.checkLevel);
}

// Unlike terminatedView, a field filled to its last byte without a NUL is accepted and read in
// full.
std::string itemCodeOf(const ErrMsgRec& row, int32_t slot) {
    if (slot < 0 || slot >= kErrMsgItemSlots) throw RuntimeError(rterr::SubscriptOutOfRange);
    const char* field = row.itemCodes[slot];
    const void* nul = std::memchr(field, '\0', kErrMsgItemCodeSize);
    const std::size_t n = nul ? static_cast<const char*>(nul) - field : kErrMsgItemCodeSize;
    return trimmedCopy(std::string_view(field, n));
}

std::string ruleKeyOf(const ErrMsgRec& row) {
    const char* field = row.head.ruleKey;
    const void* nul = std::memchr(field, '\0', sizeof row.head.ruleKey);
    const std::size_t n = nul ? static_cast<const char*>(nul) - field : sizeof row.head.ruleKey;
    return trimmedCopy(std::string_view(field, n));
}

// USER_TYPE is a 1-based position in the row's severity digits: with "01", position 2 gives Error,
// while position 1 and any position past the end give Warning.
char severityLevel(const ErrMsgRec& row) {
    const int32_t position = toInt32(state().Settings["USER_TYPE"]);
    if (position < 1) throw RuntimeError(rterr::InvalidCall);
    const std::string digits = terminatedText(row.head.severity, sizeof row.head.severity);
    const bool error = static_cast<std::size_t>(position) <= digits.size() &&
                       digits[static_cast<std::size_t>(position) - 1] == '1';
    return error ? level::Error : level::Warning;
}

template <typename Codes>
void RuleRows::write(int32_t index, char lvl, const Codes& codes) {
    // The row and the number of codes are tested before anything is written.
    ErrMsgRec& row = tableRow(table_, index);
    if (codes.size() > static_cast<std::size_t>(kErrMsgItemSlots))
        throw RuntimeError(rterr::SubscriptOutOfRange);
    // Skipped for an empty list, so setLevel leaves the item codes as they were.
    if (codes.size() > 0) noteSlotsWritten(table_, index, static_cast<int32_t>(codes.size()));
    int32_t slot = 0;
    for (const auto& code : codes)
        writeTerminated(row.itemCodes[slot++], kErrMsgItemCodeSize, code);
    writeLevel(row, lvl);
    if (lvl == level::Error || lvl == level::Warning) clean_ = false;
}

void RuleRows::fire(int32_t row, char lvl, std::initializer_list<std::string_view> codes) {
    write(row, lvl, codes);
}

void RuleRows::fire(int32_t row, char lvl, const std::vector<std::string>& codes) {
    write(row, lvl, codes);
}

void RuleRows::setLevel(int32_t row, char lvl) {
    write(row, lvl, std::initializer_list<std::string_view>{});
}

// Neither the level nor clean_ changes here; a caller that wants the row to count must set its
// level too.
void RuleRows::putCode(int32_t index, int32_t slot, std::string_view code) {
    ErrMsgRec& row = tableRow(table_, index);
    if (slot < 0 || slot >= kErrMsgItemSlots) throw RuntimeError(rterr::SubscriptOutOfRange);
    noteSlotsWritten(table_, index, slot + 1);
    writeTerminated(row.itemCodes[slot], kErrMsgItemCodeSize, code);
}

}  // namespace ostrand
