/*
 * Passes the header part of a record line, together with the texts of its A01 and A02 fields, to
 * entry::formLabels, which makes the labels.
 */
#include "ostrand/HouseholdLabels.h"

#include <algorithm>

#include "SurveyRecords.h"
#include "ostrand/HouseholdCellMap.h"

namespace ostrand::household {

entry::FormLabels householdLabels(std::string_view line) {
    const auto field = [&](rec::Field f) {
        return std::string(rec::fieldAt(line, detail::lineField(f)));
    };
    return entry::formLabels(line.substr(0, std::min(line.size(), rec::header::kSize)),
                             field(rec::household::kA01), field(rec::household::kA02));
}

}  // namespace ostrand::household
