/*
 * Builds fixed-width survey record lines for tests. Each starts as blanks of its form kind's size,
 * and fields are then written in place through the record layout, so whatever is not put stays
 * blank.
 */
#include "testsupport/SyntheticForms.h"

#include <cstdio>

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

// `kind` must be one that `formKind` knows, since its result is dereferenced at once. Kind 1 gets
// an insurer category, kinds 2 and 3 a group and an extraction number in fields of their own.
std::string surveyLine(int kind, const SurveyLineFields& fields) {
    const rec::FormKind& k = *rec::formKind(kind);
    // The size chosen here is also the bound handed to `putField`, so an older line is filled
    // within its own length.
    std::string line(fields.older ? k.olderLineSize : k.lineSize, ' ');
    auto put = [&](rec::Field f, std::string_view v) {
        rec::putField(line.data(), line.size(), f, v);
    };
    put(rec::header::kSurveyYear, fields.year);
    put(rec::header::kNumberingNo, fields.numbering);
    put(rec::header::kUpdateDate, fields.date);
    put(rec::header::kFormKind, std::string(1, k.digit));
    put(rec::header::kRecordSource, "2");
    put(rec::header::kCheckStatus, std::string(1, fields.status));
    put(rec::header::kUpdateTime, fields.time);
    put(rec::header::kDeletedFlag, std::string(1, fields.deleted));
    put(rec::line::kPrefectureNo, fields.prefecture);
    put(rec::line::kInsurerNo, fields.insurer);
    if (kind == 1) put(rec::line::kInsurerCategory, "01");
    if (kind == 2) put(rec::line::kHouseholdGroup, std::string(1, fields.group));
    if (kind == 2) put(rec::line::kHouseholdExtraction, "123456");
    if (kind == 3) put(rec::line::kMemberGroup, std::string(1, fields.group));
    if (kind == 3) put(rec::line::kMemberExtraction, "54321");
    return line;
}

// Pads with zeros to ten digits: 42 becomes "0000000042". Even the lowest 32-bit int, eleven
// characters with its sign, fits the buffer.
std::string numbered(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%010d", n);
    return text;
}

}  // namespace testsupport
