// A clean household form that passes every household rule, and the tables
// it is checked with.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "checktest/TestTables.h"

namespace setest {

// The configured caps, all different so that a mixed-up argument shows.
struct CapValues {
    int32_t iryo = 630000, iryoLast = 610000, kouki = 190000, koukiLast = 180000;
    int32_t kaigo = 170000, kaigoLast = 160000, kiso = 430000, roujinAge = 75, nenkin = 5000000;
};

// The household form by item code ("A01", "B45", "D05-1"), each value
// right-aligned in its field when the body is made.
class Household {
  public:
    Household();

    void set(const std::string& code, const std::string& text) { items_[code] = text; }
    void setAmount(const std::string& code, long long value) { set(code, std::to_string(value)); }
    long long amount(const std::string& code) const;
    // Adds to one amount and nothing else.
    void shift(const std::string& code, long long delta) { setAmount(code, amount(code) + delta); }
    // Sets a premium item and recomputes its section's totals (item 5),
    // balances (item 9) and row 3, so that only the change itself shows.
    void setPremium(const std::string& code, long long value);
    // Clears person p's items.
    void removePerson(int p);
    // Adds person p as a child of the head (no income, aged 16).
    void addChild(int p);

    std::string body() const;

  private:
    void settle(char section);
    std::map<std::string, std::string> items_;
};

// The persons' item code: "D05" of person 1 is "D05-1".
std::string personItem(const char* item, int p);

// Codes and check messages (every rule enabled in mode 1, errors) for the
// household form.
void setHouseholdTables(checktest::TestTables& tables);

}  // namespace setest
