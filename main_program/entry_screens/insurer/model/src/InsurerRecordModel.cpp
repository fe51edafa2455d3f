#include "ostrand/InsurerRecordModel.h"

#include "ostrand/EraDates.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "platform/Paths.h"

namespace ostrand::hoken {

namespace ins = rec::insurer;

std::string currentInsurerLine() {
    const ProgramState& s = state();
    std::string line = s.CurHeader;
    line.resize(rec::header::kSize, ' ');
    line += s.CurHokensha;
    line.resize(kLineSize, ' ');
    return line;
}

void setCurrentInsurer(std::string_view line) {
    ProgramState& s = state();
    s.CurHeader = std::string(line.substr(0, rec::header::kSize));
    s.CurHokensha = std::string(line.substr(rec::header::kSize, ins::kBodySize));
}

std::string insurerStorePath() {
    const ProgramState& s = state();
    return platform::joinPath(s.Settings["DATA"], s.CurrentDataFile);
}

std::string newRecordHeader(std::string_view surveyYear, int64_t numberingNo) {
    std::string header(rec::header::kSize, ' ');
    const auto put = [&header](rec::Field field, std::string_view value) {
        rec::putField(header.data(), header.size(), field, value);
    };
    put(rec::header::kSurveyYear, surveyYear);
    put(rec::header::kNumberingNo, tz_SetZero(std::to_string(numberingNo), 10));
    put(rec::header::kFormKind, "1");
    put(rec::header::kRecordSource, "2");
    put(rec::header::kCheckStatus, "0");
    return header;
}

std::string newInsurerBody() {
    const SettingsMirror& settings = state().Settings;
    std::string body(ins::kBodySize, ' ');
    rec::putField(body.data(), body.size(), ins::kH01, settings["VAL_TODOUFUKEN_NO"]);
    rec::putField(body.data(), body.size(), ins::kH02, settings["VAL_HOKENSYA_NO"]);
    rec::putField(body.data(), body.size(), ins::kH03, settings["VAL_HOKENSYA_KBN"]);
    return body;
}

std::optional<std::string> incomeTitle(std::string_view surveyYear) {
    const ProgramState& s = state();
    std::string eraText;
    if (!tz_ConvertDateForm(std::to_string(valInt(surveyYear) - 1), eraText)) return std::nullopt;
    const auto slot = [&s](BndSlot at) {
        return trimBlanks(
            beforeNul(s.EraDateWork.data() + at.offset, static_cast<std::size_t>(at.width)));
    };
    const int32_t eraNo = valInt(slot(EraDateRecord::Era));
    const CalInfoTableT& cal = s.CalInfoTable;
    if (eraNo < 1 || eraNo > cal.count || static_cast<std::size_t>(eraNo) > cal.rows.size())
        return std::nullopt;
    const CalInfoRow& row = cal.rows[static_cast<std::size_t>(eraNo - 1)];
    const std::string eraName =
        trimBlanks(beforeNul(row.data() + CalInfoRec::EraName.offset,
                             static_cast<std::size_t>(CalInfoRec::EraName.width)));
    return eraName + std::to_string(valInt(slot(EraDateRecord::Year))) + sjis(u8"年所得");
}

std::optional<Finding> storeGrids(const GridTexts& grids) {
    ProgramState& s = state();
    std::string base = currentInsurerLine();
    if (s.CurrentSagyoKbn == 1) {
        // The household store's numbering rule holds for every form kind.
        const setai::Numbering n = setai::nextNumberingNo(insurerStorePath());
        if (n.finding)
            return Finding{n.finding->msgId, n.finding->paramX, n.finding->paramY,
                           n.finding->paramZ, nullptr};
        base.replace(0, rec::header::kSize, newRecordHeader(s.Settings["VAL_YEAR"], n.number));
    }
    ReadResult read = readInsurer(grids, base);
    if (read.finding) return read.finding;
    setCurrentInsurer(read.line);
    return std::nullopt;
}

}  // namespace ostrand::hoken
