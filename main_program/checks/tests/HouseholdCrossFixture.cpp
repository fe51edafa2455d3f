/*
 * Builds one household record that the later rules accept, lets a test change it, runs those rules
 * and turns the result table into short strings for comparison. SetUp fills the global program
 * state and keeps a copy; expectCases then restores that copy, applies the change, runs the rules
 * and compares, case by case. The setters work on the global state, so they must be called after
 * SetUp, and whatever the copy does not cover carries over from one case to the next.
 */
#include "HouseholdCrossFixture.h"

#include <cstring>

#include "ostrand/CheckResults.h"
#include "ostrand/CheckRows.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace checkstest {

using namespace ostrand;
namespace hh = rec::household;

namespace {

// Pads on the left with blanks: "1" in a field of two becomes " 1", and an empty value blanks the
// field. A value too long for its field keeps its first characters, so "123" would be stored as
// "12".
void put(std::string& record, rec::Field field, std::string_view value) {
    std::string aligned(field.width, ' ');
    const std::size_t n = std::min<std::size_t>(value.size(), field.width);
    aligned.replace(field.width - n, n, value.substr(0, n));
    rec::putField(record.data(), record.size(), field, aligned);
}

rec::Field premiumField(char block, int number) {
    const int line = (number - 1) / 20;
    const int row = (block == 'B' ? 0 : block == 'E' ? 3 : 6) + line;
    return hh::kPremiumRows[static_cast<std::size_t>(row)].item(number - 20 * line);
}

// Row 0 shows a stage that broke off. Rows outside these ranges are left out of the findings even
// when they are set.
bool laterRow(int row) { return row == 0 || (row >= 409 && row <= 447) || row >= 512; }

}  // namespace

void HouseholdCrossFixture::SetUp() {
    CheckFixture::SetUp();
    setCheckHost(&host_);
    ProgramState& s = state();
    rec::HokenInfoRec insurer{};
    // Six bytes are the five digits and the closing zero.
    std::memcpy(insurer.key, "13104", 6);
    insurer.group = 2;
    s.HokenInfoTable.rows.assign(1, insurer);
    s.HokenInfoTable.count = 1;
    // reset() and clear() are not interchangeable here: after clear() stage 4 ends with row 0.
    s.OtherSetaiList.reset();

    setHeader(rec::header::kNumberingNo, "0000000001");
    setHeader(rec::header::kA22, "2");
    setHeader(rec::header::kA23, "5000000");
    const std::pair<rec::Field, const char*> items[] = {
        {hh::kA01, "13"},    {hh::kA02, "104"}, {hh::kA04, "2"}, {hh::kA06, "2"},
        {hh::kA07, "1"},     {hh::kA08, "1"},   {hh::kA09, "1"}, {hh::kA13, "100000"},
        {hh::kA18, "50000"}, {hh::kA21, "4"},   {hh::kD00, "02"}};
    for (const auto& [field, value] : items) setPart(field, value);
    // Block by block: levies of the first line and the third line's totals.
    const std::pair<int, const char*> amounts[] = {{3, "200000"}, {5, "300000"}, {41, "200000"},
                                                   {43, "40000"}, {44, "30000"}, {45, "150000"}};
    for (char block : {'B', 'E', 'C'})
        for (const auto& [number, value] : amounts) setPremium(block, number, value);
    // The incomes add up to 4500000 and the tax bases to 3000000, well above twice the 200000 of
    // item 41, as row 436 asks.
    const struct {
        const char *d02, *d03, *d05, *d08, *d16;
    } persons[] = {{"1", "0", "34505", "3000000", "2000000"},
                   {"1", "1", "34808", "1500000", "1000000"}};
    for (int p = 0; p < 2; ++p) {
        setPerson(p, hh::kD01, std::to_string(p + 1));
        setPerson(p, hh::kD02, persons[p].d02);
        setPerson(p, hh::kD03, persons[p].d03);
        setPerson(p, hh::kD04, p == 0 ? "1" : "2");
        setPerson(p, hh::kD05, persons[p].d05);
        setPerson(p, hh::kD06, "1");
        setPerson(p, hh::kD07, "01");
        setPerson(p, hh::kD08, persons[p].d08);
        setPerson(p, hh::kD15, "330000");
        setPerson(p, hh::kD16, persons[p].d16);
    }
    // Taken last, so that the copy holds all items set above. The insurer table is not part of it,
    // so a case must not change that table.
    header_ = s.CurHeader;
    part_ = s.CurSetai;
    persons_.assign(s.CurSetaiin.begin(), s.CurSetaiin.end());
    settings_ = s.Settings;
}

void HouseholdCrossFixture::TearDown() {
    // The host is a member of this fixture, so the pointer has to go before the object does.
    setCheckHost(nullptr);
    CheckFixture::TearDown();
}

void HouseholdCrossFixture::setHeader(rec::Field field, std::string_view value) {
    put(state().CurHeader, field, value);
}
void HouseholdCrossFixture::setPart(rec::Field field, std::string_view value) {
    put(state().CurSetai, field, value);
}
// Persons are counted from 0, and at() throws for an index beyond the array.
void HouseholdCrossFixture::setPerson(int person, rec::Field field, std::string_view value) {
    put(state().CurSetaiin.at(static_cast<std::size_t>(person)), field, value);
}
void HouseholdCrossFixture::setPremium(char block, int number, std::string_view value) {
    setPart(premiumField(block, number), value);
}

// For kind 2 item 06 becomes 200000 x 2 / 10 = 40000 and item 46 becomes (40000 + 30000) x 2 / 10
// = 14000. Kind 8 takes five tenths. Items 03, 43 and 44 are not written here, so the figures fit
// the amounts of SetUp and no others.
void HouseholdCrossFixture::reducedHousehold(char a08) {
    const int64_t tenths = a08 == '8' ? 5 : a08 - '0';
    setPart(hh::kA08, std::string(1, a08));
    for (char block : {'B', 'E', 'C'}) {
        setPremium(block, 6, std::to_string(200000 * tenths / 10));
        setPremium(block, 46, std::to_string(70000 * tenths / 10));
    }
    for (int p = 0; p < 2; ++p) {
        setPerson(p, hh::kD08, p == 0 ? "500000" : "300000");
        setPerson(p, hh::kD16, p == 0 ? "500000" : "300000");
    }
    // With the A22 of 2 the class limits are 330000, 890000 and 1350000; each amount lies inside
    // the range of its kind.
    setHeader(rec::header::kA23, a08 == '2' ? "1000000" : a08 <= '5' ? "800000" : "330000");
}

bool HouseholdCrossFixture::runLaterRules() {
    ChkErrMsgTable& table = state().ChkErrMsgTableSE;
    resetCheckTable(table, true);
    bool clean = runHouseholdStage(householdVersusPersonRules);
    for (bool (*stage)() : {tz_DataChk_SE4, tz_DataChk_SE5, tz_DataChk_SE6, tz_DataChk_SE7})
        clean = stage() && clean;
    return clean;
}

// A slot that still holds its loaded name, such as L562, was not written by the rule. At the end
// of the list such slots are dropped, in the middle they become "_", giving for example "2 A23 _
// A08 A22".
Findings HouseholdCrossFixture::findings() {
    const ChkErrMsgTable& table = state().ChkErrMsgTableSE;
    Findings out;
    for (int row = 0; row < table.count; ++row) {
        const std::string lvl = level(table, row);
        if (!laterRow(row) || (lvl != "1" && lvl != "2")) continue;
        const std::string loaded = "L" + std::to_string(row);
        std::vector<std::string> slots;
        for (int slot = 0; slot < kErrMsgItemSlots; ++slot)
            slots.push_back(itemCodeOf(table.rows[static_cast<std::size_t>(row)], slot));
        while (!slots.empty() && (slots.back() == loaded || slots.back().empty())) slots.pop_back();
        std::string text = lvl;
        for (const std::string& code : slots) text += " " + (code == loaded ? "_" : code);
        out[row] = text;
    }
    return out;
}

void HouseholdCrossFixture::restoreCleanRecord() {
    ProgramState& s = state();
    s.CurHeader = header_;
    s.CurSetai = part_;
    std::copy(persons_.begin(), persons_.end(), s.CurSetaiin.begin());
    s.Settings = settings_;
    s.OtherSetaiList.reset();
    // Assigning a new value keeps the address of host_, so the pointer registered in SetUp stays
    // valid.
    host_ = ShownInsurer{};
}

// The result of runLaterRules is not needed here, since the comparison covers exact findings: an
// extra row fails a case just as a missing one does.
void HouseholdCrossFixture::expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        restoreCleanRecord();
        c.change();
        runLaterRules();
        EXPECT_EQ(findings(), c.expected) << c.name;
    }
}

}  // namespace checkstest
