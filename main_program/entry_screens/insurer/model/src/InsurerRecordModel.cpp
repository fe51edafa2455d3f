/*
 * Keeps the current insurer record in the shared program state as two strings, header and body,
 * joined and split at the header size. storeGrids takes the joined line as its base, gives it a
 * fresh header in New mode and lets readInsurer lay the cell texts over it. The state is written
 * after both steps have succeeded, so a finding leaves the current record as it was.
 */
#include "ostrand/InsurerRecordModel.h"

#include "entry/FormRecord.h"
#include "ostrand/EraDates.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"

namespace ostrand::insurer {

namespace ins = rec::insurer;

std::string currentInsurerLine() {
    const ProgramState& s = state();
    std::string line = s.CurHeader;
    // Padding to the header size before the body is appended keeps the body's fields at their
    // offsets even when the stored header is short or empty.
    line.resize(rec::header::kSize, ' ');
    line += s.CurHokensha;
    line.resize(kLineSize, ' ');
    return line;
}

// The line must reach at least the header size, or the second substr throws std::out_of_range.
void setCurrentInsurer(std::string_view line) {
    ProgramState& s = state();
    s.CurHeader = std::string(line.substr(0, rec::header::kSize));
    s.CurHokensha = std::string(line.substr(rec::header::kSize, ins::kBodySize));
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
    // The income is that of the year before the survey: "2023" asks for 2022. The parts are then
    // read from EraDateWork, not from eraText.
    if (!tz_ConvertDateForm(std::to_string(valInt(surveyYear) - 1), eraText)) return std::nullopt;
    const auto slot = [&s](BndSlot at) {
        return trimBlanks(
            beforeNul(s.EraDateWork.data() + at.offset, static_cast<std::size_t>(at.width)));
    };
    const int32_t eraNo = valInt(slot(EraDateRecord::Era));
    const CalInfoTableT& cal = s.CalInfoTable;
    if (eraNo < 1 || eraNo > cal.count || static_cast<std::size_t>(eraNo) > cal.rows.size())
        return std::nullopt;
    // Era numbers start at 1, so era 1 is rows[0].
    const CalInfoRow& row = cal.rows[static_cast<std::size_t>(eraNo - 1)];
    const std::string eraName =
        trimBlanks(beforeNul(row.data() + CalInfoRec::EraName.offset,
                             static_cast<std::size_t>(CalInfoRec::EraName.width)));
    return eraName + std::to_string(valInt(slot(EraDateRecord::Year))) + sjis(u8"年所得");
}

std::optional<Finding> storeGrids(const GridTexts& grids) {
    ProgramState& s = state();
    std::string base = currentInsurerLine();
    if (currentWorkMode() == WorkMode::New) {
        const entry::Numbering n = entry::nextNumberingNo(entry::currentStorePath());
        if (n.finding) return n.finding;
        base.replace(0, rec::header::kSize,
                     entry::newRecordHeader(FormKind::Insurer, s.Settings["VAL_YEAR"], n.number));
    }
    ReadResult read = readInsurer(grids, base);
    if (read.finding) return read.finding;
    setCurrentInsurer(read.line);
    return std::nullopt;
}

}  // namespace ostrand::insurer
