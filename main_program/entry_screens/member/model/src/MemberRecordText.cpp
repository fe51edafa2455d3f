/*
 * Turns the member record into grid texts and back, and computes the ages that go with it. For
 * display, the body passes through displayMember, which also returns the codes no list item
 * matched; the same codes must be given to the read-back, or they are lost. storeGrids runs the
 * other way: it reads the grids into a local copy and replaces the record in the program state
 * only when nothing was found wrong. Fields are reached by byte offset, so records are first
 * brought to their full width with blanks.
 */
#include "ostrand/MemberRecordText.h"

#include <algorithm>

#include "entry/FormRecord.h"
#include "ostrand/EraDates.h"
#include "ostrand/MemberChecks.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"

namespace ostrand::member {
namespace {

namespace mem = rec::member;

std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

std::string withoutCommas(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

void put(std::string& body, rec::Field field, std::string_view value) {
    rec::putField(body.data(), body.size(), field, value);
}

// The household count as the last read left it: up to a NUL (the marker of
// a form never read back), else its two bytes as they stand.
std::string countBefore(std::string_view body) {
    const std::string_view raw = rec::fieldAt(body, mem::kPersonCount);
    const std::size_t nul = raw.find('\0');
    // An empty result keeps readMember from raising its marker. Two blanks without a NUL come back
    // as they stand and therefore count as an earlier value.
    return nul == std::string_view::npos ? std::string(raw) : trimBlanks(raw.substr(0, nul));
}

// Tells whether a person has any data; for entry 0, the member, the insured flag alone is enough.
// An era, year or month each makes the birth field count as filled.
bool personShown(std::string_view body, int entry) {
    const auto blank = [&body](rec::Field f) {
        return blankTrimmed(rec::fieldAt(body, f)).empty();
    };
    if (entry == 0)
        return !blank(mem::kK51Member) || !blank(mem::kK52Member) || !blank(mem::kK53Member) ||
               !blank(mem::kK54);
    return !blank(mem::entryRelationship(entry)) || !blank(mem::entrySex(entry)) ||
           !blank(mem::entryBirth(entry));
}

Finding tooWide(const MemberCell& cell) {
    // The width named in the message is that of the cell's own part, so a year or month reports 2
    // and not the 5 of the whole birth field.
    const std::string item = itemCodeAt(cell.grid, cell.column, cell.row);
    return {"B0100",
            item,
            std::to_string(cell.part().width) + sjis(u8"桁まで入力できます。"),
            {},
            entry::CellPlace{cell.grid, cell.column, cell.row}};
}

}  // namespace

MemberRecord currentMember() {
    const ProgramState& s = state();
    MemberRecord r;
    // Each piece is padded or cut to its fixed width before joining; one short piece would
    // otherwise shift all fields behind it.
    r.header = fitted(s.CurHeader, rec::header::kSize);
    r.body = fitted(s.CurKumi, mem::kRecordSize) + fitted(s.CurKumiMember, mem::kMemberPartSize);
    for (const std::string& e : s.CurKumiHousehold) r.body += fitted(e, mem::kEntrySize);
    return r;
}

void setCurrentMember(const MemberRecord& record) {
    ProgramState& s = state();
    const std::string body = fitted(record.body, mem::kBodySize);
    s.CurHeader = fitted(record.header, rec::header::kSize);
    s.CurKumi = body.substr(0, mem::kRecordSize);
    s.CurKumiMember = body.substr(mem::kRecordSize, mem::kMemberPartSize);
    for (int i = 0; i < mem::kEntries; ++i)
        s.CurKumiHousehold[static_cast<std::size_t>(i)] =
            body.substr(mem::entryOffset(i + 1), mem::kEntrySize);
}

std::string memberLine(const MemberRecord& record) {
    return fitted(record.header, rec::header::kSize) + fitted(record.body, mem::kBodySize);
}

MemberRecord memberRecord(std::string_view line) {
    // A line shorter than a header gives a short header and an empty body. Nothing is padded here;
    // setCurrentMember and memberLine do that.
    const std::string_view header = line.substr(0, std::min(line.size(), rec::header::kSize));
    return {std::string(header), std::string(line.substr(header.size()))};
}

std::string ageOf(std::string_view birth, const std::string& referenceDate) {
    if (blankTrimmed(birth).empty()) return {};
    std::string age;
    // The birth field has no day, so the first of the month is taken: "30512" is passed on as
    // "3051201".
    if (!tz_GetAge(fitted(birth, 5) + "01", referenceDate, age) || age.empty()) return "?";
    return age;
}

MemberAges memberAges(std::string_view body) {
    const std::string reference = entry::ageReferenceDate();
    MemberAges ages;
    ages.member = ageOf(rec::fieldAt(body, mem::kK53Member), reference);
    for (int i = 0; i < mem::kEntries; ++i)
        ages.entries[static_cast<std::size_t>(i)] =
            ageOf(rec::fieldAt(body, mem::entryBirth(i + 1)), reference);
    return ages;
}

MemberDisplay displayMember(std::string_view body, const MemberAges& ages, const ComboItems& items,
                            bool outOfRangeItems) {
    MemberDisplay shown;
    for (const MemberCell& cell : memberCells()) {
        ShownCell out{&cell, {}, -1};
        const std::string_view value = rec::fieldAt(body, cell.part());
        const int entry = cell.grid == kHouseholdGrid ? entryOfRow(cell.row) : -1;
        // A person without data still yields a blank result for each cell, so the list always
        // covers the whole table. This also keeps an age text from showing in an empty row.
        if (entry >= 0 && !personShown(body, entry)) {
            shown.cells.push_back(std::move(out));
            continue;
        }
        switch (cell.rule) {
            case CellRule::KeyNumber:
            case CellRule::Group:
            case CellRule::Extraction:
                out.text = value;
                break;
            case CellRule::Amount: {
                std::string amount(value);
                out.text = tz_FormatComma(amount);
                break;
            }
            case CellRule::BirthPart:
                out.text = trimBlanks(value);
                break;
            case CellRule::Age:
                out.text =
                    entry == 0 ? ages.member : ages.entries[static_cast<std::size_t>(entry - 1)];
                break;
            case CellRule::Code:
            case CellRule::EraCode: {
                // The era is judged by the whole birth field: with a year and month but a blank
                // era, the search still runs, so the row can show the out-of-range item instead of
                // looking untouched.
                const bool none = cell.rule == CellRule::EraCode
                                      ? blankTrimmed(rec::fieldAt(body, cell.field)).empty()
                                      : blankTrimmed(value).empty();
                if (none) break;
                const std::vector<std::string>& list = items(cell);
                // Only the first byte is compared, so the first of several items with the same
                // leading character wins.
                const auto match = std::find_if(
                    list.begin(), list.end(),
                    [&](const std::string& i) { return !i.empty() && i.front() == value.front(); });
                if (match != list.end()) {
                    out.item = static_cast<int>(match - list.begin());
                    out.text = *match;
                } else if (outOfRangeItems && !list.empty()) {
                    out.item = static_cast<int>(list.size()) - 1;
                    out.text = list.back();
                    // The item shown does not carry the stored code, so the code is kept beside
                    // it; without this a mere open and save would overwrite it with the item's
                    // first character.
                    shown.keptCodes.push_back({&cell, std::string(value), list.back()});
                }
                break;
            }
        }
        shown.cells.push_back(std::move(out));
    }
    return shown;
}

ReadResult readMember(const GridTexts& grids, std::span<const KeptCode> keptCodes,
                      std::string_view baseBody) {
    ReadResult result;
    const std::string base = fitted(baseBody, mem::kBodySize);
    std::string body = base;
    // A failure gives back the base body, not the half-filled one. Ages gathered so far stay in
    // the result, so a caller has to test the finding before using them.
    const auto failed = [&](const MemberCell& cell) {
        result.body = base;
        result.finding = tooWide(cell);
        return result;
    };
    const auto textOf = [&grids](const MemberCell& cell) {
        return trimBlanks(grids.text(cell.grid, cell.column, cell.row));
    };
    const auto codeOf = [&](const MemberCell& cell) {
        const std::string text = textOf(cell);
        // Kept codes are looked up by the cell they were shown in, not by the entry they are
        // written to, so a code follows its person when the rows close up. It is dropped as soon
        // as the cell shows another text.
        for (const KeptCode& kept : keptCodes)
            if (kept.cell == &cell && text == trimBlanks(kept.shownText)) return kept.code;
        return text.empty() ? std::string(" ") : text.substr(0, 1);
    };

    // The household table first blank, then filled from its rows.
    std::fill(body.begin() + mem::kRecordSize, body.end(), ' ');
    int entry = 0;
    for (int row = 1; row <= kTableRows; ++row) {
        // Row 1 is taken even when it is empty, as it is always entry 0. The other rows need a
        // cell other than the age, since an age by itself is no data.
        bool filled = row == 1;
        for (int col = kRelationshipColumn; col <= kInsuredColumn && !filled; ++col)
            filled =
                col != kAgeColumn && !blankTrimmed(grids.text(kHouseholdGrid, col, row)).empty();
        if (!filled) continue;
        // With only rows 2 and 4 filled, row 4 becomes entry 2 and is written to the fields of row
        // 3.
        const int target = row == 1 ? 0 : ++entry;
        for (const MemberCell& cell : memberCells()) {
            if (cell.grid != kHouseholdGrid || cell.row != row) continue;
            // The lookup cannot fail: the target row is never below the source row, and the
            // insured column, which only row 1 has, is met only with target 0.
            const MemberCell& into = *findCell(kHouseholdGrid, cell.column, target + 1);
            switch (cell.rule) {
                case CellRule::Code:
                case CellRule::EraCode:
                    put(body, into.part(), codeOf(cell));
                    break;
                case CellRule::BirthPart: {
                    const std::string text = textOf(cell);
                    if (text.size() > 2) return failed(cell);
                    put(body, into.part(), text.empty() ? "  " : tz_SetZero(text, 2));
                    break;
                }
                case CellRule::Age:
                    // The age text moves up with its entry, so that ages and entries still match
                    // after gaps are closed.
                    if (target > 0)
                        result.ages[static_cast<std::size_t>(target - 1)] = textOf(cell);
                    break;
                default:
                    break;
            }
        }
    }

    for (const MemberCell& cell : memberCells()) {
        if (cell.grid == kHouseholdGrid) continue;
        const std::string text = textOf(cell);
        const int width = cell.field.width;
        std::string value;
        switch (cell.rule) {
            case CellRule::KeyNumber:
                value = tz_SetZero(text, width);
                break;
            case CellRule::Group:
                value = text.empty() ? std::string(" ") : text.substr(0, 1);
                break;
            default:
                // Extraction number and amounts lose their commas before the width is tested:
                // "1,234,567" counts as seven characters.
                value = tz_SetSpace(withoutCommas(text), width);
                break;
        }
        // Filling only lengthens a text, so a value longer than the field here was typed too long.
        // The test must come before the write, which would otherwise have no room for it.
        if (value.size() > static_cast<std::size_t>(width)) return failed(cell);
        put(body, cell.field, value);
    }

    // The member counts as one even with an empty row, so the value runs from "01" to "13".
    const std::string count = tz_SetZero(std::to_string(entry + 1), 2);
    put(body, mem::kPersonCount, count);
    const std::string before = countBefore(base);
    // The length is given because the marker contains a NUL, at which a plain literal would end.
    if (!before.empty() && before != count) result.countMarker = std::string("2\0", 2);
    result.body = std::move(body);
    return result;
}

std::optional<Finding> storeGrids(const GridTexts& grids, std::span<const KeptCode> keptCodes,
                                  EntryAges& ages) {
    ProgramState& s = state();
    MemberRecord record = currentMember();
    // A new form gets its header here, but only in the local copy; a finding in the read below
    // leaves the header in memory as it was.
    if (currentWorkMode() == WorkMode::New) {
        const entry::Numbering n = entry::nextNumberingNo(entry::currentStorePath());
        if (n.finding) return n.finding;
        record.header = entry::newRecordHeader(FormKind::Member, s.Settings["VAL_YEAR"], n.number);
    }
    ReadResult read = readMember(grids, keptCodes, record.body);
    if (read.finding) return read.finding;
    record.body = std::move(read.body);
    // From here on nothing can return a finding, so record, ages and marker are replaced together.
    // The marker is handed over even when it is empty.
    setCurrentMember(record);
    ages = std::move(read.ages);
    tz_SetKumiSetaiCntErr(read.countMarker);
    return std::nullopt;
}

}  // namespace ostrand::member

namespace ostrand::member {

bool unchangedFrom(const MemberRecord& now, const EntryAges& nowAges, const MemberRecord& base,
                   const EntryAges& baseAges) {
    const std::string a = fitted(now.body, mem::kBodySize);
    const std::string b = fitted(base.body, mem::kBodySize);
    const std::size_t count = mem::kPersonCount.offset;
    // The comparison stops at the household count and resumes at the member part, leaving out
    // everything from the count to the end of the member record. The read-back rewrites the count
    // itself, which must not pass for a change by the user.
    return a.compare(0, count, b, 0, count) == 0 &&
           a.compare(mem::kRecordSize, std::string::npos, b, mem::kRecordSize) == 0 &&
           nowAges == baseAges;
}

}  // namespace ostrand::member
