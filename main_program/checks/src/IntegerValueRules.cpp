// Stage 6 of the household check: no item of the form holds a decimal
// point. Four groups, each one error row naming every item of its group:
// the household items (with A22 and A23 of the header, without the two
// person counts A17 and D00), the premium blocks, and the persons' items D01
// to D07 and D08 to D17.
#include <algorithm>
#include <array>
#include <vector>

#include "HouseholdPersons.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace ostrand {
namespace {

using namespace household;

constexpr int kNoPerson = -1;
constexpr int kHeader = -2;

struct DotItem {
    int person;  // 0 to 12, kNoPerson for the household part, kHeader
    Field field;
};

struct DotGroup {
    int32_t row;
    std::vector<DotItem> items;
    std::vector<std::string> codes;

    void add(int person, const rec::Item& item) {
        items.push_back({person, item.field});
        codes.push_back(person >= 0 ? personCode(item.name(), person) : std::string(item.name()));
    }
};

std::array<DotGroup, 4> makeGroups() {
    std::array<DotGroup, 4> groups{{{567, {}, {}}, {568, {}, {}}, {569, {}, {}}, {570, {}, {}}}};
    // A01 to A08, A22 and A23 of the header, then A09 to A21 as stored.
    constexpr int kBeforeHeaderItems = 8, kWithoutA17 = 18;
    for (int i = 0; i < kWithoutA17; ++i) {
        if (i == kBeforeHeaderItems) {
            groups[0].add(kHeader, {{'A', '2', '2'}, rec::header::kA22});
            groups[0].add(kHeader, {{'A', '2', '3'}, rec::header::kA23});
        }
        groups[0].add(kNoPerson, hh::kHouseholdItems[static_cast<std::size_t>(i)]);
    }
    for (const rec::Item& item : hh::kPartItems)
        if (item.code[0] == 'B' || item.code[0] == 'E' || item.code[0] == 'C')
            groups[1].add(kNoPerson, item);
    // D01 to D07, then D08 to D17, each item for persons 0 to 12.
    constexpr std::size_t kFirstIncomeItem = 7;
    for (std::size_t k = 0; k < hh::kPersonItems.size(); ++k)
        for (int p = 0; p < hh::kPersons; ++p)
            groups[k < kFirstIncomeItem ? 2 : 3].add(p, hh::kPersonItems[k]);
    return groups;
}

const std::array<DotGroup, 4>& dotGroups() {
    static const std::array<DotGroup, 4> groups = makeGroups();
    return groups;
}

std::string_view textOf(const DotItem& item) {
    if (item.person == kHeader) return headerItem(item.field);
    if (item.person == kNoPerson) return partItem(item.field);
    return personItem(item.person, item.field);
}

// Bytes holding neither a '.' nor a byte 0x44 (the second byte of the
// full-width point) hold no point in any item: their items need no look.
bool withoutPoint(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == '.' || c == '\x44'; });
}

// Whether the header, the household part and each person may hold a point.
struct PointSources {
    bool header, part;
    std::array<bool, hh::kPersons> persons;

    PointSources() {
        const ProgramState& s = state();
        header = !withoutPoint(s.CurHeader);
        part = !withoutPoint(s.CurSetai);
        for (std::size_t p = 0; p < persons.size(); ++p)
            persons[p] = p >= s.CurSetaiin.size() || !withoutPoint(s.CurSetaiin[p]);
    }
    bool mayHold(const DotItem& item) const {
        if (item.person == kHeader) return header;
        if (item.person == kNoPerson) return part;
        return item.person < 0 || item.person >= hh::kPersons ||
               persons[static_cast<std::size_t>(item.person)];
    }
};

}  // namespace

void householdStage6Rules(HouseholdCheckInput&, RuleRows& rows) {
    const PointSources sources;
    for (const DotGroup& group : dotGroups()) {
        bool dot = false;
        for (const DotItem& item : group.items)
            dot = (sources.mayHold(item) && !tz_ChkDot(trimmed(textOf(item)))) || dot;
        if (dot) rows.fire(group.row, level::Error, group.codes);
    }
}

}  // namespace ostrand
