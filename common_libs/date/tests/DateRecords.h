// Date records and calendar rows built byte by byte for the tests. Bytes that
// no field covers hold guard values, so a test sees any stray write.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Brn_Date.h"
#include "Brn_Table.h"
#include "testsupport/Files.h"

namespace datetest {

inline constexpr char kGuard = '\xEE';

// Puts a text and its terminator into a slot; a text as long as the slot goes
// in without terminator, as a broken record would hold it.
template <typename Slot>
void put(std::string& record, Slot slot, const std::string& text) {
    std::memcpy(record.data() + slot.offset, text.data(), text.size());
    if (text.size() < static_cast<size_t>(slot.width)) record[slot.offset + text.size()] = '\0';
}

// The text of a slot before its terminator.
template <typename Slot>
std::string text(const std::string& record, Slot slot) {
    const std::string field = record.substr(slot.offset, slot.width);
    return field.substr(0, field.find('\0'));
}

inline std::string eraDate(const std::string& era, const std::string& year,
                           const std::string& month, const std::string& day) {
    std::string record(EraDateRecord::Size, kGuard);
    put(record, EraDateRecord::Era, era);
    put(record, EraDateRecord::Year, year);
    put(record, EraDateRecord::Month, month);
    put(record, EraDateRecord::Day, day);
    return record;
}

inline std::string westernDate(const std::string& year, const std::string& month,
                               const std::string& day) {
    std::string record(WesternDateRecord::Size, kGuard);
    put(record, WesternDateRecord::Year, year);
    put(record, WesternDateRecord::Month, month);
    put(record, WesternDateRecord::Day, day);
    return record;
}

struct Era {
    int32_t number;
    std::string code;
    std::u8string name;
    std::string mark;
    std::string start;
    std::string end;
    std::string baseYear;
};

// One 56-byte calendar row as the table library loads it.
inline std::string calendarRow(const Era& era) {
    std::string row(CalInfoRec::Size, kGuard);
    bnt::putInt32(row.data(), CalInfoRec::EraNo, era.number);
    put(row, CalInfoRec::EraKey, std::string("0") + era.code);
    put(row, CalInfoRec::EraCode, era.code);
    put(row, CalInfoRec::EraName, testsupport::sj(era.name));
    put(row, CalInfoRec::EraMark, era.mark);
    put(row, CalInfoRec::StartDate, era.start);
    put(row, CalInfoRec::EndDate, era.end);
    put(row, CalInfoRec::BaseYear, era.baseYear);
    return row;
}

struct Calendar {
    std::string bytes;
    int32_t rows = 0;
    const void* data() const { return bytes.data(); }
};

inline Calendar calendar(const std::vector<Era>& eras) {
    Calendar result;
    for (const Era& era : eras) result.bytes += calendarRow(era);
    result.rows = static_cast<int32_t>(eras.size());
    return result;
}

inline const Era kMeiji{1, "1", u8"明治", "M", "18680101", "19120729", "1867"};
inline const Era kTaisho{2, "2", u8"大正", "T", "19120730", "19261224", "1911"};
inline const Era kShowa{3, "3", u8"昭和", "S", "19261225", "19890107", "1925"};
inline const Era kHeisei{4, "4", u8"平成", "H", "19890108", "20190430", "1988"};
inline const Era kReiwa{5, "5", u8"令和", "R", "20190501", "99991231", "2018"};

// The five eras from 明治 to 令和.
inline Calendar modernCalendar() { return calendar({kMeiji, kTaisho, kShowa, kHeisei, kReiwa}); }

}  // namespace datetest
