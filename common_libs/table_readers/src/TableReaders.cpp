/*
 * Turns comma-separated lines into fixed-size records. A format for each table gives the record
 * size, the longest line and the slots in field order. The loader reads a line, checks its status
 * and the room left, and lays its fields out in the next row. The count rises only after a line is
 * accepted, so after a bad line it tells how many whole rows come before it.
 */
#include "TableReaders.h"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Brn_Table.h"
#include "platform/NumberText.h"
#include "platform/TextLines.h"

namespace tablefiles {
namespace {

struct Slot {
    BntSlot at;
    bool number = false;  // a 32-bit integer read from the field's leading digits
};

struct Format {
    std::size_t recordSize;
    std::size_t maxLine;  // characters before the line end
    // In the order of the line's fields: slot i takes field i.
    std::vector<Slot> slots;
};

// The longest text a number field may hold: a sign and ten digits.
constexpr std::size_t kNumberText = 11;

const Format& formatOf(Table table) {
    // Indexed by the value of the enum, so the entries must stand in its order: Code, Calendar,
    // SysMsg.
    static const std::array<Format, 3> kFormats{{
        {CodeInfoRec::Size,
         4095,
         {{CodeInfoRec::TableNo},
          {CodeInfoRec::Number, true},
          {CodeInfoRec::CodeKind},
          {CodeInfoRec::Code},
          {CodeInfoRec::ShortName},
          {CodeInfoRec::LongName},
          {CodeInfoRec::Extra}}},
        {CalInfoRec::Size,
         1024,
         {{CalInfoRec::EraNo, true},
          {CalInfoRec::EraKey},
          {CalInfoRec::EraCode},
          {CalInfoRec::EraName},
          {CalInfoRec::EraMark},
          {CalInfoRec::StartDate},
          {CalInfoRec::EndDate},
          {CalInfoRec::BaseYear}}},
        {SysMsgRec::Size,
         1024,
         {{SysMsgRec::MsgId}, {SysMsgRec::Level}, {SysMsgRec::MsgText}, {SysMsgRec::LogText}}},
    }};
    return kFormats[static_cast<std::size_t>(table)];
}

bool fillRecord(const Format& format, std::string_view line, char* record) {
    const std::vector<std::string_view> values = platform::splitCommaFields(line);
    // Surplus fields are let through and ignored, as only the first slots.size() are copied.
    if (values.size() < format.slots.size()) return false;
    std::memset(record, ' ', format.recordSize);
    for (std::size_t i = 0; i < format.slots.size(); ++i) {
        const Slot& slot = format.slots[i];
        const std::string_view value = values[i];
        char* at = record + slot.at.offset;
        if (slot.number) {
            // "-2147483648" just fits, with 11 characters.
            if (value.size() > kNumberText) return false;
            const int32_t n = platform::leadingNumber(value);
            // Copied bytewise because the slot's address in a char array need not be aligned for
            // an integer.
            std::memcpy(at, &n, sizeof n);
        } else {
            // Equal is already too long, since the terminator needs a byte: a slot of width 6
            // takes at most five characters.
            if (value.size() >= static_cast<std::size_t>(slot.at.width)) return false;
            std::memcpy(at, value.data(), value.size());
            at[value.size()] = '\0';
        }
    }
    return true;
}

}  // namespace

std::size_t recordSize(Table table) { return formatOf(table).recordSize; }

int32_t readTable(Table table, const std::string& nativePath, int32_t maximum, char* records,
                  int32_t& count) {
    const Format& format = formatOf(table);
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) return -2;
    count = 0;
    platform::LineReader reader(in, format.maxLine);
    std::string line;
    for (;;) {
        const platform::LineStatus status = reader.next(line);
        if (status == platform::LineStatus::End) return 0;
        if (status == platform::LineStatus::ReadError) return -2;
        if (status == platform::LineStatus::TooLong) return -3;
        // Tested only once a further line has been read, so a file of exactly `maximum` lines
        // still reaches the end and gives 0, and before the line is stored, so no row past the
        // maximum is written.
        if (count >= maximum) return -4;
        if (!fillRecord(format, line, records + count * format.recordSize)) return -3;
        ++count;
    }
}

}  // namespace tablefiles
