// The premium sections B, E and C: one family of rules over three rows of the
// same items. Row 3 is the sum of rows 1 and 2, item 5 the total of items 1
// to 4 and item 9 the balance of item 5 less items 6 to 8.
#include <cmath>

#include "SeCheck.h"

namespace se {
namespace {

struct Section {
    int firstKey;  // the family's keys run on from here in the order below
    int slotBase;  // S(n) is the value in slot slotBase + n
    int items;     // items per row
    int32_t Caps::*cap;
};

const Section kSections[] = {
    {20, kSlotB, 10, &Caps::iryo},
    {56, kSlotE, 9, &Caps::kouki},
    {89, kSlotC, 9, &Caps::kaigo},
};

constexpr int kRowStep = 20;                       // item n of row r is n + 20 (r - 1)
constexpr double kTolerance[3] = {100, 100, 200};  // rows 1, 2, 3

class SectionRun {
  public:
    SectionRun(SeCheck& c, const Section& s) : c_(c), s_(s), next_(s.firstKey) {}

    // Runs the next key of the family; false when it is missing.
    template <class F>
    bool rule(F&& fires) {
        const int k = next_++;
        const char key[4] = {static_cast<char>('0' + k / 100), static_cast<char>('0' + k / 10 % 10),
                             static_cast<char>('0' + k % 10), '\0'};
        return c_.rule(key, fires) != RuleRun::Missing;
    }

    double S(int n) const { return c_.value(s_.slotBase + n); }
    double item(int row, int n) const { return S(n + kRowStep * row); }

    int run() {
        for (int n = 1; n <= s_.items; ++n) {
            if (n == 5) continue;  // item 5 is a total, tested below
            for (int row = 0; row < 2; ++row)
                if (!rule([&] { return item(row, n) < 0; })) return 5;
        }
        for (int n = 1; n <= s_.items; ++n)
            if (!rule([&] { return item(2, n) != item(0, n) + item(1, n); })) return 5;
        for (int row = 0; row < 3; ++row)
            if (!rule([&] {
                    const double total = item(row, 1) + item(row, 2) + item(row, 3) + item(row, 4);
                    return std::fabs(item(row, 5) - total) >= kTolerance[row];
                }))
                return 5;
        for (int row = 0; row < 3; ++row)
            if (!rule([&] {
                    const double balance =
                        item(row, 5) - item(row, 6) - item(row, 7) - item(row, 8);
                    return std::fabs(item(row, 9) - balance) >= kTolerance[row];
                }))
                return 5;
        const double cap = c_.caps().*s_.cap;
        if (!rule([&] { return S(49) < 0 || S(49) > cap; })) return 5;
        if (!rule([&] { return S(45) > 0 && S(49) <= 0; })) return 5;
        return 0;
    }

  private:
    SeCheck& c_;
    const Section& s_;
    int next_;
};

}  // namespace

int runPremiumRules(SeCheck& c) {
    for (const Section& s : kSections)
        if (SectionRun(c, s).run() == 5) return 5;
    return 0;
}

}  // namespace se
