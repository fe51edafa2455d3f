/*
 * Supplies what a household check derives through the frame: the reference month, the keys of
 * per-person rules and a person's age. The constructor reads the month from the frame's tables, so
 * these must be set up before a check is made. Per-person keys come from a table built on first
 * use, with the caller's buffer as the fallback.
 */
#include "SeCheck.h"

#include <array>
#include <cstring>

#include "Brn_Date.h"
#include "SurveyRecords.h"

namespace se {

SeCheck::SeCheck(const Caps& caps, RuleIndex& rules) : caps_(caps), rules_(rules) {
    const char* month = checkframe::tables().referenceDate + EraDateRecord::Month.offset;
    referenceMonth_ =
        platform::leadingNumber({month, ::strnlen(month, EraDateRecord::Month.width)});
}

const char* SeCheck::personKey(const char* key, int p, char* scratch) {
    // Household rule keys are "000" to "189"; a per-person key is at most "189-9".
    constexpr int kRuleKeys = 200;
    using Key = std::array<char, 8>;
    using Keys = std::array<std::array<Key, kCheckedPersons>, kRuleKeys>;
    // A function-local static is initialised once even when threads race to it, and it is constant
    // afterwards.
    static const Keys keys = [] {
        Keys made{};
        for (int k = 0; k < kRuleKeys; ++k) {
            const char rule[4] = {static_cast<char>('0' + k / 100),
                                  static_cast<char>('0' + k / 10 % 10),
                                  static_cast<char>('0' + k % 10), '\0'};
            for (int q = 0; q < kCheckedPersons; ++q) {
                char full[checkframe::kKeySize];
                checkframe::ErrKeyMake(rule, q, full);
                std::memcpy(made[k][q].data(), full, sizeof(Key));
            }
        }
        return made;
    }();
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The digits are checked before they become an index: "130" with person 2 finds the entry
    // "130-2", while "250" lies past the table.
    if (std::strlen(key) == 3 && digit(key[0]) && digit(key[1]) && digit(key[2]) && p >= 0 &&
        p < kCheckedPersons) {
        const int k = (key[0] - '0') * 100 + (key[1] - '0') * 10 + (key[2] - '0');
        if (k < kRuleKeys) return keys[k][p].data();
    }
    // This result points into the caller's buffer and is good only as long as that buffer.
    checkframe::ErrKeyMake(key, p, scratch);
    return scratch;
}

static_assert(kPersonTextSize > rec::household::kD05.width);

bool SeCheck::age(int p, int& years) const {
    // The whole field, NUL bytes in place of what the body did not hold: a
    // short text reads as the zeros of an empty date.
    const std::string_view birth(items_.personText(p, D05), rec::household::kD05.width);
    int32_t value = 0;
    const bool ok = checkframe::ageAtReference(birth, &value) == 0;
    years = value;
    return ok;
}

}  // namespace se
