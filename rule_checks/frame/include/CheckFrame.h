// The frame shared by the form check libraries: the state of one check call,
// the rule protocol (lookup with the mode's enable flag, hit marking,
// per-person keys) and the shared helpers (code lookup with validity period,
// age, era date to number, character check). Every library compiles its own
// copy, so each keeps its own state; one check at a time per library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "SurveyRecords.h"
#include "TzMasterTblInfo.h"
#include "platform/NumberText.h"

namespace checkframe {

// How a library reads the enable flags of a rule and finds a parent row.
struct FrameStyle {
    int enableFlagChars;          // digits summed with the weights 2^(n-1) .. 1
    bool firstFlagIsMode1;        // else the last digit belongs to mode 1
    std::size_t parentKeyLength;  // a longer fired key also marks this prefix (modes 3, 4)
};
// Household form: flags "0001" enable mode 1; "130-2" marks "130".
inline constexpr FrameStyle kHouseholdStyle{4, false, 3};
// Member and insurer forms: flags "10000" enable mode 1; "29-3" marks "29".
inline constexpr FrameStyle kFormStyle{5, true, 2};

// Starts a call: clears the hit and warning counts, checks the mode, the
// tables the mode needs and the record, and in modes 3 and 4 computes the
// reference date number. 0 to go on, else the result 1, 2 or 3.
int32_t beginCall(const FrameStyle& style, int32_t mode, const TzMasterTblInfo* tables,
                  const void* record);
// Ends a call: writes the hit count (when `hitCount` is given) and returns
// `result`, with 4 turned into 7 when every hit is a warning.
int32_t endCall(int32_t result, int32_t* hitCount);

int32_t mode();
const TzMasterTblInfo& tables();
int32_t referenceDateNumber();  // western yyyymmdd, modes 3 and 4 only
int32_t hits();
// The result of a rule group that ran to its end: 4 when the call has hits.
int32_t groupResult();

// --- Rule protocol -------------------------------------------------------

// Finds `key` in the check messages: 0 with its index and whether it is
// enabled in the mode (1) or not (0); 5 when the key is missing.
int32_t ErrRuleGet(const char* key, int32_t* index, int32_t* active);
// Marks the row at `index` as fired (once per call), counting it as a hit
// and, by the mode's severity digit, as a warning; in modes 3 and 4 also
// marks the parent row. Returns 0.
int32_t ErrSet(int32_t index);
// Writes the per-person key "%s-%d" into `out` (32 bytes, zero-filled first).
int32_t ErrKeyMake(const char* key, int32_t position, char* out);

inline constexpr std::size_t kKeySize = 32;

// One rule of the protocol: look the key up; when it is enabled in the mode,
// evaluate `holds` and mark the rule when it holds. 0, or 5 for a missing key.
template <typename Condition>
int32_t checkRule(const char* key, Condition&& holds) {
    int32_t index = -1;
    int32_t active = 0;
    if (const int32_t status = ErrRuleGet(key, &index, &active); status != 0) return status;
    if (active != 0 && holds()) ErrSet(index);
    return 0;
}
// The per-person rule `key`-`position`.
template <typename Condition>
int32_t checkPersonRule(const char* key, int position, Condition&& holds) {
    char personKey[kKeySize];
    ErrKeyMake(key, position, personKey);
    return checkRule(personKey, holds);
}

// --- Shared helpers ------------------------------------------------------

// 0 when the code exists, 1 when not. Mode argument 3 resolves the code kind
// through the table items: the first row whose table name begins with
// `tablePrefix`, whose item name is `kindOrItem` and whose validity holds for
// the reference month; any other mode argument takes `kindOrItem` as the kind.
int32_t CodeChk(int32_t mode, const char* tablePrefix, int32_t referenceDateNumber,
                const char* kindOrItem, const char* code, int32_t codeCount, const void* codes,
                int32_t tblItemCount, const void* tblItems);
// Age in whole years (grown in the birth month) between two EraDateRecords,
// eras by calendar era number. 0; -1 bad era digit or era not in the
// calendar; -2 bad year; -3 bad month or birth outside its era; -4 negative
// (the age is then 0).
int32_t AgeGet(int32_t calendarCount, const void* calendar, const char* birth,
               const char* reference, int32_t* age);
// Date text "yymm" (kind 1) or "yymmdd" (kind 2) of the era whose calendar
// era code begins with the era text's first character, as the western number
// yyyymm or yyyymmdd; 0 when the era is unknown or the kind is another.
void EraDateToNum(int32_t kind, const char* era, const char* dateText, int32_t calendarCount,
                  const void* calendar, int32_t* number);
// The character-class check of the string library (same flag bits and
// results: 0, -1 bad arguments, -2 a byte outside the classes), except that
// "-" always passes.
int32_t CharChk(int32_t flags, const char* text, int32_t length);

// The current call's code lookups: `code` of the code kind `kind` ...
bool codeExists(std::string_view code, const char* kind);
// ... and through the items of the tables named `tablePrefix`: kind `kind`
// in modes 1 and 2, item `itemCode` in modes 3 and 4.
bool itemCodeExists(std::string_view code, const char* tablePrefix, const char* kind,
                    const char* itemCode);
// The age from a 5-byte birth field (era digit, era year, month) to the
// reference date of the call's tables; the AgeGet status.
int32_t ageAtReference(std::string_view birth, int32_t* age);

// --- Texts ---------------------------------------------------------------

// A body given as NUL-terminated text: fields read up to its terminator,
// positions behind it as empty texts.
class BodyText {
  public:
    BodyText(const char* body, std::size_t layoutSize);
    std::string field(rec::Field f) const { return std::string(rec::fieldAt(text_, f)); }
    std::string_view text() const { return text_; }

  private:
    std::string_view text_;
};

}  // namespace checkframe
