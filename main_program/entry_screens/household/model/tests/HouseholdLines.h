// Household record lines for the model's tests and benchmark: a full demo
// household in the stored format (codes zero-filled, amounts blank-filled)
// and the code lists a screen would make for it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "entry/FormRecord.h"
#include "ostrand/HouseholdCellMap.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/HouseholdRecordText.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::household::test {

namespace hh = rec::household;

inline void putAt(std::string& line, rec::Field bodyField, std::string_view value) {
    rec::putField(line.data(), line.size(), detail::lineField(bodyField), value);
}
inline void putPerson(std::string& line, int place, rec::Field personItem, std::string_view value) {
    putAt(line, hh::personField(place, personItem), value);
}
inline std::string personField(std::string_view line, int place, rec::Field personItem) {
    return std::string(rec::fieldAt(line, detail::lineField(hh::personField(place, personItem))));
}
inline std::string bodyField(std::string_view line, rec::Field field) {
    return std::string(rec::fieldAt(line, detail::lineField(field)));
}

// A line of blanks with a new-record header and every person numbered by
// place, as reading empty grids makes it.
inline std::string emptyLine() {
    std::string line =
        entry::newRecordHeader(FormKind::Household, "2026", 7) + std::string(hh::kBodySize, ' ');
    for (int p = 0; p < hh::kPersons; ++p)
        putPerson(line, p, hh::kD01, std::string(p < 10 ? "0" : "") + std::to_string(p));
    putAt(line, hh::kD00, "00");
    putAt(line, hh::kA17, "00");
    return line;
}

// A person with data in every field.
inline void fillPerson(std::string& line, int place) {
    putPerson(line, place, hh::kD02, "1");
    putPerson(line, place, hh::kD03, place == 0 ? "0" : "2");
    putPerson(line, place, hh::kD04, place % 2 ? "2" : "1");
    putPerson(line, place, hh::kD05, place == 0 ? "45003" : "50511");
    putPerson(line, place, hh::kD06, "1");
    putPerson(line, place, hh::kD07, "01");
    putPerson(line, place, hh::kD08, "    -50000");
    putPerson(line, place, hh::kD12, "   12345");
    putPerson(line, place, hh::kD13, "   1000000");
    putPerson(line, place, hh::kD15, "430000");
    putPerson(line, place, hh::kD16, "    520000");
    putPerson(line, place, hh::kD17, "   2400000");
}

// A household with every item filled and `persons` persons.
inline std::string demoLine(int persons = hh::kPersons) {
    std::string line = emptyLine();
    rec::putField(line.data(), line.size(), rec::header::kA22, " 3");
    rec::putField(line.data(), line.size(), rec::header::kA23, "    1234567");
    const std::pair<rec::Field, std::string_view> items[] = {
        {hh::kA01, "13"},     {hh::kA02, "101"},    {hh::kA03, "05"},     {hh::kA04, "3"},
        {hh::kA05, "001234"}, {hh::kA06, "2"},      {hh::kA07, "1"},      {hh::kA08, "2"},
        {hh::kA09, "3"},      {hh::kA11, "4"},      {hh::kA13, "123456"}, {hh::kA14, " 98765"},
        {hh::kA18, "  5000"}, {hh::kA19, "     0"}, {hh::kA15, "999999"}, {hh::kA16, "    12"},
        {hh::kA20, "1"},      {hh::kA21, "2"},
    };
    for (const auto& [field, value] : items) putAt(line, field, value);
    int n = 1;
    for (const hh::PremiumRow& row : hh::kPremiumRows)
        for (int k = 1; k <= row.items; ++k) {
            const rec::Field f = row.item(k);
            putAt(line, f, tz_SetSpace(std::to_string(1000 * n++ + k), f.width));
        }
    for (int p = 0; p < persons; ++p) fillPerson(line, p);
    if (persons > 0) {
        const std::string count = tz_SetZero(std::to_string(persons), 2);
        putAt(line, hh::kD00, count);
        putAt(line, hh::kA17, count);
    }
    return line;
}

// Lists as the screen makes them outside new mode: items that begin with
// their codes, then the out-of-range item.
inline const std::vector<std::string>& listOf(const HouseholdCell& cell) {
    static const auto lists = [] {
        std::map<ComboList, std::vector<std::string>> made;
        for (const ComboColumn& column : kComboColumns) {
            std::vector<std::string>& items = made[column.list];
            if (column.list == ComboList::IncomeKind)
                items = {"01a", "02b", "03c"};
            else if (column.list == ComboList::BirthEra)
                items = {"4 H", "5 R"};
            else
                items = {"0a", "1b", "2c", "3d", "4e", "5f"};
            items.push_back(sjis(column.outOfRange));
        }
        return made;
    }();
    return lists.at(cell.combo);
}

}  // namespace ostrand::household::test
