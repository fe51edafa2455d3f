/*
 * Looks things up in the fixed tables that describe the household form: the combo columns held
 * here and the cells of kHouseholdCells. Searches run linearly from the front and return
 * references, pointers or spans into those tables, without copying. A cell's address therefore
 * identifies it, which readHousehold uses to match kept codes.
 */
#include "ostrand/HouseholdCellMap.h"

#include <algorithm>

namespace ostrand::household {

// The array size must follow the rows: a row too many does not compile, and one too few leaves a
// default-filled entry at the end.
const std::array<ComboColumn, 14> kComboColumns{{
    {ComboList::Group, 1, 2, "hihokensya_kibo", "1", false, u8"群別", u8"9(範囲外)"},
    {ComboList::DeemedHousehold, 1, 4, "s_gisei_setai_kbn", "1", false, u8"擬制世帯主であるか",
     u8"9(範囲外)"},
    {ComboList::CityTax, 1, 5, "s_city_tax_kbn", "1", false, u8"市町村民税", u8"9(範囲外)"},
    {ComboList::Reduction, 1, 6, "s_keigen_setai_kbn2", "1", false, u8"軽減世帯", u8"9(範囲外)"},
    {ComboList::HeadOccupation, 1, 9, "s_work_kbn2", "1", false, u8"世帯主の職業区分",
     u8"9(範囲外)"},
    {ComboList::EarnerOccupation, 1, 10, "s_work_kbn2", "1", true, u8"主たる所得者の職業区分",
     u8"9(範囲外)"},
    {ComboList::ShortTermCard, 1, 17, "s_tanki_koufu_kbn", "1", true, u8"短期被保険者証等交付状況",
     u8"9(範囲外)"},
    {ComboList::LevyMeasure, 1, 18, "s_fuka_keika_kbn", "1", true, u8"保険料（税）賦課特例措置",
     u8"9(範囲外)"},
    {ComboList::InsuredKind, 5, 3, "s_hiho_kbn", "1", false, u8"被保険者区分", u8"9(範囲外)"},
    {ComboList::Relationship, 5, 4, "s_zoku_kbn", "0", false, u8"世帯主との続柄", u8"9(範囲外)"},
    {ComboList::Sex, 5, 5, "sex", "1", false, u8"性別", u8"9(範囲外)"},
    {ComboList::BirthEra, 5, 6, "", "", false, u8"生年月(年号)", u8"9(範囲外)"},
    {ComboList::IncomePresent, 5, 10, "s_syotoku_umu", "1", false, u8"所得の有無", u8"9(範囲外)"},
    {ComboList::IncomeKind, 5, 11, "s_syotoku_kind_kbn", "01", true, u8"所得の種類",
     u8"99(範囲外)"},
}};

const ComboColumn& comboColumn(ComboList list) {
    const auto it = std::find_if(kComboColumns.begin(), kComboColumns.end(),
                                 [list](const ComboColumn& c) { return c.list == list; });
    // A list without a row falls back to the first entry, since a returned reference cannot report
    // a miss.
    return it != kComboColumns.end() ? *it : kComboColumns.front();
}

const HouseholdCell* findCell(int grid, int column, int row) {
    const auto it =
        std::find_if(kHouseholdCells.begin(), kHouseholdCells.end(), [&](const HouseholdCell& c) {
            return c.grid == grid && c.column == column && c.row == row;
        });
    return it != kHouseholdCells.end() ? &*it : nullptr;
}

std::span<const HouseholdCell> cellsOfItem(std::string_view itemCode) {
    const auto first = std::find_if(kHouseholdCells.begin(), kHouseholdCells.end(),
                                    [&](const HouseholdCell& c) { return c.item() == itemCode; });
    // Stops at the first cell of another item, so the cells of one item must stand side by side in
    // the table. An unknown code yields an empty span.
    const auto last = std::find_if(first, kHouseholdCells.end(),
                                   [&](const HouseholdCell& c) { return c.item() != itemCode; });
    return {first, last};
}

}  // namespace ostrand::household
