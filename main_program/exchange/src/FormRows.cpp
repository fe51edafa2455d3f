/*
 * Turns the fixed-width fields of one search hit into the texts, the status colour and the mark of
 * a list row. formRowOf trims each field, fills the extraction number with zeros and lets
 * badExtractionNo judge the result.
 */
#include "FormRows.h"

#include <algorithm>

#include "ostrand/FormKind.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::exchange {
namespace {

std::string field(const char* slot, std::size_t width) {
    return trimBlanks(beforeNul(slot, width));
}

}  // namespace

// The raw text is tested as well, since zero filling can hide that it was blank. "000012" from
// "12" is usable; "000000" and "00012a" are not.
bool badExtractionNo(const std::string& raw, const std::string& filled) {
    const bool digits = !filled.empty() && std::all_of(filled.begin(), filled.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    return trimBlanks(raw).empty() || !digits || filled.find_first_not_of('0') == std::string::npos;
}

FormRow formRowOf(const rec::CyosaSearchRec& hit, const std::string& formKind) {
    FormRow row;
    row.numberingNo = field(hit.numberingNo, sizeof hit.numberingNo);
    row.status = field(hit.checkStatus, sizeof hit.checkStatus);
    row.updated = field(hit.updated, sizeof hit.updated);
    row.statusColor = row.status == "1" ? kErrorRed : row.status == "2" ? kWarningOrange : 0;
    bool bad = false;
    const std::optional<FormKind> kind = formKindOf(formKind);
    if (kind == FormKind::Household || kind == FormKind::Member) {
        const std::string raw = field(hit.extractionNo, sizeof hit.extractionNo);
        // Household numbers are filled to six digits and member numbers to five; other kinds leave
        // the text empty and are not judged.
        row.extractionNo = tz_SetZero(raw, kind == FormKind::Household ? 6 : 5);
        bad = badExtractionNo(raw, row.extractionNo);
    }
    // A mismatch outranks a bad extraction number when a hit has both.
    row.mark = hit.mismatch == 1 ? RowMark::Mismatch : bad ? RowMark::BadExtraction : RowMark::None;
    return row;
}

}  // namespace ostrand::exchange
