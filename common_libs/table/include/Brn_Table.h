// Brn_Table: the master tables of the system (comma-separated text files)
// loaded into arrays of fixed-size records that the caller owns, and the
// lookups over them. The records are byte layouts shared with the date
// library, the check libraries and the GUI: texts are code page 932,
// NUL-terminated inside their slots (a slot of n bytes holds at most n - 1
// characters); integers are int32_t little-endian; ClsInfoRec's two values
// are 8-byte doubles. Loaders never touch the bytes of a slot after its
// terminator, nor the spare bytes.
//
// Loaders: 0 loaded; -2 the file cannot be opened or read; -3 a line is
// malformed (too short or too long, a field too long, a bad number, wrong
// field count); -4 maximum below 1, or more lines than the maximum. On -3 and
// -4 the rows before the failing line stay loaded and counted.
// Lookups: 0 found (index stored); -2 no row matches (index -1).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/Export.h"

// ---------------------------------------------------------------------------
// Exports

TZ_EXPORT int32_t BNT_SysMsgGet(const char* path, int32_t maxRows, void* records,
                                int32_t* rowCount);
// -1 when the id or the array is null; -2 when no row carries the id.
TZ_EXPORT int32_t BNT_SysMsgChg(const char* msgId, int32_t rowCount, const void* records,
                                int32_t* rowIndex);
TZ_EXPORT int32_t BNT_TxtCalGet(const char* path, int32_t maxRows, void* records,
                                int32_t* rowCount);
TZ_EXPORT int32_t BNT_TxtTblItemGet(const char* path, int32_t maxRows, void* records,
                                    int32_t* rowCount);
TZ_EXPORT int32_t BNT_TxtCodeInfoGet(const char* path, int32_t maxRows, void* records,
                                     int32_t* rowCount);
TZ_EXPORT int32_t BNT_TxtClsInfoGet(const char* path, int32_t maxRows, void* records,
                                    int32_t* rowCount);
TZ_EXPORT int32_t BNT_TxtCodeInfotGet(const char* path, int32_t maxRows, void* records,
                                      int32_t* rowCount);
// First row whose code kind and code equal the given ones.
TZ_EXPORT int32_t BNT_TxtCodeInfoChg(const char* codeKind, const char* code, int32_t rowCount,
                                     const void* records, int32_t* rowIndex);
TZ_EXPORT int32_t BNT_TxtClsInfoChg(const char* codeKind, const char* code, int32_t rowCount,
                                    const void* records, int32_t* rowIndex);
TZ_EXPORT int32_t BNT_TxtCodeInfotChg(const char* codeKind, const char* code, int32_t rowCount,
                                      const void* records, int32_t* rowIndex);
// Number of lines of a text file (a last line without line end counts);
// -2 when it cannot be opened.
TZ_EXPORT int32_t BNT_RecordGet(const char* path, int32_t* lineCount);
// As the lookups above, and the row's number must equal `number` as well.
TZ_EXPORT int32_t BNT_TxtCodeInfoChg2(int32_t number, const char* codeKind, const char* code,
                                      int32_t rowCount, const void* records, int32_t* rowIndex);
TZ_EXPORT int32_t BNT_TxtClsInfoChg2(int32_t number, const char* codeKind, const char* code,
                                     int32_t rowCount, const void* records, int32_t* rowIndex);
TZ_EXPORT int32_t BNT_TxtCodeInfotChg2(int32_t number, const char* codeKind, const char* code,
                                       int32_t rowCount, const void* records, int32_t* rowIndex);

// ---------------------------------------------------------------------------
// Record layouts

// `width` bytes at `offset` of a record.
struct BntSlot {
    int32_t offset;
    int32_t width;
    constexpr int32_t end() const { return offset + width; }
};

namespace bnt_detail {
// True when the slots lie back to back from offset 0 and end at `size`.
template <typename... Slots>
constexpr bool tiles(int32_t size, Slots... slots) {
    int32_t at = 0;
    bool ok = true;
    ((ok = ok && slots.offset == at, at = slots.end()), ...);
    return ok && at == size;
}
}  // namespace bnt_detail

// System message table (4 fields a line).
namespace SysMsgRec {
inline constexpr int32_t Size = 400;
inline constexpr BntSlot MsgId{0, 6};      // "B0010"
inline constexpr BntSlot Level{6, 3};      // "01" question .. "04" information
inline constexpr BntSlot MsgText{9, 128};  // text of the message box
inline constexpr BntSlot LogText{137, 256};
inline constexpr BntSlot Spare{393, 7};
static_assert(bnt_detail::tiles(Size, MsgId, Level, MsgText, LogText, Spare));
}  // namespace SysMsgRec

// Code table (7 fields a line).
namespace CodeInfoRec {
inline constexpr int32_t Size = 264;
inline constexpr BntSlot TableNo{0, 4};
inline constexpr BntSlot Number{4, 4};     // int32_t
inline constexpr BntSlot CodeKind{8, 31};  // "todoufuken_cd"
inline constexpr BntSlot Code{39, 4};
inline constexpr BntSlot ShortName{43, 101};
inline constexpr BntSlot LongName{144, 101};
inline constexpr BntSlot Extra{245, 13};
inline constexpr BntSlot Spare{258, 6};
static_assert(bnt_detail::tiles(Size, TableNo, Number, CodeKind, Code, ShortName, LongName, Extra,
                                Spare));
}  // namespace CodeInfoRec

// Era calendar (8 fields a line, one row per era).
namespace CalInfoRec {
inline constexpr int32_t Size = 56;
inline constexpr BntSlot EraNo{0, 4};  // int32_t; exactly one character in the file
inline constexpr BntSlot EraKey{4, 3};
inline constexpr BntSlot EraCode{7, 3};      // the era digit of era dates, "4"
inline constexpr BntSlot EraName{10, 11};    // "平成"
inline constexpr BntSlot EraMark{21, 2};     // "H"
inline constexpr BntSlot StartDate{23, 13};  // YYYYMMDD
inline constexpr BntSlot EndDate{36, 13};    // YYYYMMDD
inline constexpr BntSlot BaseYear{49, 5};    // western year before era year 1
inline constexpr BntSlot Spare{54, 2};
static_assert(bnt_detail::tiles(Size, EraNo, EraKey, EraCode, EraName, EraMark, StartDate, EndDate,
                                BaseYear, Spare));
}  // namespace CalInfoRec

// Table item definitions (18 fields a line).
namespace TblItemRec {
inline constexpr int32_t Size = 328;
inline constexpr BntSlot TableNo{0, 4};
inline constexpr BntSlot Number{4, 4};      // int32_t
inline constexpr BntSlot TableName{8, 31};  // matched by its beginning
inline constexpr BntSlot TableText{39, 41};
inline constexpr BntSlot ItemNumber{80, 4};  // int32_t
inline constexpr BntSlot ItemName{84, 31};   // matched exactly
inline constexpr BntSlot ItemText{115, 41};
inline constexpr BntSlot Flag1{156, 2};
inline constexpr BntSlot Attr5{158, 6};
inline constexpr BntSlot Flag2{164, 2};
inline constexpr BntSlot Flag3{166, 2};
inline constexpr BntSlot Text12{168, 31};
inline constexpr BntSlot CodeKind{199, 31};  // looked up in CodeInfoRec
inline constexpr BntSlot Text14{230, 31};
inline constexpr BntSlot Text15{261, 31};
inline constexpr BntSlot ValidFrom{292, 9};  // YYYYMM
inline constexpr BntSlot ValidTo{301, 9};    // YYYYMM, 0 = open-ended
inline constexpr BntSlot Extra{310, 13};
inline constexpr BntSlot Spare{323, 5};
static_assert(bnt_detail::tiles(Size, TableNo, Number, TableName, TableText, ItemNumber, ItemName,
                                ItemText, Flag1, Attr5, Flag2, Flag3, Text12, CodeKind, Text14,
                                Text15, ValidFrom, ValidTo, Extra, Spare));
}  // namespace TblItemRec

// Classes (9 fields a line).
namespace ClsInfoRec {
inline constexpr int32_t Size = 288;
inline constexpr BntSlot TableNo{0, 4};
inline constexpr BntSlot Number{4, 4};  // int32_t
inline constexpr BntSlot CodeKind{8, 31};
inline constexpr BntSlot Code{39, 4};
inline constexpr BntSlot ShortName{43, 101};
inline constexpr BntSlot LongName{144, 101};
inline constexpr BntSlot Spare1{245, 3};
inline constexpr BntSlot Value1{248, 8};  // double; a whole number of up to 12 characters
inline constexpr BntSlot Value2{256, 8};  // double, likewise
inline constexpr BntSlot Extra{264, 13};
inline constexpr BntSlot Spare2{277, 11};
static_assert(bnt_detail::tiles(Size, TableNo, Number, CodeKind, Code, ShortName, LongName, Spare1,
                                Value1, Value2, Extra, Spare2));
}  // namespace ClsInfoRec

// Code variants (11 fields a line).
namespace CodeInfotRec {
inline constexpr int32_t Size = 384;
inline constexpr BntSlot TableNo{0, 4};
inline constexpr BntSlot Number{4, 4};  // int32_t
inline constexpr BntSlot CodeKind{8, 31};
inline constexpr BntSlot Code{39, 3};
inline constexpr BntSlot Code2{42, 3};
inline constexpr BntSlot ShortName{45, 101};
inline constexpr BntSlot LongName{146, 101};
inline constexpr BntSlot Text{247, 101};
inline constexpr BntSlot ValidFrom{348, 9};
inline constexpr BntSlot ValidTo{357, 9};
inline constexpr BntSlot Extra{366, 13};
inline constexpr BntSlot Spare{379, 5};
static_assert(bnt_detail::tiles(Size, TableNo, Number, CodeKind, Code, Code2, ShortName, LongName,
                                Text, ValidFrom, ValidTo, Extra, Spare));
}  // namespace CodeInfotRec

// The three code records share their head, which the lookups rely on.
static_assert(CodeInfoRec::CodeKind.offset == ClsInfoRec::CodeKind.offset &&
              CodeInfoRec::CodeKind.offset == CodeInfotRec::CodeKind.offset &&
              CodeInfoRec::Code.offset == ClsInfoRec::Code.offset &&
              CodeInfoRec::Code.offset == CodeInfotRec::Code.offset &&
              CodeInfoRec::Number.offset == ClsInfoRec::Number.offset &&
              CodeInfoRec::Number.offset == CodeInfotRec::Number.offset);

// ---------------------------------------------------------------------------
// Reading and writing slots

namespace bnt {

// Record `index` of an array of records of `size` bytes.
inline const char* row(const void* records, int32_t index, int32_t size) {
    return static_cast<const char*>(records) + static_cast<std::size_t>(index) * size;
}
inline char* row(void* records, int32_t index, int32_t size) {
    return static_cast<char*>(records) + static_cast<std::size_t>(index) * size;
}

// The text of a slot: the bytes before its first NUL, never past the slot
// (a slot without terminator gives all its bytes).
inline std::string_view text(const void* record, BntSlot slot) {
    const char* at = static_cast<const char*>(record) + slot.offset;
    return {at, ::strnlen(at, static_cast<std::size_t>(slot.width))};
}

inline int32_t int32(const void* record, BntSlot slot) {
    int32_t value;
    std::memcpy(&value, static_cast<const char*>(record) + slot.offset, sizeof value);
    return value;
}

inline double float64(const void* record, BntSlot slot) {
    double value;
    std::memcpy(&value, static_cast<const char*>(record) + slot.offset, sizeof value);
    return value;
}

// Copies `value` and its terminator into the slot; false (slot untouched)
// when it does not fit. Bytes after the terminator keep their contents.
inline bool putText(void* record, BntSlot slot, std::string_view value) {
    if (value.size() >= static_cast<std::size_t>(slot.width)) return false;
    char* at = static_cast<char*>(record) + slot.offset;
    std::memcpy(at, value.data(), value.size());
    at[value.size()] = '\0';
    return true;
}

inline void putInt32(void* record, BntSlot slot, int32_t value) {
    std::memcpy(static_cast<char*>(record) + slot.offset, &value, sizeof value);
}

inline void putFloat64(void* record, BntSlot slot, double value) {
    std::memcpy(static_cast<char*>(record) + slot.offset, &value, sizeof value);
}

}  // namespace bnt

static_assert(sizeof(int32_t) == 4 && sizeof(double) == 8);
