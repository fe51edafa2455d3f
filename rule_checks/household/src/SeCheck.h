// The state of one household check: the unpacked items, the configured caps,
// the person summaries, and the rule protocol over the frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CheckFrame.h"
#include "HouseholdItems.h"
#include "RuleIndex.h"

namespace se {

// The [VAL] amounts and ages handed to the export.
struct Caps {
    int32_t iryo, iryoLast, kouki, koukiLast, kaigo, kaigoLast, kiso, roujinAge, nenkin;
};

// What the person rules leave for the cross rules.
struct PersonSummary {
    std::array<int, 5> d02Count{};  // persons by D02 1 to 4
    std::array<int, 5> d03Count{};  // persons by D03 0 to 4
    int headD02 = 0;
    int headD04 = 0;
    int headD07 = 0;
    int headAge = -1;    // the head's age when its D03 is 0
    int middleAge1 = 0;  // aged 40 to 64 with D02 1
    int middleAge2 = 0;  // aged 40 to 64 with D02 2 or 3
    int pensioners = 0;  // D02 1 to 3, aged 65 or more, with a pension D17
    double grossIncome = 0;
    double d16Total = 0;
    double headD16 = 0;
};

enum class RuleRun { Missing, Inactive, Passed, Fired };

class SeCheck;
// A rule of a fixed key over the check's items.
struct Rule {
    const char* key;
    bool (*fires)(const SeCheck&);
};

class SeCheck {
  public:
    SeCheck(const Caps& caps, RuleIndex& rules);

    HouseholdItems& items() { return items_; }
    const HouseholdItems& items() const { return items_; }
    const Caps& caps() const { return caps_; }
    PersonSummary& summary() { return summary_; }
    const PersonSummary& summary() const { return summary_; }

    double value(int slot) const { return items_.value(slot); }
    double A(int n) const { return value(kSlotA + n); }
    double B(int n) const { return value(kSlotB + n); }
    double E(int n) const { return value(kSlotE + n); }
    double C(int n) const { return value(kSlotC + n); }
    const char* textA(int n) const { return items_.text(kSlotA + n); }
    const char* personText(int p, PersonItem item) const { return items_.personText(p, item); }

    // Codes of the household tables: `kind` in modes 1 and 2, resolved from
    // `itemCode` through the table items in modes 3 and 4.
    bool isCode(const char* kind, const char* itemCode, const char* text) const {
        return checkframe::itemCodeExists(text, kTableName, kind, itemCode);
    }
    // Prefecture codes are looked up directly in every mode.
    bool isPrefectureCode(const char* text) const {
        return checkframe::codeExists(text, "todoufuken_cd");
    }
    // Person p's age at the reference date from D05 (era, year, month);
    // false when it cannot be computed, the age then being 0.
    bool age(int p, int& years) const;
    int referenceMonth() const { return referenceMonth_; }

    // The rule protocol: look the key up, and when the rule is active in the
    // mode evaluate `fires` and mark the rule when it holds.
    template <class F>
    RuleRun rule(const char* key, F&& fires) {
        int32_t index = -1;
        int32_t active = 0;
        if (rules_.get(key, &index, &active) != 0) return RuleRun::Missing;
        if (active == 0) return RuleRun::Inactive;
        if (!fires()) return RuleRun::Passed;
        checkframe::ErrSet(index);
        return RuleRun::Fired;
    }
    // The rule of person p under its own key ("130-2").
    template <class F>
    RuleRun personRule(const char* key, int p, F&& fires) {
        char scratch[checkframe::kKeySize];
        return rule(personKey(key, p, scratch), fires);
    }
    // Runs a table of rules in order; 5 when a key is missing, else 0.
    template <std::size_t N>
    int runRules(const Rule (&rules)[N]) {
        for (const Rule& r : rules)
            if (rule(r.key, [&] { return r.fires(*this); }) == RuleRun::Missing) return 5;
        return 0;
    }

  private:
    // The per-person key: made once per process for the three-digit rule
    // keys and persons 0 to 9, else into `scratch`.
    static const char* personKey(const char* key, int p, char* scratch);

    static constexpr const char* kTableName = "s_tz_setai_tbl";

    HouseholdItems items_;
    Caps caps_;
    PersonSummary summary_;
    RuleIndex& rules_;
    int referenceMonth_;
};

// The four rule groups in the order they run; each returns 0, or 5 for a
// missing key (6 from the person group for a person that does not convert).
int runHouseholdItemRules(SeCheck& c);
int runPremiumRules(SeCheck& c);
int runPersonRules(SeCheck& c);
int runCrossRules(SeCheck& c);

}  // namespace se
