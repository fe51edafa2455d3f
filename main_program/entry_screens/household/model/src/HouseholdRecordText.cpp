/*
 * Converts a household record line to grid texts and back by walking kHouseholdCells and applying
 * the rule of each cell. On the way out, displayHousehold renumbers the persons first, shows the
 * cells outside the persons, then puts each person with data in the row of its number and sums the
 * totals. On the way back, readHousehold stores each row at the place of that row, so a person
 * shown in another row than its place moves there. Codes that match no list item travel between
 * the two as KeptCode entries.
 */
#include "ostrand/HouseholdRecordText.h"

#include "entry/HouseholdPersons.h"
#include "ostrand/HouseholdTotals.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "platform/Cp932.h"

namespace ostrand::household {

namespace {

namespace hh = rec::household;
using detail::lineField;
using entry::personHoldsData;

constexpr int kPersons = hh::kPersons;

std::string_view fieldOf(std::string_view line, rec::Field field) {
    return rec::fieldAt(line, field);
}

void put(std::string& line, rec::Field field, std::string_view value) {
    rec::putField(line.data(), line.size(), field, value);
}

std::string_view personOf(std::string_view line, int place) {
    return line.substr(lineField(hh::personField(place, {0, 0})).offset, hh::kPersonSize);
}

// The whole number a text shows (rounded down), as a person number or D00
// is read; nullopt for a text that is no number.
std::optional<int64_t> wholeNumber(std::string_view text) {
    try {
        const std::optional<int64_t> units = parseLenientNumber(text);
        if (!units) return std::nullopt;
        // The units are ten-thousandths, and division cuts towards zero, so a negative remainder
        // takes off one more: 25000 gives 2, and -5000 gives 0 - 1 = -1.
        return *units / 10000 - (*units % 10000 < 0 ? 1 : 0);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<int64_t> personNumber(std::string_view line, int place) {
    return wholeNumber(fieldOf(line, lineField(hh::personField(place, hh::kD01))));
}

void setPersonNumber(std::string& line, int place, int64_t number) {
    put(line, lineField(hh::personField(place, hh::kD01)), tz_SetZero(std::to_string(number), 2));
}

// The field a person cell shows for the person at `place` (the person shown
// in a row need not be the row's own); other cells their own field.
rec::Field sourceField(const HouseholdCell& cell, int place) {
    if (cell.person < 0 || place == cell.person) return cell.field;
    // A person shown in another row has its field a whole number of person records away: when the
    // cell of person 2 shows place 4, the offset grows by two kPersonSize.
    const int shift = (place - cell.person) * static_cast<int>(hh::kPersonSize);
    return rec::Field{static_cast<uint16_t>(cell.field.offset + shift), cell.field.width};
}

// The first item beginning with the code; the last item when none does
// (-1 for A08 and for an empty list).
int matchingItem(const HouseholdCell& cell, std::string_view code,
                 const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].starts_with(code)) return static_cast<int>(i);
    if (cell.item() == "A08") return -1;
    return static_cast<int>(items.size()) - 1;
}

void showCombo(const HouseholdCell& cell, rec::Field source, std::string_view line,
               const ComboItems& items, HouseholdDisplay& out) {
    GridCell& target = out.grids.cell(cell);
    target = {};
    const std::string_view code = fieldOf(line, source);
    // The era is blank only when the whole birth month is.
    const rec::Field blankTest =
        cell.rule == CellRule::EraCode ? rec::Field{source.offset, hh::kD05.width} : source;
    // The test starts at the era's offset and spans the length of D05, which relies on the era
    // being its first part. A blank era with a month behind it therefore still goes through the
    // matching.
    if (blankTrimmed(fieldOf(line, blankTest)).empty()) return;
    static const std::vector<std::string> kNoList;
    const std::vector<std::string>& list = items ? items(cell) : kNoList;
    const int chosen = matchingItem(cell, code, list);
    if (chosen >= 0) target = {list[static_cast<std::size_t>(chosen)], chosen};
    // Also true when the last item was chosen only as a fallback, since its text does not begin
    // with the code. The cell's address is kept, and readHousehold compares it with the entries of
    // the same table.
    if (chosen < 0 || !target.text.starts_with(code))
        out.keptCodes.push_back({&cell, std::string(code), target.text});
}

void showCell(const HouseholdCell& cell, rec::Field source, std::string_view line, int place,
              const PersonAges& ages, const ComboItems& items, HouseholdDisplay& out) {
    if (cell.isCombo()) return showCombo(cell, source, line, items, out);
    GridCell& target = out.grids.cell(cell);
    std::string stored(fieldOf(line, source));
    switch (cell.rule) {
        case CellRule::KeyNumber:
        case CellRule::Number:
            target = {stored, -1};
            break;
        case CellRule::BirthPart:
            target = {trimBlanks(stored), -1};
            break;
        case CellRule::Amount:
            target = {tz_FormatComma(stored), -1};
            break;
        case CellRule::Age:
            target = {ages[static_cast<std::size_t>(place)], -1};
            break;
        default:
            break;  // the person number is the row's own
    }
}

}  // namespace

bool renumberPersons(std::string& line) {
    bool changed = false;
    const int64_t persons = wholeNumber(fieldOf(line, lineField(hh::kD00))).value_or(0);
    // The number the next person should have. Empty places advance it too, so numbers follow
    // places: with place 1 empty, the persons at places 0 and 2 may keep 0 and 2.
    int64_t counter = 0;
    for (int place = 0; place < kPersons; ++place) {
        if (!personHoldsData(personOf(line, place))) {
            ++counter;
            continue;
        }
        // Persons beyond the D00 count are left to the fit test below: with D00 at 1, places 0 and
        // 1 are checked here and place 2 is not.
        if (place > persons) break;
        const std::optional<int64_t> number = personNumber(line, place);
        if (number != counter) {
            if (counter != 0) {
                setPersonNumber(line, place, counter);
                changed = true;
            } else {
                // Only place 0 gets here, with a number other than 0. Counting then starts at 1: a
                // stored 1 stays, a stored 5 becomes 1, and the person at place 1 is expected to
                // be 2.
                counter = 1;
                if (number != 1) {
                    setPersonNumber(line, place, 1);
                    changed = true;
                }
            }
        }
        ++counter;
    }
    // No person is ever left off the grid: when one has no row of its own,
    // every person with data is numbered afresh in place order.
    std::array<bool, kPersons> taken{};
    bool fits = true;
    for (int place = 0; place < kPersons && fits; ++place) {
        if (!personHoldsData(personOf(line, place))) continue;
        const std::optional<int64_t> number = personNumber(line, place);
        // Needs distinct numbers from 0 to kPersons - 1. Numbering from 1 with every place filled
        // would give the last person kPersons, which has no row, so all start again from 0.
        fits = number && *number >= 0 && *number < kPersons &&
               !taken[static_cast<std::size_t>(*number)];
        if (fits) taken[static_cast<std::size_t>(*number)] = true;
    }
    if (!fits) {
        int64_t next = 0;
        for (int place = 0; place < kPersons; ++place)
            if (personHoldsData(personOf(line, place))) setPersonNumber(line, place, next++);
        changed = true;
    }
    return changed;
}

HouseholdDisplay displayHousehold(std::string_view record, const PersonAges& ages,
                                  const ComboItems& items) {
    HouseholdDisplay out;
    out.line = std::string(record);
    out.line.resize(kLineSize, ' ');
    out.personsRenumbered = renumberPersons(out.line);
    const std::string_view line = out.line;

    // Every row gets its number, 0 in row 1, even without a person; showCell leaves this column
    // alone.
    for (int row = 1; row < kPersonTotalRow; ++row)
        out.grids.cell(kPersonGrid, 2, row).text = std::to_string(row - 1);
    for (const HouseholdCell& cell : kHouseholdCells)
        if (cell.person < 0) showCell(cell, cell.field, line, -1, ages, items, out);
    // Each person with data in the row of its number (renumbering leaves
    // every one a row of its own).
    for (int place = 0; place < kPersons; ++place) {
        if (!personHoldsData(personOf(line, place))) continue;
        const int person = static_cast<int>(*personNumber(line, place));
        for (const HouseholdCell& cell : kHouseholdCells)
            if (cell.person == person)
                showCell(cell, sourceField(cell, place), line, place, ages, items, out);
    }
    // Sums the person rows, so it has to follow the loop that fills them.
    GetGoukei(out.grids);
    return out;
}

namespace {

// The first `count` characters of a text (double-byte ones whole).
std::string leadingCharacters(std::string_view text, int count) {
    std::size_t end = 0;
    // A lead byte with a byte after it counts as one character of two bytes; a lone lead byte at
    // the end counts as one byte, so the step never passes the end.
    for (int i = 0; i < count && end < text.size(); ++i)
        end += platform::isLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size()
                   ? 2
                   : 1;
    return std::string(text.substr(0, end));
}

// The field value of a cell text by the cell's rule; nullopt when the value
// is wider than the field.
std::optional<std::string> fieldValue(const HouseholdCell& cell, const std::string& shown) {
    const std::string text = trimBlanks(shown);
    const auto width = static_cast<std::size_t>(cell.width());
    std::string value;
    switch (cell.rule) {
        case CellRule::KeyNumber:
        case CellRule::PersonNumber:
            value = tz_SetZero(text, cell.width());
            break;
        case CellRule::Number:
        case CellRule::BirthPart:
            value = text.empty() ? std::string(width, ' ') : tz_SetZero(text, cell.width());
            break;
        case CellRule::Amount:
            value = tz_SetSpace(text, cell.width());
            break;
        case CellRule::Code:
        case CellRule::EraCode:
            value = tz_SetSpace(trimBlanks(leadingCharacters(text, 1)), cell.width());
            break;
        case CellRule::CodeOfTwo:
            value = tz_SetSpace(trimBlanks(leadingCharacters(text, 2)), cell.width());
            break;
        case CellRule::Age:
            // The age goes to the ages array and not into the record, so its width is not checked.
            return text;
    }
    // The fill helpers hand back a text that does not fit as it was given.
    if (value.size() != width) return std::nullopt;
    return value;
}

entry::Finding tooWide(const HouseholdCell& cell) {
    return {"B0100",
            std::string(cell.item()),
            std::to_string(cell.width()) + sjis(u8"桁まで入力できます。"),
            {},
            entry::CellPlace{cell.grid, cell.column, cell.row}};
}

}  // namespace

ReadResult readHousehold(const entry::GridTexts& grids, std::span<const KeptCode> keptCodes,
                         std::string_view baseLine) {
    ReadResult out;
    out.line = std::string(baseLine);
    out.line.resize(kLineSize, ' ');
    // Works on a copy, so that a finding can return the result with the base line still in it and
    // no ages.
    std::string line = out.line;
    // Empties whole person records first, so that bytes no cell covers do not stay behind for a
    // different person. The width is cast to uint8_t, so kPersonSize must stay below 256.
    for (int place = 0; place < kPersons; ++place)
        put(line, lineField(hh::personField(place, {0, static_cast<uint8_t>(hh::kPersonSize)})),
            "");
    PersonAges ages;
    for (const HouseholdCell& cell : kHouseholdCells) {
        const std::string shown = grids.text(cell.grid, cell.column, cell.row);
        const KeptCode* kept = nullptr;
        for (const KeptCode& k : keptCodes)
            if (k.cell == &cell && k.shownText == shown) kept = &k;
        if (kept) {
            // The kept code skips fieldValue, since the item shown for it may begin with a
            // different code: a stored 7 under an item 9 would otherwise be written back as 9.
            put(line, cell.field, kept->code);
            continue;
        }
        const std::optional<std::string> value = fieldValue(cell, shown);
        if (!value) {
            out.finding = tooWide(cell);
            return out;
        }
        if (cell.rule == CellRule::Age)
            ages[static_cast<std::size_t>(cell.person)] = *value;
        else
            put(line, cell.field, *value);
    }
    entry::Set_D00_A17(line);
    bool anyPerson = false;
    for (int place = 0; place < kPersons; ++place)
        anyPerson |= personHoldsData(personOf(line, place));
    if (!anyPerson) {
        // Written after Set_D00_A17, so that these values stand for a household without persons.
        put(line, lineField(hh::kD00), "00");
        put(line, lineField(hh::kA17), "00");
    }
    out.line = std::move(line);
    out.ages = std::move(ages);
    return out;
}

}  // namespace ostrand::household
