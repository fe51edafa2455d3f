/*
 * Checks the member record in work, held in CurKumi, CurKumiMember and the CurKumiHousehold
 * entries, and sets levels on fixed rows of ChkErrMsgTableKI. tz_SetKumiAgeFlag judges births,
 * ages and the number of spouses; tz_SetKumiChkFlag judges decimal points, the premiums against
 * the ages, and the household count. Both walk the entries from 0 to the last one the person count
 * implies, and a count beyond the stored entries ends in a run-time error. A separate marker is
 * stored with an image of the record and can be taken back once, as long as that record is
 * unchanged.
 */
#include "ostrand/MemberChecks.h"

#include <optional>

#include "SurveyRecords.h"
#include "ostrand/CheckNumbers.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/CheckRows.h"
#include "ostrand/EraDates.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

namespace mem = rec::member;

// Offsets inside the member part and inside one household entry.
constexpr rec::Field kRelationship{0, 1};
constexpr rec::Field kSex{1, 1};
constexpr rec::Field kBirth{2, 5};
constexpr rec::Field kBirthMonth{5, 2};  // inside an entry: characters 4 and 5 of the birth
constexpr rec::Field kInsuredFlag{7, 1};
// Applied to VAL_USED_YEAR, not to an entry: "202405" gives "05".
constexpr rec::Field kUsedYearMonth{4, 2};

// Rows of the member table.
constexpr int32_t kRelationshipBase = 23;
constexpr int32_t kSexBase = 38;
constexpr int32_t kSameSexBase = 51;
constexpr int32_t kBirthBase = 65;
constexpr int32_t kOldAgeBase = 79;
constexpr int32_t kHusbandAgeBase = 92;
constexpr int32_t kWifeAgeBase = 105;
constexpr int32_t kChildAgeBase = 118;
// Relationship rows run from 23 by entry index, so entry 11 has row 34 and an entry 12 would land
// on this one.
constexpr int32_t kSpouseCountRow = 35;
constexpr int32_t kDotRow = 133;
constexpr int32_t kLateElderlyPremiumRow = 134;
constexpr int32_t kCarePremiumRow = 135;
constexpr int32_t kHouseholdCountRow = 136;
// Entries from this one on are checked here; the library sees the others.
constexpr int32_t kFirstOwnEntry = 9;

struct Marker {
    std::string value;
    std::string record;  // the record the screen moved its grids into
};
Marker& marker() {
    static Marker m;
    return m;
}

std::string memberRecordImage() {
    const ProgramState& s = state();
    std::string image = s.CurKumi + s.CurKumiMember;
    for (const std::string& e : s.CurKumiHousehold) image += e;
    return image;
}

// The survey's reference date for ages: era, era year, the month of
// VAL_USED_YEAR and the 30th.
std::string ageReferenceDate() {
    const ProgramState& s = state();
    return s.Settings["VAL_NENGO"] + surveyEraYear2() +
           std::string(rec::fieldAt(s.Settings["VAL_USED_YEAR"], kUsedYearMonth)) + "30";
}

// The age of a 5-character birth field; nothing when it cannot be computed.
std::optional<int32_t> ageOf(std::string_view birth) {
    std::string age;
    tz_GetAge(std::string(birth) + "01", ageReferenceDate(), age);
    if (age == "?") return std::nullopt;
    return toInt32(age);
}

// The last household entry in use: the household count less 2.
int32_t lastEntry() {
    // The member counts as one person and entries start at 0: a count of 4 gives 2, entries 0 to
    // 2. A count of 1 gives -1, and the loops over the entries do not run.
    return toInt32(blankTrimmed(rec::fieldAt(state().CurKumi, mem::kPersonCount))) - 2;
}

const std::string& entry(int32_t j) {
    const auto& entries = state().CurKumiHousehold;
    if (j < 0 || static_cast<std::size_t>(j) >= entries.size())
        throw RuntimeError(rterr::SubscriptOutOfRange);
    return entries[static_cast<std::size_t>(j)];
}

char severityOf(RuleRows& rows, int32_t row) { return severityLevel(tableRow(rows.table(), row)); }

// Writes the row's severity level when `fires`, else "0".
void judge(RuleRows& rows, int32_t row, bool fires) {
    // A rule that does not fire still writes, so a level left by an earlier run is cleared.
    rows.setLevel(row, fires ? severityOf(rows, row) : level::NotFired);
}

// The rules of entries 9 to 11 (ages of "?" count as -1).
void entryRules(RuleRows& rows, int32_t j, int32_t memberAge, std::string_view memberSex) {
    const ProgramState& s = state();
    const std::string& e = entry(j);
    const std::string_view relationship = rec::fieldAt(e, kRelationship);
    const std::string_view sex = rec::fieldAt(e, kSex);
    const int32_t age = ageOf(rec::fieldAt(e, kBirth)).value_or(-1);

    judge(rows, kRelationshipBase + j,
          relationship == " " || toInt32(relationship) < 1 || toInt32(relationship) > 4);
    judge(rows, kSexBase + j, !tz_ChkCodeSex(sex));
    judge(rows, kSameSexBase + j, relationship == "1" && sex == memberSex);
    if (relationship != "0") {
        const int32_t oldAge = toInt32(s.Settings["VAL_ROUJIN_AGE"]);
        const bool bornThisMonth = rec::fieldAt(e, kBirthMonth) ==
                                   rec::fieldAt(s.Settings["VAL_USED_YEAR"], kUsedYearMonth);
        // An age equal to the limit passes in the birth month itself: with a limit of 75, a person
        // of 75 born in the survey month does not fire, one born in another month does, and 76
        // fires either way.
        const bool old = age > oldAge || (age == oldAge && !bornThisMonth);
        rows.setLevel(kOldAgeBase + j, old ? level::Error : level::NotFired);
    }
    // An age of -1 lies below both limits, so a spouse whose birth gives no age fires here too.
    // When the condition before judge does not hold, the row keeps its level.
    if (relationship == "1" && sex == "1") judge(rows, kHusbandAgeBase + j, age < 18);
    if (relationship == "1" && sex == "2") judge(rows, kWifeAgeBase + j, age < 16);
    // Equal ages fire. A member without an age counts as -1 and fires against a child of 10, while
    // a child without an age does not fire against a member of 40.
    if (relationship == "2") judge(rows, kChildAgeBase + j, memberAge <= age);
}

// Text order: "5", "10" and "05" are above "0"; "0", "" and "-1" are not.
bool aboveZeroText(std::string_view item) { return blankTrimmed(item) > std::string_view("0"); }

}  // namespace

void tz_SetKumiSetaiCntErr(const std::string& value) {
    marker() = Marker{value, memberRecordImage()};
}

std::string takeKumiSetaiCntErr() {
    // The marker is emptied before the comparison, so a second call returns an empty string,
    // whether or not the record matched.
    Marker taken = std::move(marker());
    marker() = Marker{};
    return taken.record == memberRecordImage() ? taken.value : std::string();
}

void tz_SetKumiAgeFlag() {
    ProgramState& s = state();
    RuleRows rows(s.ChkErrMsgTableKI);
    const int32_t memberAge = ageOf(rec::fieldAt(s.CurKumiMember, kBirth)).value_or(-1);
    const std::string_view memberSex = rec::fieldAt(s.CurKumiMember, kSex);
    int32_t spouses = 0;
    const int32_t last = lastEntry();
    for (int32_t j = 0; j <= last; ++j) {
        if (j >= kFirstOwnEntry) entryRules(rows, j, memberAge, memberSex);
        judge(rows, kBirthBase + j, !ageOf(rec::fieldAt(entry(j), kBirth)).has_value());
        if (rec::fieldAt(entry(j), kRelationship) == "1") ++spouses;
    }
    judge(rows, kSpouseCountRow, spouses >= 2);
}

void tz_SetKumiChkFlag(const std::string& householdCountMarker) {
    ProgramState& s = state();
    RuleRows rows(s.ChkErrMsgTableKI);
    const int32_t last = lastEntry();

    bool dot = false;
    for (const rec::Item& it : mem::kRecordItems)
        dot |= !tz_ChkDot(rec::fieldAt(s.CurKumi, it.field));
    for (rec::Field f : {kInsuredFlag, kRelationship, kSex, kBirth})
        dot |= !tz_ChkDot(rec::fieldAt(s.CurKumiMember, f));
    for (int32_t j = 0; j <= last; ++j)
        for (rec::Field f : {kRelationship, kSex, kBirth})
            dot |= !tz_ChkDot(rec::fieldAt(entry(j), f));
    rows.setLevel(kDotRow, dot ? level::Error : level::NotFired);

    const std::optional<int32_t> memberAge = ageOf(rec::fieldAt(s.CurKumiMember, kBirth));
    // Without an age for the member, row 134 is left as it was.
    if (memberAge) {
        const bool fires = *memberAge < toInt32(s.Settings["VAL_ROUJIN_AGE"]) &&
                           rec::fieldAt(s.CurKumiMember, kInsuredFlag) == "1" &&
                           aboveZeroText(rec::fieldAt(s.CurKumi, mem::kK43));
        rows.setLevel(kLateElderlyPremiumRow, fires ? level::Warning : level::NotFired);
    }

    // Ages 40 to 64 count; 39, 65 and an age that cannot be computed do not.
    const auto middleAged = [](std::optional<int32_t> age) {
        return age && *age >= 40 && *age < 65;
    };
    bool anyMiddleAged = middleAged(memberAge);
    for (int32_t j = 0; j <= last; ++j)
        anyMiddleAged |= middleAged(ageOf(rec::fieldAt(entry(j), kBirth)));
    // When no age at all can be computed, a K33 above 0 still warns.
    const bool careWarning = aboveZeroText(rec::fieldAt(s.CurKumi, mem::kK33)) && !anyMiddleAged;
    rows.setLevel(kCarePremiumRow, careWarning ? level::Warning : level::NotFired);

    rows.setLevel(kHouseholdCountRow,
                  householdCountMarker.empty() ? level::NotFired : level::Error);
}

}  // namespace ostrand
