/*
 * Keeps the form as a map from item code to text and lays it out as the fixed-width body only when
 * body() is called. The constructor fills a consistent household: typed premium amounts first,
 * then the totals that settle() derives, then two persons. Tests change single items afterwards.
 * set() and setAmount() leave dependent items stale, while setPremium() brings its section back
 * into balance.
 */
#include "HouseholdForm.h"

#include <cstdio>
#include <stdexcept>

#include "SurveyRecords.h"

namespace setest {
namespace {

namespace hh = rec::household;

// One line per code list: its name, then the values it allows. A test that needs a refused value
// must use one left out here, such as prefecture 99.
const char* const kCodes =
    "todoufuken_cd 01 13 47\n"
    "hihokensya_kibo 1 2 3\n"
    "s_gisei_setai_kbn 1 2\n"
    "s_city_tax_kbn 1 2\n"
    "s_keigen_setai_kbn2 1 2 3 4 5 6 7 8 9\n"
    "s_work_kbn2 1 2 3 4 5\n"
    "s_tanki_koufu_kbn 0 1\n"
    "s_fuka_keika_kbn 1 3 5\n"
    "sex 1 2\n"
    "s_syotoku_kind_kbn 00 01 04 05 07 08 09 10 11\n";

// Rules checked once per person, under "key-p".
const char* const kPersonRules[] = {"124", "126", "130", "131", "133", "135", "136", "137",
                                    "138", "139", "140", "141", "142", "143", "144", "145",
                                    "146", "147", "148", "149", "150", "151", "152"};

// Gives "000" to "189" a line each, then the per-person rules ten more each, "124-0" to "124-9". A
// per-person rule missing from kPersonRules gets no suffixed line.
std::string messageLines() {
    std::string text;
    for (int k = 0; k <= 189; ++k) {
        char key[8];
        std::snprintf(key, sizeof key, "%03d", k);
        text += std::string(key) + " 0001 1111\n";
    }
    for (const char* rule : kPersonRules)
        for (int p = 0; p < 10; ++p) text += personItem(rule, p) + " 0001 1111\n";
    return text;
}

// Unknown codes throw, so a mistyped item in a test stops at body() instead of being dropped
// unnoticed.
const rec::Item& itemOf(const std::string& code) {
    if (const rec::Item* it = rec::findItem(hh::kPartItems, code)) return *it;
    if (const rec::Item* it = rec::findItem(hh::kAllPersonItems, code)) return *it;
    throw std::invalid_argument("no household item " + code);
}

// Rows count from 0 here and lie 20 codes apart: section B, row 2, item 5 gives 5 + 40, "B45".
std::string premiumCode(char section, int row, int n) {
    char code[8];
    std::snprintf(code, sizeof code, "%c%02d", section, n + 20 * row);
    return code;
}

int itemsOf(char section) { return section == 'B' ? 10 : 9; }

}  // namespace

std::string personItem(const char* item, int p) {
    return std::string(item) + "-" + std::to_string(p);
}

Household::Household() {
    const std::map<std::string, std::string> household = {
        {"A01", "13"},     {"A02", "101"},   {"A03", "01"}, {"A04", "1"}, {"A05", "000001"},
        {"A06", "2"},      {"A07", "1"},     {"A08", "1"},  {"A09", "1"}, {"A11", ""},
        {"A13", "100000"}, {"A14", "50000"}, {"A18", "0"},  {"A19", "0"}, {"A15", "20000"},
        {"A16", "10000"},  {"A20", "0"},     {"A21", "1"},  {"A17", ""},  {"D00", "2"}};
    items_ = household;
    // Rows 1 and 2 of each section, items 1 to 4, 6 to 8 and 10; the totals,
    // balances and row 3 follow.
    const std::map<char, std::vector<std::vector<long long>>> premiums = {
        {'B',
         {{100000, 10000, 50000, 20000, 0, 0, 1000, 2000, 0, 5000},
          {30000, 4000, 0, 0, 0, 0, 500, 500, 0, 1000}}},
        {'E',
         {{40000, 5000, 20000, 10000, 0, 0, 1000, 1000, 0},
          {8000, 1000, 2000, 0, 0, 0, 0, 500, 0}}},
        {'C',
         {{30000, 3000, 15000, 5000, 0, 0, 500, 500, 0}, {6000, 1000, 1000, 0, 0, 0, 0, 0, 0}}},
    };
    // The zeros typed for items 5 and 9 are placeholders that settle() overwrites. In B, row 1
    // becomes 180000 with balance 177000, row 2 34000 with 33000, and the row 3 balance 210000.
    for (const auto& [section, rows] : premiums) {
        for (int row = 0; row < 2; ++row)
            for (int n = 1; n <= itemsOf(section); ++n)
                setAmount(premiumCode(section, row, n), rows[row][n - 1]);
        settle(section);
    }
    // The head's amounts agree: D08 3000000 less D15 430000 is D16 2570000. A test changing one of
    // them must adjust D16 too, or rule 148 may join in.
    const std::map<std::string, std::string> head = {
        {"D01", "01"},     {"D02", "1"},       {"D03", "0"},       {"D04", "1"}, {"D05", "35005"},
        {"D06", "1"},      {"D07", "01"},      {"D08", "3000000"}, {"D12", "0"}, {"D13", "0"},
        {"D15", "430000"}, {"D16", "2570000"}, {"D17", "0"}};
    const std::map<std::string, std::string> spouse = {
        {"D01", "02"}, {"D02", "1"}, {"D03", "1"}, {"D04", "2"}, {"D05", "35207"}, {"D06", "2"}};
    for (const auto& [item, value] : head) set(personItem(item.c_str(), 0), value);
    for (const auto& [item, value] : spouse) set(personItem(item.c_str(), 1), value);
}

// An absent or blank item counts as 0; text that does not start with a number makes stoll throw.
long long Household::amount(const std::string& code) const {
    const auto it = items_.find(code);
    return it == items_.end() || it->second.empty() ? 0 : std::stoll(it->second);
}

// Only items 1 to 4, 6 to 8 and 10 of the first two rows keep the value given; settle() recomputes
// the rest at once.
void Household::setPremium(const std::string& code, long long value) {
    setAmount(code, value);
    settle(code[0]);
}

void Household::settle(char section) {
    for (int row = 0; row < 2; ++row) {
        const auto at = [&](int n) { return amount(premiumCode(section, row, n)); };
        // Item 5 must be stored before item 9, which reads it back. Item 10 of section B enters
        // neither.
        setAmount(premiumCode(section, row, 5), at(1) + at(2) + at(3) + at(4));
        setAmount(premiumCode(section, row, 9), at(5) - at(6) - at(7) - at(8));
    }
    // Row 3 comes last because it adds up the items 5 and 9 just stored.
    for (int n = 1; n <= itemsOf(section); ++n)
        setAmount(premiumCode(section, 2, n),
                  amount(premiumCode(section, 0, n)) + amount(premiumCode(section, 1, n)));
}

void Household::removePerson(int p) {
    for (const rec::Item& it : hh::kPersonItems) items_.erase(personItem(it.name().data(), p));
}

// Persons count from 0 but D01 from 1, so person 2 gets "03". D00, the number of persons, is left
// to the caller.
void Household::addChild(int p) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", p + 1);
    const std::map<std::string, std::string> child = {
        {"D01", number}, {"D02", "1"}, {"D03", "3"}, {"D04", "1"}, {"D05", "42004"}, {"D06", "2"}};
    for (const auto& [item, value] : child) set(personItem(item.c_str(), p), value);
}

std::string Household::body() const {
    checktest::Body body(hh::kBodySize);
    for (const auto& [code, value] : items_) {
        const rec::Item& item = itemOf(code);
        // An overlong value is refused before it is put into its field.
        if (value.size() > item.field.width) throw std::invalid_argument(code + " too long");
        body.put(item.field.offset, value, item.field.width);
    }
    return body.text();
}

void setHouseholdTables(checktest::TestTables& tables) {
    tables.setCodes(kCodes);
    tables.setMessages(messageLines());
}

}  // namespace setest
