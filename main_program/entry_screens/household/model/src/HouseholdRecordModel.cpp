/*
 * Moves the household record between the strings of ProgramState and a single line, and fills it
 * from the grids. storeGrids takes the current line as base, lets readHousehold build the new
 * record and only then writes the state back, so a finding leaves the old record standing.
 * householdAges works separately, from the birth month of each person in a line.
 */
#include "ostrand/HouseholdRecordModel.h"

#include "entry/FormRecord.h"
#include "ostrand/EraDates.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"

namespace ostrand::household {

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
    // Pads or cuts the joined parts to the full line size, so that fields can be read up to its
    // end even when the state is still empty.
    line.resize(kLineSize, ' ');
    return line;
}

void setCurrentHousehold(std::string_view line) {
    ProgramState& s = state();
    // substr throws when its start lies past the end, so the line must reach the last person; the
    // lines readHousehold returns have the full size.
    s.CurHeader = std::string(line.substr(0, rec::header::kSize));
    s.CurSetai = std::string(line.substr(kBodyStart, hh::kPartSize));
    for (int p = 0; p < hh::kPersons; ++p)
        s.CurSetaiin[static_cast<std::size_t>(p)] =
            std::string(line.substr(lineField(hh::personField(p, {0, 0})).offset, hh::kPersonSize));
}

ReadResult newHouseholdRecord(const entry::GridTexts& grids) {
    const entry::Numbering n = entry::nextNumberingNo(entry::currentStorePath());
    return readHousehold(
        grids, {},
        entry::newRecordHeader(FormKind::Household, state().Settings["VAL_YEAR"], n.number) +
            std::string(hh::kBodySize, ' '));
}

std::optional<entry::Finding> storeGrids(const entry::GridTexts& grids,
                                         std::span<const KeptCode> keptCodes, PersonAges& ages) {
    ProgramState& s = state();
    std::string base = currentHouseholdLine();
    if (currentWorkMode() == WorkMode::New) {
        const entry::Numbering n = entry::nextNumberingNo(entry::currentStorePath());
        if (n.finding) return n.finding;
        // Only the header is replaced; the body of the base stays for readHousehold, which starts
        // from it.
        base.replace(0, rec::header::kSize,
                     entry::newRecordHeader(FormKind::Household, s.Settings["VAL_YEAR"], n.number));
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

PersonAges householdAges(std::string_view line) {
    PersonAges ages;
    const std::string reference = entry::ageReferenceDate();
    for (int p = 0; p < hh::kPersons; ++p) {
        const std::string_view birth = rec::fieldAt(line, lineField(hh::personField(p, hh::kD05)));
        std::string& age = ages[static_cast<std::size_t>(p)];
        if (blankTrimmed(birth).empty()) continue;
        // The stored birth month has no day, so day 01 completes it for tz_GetAge.
        if (!tz_GetAge(std::string(birth) + "01", reference, age) || age.empty()) age = "?";
    }
    return ages;
}

}  // namespace ostrand::household
