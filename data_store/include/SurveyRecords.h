// Byte layouts of the survey records and of the fixed records the survey data
// store library exchanges with its callers.
//
// A survey record (one store or submission file line) is fixed-width code
// page 932 text: the 50-byte header followed by the body of its form kind.
// Text layouts are tables of `Field` (offset, width); the body namespaces give
// offsets from the first byte of the body, as the check libraries see it, and
// `inLine()` moves such a field into the whole line. Binary records (integers
// little-endian) are plain structs whose offsets are asserted below.
//
// Header-only: usable from the libraries, the reception program and the GUI.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Cp932.h"

namespace rec {

static_assert(std::endian::native == std::endian::little, "records carry little-endian integers");

// ---------------------------------------------------------------------------
// Fields and helpers

struct Field {
    uint16_t offset;
    uint8_t width;
    constexpr std::size_t end() const { return std::size_t{offset} + width; }
    constexpr Field shifted(std::size_t by) const {
        return Field{static_cast<uint16_t>(offset + by), width};
    }
    constexpr bool operator==(const Field&) const = default;
};

// The bytes of `field` in `record`, cut at the end of the record (empty when
// the record is too short to hold any of it).
constexpr std::string_view fieldAt(std::string_view record, Field field) {
    if (field.offset >= record.size()) return {};
    return record.substr(field.offset, field.width);
}

// Writes `value` into `field` of a record buffer of `size` bytes: cut to the
// field's width without splitting a double-byte character, padded with
// blanks. Returns false (and writes nothing) when the field lies past `size`.
inline bool putField(char* record, std::size_t size, Field field, std::string_view value) {
    if (record == nullptr || field.end() > size) return false;
    const std::string fitted = platform::cp932FitToWidth(value, field.width);
    fitted.copy(record + field.offset, field.width);
    return true;
}

// An item code with its field ("A01", "B05", "D05-3", "K53-0").
struct Item {
    std::array<char, 8> code{};
    Field field{};
    constexpr std::string_view name() const { return std::string_view(code.data()); }
};

namespace detail {
// "<letter><two digits>[-<person>]"
constexpr Item item(char letter, int number, Field field, int person = -1) {
    Item it{};
    it.code[0] = letter;
    it.code[1] = static_cast<char>('0' + number / 10);
    it.code[2] = static_cast<char>('0' + number % 10);
    if (person >= 0) {
        it.code[3] = '-';
        if (person >= 10) {
            it.code[4] = static_cast<char>('0' + person / 10);
            it.code[5] = static_cast<char>('0' + person % 10);
        } else {
            it.code[4] = static_cast<char>('0' + person);
        }
    }
    it.field = field;
    return it;
}
}  // namespace detail

// Finds an item by its code in one of the item tables below.
template <std::size_t N>
constexpr const Item* findItem(const std::array<Item, N>& items, std::string_view code) {
    for (const Item& it : items)
        if (it.name() == code) return &it;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Header (50 bytes, 14 fields)

namespace header {
inline constexpr std::size_t kSize = 50;
inline constexpr Field kSurveyYear{0, 4};
inline constexpr Field kNumberingNo{4, 10};
inline constexpr Field kUpdateDate{14, 8};  // yyyymmdd
inline constexpr Field kFormKind{22, 1};
inline constexpr Field kRecordSource{23, 1};  // "2" entry screen, "3" reception
inline constexpr Field kCheckStatus{24, 1};   // "0" none, "1" errors, "2" warnings
inline constexpr Field kReserved25{25, 1};
inline constexpr Field kReserved26{26, 1};
inline constexpr Field kUpdateTime{27, 6};  // hhmmss
inline constexpr Field kReserved33{33, 2};
inline constexpr Field kDeletedFlag{35, 1};  // "1" deleted, "0" live
inline constexpr Field kReserved36{36, 1};
inline constexpr Field kA22{37, 2};
inline constexpr Field kA23{39, 11};
inline constexpr std::array<Field, 14> kFields{
    kSurveyYear, kNumberingNo, kUpdateDate, kFormKind,    kRecordSource, kCheckStatus, kReserved25,
    kReserved26, kUpdateTime,  kReserved33, kDeletedFlag, kReserved36,   kA22,         kA23};
static_assert(kA23.end() == kSize);
}  // namespace header

// A field of a body layout moved into the whole line.
constexpr Field inLine(Field bodyField) { return bodyField.shifted(header::kSize); }

// ---------------------------------------------------------------------------
// Insurer form body (form kind "1", 412 bytes, 58 fields)

namespace insurer {
inline constexpr std::size_t kBodySize = 412;
inline constexpr Field kH01{0, 2};  // prefecture number
inline constexpr Field kH02{2, 3};  // insurer number
inline constexpr Field kH03{5, 2};  // insurer category
constexpr Field count(std::size_t firstOffset, int n) {
    return Field{static_cast<uint16_t>(firstOffset + 7 * (n - 1)), 7};
}
constexpr Field kCount(int n) { return count(7, n); }    // K01..K20
constexpr Field iCount(int n) { return count(147, n); }  // I01..I16
constexpr Field tCount(int n) { return count(259, n); }  // T01..T14
inline constexpr Field kT16{357, 7};                     // there is no T15
inline constexpr Field kH04{364, 12};
inline constexpr Field kH05{376, 12};
inline constexpr Field kH06{388, 12};
inline constexpr Field kH07{400, 12};
static_assert(kCount(20).offset == 140 && iCount(16).offset == 252 && tCount(14).offset == 350);
static_assert(kH07.end() == kBodySize);

// Every item in storage order.
constexpr std::array<Item, 58> makeItems() {
    std::array<Item, 58> a{};
    std::size_t i = 0;
    a[i++] = detail::item('H', 1, kH01);
    a[i++] = detail::item('H', 2, kH02);
    a[i++] = detail::item('H', 3, kH03);
    for (int n = 1; n <= 20; ++n) a[i++] = detail::item('K', n, kCount(n));
    for (int n = 1; n <= 16; ++n) a[i++] = detail::item('I', n, iCount(n));
    for (int n = 1; n <= 14; ++n) a[i++] = detail::item('T', n, tCount(n));
    a[i++] = detail::item('T', 16, kT16);
    a[i++] = detail::item('H', 4, kH04);
    a[i++] = detail::item('H', 5, kH05);
    a[i++] = detail::item('H', 6, kH06);
    a[i++] = detail::item('H', 7, kH07);
    return a;
}
inline constexpr std::array<Item, 58> kItems = makeItems();
}  // namespace insurer

// ---------------------------------------------------------------------------
// Household form body (form kind "2", 1805 bytes) = household part (934) +
// 13 persons (67 each). The older layout (1604 bytes) holds 10 persons.

namespace household {
inline constexpr std::size_t kPartSize = 934;
inline constexpr std::size_t kPersonSize = 67;
inline constexpr int kPersons = 13;
inline constexpr int kOlderPersons = 10;
inline constexpr std::size_t kBodySize = kPartSize + kPersons * kPersonSize;
inline constexpr std::size_t kOlderBodySize = kPartSize + kOlderPersons * kPersonSize;
static_assert(kBodySize == 1805 && kOlderBodySize == 1604);

inline constexpr Field kA01{0, 2};  // prefecture number
inline constexpr Field kA02{2, 3};  // insurer number
inline constexpr Field kA03{5, 2};  // ward number
inline constexpr Field kA04{7, 1};  // group
inline constexpr Field kA05{8, 6};  // extraction number
inline constexpr Field kA06{14, 1};
inline constexpr Field kA07{15, 1};
inline constexpr Field kA08{16, 1};
inline constexpr Field kA09{17, 1};
inline constexpr Field kA11{18, 1};
inline constexpr Field kA13{19, 6};
inline constexpr Field kA14{25, 6};
inline constexpr Field kA18{31, 6};
inline constexpr Field kA19{37, 6};
inline constexpr Field kA15{43, 6};
inline constexpr Field kA16{49, 6};
inline constexpr Field kA20{55, 1};
inline constexpr Field kA21{56, 1};
inline constexpr Field kA17{57, 2};
inline constexpr Field kD00{932, 2};  // number of persons

// Household items in storage order (A22 and A23 live in the header).
inline constexpr std::array<Item, 19> kHouseholdItems{
    detail::item('A', 1, kA01),  detail::item('A', 2, kA02),  detail::item('A', 3, kA03),
    detail::item('A', 4, kA04),  detail::item('A', 5, kA05),  detail::item('A', 6, kA06),
    detail::item('A', 7, kA07),  detail::item('A', 8, kA08),  detail::item('A', 9, kA09),
    detail::item('A', 11, kA11), detail::item('A', 13, kA13), detail::item('A', 14, kA14),
    detail::item('A', 18, kA18), detail::item('A', 19, kA19), detail::item('A', 15, kA15),
    detail::item('A', 16, kA16), detail::item('A', 20, kA20), detail::item('A', 21, kA21),
    detail::item('A', 17, kA17)};

// Premium rows: B rows of ten items, then E and C rows of nine items, in
// this storage order (B, E, C). Item k (1-based) of row r (1..3) of section
// X is X + two digits (20*(r-1) + k): B01..B10, B21..B30, B41..B50.
inline constexpr std::array<uint16_t, 10> kRowItemOffsets{0, 11, 22, 31, 40, 52, 60, 72, 84, 93};
inline constexpr std::array<uint8_t, 10> kRowItemWidths{11, 11, 9, 9, 12, 8, 12, 12, 9, 12};
inline constexpr std::size_t kFullRowSize = 105;
inline constexpr std::size_t kShortRowSize = 93;

struct PremiumRow {
    char section;  // 'B', 'E' or 'C'
    int row;       // 1..3
    uint16_t offset;
    int items;                           // 10 (B) or 9 (E, C)
    constexpr Field item(int k) const {  // k = 1..items
        return Field{static_cast<uint16_t>(offset + kRowItemOffsets[k - 1]), kRowItemWidths[k - 1]};
    }
    constexpr int itemNumber(int k) const { return 20 * (row - 1) + k; }
};
inline constexpr std::array<PremiumRow, 9> kPremiumRows{{
    {'B', 1, 59, 10},
    {'B', 2, 164, 10},
    {'B', 3, 269, 10},
    {'E', 1, 374, 9},
    {'E', 2, 467, 9},
    {'E', 3, 560, 9},
    {'C', 1, 653, 9},
    {'C', 2, 746, 9},
    {'C', 3, 839, 9},
}};
static_assert(kPremiumRows[8].offset + kShortRowSize == kD00.offset);
static_assert(kPremiumRows[0].item(5).offset == 99 && kPremiumRows[8].item(9).offset == 923);
// The levy amounts the household check compares across the households of
// a store (B44 and E44).
inline constexpr Field kB44 = kPremiumRows[2].item(4);
inline constexpr Field kE44 = kPremiumRows[5].item(4);
static_assert(kB44 == Field{300, 9} && kE44 == Field{591, 9});

// Person fields, offsets within one person.
inline constexpr Field kD01{0, 2};
inline constexpr Field kD02{2, 1};
inline constexpr Field kD03{3, 1};
inline constexpr Field kD04{4, 1};
inline constexpr Field kD05{5, 5};  // birth: era 1, year 2, month 2
inline constexpr Field kD06{10, 1};
inline constexpr Field kD07{11, 2};
inline constexpr Field kD08{13, 10};
inline constexpr Field kD12{23, 8};
inline constexpr Field kD13{31, 10};
inline constexpr Field kD15{41, 6};
inline constexpr Field kD16{47, 10};
inline constexpr Field kD17{57, 10};
inline constexpr std::array<Item, 13> kPersonItems{
    detail::item('D', 1, kD01),  detail::item('D', 2, kD02),  detail::item('D', 3, kD03),
    detail::item('D', 4, kD04),  detail::item('D', 5, kD05),  detail::item('D', 6, kD06),
    detail::item('D', 7, kD07),  detail::item('D', 8, kD08),  detail::item('D', 12, kD12),
    detail::item('D', 13, kD13), detail::item('D', 15, kD15), detail::item('D', 16, kD16),
    detail::item('D', 17, kD17)};
static_assert(kD17.end() == kPersonSize);

// Body offset of person p (0 = head of household .. 12).
constexpr uint16_t personOffset(int p) {
    return static_cast<uint16_t>(kPartSize + kPersonSize * p);
}
// A person field (kD01..kD17) of person p, in body offsets.
constexpr Field personField(int p, Field personItem) { return personItem.shifted(personOffset(p)); }
static_assert(personOffset(1) == 1001 && personOffset(12) == 1738);

// All 104 fields of the household part with their item codes, storage order.
constexpr std::array<Item, 104> makePartItems() {
    std::array<Item, 104> a{};
    std::size_t i = 0;
    for (const Item& it : kHouseholdItems) a[i++] = it;
    for (const PremiumRow& row : kPremiumRows)
        for (int k = 1; k <= row.items; ++k)
            a[i++] = detail::item(row.section, row.itemNumber(k), row.item(k));
    a[i++] = detail::item('D', 0, kD00);
    return a;
}
inline constexpr std::array<Item, 104> kPartItems = makePartItems();

// The 13 fields of every person with their codes ("D05-3"), person by person.
constexpr std::array<Item, kPersons * 13> makePersonItems() {
    std::array<Item, kPersons * 13> a{};
    std::size_t i = 0;
    for (int p = 0; p < kPersons; ++p)
        for (const Item& it : kPersonItems)
            a[i++] = detail::item(it.code[0], (it.code[1] - '0') * 10 + (it.code[2] - '0'),
                                  personField(p, it.field), p);
    return a;
}
inline constexpr std::array<Item, kPersons* 13> kAllPersonItems = makePersonItems();
}  // namespace household

// ---------------------------------------------------------------------------
// Member form body (form kind "3", 237 bytes) = member record (145) +
// member part (8) + 12 household entries (7 each). The older layout (216
// bytes) holds 9 entries.

namespace member {
inline constexpr std::size_t kRecordSize = 145;
inline constexpr std::size_t kMemberPartSize = 8;
inline constexpr std::size_t kEntrySize = 7;
inline constexpr int kEntries = 12;
inline constexpr int kOlderEntries = 9;
inline constexpr std::size_t kBodySize = kRecordSize + kMemberPartSize + kEntries * kEntrySize;
inline constexpr std::size_t kOlderBodySize =
    kRecordSize + kMemberPartSize + kOlderEntries * kEntrySize;
static_assert(kBodySize == 237 && kOlderBodySize == 216);

inline constexpr Field kK01{0, 2};  // prefecture number
inline constexpr Field kK02{2, 3};  // insurer number
inline constexpr Field kK03{5, 1};  // group
inline constexpr Field kK04{6, 5};  // extraction number
inline constexpr Field kK11{11, 12};
inline constexpr Field kK12{23, 12};
inline constexpr Field kK13{35, 9};
inline constexpr Field kK21{44, 12};
inline constexpr Field kK22{56, 12};
inline constexpr Field kK23{68, 9};
inline constexpr Field kK31{77, 12};
inline constexpr Field kK32{89, 12};
inline constexpr Field kK33{101, 9};
inline constexpr Field kK41{110, 12};
inline constexpr Field kK42{122, 12};
inline constexpr Field kK43{134, 9};
inline constexpr Field kPersonCount{143, 2};  // the member and his household entries
static_assert(kPersonCount.end() == kRecordSize);

inline constexpr std::array<Item, 16> kRecordItems{
    detail::item('K', 1, kK01),  detail::item('K', 2, kK02),  detail::item('K', 3, kK03),
    detail::item('K', 4, kK04),  detail::item('K', 11, kK11), detail::item('K', 12, kK12),
    detail::item('K', 13, kK13), detail::item('K', 21, kK21), detail::item('K', 22, kK22),
    detail::item('K', 23, kK23), detail::item('K', 31, kK31), detail::item('K', 32, kK32),
    detail::item('K', 33, kK33), detail::item('K', 41, kK41), detail::item('K', 42, kK42),
    detail::item('K', 43, kK43)};

// Member part (body offset 145): K51-0, K52-0, K53-0, K54.
inline constexpr Field kK51Member{145, 1};  // relationship
inline constexpr Field kK52Member{146, 1};  // sex
inline constexpr Field kK53Member{147, 5};  // birth: era 1, year 2, month 2
inline constexpr Field kK54{152, 1};        // insured flag
static_assert(kK54.end() == kRecordSize + kMemberPartSize);

// Household entry i = 1..12: K51-i, K52-i, K53-i.
constexpr uint16_t entryOffset(int i) {
    return static_cast<uint16_t>(kRecordSize + kMemberPartSize + kEntrySize * (i - 1));
}
constexpr Field entryRelationship(int i) { return Field{entryOffset(i), 1}; }
constexpr Field entrySex(int i) { return Field{static_cast<uint16_t>(entryOffset(i) + 1), 1}; }
constexpr Field entryBirth(int i) { return Field{static_cast<uint16_t>(entryOffset(i) + 2), 5}; }
static_assert(entryOffset(1) == 153 && entryOffset(12) == 230);

// The person items with their codes: K51-0 .. K53-0, K54, then K51-i .. K53-i.
constexpr std::array<Item, 4 + 3 * kEntries> makePersonItems() {
    std::array<Item, 4 + 3 * kEntries> a{};
    std::size_t n = 0;
    a[n++] = detail::item('K', 51, kK51Member, 0);
    a[n++] = detail::item('K', 52, kK52Member, 0);
    a[n++] = detail::item('K', 53, kK53Member, 0);
    a[n++] = detail::item('K', 54, kK54);
    for (int i = 1; i <= kEntries; ++i) {
        a[n++] = detail::item('K', 51, entryRelationship(i), i);
        a[n++] = detail::item('K', 52, entrySex(i), i);
        a[n++] = detail::item('K', 53, entryBirth(i), i);
    }
    return a;
}
inline constexpr std::array<Item, 4 + 3 * kEntries> kPersonItems = makePersonItems();
}  // namespace member

// Birth fields (D05, K53) split into era 1, year 2 and month 2.
struct BirthParts {
    Field era, year, month;
};
constexpr BirthParts birthParts(Field birth) {
    return BirthParts{Field{birth.offset, 1}, Field{static_cast<uint16_t>(birth.offset + 1), 2},
                      Field{static_cast<uint16_t>(birth.offset + 3), 2}};
}

// ---------------------------------------------------------------------------
// Form kinds and line lengths

struct FormKind {
    int kind;                 // 1, 2, 3 (ChosahyoKbn)
    char digit;               // '1', '2', '3'
    std::string_view suffix;  // file name suffix: "_HS", "_SE", "_KI"
    std::size_t bodySize;
    std::size_t lineSize;       // header + body, without the line end
    std::size_t olderLineSize;  // the older layout still read, 0 when none
    constexpr bool isLineSize(std::size_t n) const {
        return n == lineSize || (olderLineSize != 0 && n == olderLineSize);
    }
};
inline constexpr std::array<FormKind, 3> kFormKinds{{
    {1, '1', "_HS", insurer::kBodySize, header::kSize + insurer::kBodySize, 0},
    {2, '2', "_SE", household::kBodySize, header::kSize + household::kBodySize,
     header::kSize + household::kOlderBodySize},
    {3, '3', "_KI", member::kBodySize, header::kSize + member::kBodySize,
     header::kSize + member::kOlderBodySize},
}};
static_assert(kFormKinds[0].lineSize == 462 && kFormKinds[1].lineSize == 1855 &&
              kFormKinds[2].lineSize == 287);
static_assert(kFormKinds[1].olderLineSize == 1654 && kFormKinds[2].olderLineSize == 266);

// The layout of form kind 1..3, or nullptr.
constexpr const FormKind* formKind(int kind) {
    return kind >= 1 && kind <= 3 ? &kFormKinds[kind - 1] : nullptr;
}
inline constexpr std::size_t kLongestLine = 1855;

// Fields the store library reads in a whole line, by form kind.
namespace line {
inline constexpr Field kPrefectureNo{50, 2};     // all kinds
inline constexpr Field kInsurerNo{52, 3};        // all kinds
inline constexpr Field kInsurerCategory{55, 2};  // kind 1
inline constexpr Field kHouseholdGroup{57, 1};   // kind 2
inline constexpr Field kHouseholdExtraction{58, 6};
inline constexpr Field kMemberGroup{55, 1};  // kind 3
inline constexpr Field kMemberExtraction{56, 5};
static_assert(kInsurerCategory == inLine(insurer::kH03));
static_assert(kHouseholdGroup == inLine(household::kA04) &&
              kHouseholdExtraction == inLine(household::kA05));
static_assert(kMemberGroup == inLine(member::kK03) && kMemberExtraction == inLine(member::kK04));
}  // namespace line

// ---------------------------------------------------------------------------
// Print list lines (one per selected form, CR LF after each)

namespace list {
struct ListLayout {
    std::size_t recordSize;  // the survey record as stored
    std::size_t lineSize;    // the whole list line
    Field blanks;            // zero width when the kind carries no names
    Field prefectureName;
    Field insurerName;
};
inline constexpr ListLayout kInsurer{
    462, 512, {462, 10}, {472, 10}, {482, 30}};  // LstCyosahyoHsRec
inline constexpr ListLayout kHousehold{
    1855, 1905, {1855, 10}, {1865, 10}, {1875, 30}};                          // LstCyosahyoSeRec
inline constexpr ListLayout kMember{287, 287, {287, 0}, {287, 0}, {287, 0}};  // LstCyosahyoKiRec
static_assert(kInsurer.insurerName.end() == kInsurer.lineSize);
static_assert(kHousehold.insurerName.end() == kHousehold.lineSize);

constexpr const ListLayout* listLayout(int kind) {
    return kind == 1 ? &kInsurer : kind == 2 ? &kHousehold : kind == 3 ? &kMember : nullptr;
}

// The header as the print procedure reads it (it differs from the store
// header in the middle: one byte at 25, six at 26, three at 32).
namespace printHeader {
inline constexpr Field kSurveyYear{0, 4};
inline constexpr Field kNumberingNo{4, 10};
inline constexpr Field kUpdateDate{14, 8};
inline constexpr Field kFormKind{22, 1};
inline constexpr Field kRecordSource{23, 1};
inline constexpr Field kCheckStatus{24, 1};
inline constexpr Field kByte25{25, 1};
inline constexpr Field kBytes26{26, 6};
inline constexpr Field kBytes32{32, 3};
inline constexpr Field kDeletedFlag{35, 1};
inline constexpr Field kByte36{36, 1};
inline constexpr Field kA22{37, 2};
inline constexpr Field kA23{39, 11};
}  // namespace printHeader

// Household persons in the print list start at byte 984 (50 + 934).
static_assert(inLine(household::personField(0, household::kD01)).offset == 984);

// The registered-form list (LstEntryAllRec): one line per listed form of
// the household (76 bytes) or member (75 bytes) kind; the member line's
// extraction number is one byte shorter.
struct EntryAllLayout {
    std::size_t lineSize;
    Field numberingNo;
    Field extractionNo;
    Field checkStatus;
    Field updated;  // yyyymmddhhmmss
    Field prefectureNo;
    Field prefectureName;
    Field insurerNo;
    Field insurerName;
    constexpr std::array<Field, 8> fields() const {
        return {numberingNo,  extractionNo,   checkStatus, updated,
                prefectureNo, prefectureName, insurerNo,   insurerName};
    }
};
inline constexpr EntryAllLayout kEntryAllHousehold{76,      {0, 10},  {10, 6}, {16, 1}, {17, 14},
                                                   {31, 2}, {33, 10}, {43, 3}, {46, 30}};
inline constexpr EntryAllLayout kEntryAllMember{75,      {0, 10},  {10, 5}, {15, 1}, {16, 14},
                                                {30, 2}, {32, 10}, {42, 3}, {45, 30}};

constexpr bool entryAllFieldsAdjoin(const EntryAllLayout& layout) {
    std::size_t at = 0;
    for (const Field& f : layout.fields()) {
        if (f.offset != at) return false;
        at = f.end();
    }
    return at == layout.lineSize;
}
static_assert(entryAllFieldsAdjoin(kEntryAllHousehold) && entryAllFieldsAdjoin(kEntryAllMember));

// The registered-form list layout of form kind 2 or 3, or nullptr.
constexpr const EntryAllLayout* entryAllLayout(int kind) {
    return kind == 2 ? &kEntryAllHousehold : kind == 3 ? &kEntryAllMember : nullptr;
}

// The insurer's attachment sheet (LstTenpuRec): one 60-byte line.
struct TenpuLayout {
    std::size_t lineSize;
    Field group;          // the group's name, one single-byte character
    Field currentCount;   // households (members) as of 30 September, entered
    Field surveyedCount;  // registered forms of the kind
    Field prefecture;     // number, one blank and name
    Field insurerNo;
    Field insurerName;
    constexpr std::array<Field, 6> fields() const {
        return {group, currentCount, surveyedCount, prefecture, insurerNo, insurerName};
    }
};
inline constexpr TenpuLayout kTenpu{60, {0, 1}, {1, 8}, {9, 8}, {17, 10}, {27, 3}, {30, 30}};

// The prefecture's attachment sheet (LstTenpuKenRec): one 298-byte line of
// 36 zero-filled counts of 8 bytes and the prefecture. The counts: the three
// insurer counts entered, the three insurer forms received (total,
// municipalities, associations), then for the household and then the member
// survey the groups A to E, each with three counts (insurers that
// submitted, current count entered, surveyed count).
struct TenpuKenLayout {
    std::size_t lineSize;
    std::size_t countWidth;
    std::size_t countCount;
    Field prefecture;
    // Count i (0 to 35).
    constexpr Field count(std::size_t i) const {
        return {static_cast<uint16_t>(i * countWidth), static_cast<uint8_t>(countWidth)};
    }
    // Count of a group: survey 0 household, 1 member; group 0 (A) to 4 (E);
    // column 0 insurers, 1 current count, 2 surveyed count.
    constexpr Field groupCount(std::size_t survey, std::size_t group, std::size_t column) const {
        return count(6 + survey * 15 + group * 3 + column);
    }
};
inline constexpr TenpuKenLayout kTenpuKen{298, 8, 36, {288, 10}};
static_assert(kTenpu.insurerName.end() == kTenpu.lineSize);
static_assert(kTenpuKen.count(kTenpuKen.countCount).offset == kTenpuKen.prefecture.offset &&
              kTenpuKen.prefecture.end() == kTenpuKen.lineSize);
}  // namespace list

// ---------------------------------------------------------------------------
// Binary records exchanged with the library's callers

// Insurer information (one line of the insurer information file).
struct HokenInfoRec {
    char key[6];              // prefecture number (2) + insurer number (3), NUL-terminated
    char name[38];            // NUL-terminated
    int32_t insurerFormFlag;  // 1 not surveyed, 2 surveyed
    int32_t householdFormFlag;
    int32_t memberFormFlag;
    int32_t group;  // 0..5
};
static_assert(sizeof(HokenInfoRec) == 60 && offsetof(HokenInfoRec, insurerFormFlag) == 44 &&
              offsetof(HokenInfoRec, group) == 56);

// Per-form-kind counts of a management-table record.
struct KnrKindCounts {
    int32_t records;
    int32_t notNormal;  // check status not "0"
    int32_t normal;     // check status "0"
};

// One management-table record.
struct KnrTblRec {
    char key[6];    // prefecture number + insurer number, NUL-terminated
    char name[38];  // NUL-terminated
    KnrKindCounts total;
    KnrKindCounts insurerForm;
    int32_t insurerNumberingFlag;
    KnrKindCounts householdForm;
    int32_t householdGroup;
    int32_t householdGroupMismatch;
    int32_t householdNumberingFlag;
    KnrKindCounts memberForm;
    int32_t memberGroup;
    int32_t memberGroupMismatch;
    int32_t memberNumberingFlag;
    int32_t infoIndex;  // index in the insurer information, -1 when missing
};
static_assert(sizeof(KnrTblRec) == 124);
static_assert(offsetof(KnrTblRec, total) == 44 && offsetof(KnrTblRec, insurerForm) == 56 &&
              offsetof(KnrTblRec, insurerNumberingFlag) == 68 &&
              offsetof(KnrTblRec, householdForm) == 72 &&
              offsetof(KnrTblRec, householdGroup) == 84 &&
              offsetof(KnrTblRec, householdNumberingFlag) == 92 &&
              offsetof(KnrTblRec, memberForm) == 96 && offsetof(KnrTblRec, memberGroup) == 108 &&
              offsetof(KnrTblRec, memberNumberingFlag) == 116 &&
              offsetof(KnrTblRec, infoIndex) == 120);

// One prefecture's count of received insurer-form files.
struct KenKnrTblRec {
    char prefectureNo[4];  // two digits, NUL-padded
    char name[12];         // NUL-terminated
    int32_t lines;
    int32_t notNormal;
    int32_t normal;
    int32_t numberingFlag;
};
static_assert(sizeof(KenKnrTblRec) == 32 && offsetof(KenKnrTblRec, lines) == 16);

// Attachment counts of a prefecture.
struct TenpusyoRec {
    int32_t municipalInsurerForms;    // insurer numbers below 300 or above 399
    int32_t associationInsurerForms;  // insurer numbers 300 to 399
    int32_t householdFiles[5];        // by group 1..5
    int32_t householdLines[5];
    int32_t memberFiles[5];
    int32_t memberLines[5];
};
static_assert(sizeof(TenpusyoRec) == 88 && offsetof(TenpusyoRec, householdLines) == 28 &&
              offsetof(TenpusyoRec, memberFiles) == 48 && offsetof(TenpusyoRec, memberLines) == 68);

// Search condition.
struct CyosaSearchCond {
    int32_t formKind;   // 1..3
    char insurerNo[4];  // three characters and a NUL
    char statusFilter;  // ' ' every status, else a check status digit
    char nul;
    char unused[2];
    int32_t maximum;  // entries of the caller's hit array, at least 1
    int32_t found;    // written by the search
};
static_assert(sizeof(CyosaSearchCond) == 20 && offsetof(CyosaSearchCond, statusFilter) == 8 &&
              offsetof(CyosaSearchCond, maximum) == 12 && offsetof(CyosaSearchCond, found) == 16);

// One search hit; text fields NUL-padded.
struct CyosaSearchRec {
    int32_t mismatch;  // 1 when the record is not of the configured insurer or group
    char numberingNo[12];
    char prefectureNo[4];
    char insurerNo[4];
    char insurerCategory[2];  // form kind 1 only
    char extractionNo[8];
    char checkStatus[2];
    char updated[24];  // "yyyy/mm/dd hh:mm:ss", empty when the update date is blank
    char unused[4];
};
static_assert(sizeof(CyosaSearchRec) == 64 && offsetof(CyosaSearchRec, numberingNo) == 4 &&
              offsetof(CyosaSearchRec, prefectureNo) == 16 &&
              offsetof(CyosaSearchRec, insurerNo) == 20 &&
              offsetof(CyosaSearchRec, insurerCategory) == 24 &&
              offsetof(CyosaSearchRec, extractionNo) == 26 &&
              offsetof(CyosaSearchRec, checkStatus) == 34 &&
              offsetof(CyosaSearchRec, updated) == 36 && offsetof(CyosaSearchRec, unused) == 60);

}  // namespace rec
