/*
 * Finds out whether a record line has text that is no number in a field meant for an age, an
 * amount or a count. One builder per form kind lists the fields, itemsOf keeps the three lists
 * after its first call, and holdsNonNumber goes through the list of the line's kind until the
 * first bad field. Blank fields pass.
 */
#include "ostrand/NumericItems.h"

#include <vector>

#include "SurveyRecords.h"
#include "ostrand/CheckNumbers.h"

namespace ostrand {
namespace {

namespace ins = rec::insurer;
namespace hh = rec::household;
namespace mem = rec::member;

std::vector<rec::Field> insurerItems() {
    std::vector<rec::Field> items;
    for (int n = 1; n <= 20; ++n) items.push_back(ins::kCount(n));
    for (int n = 1; n <= 16; ++n) items.push_back(ins::iCount(n));
    for (int n = 1; n <= 14; ++n) items.push_back(ins::tCount(n));
    for (const rec::Field f : {ins::kT16, ins::kH04, ins::kH05, ins::kH06, ins::kH07})
        items.push_back(f);
    return items;
}

// The household part's amounts and counts (the A items but the codes and
// numbers kept as written, every premium item), and each person's age and
// amounts.
std::vector<rec::Field> householdItems() {
    std::vector<rec::Field> items;
    for (const rec::Item& item : hh::kPartItems) {
        const std::string_view code = item.name();
        // The D items belong to a person, so they are left out here and added below once for each
        // person.
        if (code[0] == 'D') continue;
        if (code == "A01" || code == "A03" || code == "A04" || code == "A05" || code == "A07")
            continue;
        items.push_back(item.field);
    }
    for (int p = 0; p < hh::kPersons; ++p)
        for (const rec::Field f :
             {hh::kD07, hh::kD08, hh::kD12, hh::kD13, hh::kD15, hh::kD16, hh::kD17})
            items.push_back(hh::personField(p, f));
    return items;
}

std::vector<rec::Field> memberItems() {
    return {mem::kK11, mem::kK12, mem::kK13, mem::kK21, mem::kK22, mem::kK23,
            mem::kK31, mem::kK32, mem::kK33, mem::kK41, mem::kK42, mem::kK43};
}

// `kind` must be 1 to 3, as it indexes the array unchecked; holdsNonNumber turns other values away
// first.
const std::vector<rec::Field>& itemsOf(int kind) {
    static const std::vector<rec::Field> kinds[] = {insurerItems(), householdItems(),
                                                    memberItems()};
    return kinds[kind - 1];
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

bool holdsNonNumber(int kind, std::string_view line) {
    if (kind < 1 || kind > 3) return false;
    for (const rec::Field f : itemsOf(kind)) {
        const rec::Field at = rec::inLine(f);
        // A field reaching past the end of a short line is skipped, not reported; one ending
        // exactly at the line's end is still checked.
        if (at.end() > line.size()) continue;
        const std::string_view text = rec::fieldAt(line, at);
        if (!isBlank(text) && !isNumericText(text)) return true;
    }
    return false;
}

}  // namespace ostrand
