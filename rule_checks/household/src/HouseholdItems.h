// The household body split into item texts, and the numbers read from them.
// Rules test these, never the raw body.
#pragma once

#include <array>
#include <cstddef>

namespace se {

// Persons the library reads and checks (the head of household is person 0).
inline constexpr int kCheckedPersons = 10;

// Item values are addressed by section and item number.
inline constexpr int kSlots = 240;
inline constexpr int kSlotA = 0;
inline constexpr int kSlotB = 60;
inline constexpr int kSlotE = 120;
inline constexpr int kSlotC = 180;

// Person values are addressed by item number - 1 (D01 .. D17).
inline constexpr int kPersonSlots = 17;
enum PersonItem { D01 = 0, D02, D03, D04, D05, D06, D07, D08, D12 = 11, D13, D15 = 14, D16, D17 };

// Widest item text (premium amounts) and widest person text.
inline constexpr std::size_t kTextSize = 13;
inline constexpr std::size_t kPersonTextSize = 11;

using PersonValues = std::array<double, kPersonSlots>;

class HouseholdItems {
  public:
    // Copies every item of the household part and of persons 0 to 9 out of a
    // body of `length` bytes. Bytes at or past `length` are never read: an item
    // lying there has an empty text. Sets every value to not set.
    void unpack(const char* body, std::size_t length);

    // Converts the household part's numeric items into their slots. False
    // when a text does not fit its conversion buffer.
    bool convertHousehold();
    // Converts person p's items into `values` (all not set first). False as
    // above.
    bool convertPerson(int p, PersonValues& values) const;

    // Value and text of an item by slot (item number plus the section base).
    double value(int slot) const { return values_[slot]; }
    const char* text(int slot) const { return texts_[slot].data(); }
    // Text of an item of person p (0 to 9); D05 holds era 1, year 2, month 2.
    const char* personText(int p, PersonItem item) const { return persons_[p][item].data(); }

    // D00 as a number, at most kCheckedPersons.
    int personCount() const { return personCount_; }

  private:
    std::array<std::array<char, kTextSize>, kSlots> texts_;
    std::array<double, kSlots> values_;
    std::array<std::array<std::array<char, kPersonTextSize>, kPersonSlots>, kCheckedPersons>
        persons_;
    int personCount_ = 0;
};

}  // namespace se
