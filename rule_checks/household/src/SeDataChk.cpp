// The household check export: start-up, the character check of the whole
// body, unpacking, and the four rule groups in their order.
#include <cstring>

#include "CheckFrame.h"
#include "SeCheck.h"
#include "tz_SE_DataChk.h"

namespace {

using namespace datachk;

// Digits, white space and "-" only; anything else stops the check at once.
constexpr int32_t kBodyClasses = 0x004 | 0x100;

int32_t runGroups(se::SeCheck& c) {
    if (!c.items().convertHousehold()) return kBadNumber;
    int32_t result = kClean;
    for (auto group :
         {se::runHouseholdItemRules, se::runPremiumRules, se::runPersonRules, se::runCrossRules}) {
        int32_t r = group(c);
        if (r == kMissingRule) return kMissingRule;
        if (r == kClean) r = checkframe::groupResult();
        if (result == kClean) result = r;
    }
    return result;
}

}  // namespace

TZ_EXPORT int32_t tz_SE_DataChk(int32_t mode, const TzMasterTblInfo* tables, int32_t iryoFuka,
                                int32_t iryoFukaLast, int32_t koukiFuka, int32_t koukiFukaLast,
                                int32_t kaigoFuka, int32_t kaigoFukaLast, int32_t kisoKoujyo,
                                int32_t roujinAge, int32_t nenkin, const char* body,
                                int32_t* hitCount) {
    // One check at a time per process, as the frame's own state.
    static se::RuleIndex rules;
    TzMasterTblInfo* view = tables != nullptr ? rules.attach(*tables) : nullptr;
    if (const int32_t r = checkframe::beginCall(checkframe::kHouseholdStyle, mode, view, body);
        r != 0)
        return checkframe::endCall(r, hitCount);
    rules.build();

    int32_t bodyRule = -1;
    int32_t active = 0;
    if (rules.get("000", &bodyRule, &active) != 0)
        return checkframe::endCall(kMissingRule, hitCount);
    const std::size_t length = std::strlen(body);
    if (length > INT32_MAX ||
        checkframe::CharChk(kBodyClasses, body, static_cast<int32_t>(length)) != 0) {
        checkframe::ErrSet(bodyRule);  // whatever the rule's enable flags say
        return checkframe::endCall(kErrors, hitCount);
    }

    const se::Caps caps{iryoFuka,      iryoFukaLast, koukiFuka, koukiFukaLast, kaigoFuka,
                        kaigoFukaLast, kisoKoujyo,   roujinAge, nenkin};
    se::SeCheck check(caps, rules);
    check.items().unpack(body, length);
    return checkframe::endCall(runGroups(check), hitCount);
}
