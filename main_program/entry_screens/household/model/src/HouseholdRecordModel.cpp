#include "ostrand/HouseholdRecordModel.h"

#include <chrono>

#include "ostrand/EraDates.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TableWrappers.h"
#include "ostrand/TextUtil.h"
#include "platform/Paths.h"

namespace ostrand::setai {

namespace {
namespace hh = rec::household;
using detail::lineField;

constexpr std::size_t kBodyStart = rec::header::kSize;

std::string personKey(std::string_view line) {
    return trimBlanks(rec::fieldAt(line, rec::header::kNumberingNo));
}
}  // namespace

std::string currentHouseholdLine() {
    const ProgramState& s = state();
    std::string line = s.CurHeader + s.CurSetai;
    for (const std::string& person : s.CurSetaiin) line += person;
    line.resize(kLineSize, ' ');
    return line;
}

void setCurrentHousehold(std::string_view line) {
    ProgramState& s = state();
    s.CurHeader = std::string(line.substr(0, rec::header::kSize));
    s.CurSetai = std::string(line.substr(kBodyStart, hh::kPartSize));
    for (int p = 0; p < hh::kPersons; ++p)
        s.CurSetaiin[static_cast<std::size_t>(p)] =
            std::string(line.substr(lineField(hh::personField(p, {0, 0})).offset, hh::kPersonSize));
}

Numbering nextNumberingNo(const std::string& storePath) {
    const std::optional<std::string> native = platform::nativePath(storePath);
    if (native && !platform::resolveExisting(*native)) return {1, std::nullopt};
    int32_t lines = 0;
    int32_t rtn = 0;
    if (native && vn_BNT_RecordGet(storePath, lines, rtn) && lines < INT32_MAX)
        return {int64_t{lines} + 1, std::nullopt};
    return {1, ModelFinding{"B0010", sjis(u8"ナンバリング番号採番"), storePath,
                            "RTN = " + std::to_string(rtn), nullptr}};
}

std::string newRecordHeader(std::string_view surveyYear, int64_t numberingNo) {
    std::string header(rec::header::kSize, ' ');
    rec::putField(header.data(), header.size(), rec::header::kSurveyYear, surveyYear);
    rec::putField(header.data(), header.size(), rec::header::kNumberingNo,
                  tz_SetZero(std::to_string(numberingNo), 10));
    rec::putField(header.data(), header.size(), rec::header::kFormKind, "2");
    rec::putField(header.data(), header.size(), rec::header::kRecordSource, "2");
    rec::putField(header.data(), header.size(), rec::header::kCheckStatus, "0");
    return header;
}

std::string householdStorePath() {
    const ProgramState& s = state();
    return platform::joinPath(s.Settings["DATA"], s.CurrentDataFile);
}

ReadResult newHouseholdRecord(const GridTexts& grids) {
    const Numbering n = nextNumberingNo(householdStorePath());
    return readHousehold(
        grids, {},
        newRecordHeader(state().Settings["VAL_YEAR"], n.number) + std::string(hh::kBodySize, ' '));
}

std::optional<ModelFinding> storeGrids(const GridTexts& grids, std::span<const KeptCode> keptCodes,
                                       PersonAges& ages) {
    ProgramState& s = state();
    std::string base = currentHouseholdLine();
    if (s.CurrentSagyoKbn == 1) {
        const Numbering n = nextNumberingNo(householdStorePath());
        if (n.finding) return n.finding;
        base.replace(0, rec::header::kSize, newRecordHeader(s.Settings["VAL_YEAR"], n.number));
    }
    ReadResult read = readHousehold(grids, keptCodes, base);
    if (read.finding) return read.finding;
    setCurrentHousehold(read.line);
    ages = std::move(read.ages);

    const std::string a21 = trimBlanks(rec::fieldAt(read.line, lineField(hh::kA21)));
    if (a21 == "3" || a21 == "5")
        tz_GetOtherSetaiData(personKey(read.line), "3,5");
    else if (a21 == "1")
        tz_GetOtherSetaiData(personKey(read.line), "1");
    else
        s.OtherSetaiList.reset();
    return std::nullopt;
}

std::string ageReferenceDate() {
    const SettingsMirror& settings = state().Settings;
    const std::string used = settings["VAL_USED_YEAR"];
    const std::string month = used.size() >= 6 ? used.substr(4, 2) : std::string();
    const int monthNumber = month.size() == 2 ? std::atoi(month.c_str()) : 0;
    const int year = std::atoi(settings["VAL_YEAR"].c_str());
    unsigned day = 30;
    if (monthNumber >= 1 && monthNumber <= 12) {
        const std::chrono::year_month_day_last last{
            std::chrono::year{year},
            std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(monthNumber)}}};
        day = std::min(day, static_cast<unsigned>(last.day()));
    }
    return trimBlanks(settings["VAL_NENGO"]) + tz_SetZero(trimBlanks(settings["VAL_NENDO"]), 2) +
           tz_SetZero(month, 2) + std::to_string(day);
}

PersonAges householdAges(std::string_view line) {
    PersonAges ages;
    const std::string reference = ageReferenceDate();
    for (int p = 0; p < hh::kPersons; ++p) {
        const std::string_view birth = rec::fieldAt(line, lineField(hh::personField(p, hh::kD05)));
        std::string& age = ages[static_cast<std::size_t>(p)];
        if (blankTrimmed(birth).empty()) continue;
        if (!tz_GetAge(std::string(birth) + "01", reference, age) || age.empty()) age = "?";
    }
    return ages;
}

}  // namespace ostrand::setai
