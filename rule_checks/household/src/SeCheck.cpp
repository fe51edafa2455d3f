#include "SeCheck.h"

#include <cstring>

#include "Brn_Date.h"

namespace se {

SeCheck::SeCheck(const Caps& caps, RuleIndex& rules) : caps_(caps), rules_(rules) {
    const char* month = checkframe::tables().referenceDate + EraDateRecord::Month.offset;
    referenceMonth_ = checkframe::intValue({month, ::strnlen(month, EraDateRecord::Month.width)});
}

bool SeCheck::age(const char* birth, int& years) const {
    int32_t value = 0;
    const bool ok = checkframe::ageAtReference(birth, &value) == 0;
    years = value;
    return ok;
}

}  // namespace se
