// The 35 rules of the member form in three groups.
#include <cstdio>
#include <cstring>

#include "Brn_Date.h"
#include "CheckFrame.h"
#include "MemberForm.h"

namespace member {
namespace {

using checkframe::checkPersonRule;
using checkframe::checkRule;

constexpr const char* kTablePrefix = "tz_kumiaiin_tbl";

// A group runs its rules in order and stops at the first missing key.
template <typename Rules, typename Run>
int32_t runGroup(const Rules& rules, Run&& run) {
    // Here run returns a key lookup's status, so a rule that fires does not end the loop.
    for (const auto& rule : rules)
        if (const int32_t status = run(rule); status != 0) return status;
    return checkframe::groupResult();
}

// --- Group 1: insurer and sample identification ----------------------------

struct FormRule {
    const char* key;
    // Returns true when the form breaks the rule; the other rule types below work the same way.
    bool (*holds)(const MemberForm&);
};

const FormRule kIdentification[] = {
    {"01",
     [](const MemberForm& f) { return !checkframe::codeExists(f.prefecture, "todoufuken_cd"); }},
    {"02", [](const MemberForm& f) { return f.insurerNo < 300 || f.insurerNo > 399; }},
    {"03",
     [](const MemberForm& f) {
         return !checkframe::itemCodeExists(f.group, kTablePrefix, "hihokensya_kibo", "K03");
     }},
    {"04", [](const MemberForm& f) { return f.extractionNo < 1 || f.extractionNo > 99999; }},
};

int32_t runIdentification(MemberForm& f) {
    return runGroup(kIdentification, [&](const FormRule& rule) {
        return checkRule(rule.key, [&] { return rule.holds(f); });
    });
}

// --- Group 2: the four premium blocks, keys "05" to "20" -------------------

struct BlockRule {
    // Block n starts at key 5 + 4 * n. The last rule of the third block is 5 + 8 + 3, key "16".
    int keyOffset;  // from the block's first key
    bool (*holds)(const PremiumBlock&);
};

const BlockRule kBlockRules[] = {
    {0, [](const PremiumBlock& b) { return b.first < 0; }},
    {1, [](const PremiumBlock& b) { return b.second < 0; }},
    {2, [](const PremiumBlock& b) { return b.third < 0; }},
    {3, [](const PremiumBlock& b) { return b.first - b.second != b.third; }},
};

int32_t runPremiumBlocks(MemberForm& f) {
    for (std::size_t n = 0; n < f.blocks.size(); ++n) {
        const int32_t status = runGroup(kBlockRules, [&](const BlockRule& rule) {
            char key[checkframe::kKeySize];
            std::snprintf(key, sizeof key, "%02d", static_cast<int>(5 + 4 * n) + rule.keyOffset);
            return checkRule(key, [&] { return rule.holds(f.blocks[n]); });
        });
        // runGroup also returns non-zero when rules have fired, so only a missing key may end the
        // loop; otherwise a hit in one block would leave the later blocks unchecked.
        if (status == datachk::kMissingRule) return status;
    }
    return checkframe::groupResult();
}

// --- Group 3: persons ------------------------------------------------------

enum class Who { Member, Entries, Everyone };

struct PersonRule {
    const char* key;
    bool perPersonKey;  // "22-i" rather than "22"
    // Decides for whom the key must exist in the tables, while the next field decides for whom the
    // test runs. With Everyone and Member, an entry has the key looked up but cannot fire it.
    Who lookedUpFor;
    Who evaluatedFor;
    bool (*holds)(MemberForm&, Person&);
};

int32_t referenceMonth() {
    const char* date = checkframe::tables().referenceDate;
    // The month is cut out of a longer date string, so the length is limited to the field width
    // and ends earlier at a terminator.
    return platform::leadingNumber(
        {date + EraDateRecord::Month.offset,
         ::strnlen(date + EraDateRecord::Month.offset, EraDateRecord::Month.width)});
}

int32_t birthMonth(const Person& p) {
    // The month follows one era digit and two year digits: "32504" gives 4. The length test
    // matters because substr throws when its start lies beyond the end of the text.
    return platform::leadingNumber(p.birth.size() > 3 ? std::string_view(p.birth).substr(3, 2)
                                                      : "");
}

// The age rules use the age of the person under examination, computed here.
int32_t computeAge(Person& p) { return checkframe::ageAtReference(p.birth, &p.age); }

// In evaluation order; later rules read what earlier ones record.
const PersonRule kPersonRules[] = {
    {"22", true, Who::Everyone, Who::Everyone,
     [](MemberForm& f, Person& p) {
         const double r = p.relationshipValue;
         // Counts the member as well as the entries. At the end runPersons checks "23" once for
         // each person counted when there is more than one: two persons give two checks, one gives
         // none.
         if (r == 1) ++f.relationshipOneCount;
         // An empty text also reads as 0, so the member's text is tested too: "0" passes, while an
         // empty text or one with a leading blank fires. Entries must lie between 1 and 4.
         if (&p == &f.persons[0])
             return r != 0 || p.relationship.empty() || p.relationship[0] == ' ';
         return r < 1 || r > 4;
     }},
    {"24", true, Who::Everyone, Who::Everyone,
     [](MemberForm&, Person& p) {
         return !checkframe::itemCodeExists(p.sex, kTablePrefix, "sex", "K52");
     }},
    {"25", true, Who::Entries, Who::Entries,
     [](MemberForm& f, Person& p) {
         // Needs the member's sex, which rule "28" records. Person 0 goes through all its rules
         // before the first entry, so it is there in time; if the member was not recorded, this
         // rule stays silent.
         return f.memberRecorded && p.relationshipValue == 1 && p.sexValue == f.memberSex;
     }},
    {"27", true, Who::Entries, Who::Entries,
     [](MemberForm&, Person& p) {
         // Computed before the era is looked at, so that p.age is filled in even when the era
         // digit alone breaks the rule. Rules "29" to "32" read that age.
         const int32_t status = computeAge(p);
         const char era = p.birth.empty() ? '\0' : p.birth[0];
         return (era != '3' && era != '4') || status != 0;
     }},
    {"26", false, Who::Member, Who::Member,
     [](MemberForm&, Person& p) { return computeAge(p) != 0; }},
    {"28", false, Who::Everyone, Who::Member,
     [](MemberForm& f, Person& p) {
         // Records the member's age and sex for the entries' rules "25" and "32", and must come
         // after "26", which computes the age. Nothing is recorded unless the relationship reads
         // as 0. Ages 15 to 109 pass; 14 and 110 fire.
         if (p.relationshipValue != 0) return false;
         f.memberAge = p.age;
         f.memberSex = static_cast<int32_t>(p.sexValue);
         f.memberRecorded = true;
         return p.age < 15 || p.age >= 110;
     }},
    {"29", true, Who::Entries, Who::Entries,
     [](MemberForm& f, Person& p) {
         // With a threshold of 75, an entry aged 76 fires and one aged 74 passes. At exactly 75 it
         // passes only when born in the reference month.
         return p.relationshipValue != 0 &&
                (p.age > f.oldAgeThreshold ||
                 (p.age == f.oldAgeThreshold && birthMonth(p) != referenceMonth()));
     }},
    {"30", true, Who::Entries, Who::Entries,
     [](MemberForm&, Person& p) {
         // Age 17 fires and 18 passes; the next rule does the same for sex 2 with 16 as its limit.
         return p.relationshipValue == 1 && p.sexValue == 1 && p.age < 18;
     }},
    {"31", true, Who::Entries, Who::Entries,
     [](MemberForm&, Person& p) {
         return p.relationshipValue == 1 && p.sexValue == 2 && p.age < 16;
     }},
    {"32", true, Who::Entries, Who::Entries,
     [](MemberForm& f, Person& p) { return p.relationshipValue == 2 && p.age >= f.memberAge; }},
    {"33", false, Who::Everyone, Who::Member,
     [](MemberForm&, Person& p) { return p.insuredValue < 1 || p.insuredValue > 2; }},
    {"34", false, Who::Everyone, Who::Member,
     [](MemberForm& f, Person& p) { return p.insuredValue == 2 && p.age < f.oldAgeThreshold; }},
    {"35", false, Who::Everyone, Who::Member,
     [](MemberForm&, Person& p) { return p.insuredValue == 1 && p.age > 75; }},
};

bool appliesTo(Who who, int person) {
    // For Member the left comparison is true and needs person 0; for Entries it is false and needs
    // any other person.
    return who == Who::Everyone || (who == Who::Member) == (person == 0);
}

int32_t runPersons(MemberForm& f) {
    // With a count below 1 the loop that follows does not run, so "21" is then the only key looked
    // up in this group.
    if (const int32_t status = checkRule("21", [&] { return f.personCount < 1; }); status != 0)
        return status;
    // Persons form the outer loop so that the member, at index 0, is finished before an entry's
    // rules read memberAge and memberSex.
    for (int i = 0; i < f.personCount; ++i) {
        Person& p = f.persons[i];
        for (const PersonRule& rule : kPersonRules) {
            // Skips the lookup itself, so a key such as "25-0" need not exist.
            if (!appliesTo(rule.lookedUpFor, i)) continue;
            auto holds = [&] { return appliesTo(rule.evaluatedFor, i) && rule.holds(f, p); };
            const int32_t status = rule.perPersonKey ? checkPersonRule(rule.key, i, holds)
                                                     : checkRule(rule.key, holds);
            if (status != 0) return status;
        }
    }
    // Only one person may be the member's spouse.
    if (f.relationshipOneCount > 1)
        for (int n = 0; n < f.relationshipOneCount; ++n)
            if (const int32_t status = checkRule("23", [] { return true; }); status != 0)
                return status;
    return checkframe::groupResult();
}

}  // namespace

int32_t runRules() {
    using Group = int32_t (*)(MemberForm&);
    // Hits in one group do not stop the next; only a missing key does. The result therefore comes
    // from groupResult after the last group.
    for (Group group : {runIdentification, runPremiumBlocks, runPersons})
        if (group(form()) == datachk::kMissingRule) return datachk::kMissingRule;
    return checkframe::groupResult();
}

}  // namespace member
