#include "RecordCheck.h"

#include "RunState.h"
#include "SurveyRecords.h"
#include "Text.h"
#include "tz_HS_DataChk.h"
#include "tz_KI_DataChk.h"
#include "tz_SE_DataChk.h"

namespace reception {
namespace {

// The check libraries know ten persons (household entries): a larger count
// is checked as ten; the stored record keeps its own.
void capCount(std::string& body, rec::Field count) {
    if (platform::leadingNumber(rec::fieldAt(body, count)) > 10)
        body.replace(count.offset, count.width, "10");
}

}  // namespace

int32_t checkRecord(RunState& state, const std::string& line) {
    for (ErrMsgRec& row : state.tables.checkMessages) {
        row.head.checkLevel[0] = '\0';
        row.head.checkLevel[1] = '\0';
    }
    // The body from the end of the header, with its line feed.
    std::string body = line.substr(rec::header::kSize) + "\n";
    const TzMasterTblInfo* tables = &state.tables.info;
    int32_t hits = 0;
    switch (state.kind) {
        case 1:
            return tz_HS_DataChk(datachk::kModeEntry, tables, body.c_str(), &hits);
        case 2: {
            capCount(body, rec::household::kD00);
            const HouseholdCaps& c = state.caps;
            return tz_SE_DataChk(datachk::kModeEntry, tables, c.iryo, c.iryoLast, c.kouki,
                                 c.koukiLast, c.kaigo, c.kaigoLast, c.kiso, state.roujinAge,
                                 c.nenkin, body.c_str(), &hits);
        }
        default:
            capCount(body, rec::member::kPersonCount);
            return tz_KI_DataChk(datachk::kModeEntry, tables, state.roujinAge, body.c_str(), &hits);
    }
}

}  // namespace reception
