#include "testsupport/SyntheticForms.h"

#include "SurveyRecords.h"

namespace testsupport {

std::string householdLine(const HouseholdLineFields& fields) {
    std::string line(rec::formKind(2)->lineSize, ' ');
    auto put = [&](rec::Field f, std::string_view v) {
        rec::putField(line.data(), line.size(), f, v);
    };
    put(rec::header::kSurveyYear, fields.surveyYear);
    put(rec::header::kNumberingNo, fields.numbering);
    put(rec::header::kUpdateDate, fields.updateDate);
    put(rec::header::kFormKind, "2");
    put(rec::header::kCheckStatus, std::string(1, fields.checkStatus));
    put(rec::header::kUpdateTime, fields.updateTime);
    put(rec::header::kDeletedFlag, "0");
    put(rec::line::kPrefectureNo, "13");
    put(rec::line::kInsurerNo, fields.insurerNo);
    put(rec::line::kHouseholdGroup, "3");
    put(rec::line::kHouseholdExtraction, fields.extraction);
    return line;
}

}  // namespace testsupport
