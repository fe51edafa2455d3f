/*
 * Builds the master tables in memory and hands them to a check library through one
 * TzMasterTblInfo. The setters split compact text into words and write them into zero-filled
 * records; codes, table items and calendar are byte buffers cut into fixed-size records, while
 * messages are an array of ErrMsgRec. info() points into these buffers rather than copying them,
 * so marks that a library writes into the message rows are what level() and fired() read
 * afterwards. Call info() again after changing a table, since a vector that grows may move its
 * storage. Body separately builds fixed-width input text.
 */
#include "checktest/TestTables.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "Brn_Date.h"
#include "Brn_Table.h"
#include "testsupport/Files.h"

namespace checktest {

// Base year plus era year gives the western year: 令和6 is 2018 + 6 = 2024. Each era starts the day
// after the one before it ends, so no date falls between two rows or into both.
const char* const kStandardCalendar =
    "1 1 明治 M 18680831 19120730 1867\n"
    "2 2 大正 T 19120731 19261225 1911\n"
    "3 3 昭和 S 19261226 19890107 1925\n"
    "4 4 平成 H 19890108 20190430 1988\n"
    "5 5 令和 R 20190501 99991231 2018\n";

namespace {

// Splits text into lines and lines into words at any run of blanks. Blank lines are dropped, so a
// returned row has at least one word. A field can be neither empty nor contain a blank; an empty
// one needs addMessage().
std::vector<std::vector<std::string>> rows(std::string_view text) {
    std::vector<std::vector<std::string>> out;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (!row.empty()) out.push_back(row);
    }
    return out;
}

// Adds one zeroed record and returns its start. The pointer holds only until the next append to
// the same table, because resize may move the buffer, so callers fill a record before adding
// another.
char* appendRow(std::vector<char>& table, int32_t size) {
    table.resize(table.size() + static_cast<std::size_t>(size), '\0');
    return table.data() + table.size() - size;
}

void put(void* record, BntSlot slot, std::string_view value) {
    if (!bnt::putText(record, slot, value)) throw std::invalid_argument("test text too long");
}

void putText(char* slot, std::size_t width, std::string_view value) {
    // One byte is kept for the terminator, so a value as long as the slot is already refused: the
    // two-byte check level takes one character.
    if (value.size() >= width) throw std::invalid_argument("test text too long");
    std::memset(slot, 0, width);
    std::memcpy(slot, value.data(), value.size());
}

template <typename Rows>
int32_t countOf(const Rows& rows, int32_t size) {
    return static_cast<int32_t>(rows.size() / static_cast<std::size_t>(size));
}

}  // namespace

TestTables::TestTables() {
    setCalendar(kStandardCalendar);
    setReferenceDate("5", "6", "10", "1");
}

void TestTables::setCodes(std::string_view text) {
    codes_.clear();
    for (const auto& row : rows(text)) {
        // Word 0 is the kind and each later word becomes a record of its own: "K A B" gives two
        // records of kind K, and a kind without codes gives none.
        for (std::size_t i = 1; i < row.size(); ++i) {
            char* rec = appendRow(codes_, CodeInfoRec::Size);
            put(rec, CodeInfoRec::CodeKind, row[0]);
            put(rec, CodeInfoRec::Code, row[i]);
        }
    }
}

void TestTables::setTableItems(std::string_view text) {
    tblItems_.clear();
    for (const auto& row : rows(text)) {
        char* rec = appendRow(tblItems_, TblItemRec::Size);
        // at() makes a line with too few words throw instead of reading past the row.
        put(rec, TblItemRec::TableName, row.at(0));
        put(rec, TblItemRec::ItemName, row.at(1));
        put(rec, TblItemRec::CodeKind, row.at(2));
        put(rec, TblItemRec::ValidFrom, row.at(3));
        put(rec, TblItemRec::ValidTo, row.at(4));
    }
}

void TestTables::setCalendar(std::string_view text) {
    calendar_.clear();
    for (const auto& row : rows(text)) {
        char* rec = appendRow(calendar_, CalInfoRec::Size);
        // The era number is stored as a binary integer, unlike the text fields below; the era key
        // and era code both take the second word.
        bnt::putInt32(rec, CalInfoRec::EraNo, std::stoi(row.at(0)));
        put(rec, CalInfoRec::EraKey, row.at(1));
        put(rec, CalInfoRec::EraCode, row.at(1));
        // The slot holds code page 932 bytes, so the width check applies to the converted text: 明治
        // takes 4 bytes there, against 6 in UTF-8.
        put(rec, CalInfoRec::EraName, testsupport::sj(row.at(2)));
        put(rec, CalInfoRec::EraMark, row.at(3));
        put(rec, CalInfoRec::StartDate, row.at(4));
        put(rec, CalInfoRec::EndDate, row.at(5));
        put(rec, CalInfoRec::BaseYear, row.at(6));
    }
}

void TestTables::setMessages(std::string_view text) {
    messages_.clear();
    for (const auto& row : rows(text))
        addMessage(row.at(0), row.at(1), row.at(2), row.size() > 3 ? row[3] : "");
}

void TestTables::addMessage(std::string_view key, std::string_view flags, std::string_view severity,
                            std::string_view level) {
    // Starting from a zeroed record leaves the extra flags, detail file and item codes empty. Keys
    // are not checked for duplicates: level() then reads the first such row, and removeMessage()
    // removes them all.
    ErrMsgRec rec{};
    putText(rec.head.ruleKey, sizeof rec.head.ruleKey, key);
    putText(rec.head.enableFlags, sizeof rec.head.enableFlags, flags);
    putText(rec.head.severity, sizeof rec.head.severity, severity);
    putText(rec.head.checkLevel, sizeof rec.head.checkLevel, level);
    putText(rec.head.message, sizeof rec.head.message, "message " + std::string(key));
    messages_.push_back(rec);
}

void TestTables::removeMessage(std::string_view key) {
    // Comparing with a string_view compares the text up to the terminator, not the array's
    // address.
    std::erase_if(messages_, [key](const ErrMsgRec& r) { return r.head.ruleKey == key; });
}

void TestTables::setReferenceDate(std::string_view era, std::string_view year,
                                  std::string_view month, std::string_view day) {
    // Cleared first, so that a shorter value leaves no digits of an earlier date behind it.
    referenceDate_.fill('\0');
    put(referenceDate_.data(), {EraDateRecord::Era.offset, EraDateRecord::Era.width}, era);
    put(referenceDate_.data(), {EraDateRecord::Year.offset, EraDateRecord::Year.width}, year);
    put(referenceDate_.data(), {EraDateRecord::Month.offset, EraDateRecord::Month.width}, month);
    put(referenceDate_.data(), {EraDateRecord::Day.offset, EraDateRecord::Day.width}, day);
}

TzMasterTblInfo& TestTables::info() {
    // The byte tables need their record size to get a row count; the message count below is simply
    // the number of elements.
    auto table = [](auto& rows, int32_t size, int32_t& count, auto& pointer) {
        count = countOf(rows, size);
        pointer = count > 0 ? rows.data() : nullptr;
    };
    // Each call starts from an empty structure, so nothing a test or library changed in it carries
    // over. The object itself stays the same, so a reference from an earlier call sees the new
    // pointers too.
    info_ = TzMasterTblInfo{};
    info_.referenceDate = referenceDate_.data();
    table(tblItems_, TblItemRec::Size, info_.tblItemCount, info_.tblItems);
    table(codes_, CodeInfoRec::Size, info_.codeCount, info_.codes);
    table(calendar_, CalInfoRec::Size, info_.calendarCount, info_.calendar);
    info_.errMsgCount = static_cast<int32_t>(messages_.size());
    info_.errMsgs = messages_.empty() ? nullptr : messages_.data();
    return info_;
}

std::string TestTables::level(std::string_view key) const {
    // The length is bounded at 2 because a library may fill both bytes and leave no terminator. An
    // unmarked row gives "" just as a missing one does.
    for (const ErrMsgRec& r : messages_)
        if (r.head.ruleKey == key)
            return std::string(r.head.checkLevel, ::strnlen(r.head.checkLevel, 2));
    return "";
}

std::vector<std::string> TestTables::fired() const {
    std::vector<std::string> keys;
    // Only the first byte decides, so a row marked '0' or left at zero is not listed.
    for (const ErrMsgRec& r : messages_)
        if (r.head.checkLevel[0] == '1' || r.head.checkLevel[0] == '2')
            keys.emplace_back(r.head.ruleKey);
    return keys;
}

void TestTables::clearLevels() {
    for (ErrMsgRec& r : messages_) std::memset(r.head.checkLevel, 0, sizeof r.head.checkLevel);
}

Body& Body::put(std::size_t offset, std::string_view value, std::size_t width) {
    // A value longer than the width is not cut but written in full, over whatever follows. With
    // width 3, "7" becomes two blanks and "7".
    const std::size_t w = std::max(width, value.size());
    // Ending exactly at the last byte is allowed. Without this check, replace would lengthen the
    // body and it would no longer have its fixed size.
    if (offset + w > text_.size()) throw std::out_of_range("test field past the body");
    text_.replace(offset, w, std::string(w - value.size(), ' ') + std::string(value));
    return *this;
}

}  // namespace checktest
