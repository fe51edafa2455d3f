// Tables for the tests of the form check libraries, built in memory from
// compact text: code rows, table items, the era calendar, check-message rows
// and the reference date, with a TzMasterTblInfo over them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "TzMasterTblInfo.h"

namespace checktest {

// The calendar 明治 to 令和 (era numbers and codes 1 to 5), one row a line:
// "number code name mark start end baseYear", the name in UTF-8.
extern const char* const kStandardCalendar;

class TestTables {
  public:
    // The standard calendar, the reference date 令和6年10月1日 (era 5), no
    // codes, no table items, no check messages.
    TestTables();

    // One code kind a line: "kind code code ...".
    void setCodes(std::string_view text);
    // One table item a line: "tableName itemName codeKind validFrom validTo".
    void setTableItems(std::string_view text);
    // Calendar rows as in kStandardCalendar.
    void setCalendar(std::string_view text);
    // One check-message row a line: "key enableFlags severityDigits [level]".
    void setMessages(std::string_view text);
    // Adds one row (empty flags or severity leave the field empty).
    void addMessage(std::string_view key, std::string_view flags, std::string_view severity,
                    std::string_view level = "");
    void removeMessage(std::string_view key);
    // Era digit, era year, month and day texts of the reference date.
    void setReferenceDate(std::string_view era, std::string_view year, std::string_view month,
                          std::string_view day);

    // The tables as a check library receives them; an empty table is handed
    // over as a null pointer and a count of 0.
    TzMasterTblInfo& info();

    std::vector<ErrMsgRec>& messages() { return messages_; }
    // CheckLevel text of the row `key` ("" when the row is not there).
    std::string level(std::string_view key) const;
    // Keys of the rows marked "1" or "2", in table order.
    std::vector<std::string> fired() const;
    // Both CheckLevel bytes of every row set to zero, as callers do before
    // each record.
    void clearLevels();

  private:
    std::vector<char> codes_;
    std::vector<char> tblItems_;
    std::vector<char> calendar_;
    std::vector<ErrMsgRec> messages_;
    std::array<char, 48> referenceDate_{};
    TzMasterTblInfo info_{};
};

// A fixed-width body: `size` blanks, with texts placed at byte offsets.
class Body {
  public:
    explicit Body(std::size_t size) : text_(size, ' ') {}
    // Writes `value` at `offset` (right-aligned in `width` when given).
    Body& put(std::size_t offset, std::string_view value, std::size_t width = 0);
    const char* c_str() const { return text_.c_str(); }
    std::string& text() { return text_; }

  private:
    std::string text_;
};

}  // namespace checktest
