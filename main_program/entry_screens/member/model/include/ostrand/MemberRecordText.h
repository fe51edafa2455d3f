// The member record (header and the 237-byte body, code page 932) to the
// texts of the six grids and back, by the cell table; the ages of its
// persons and the line it is stored and printed as. Free of widgets: the
// screen copies the texts in and out.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "SurveyRecords.h"
#include "entry/Finding.h"
#include "entry/GridTexts.h"
#include "ostrand/MemberCells.h"

namespace ostrand::member {

using entry::Finding;
using entry::GridTexts;
using EntryAges = std::array<std::string, rec::member::kEntries>;

struct MemberRecord {
    std::string header = std::string(rec::header::kSize, ' ');
    std::string body = std::string(rec::member::kBodySize, ' ');
    bool operator==(const MemberRecord&) const = default;
};

// The record in memory (CurHeader, CurKumi, CurKumiMember, CurKumiHousehold)
// as one record, and back.
MemberRecord currentMember();
void setCurrentMember(const MemberRecord& record);
// The 287-byte line of the store and the print list: header and body, each
// fitted to its width; and the record of such a line.
std::string memberLine(const MemberRecord& record);
MemberRecord memberRecord(std::string_view line);

// The age texts of the member and the entries.
struct MemberAges {
    std::string member;
    EntryAges entries;
    bool operator==(const MemberAges&) const = default;
};
// The age of a birth field (era, two-digit year, month) on the reference
// day: empty for a blank field, "?" when it cannot be computed; every era
// of the calendar counts.
std::string ageOf(std::string_view birth, const std::string& referenceDate);
// The ages of every person of a body, on the survey's reference day.
MemberAges memberAges(std::string_view body);

// The list items of a combo cell as the screen made them (rows differ).
using ComboItems = std::function<const std::vector<std::string>&(const MemberCell&)>;

// A stored code that no list item matched, with the text its cell shows
// for it. Reading back writes the code again while the cell still shows
// that text; any other choice replaces it.
struct KeptCode {
    const MemberCell* cell = nullptr;
    std::string code;
    std::string shownText;
};

// One cell as shown: its text, or for a combo cell the chosen item (-1 none).
struct ShownCell {
    const MemberCell* cell = nullptr;
    std::string text;
    int item = -1;
};

struct MemberDisplay {
    std::vector<ShownCell> cells;  // every input cell, in table order
    std::vector<KeptCode> keptCodes;
};

// The body on the grids. Amounts through tz_FormatComma; the member row only
// when one of its fields is not blank; every entry that holds data in its
// own row, blank entries between them left empty. A code selects the first
// item that begins with it; a code no item matches selects the out-of-range
// item when the lists end with one (`outOfRangeItems`) and is kept, else
// leaves the cell empty.
MemberDisplay displayMember(std::string_view body, const MemberAges& ages, const ComboItems& items,
                            bool outOfRangeItems);

struct ReadResult {
    std::string body;
    EntryAges ages;  // the age texts of the entries as the rows hold them
    // Non-empty when the read changed a household count that was not empty.
    std::string countMarker;
    std::optional<Finding> finding;  // B0100: a value wider than its field
};

// The grids into a body over `baseBody`. Entry rows that hold nothing but
// an age are blank; filled rows become entries 0, 1, ... without gaps and
// the household count their number plus one. A value wider than its field
// (commas not counted) is never cut: the result carries B0100 naming the
// item, and its body is `baseBody` unchanged.
ReadResult readMember(const GridTexts& grids, std::span<const KeptCode> keptCodes,
                      std::string_view baseBody);

// The read-back of the screen: the grids into the record in memory, in new
// mode under a new header with the next number of the store file; the
// household-count marker handed to the checks. On a finding
// (B0100, or B0010 for a store that cannot be counted) nothing in memory
// changes.
std::optional<Finding> storeGrids(const GridTexts& grids, std::span<const KeptCode> keptCodes,
                                  EntryAges& ages);

}  // namespace ostrand::member

namespace ostrand::member {

// The change test of closing and paging: the record equals its baseline in
// the member record (the household count not compared), the member part,
// the entries and the entries' ages. The header and the member's age are
// not compared.
bool unchangedFrom(const MemberRecord& now, const EntryAges& nowAges, const MemberRecord& base,
                   const EntryAges& baseAges);

}  // namespace ostrand::member
