/*
 * Builds a complete household in the program state and gives the tests helpers to change single
 * items and read back what the checks found. SetUp fills the household part and all thirteen
 * persons, then keeps a copy of both. stage3With starts each case from that copy, applies the
 * change, runs the checks and returns the fired rows as texts. The setters write straight into the
 * records in work, so a change lasts until the copy is put back or SetUp runs again.
 */
#include "HouseholdFixture.h"

#include "ostrand/CheckRows.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace checkstest {

using namespace ostrand;
namespace hh = rec::household;

namespace {

// Right-aligns the value with leading blanks: 31000 in a field nine wide gets four of them. An
// empty value blanks the whole field, which is how tests clear an item.
void put(std::string& record, rec::Field field, std::string_view value) {
    std::string text(field.width > value.size() ? field.width - value.size() : 0, ' ');
    text += value;
    rec::putField(record.data(), record.size(), field, text);
}

// Numbers run from 1, twenty to a line and three lines to a block. E46 gives first 3 and (46 - 1)
// / 20 = 2, so row 5, and item 45 % 20 + 1 = 6. Any letter other than B or E is taken as C.
rec::Field premiumField(char block, int number) {
    const std::size_t first = block == 'B' ? 0 : block == 'E' ? 3 : 6;
    const auto& line = hh::kPremiumRows[first + static_cast<std::size_t>((number - 1) / 20)];
    return line.item((number - 1) % 20 + 1);
}

}  // namespace

void HouseholdFixture::SetUp() {
    CheckFixture::SetUp();
    setCodes(
        "todoufuken_cd 01 13 47\n"
        "s_hokensya_kbn 01 02 03 04 05 06 07\n"
        "hihokensya_kibo 1 2 3 4 5\n"
        "s_keigen_setai_kbn2 1 2 3 4 5 6 7 8\n"
        "s_work_kbn2 1 2 3 4 5\n"
        "s_tanki_koufu_kbn 1 2 3\n"
        "s_fuka_keika_kbn 1 2 3 4 5 6 7 8\n"
        "s_hiho_kbn 1 2 3 4\n"
        "sex 1 2\n"
        "s_syotoku_umu 1 2 3 4\n"
        "s_syotoku_kind_kbn 01 02 03 04 05 06 07 08 09 10 11\n");
    state().CurrentChosahyoKbn = "2";

    const std::pair<rec::Field, const char*> items[] = {
        {hh::kA01, "13"},     {hh::kA02, "104"},    {hh::kA03, "01"},    {hh::kA04, "2"},
        {hh::kA05, "000123"}, {hh::kA06, "2"},      {hh::kA07, "1"},     {hh::kA08, "1"},
        {hh::kA09, "1"},      {hh::kA13, "100000"}, {hh::kA14, "90000"}, {hh::kA18, "50000"},
        {hh::kA19, "40000"},  {hh::kA15, "30000"},  {hh::kA16, "20000"}, {hh::kA20, "1"},
        {hh::kA21, "2"},      {hh::kD00, "13"}};
    for (const auto& [field, value] : items) setPart(field, value);
    // Levies and premiums of the general insured persons: the first line and
    // the same total line.
    const std::pair<int, const char*> levies[] = {
        {1, "60000"}, {3, "30000"}, {4, "20000"}, {5, "110000"}, {9, "110000"}};
    // Columns 1, 3 and 4 add up to 110000, the amount in columns 5 and 9. Adding 40 reaches the
    // third line, so B1 and B41 hold the same 60000.
    for (char block : {'B', 'E', 'C'})
        for (const auto& [column, amount] : levies) {
            setPremium(block, column, amount);
            setPremium(block, column + 40, amount);
        }
    // Person 0 differs from the others in D03 and D04 only, apart from the running number in D01.
    // D16 is D08 less D15: 500000 - 330000 = 170000.
    for (int p = 0; p < hh::kPersons; ++p) {
        const std::pair<rec::Field, const char*> person[] = {{hh::kD02, "1"},
                                                             {hh::kD03, p == 0 ? "0" : "3"},
                                                             {hh::kD04, p == 0 ? "1" : "2"},
                                                             {hh::kD05, "34501"},
                                                             {hh::kD06, "1"},
                                                             {hh::kD07, "01"},
                                                             {hh::kD08, "500000"},
                                                             {hh::kD15, "330000"},
                                                             {hh::kD16, "170000"}};
        setPerson(p, hh::kD01, (p < 9 ? "0" : "") + std::to_string(p + 1));
        for (const auto& [field, value] : person) setPerson(p, field, value);
    }
    // Taken last, so that the copies hold every item set above. The header is not part of them,
    // and a change made to it is not undone by stage3With.
    cleanPart_ = state().CurSetai;
    cleanPersons_ = state().CurSetaiin;
}

Findings HouseholdFixture::stage3With(const std::function<void(int)>& change, int p) {
    state().CurSetai = cleanPart_;
    state().CurSetaiin = cleanPersons_;
    change(p);
    tz_DataChk_SE1();
    const bool passed = tz_DataChk_SE3();
    // Compares with all fired rows, including 409 to 447, which the returned findings leave out.
    EXPECT_EQ(passed, findings().empty());
    return personFindings();
}

// Tries each case on its first person and on the last slot, 12. Person rows lie one after another,
// so a finding given as row 396 with "2 D17" is expected for person 12 at row 408 as "2 D17-12".
// Rows in fixed do not move with the person.
void HouseholdFixture::expectPersonCases(const std::vector<PersonCase>& cases) {
    for (const PersonCase& c : cases)
        for (int p : {c.first, 12}) {
            Findings expected = c.fixed;
            for (const PersonFinding& f : c.rows)
                expected[f.row + p] = f.found + ("-" + std::to_string(p));
            EXPECT_EQ(stage3With(c.change, p), expected) << c.what << ", person " << p;
        }
}

std::function<void(int)> HouseholdFixture::personItems(
    std::initializer_list<std::pair<rec::Field, const char*>> items) {
    // The list is copied into a vector because the array behind an initializer_list does not
    // outlive the call. Only the pointers are copied, so the texts must be literals or live as
    // long as the function.
    return [list = std::vector<std::pair<rec::Field, const char*>>(items)](int p) {
        for (const auto& [field, value] : list) setPerson(p, field, value);
    };
}

void HouseholdFixture::setPart(rec::Field field, std::string_view value) {
    put(state().CurSetai, field, value);
}

void HouseholdFixture::setPerson(int person, rec::Field field, std::string_view value) {
    // at() throws for a person beyond the stored ones instead of writing past the end.
    put(state().CurSetaiin.at(static_cast<std::size_t>(person)), field, value);
}

void HouseholdFixture::setPremium(char block, int number, std::string_view value) {
    setPart(premiumField(block, number), value);
}

void HouseholdFixture::clearPremiumBlocks() {
    for (char block : {'B', 'E', 'C'})
        for (int line = 0; line < 3; ++line)
            for (int column = 1; column <= (block == 'B' ? 10 : 9); ++column)
                setPremium(block, line * 20 + column, "");
}

Findings HouseholdFixture::findings() {
    const ChkErrMsgTable& table = state().ChkErrMsgTableSE;
    Findings out;
    for (int row : fired(table)) {
        std::string text = level(table, row);
        for (int slot = 0; slot < kErrMsgItemSlots; ++slot) {
            // The items end at the first empty code or at one starting with L, so a row without
            // items yields just its level, such as "1".
            const std::string code = itemCodeOf(table.rows[static_cast<std::size_t>(row)], slot);
            if (code.empty() || code[0] == 'L') break;
            text += " " + code;
        }
        out[row] = text;
    }
    return out;
}

Findings HouseholdFixture::personFindings() {
    Findings out = findings();
    // Both ends are included. A test that needs these rows has to call findings() itself.
    std::erase_if(out, [](const auto& f) { return f.first >= 409 && f.first <= 447; });
    return out;
}

std::set<int> HouseholdFixture::rowsOf(const Findings& f) {
    std::set<int> rows;
    for (const auto& entry : f) rows.insert(entry.first);
    return rows;
}

}  // namespace checkstest
