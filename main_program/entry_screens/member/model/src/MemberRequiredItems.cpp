/*
 * Checks the two inputs a member form can't go without, the extraction number first and then the
 * relationship, and returns the first failure with the cell for the cursor, or nothing when both
 * pass.
 */
#include "ostrand/MemberRequiredItems.h"

#include <algorithm>

#include "ostrand/Sjis.h"

namespace ostrand::member {

std::optional<Finding> ChkHissuItem(const std::string& extraction,
                                    const std::string& relationship) {
    const std::string number = trimBlanks(extraction);
    const entry::CellPlace numberCell{kKeyGrid, 4, 1};
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // An empty text has no character other than zero either, so this one test catches both "" and
    // "00000".
    if (number.find_first_not_of('0') == std::string::npos)
        return Finding{"B0120", sjis(u8"抽出番号"), sjis(u8"入力"), {}, numberCell};
    if (number.size() > 5 || !std::all_of(number.begin(), number.end(), digit))
        return Finding{"B0100", sjis(u8"抽出番号"), {}, {}, numberCell};
    if (trimBlanks(relationship).empty())
        return Finding{"B0120",
                       sjis(u8"組合員との続柄"),
                       sjis(u8"選択"),
                       {},
                       entry::CellPlace{kHouseholdGrid, kRelationshipColumn, 1}};
    return std::nullopt;
}

}  // namespace ostrand::member
