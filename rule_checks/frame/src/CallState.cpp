// The state of one check call and the rule protocol over it.
#include <cstdio>
#include <cstring>

#include "Brn_Date.h"
#include "CheckFrame.h"

namespace checkframe {
namespace {

// Replaced as a whole at the start of a call. `hits` includes the warnings, so equal counts mean
// that no error fired.
struct CallState {
    FrameStyle style = kFormStyle;
    int32_t mode = 0;
    const TzMasterTblInfo* tables = nullptr;
    int32_t hits = 0;
    int32_t warnings = 0;
    int32_t referenceDateNumber = 0;
};

// One check at a time per library: each library holds its own copy.
CallState state;

bool present(int32_t count, const void* rows) { return count > 0 && rows != nullptr; }

// Demands only the tables that the checks read. The table items matter just from mode 3 on, so
// modes 1 and 2 pass without them.
bool tablesPresent(int32_t mode, const TzMasterTblInfo* t) {
    if (t == nullptr || t->referenceDate == nullptr) return false;
    if (!present(t->codeCount, t->codes) || !present(t->calendarCount, t->calendar) ||
        !present(t->errMsgCount, t->errMsgs))
        return false;
    return mode < 3 || present(t->tblItemCount, t->tblItems);
}

// "yymmdd" of the reference date as a western yyyymmdd number.
int32_t referenceNumber(const TzMasterTblInfo& t) {
    namespace ed = EraDateRecord;
    const char* date = t.referenceDate;
    // strnlen bounds each part by its field width, since a full field has no terminator of its
    // own.
    auto part = [date](BndSlot f) {
        return platform::leadingNumber({date + f.offset, ::strnlen(date + f.offset, f.width)});
    };
    // The zero padding keeps each part at its fixed position: year 5, month 4, day 1 become
    // "050401", which EraDateToNum cuts into pairs.
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%02d", part(ed::Year), part(ed::Month),
                  part(ed::Day));
    char era[ed::Era.width + 1] = {};
    std::memcpy(era, date + ed::Era.offset, ::strnlen(date + ed::Era.offset, ed::Era.width));
    int32_t number = 0;
    // The number stays 0 when no calendar row has this era.
    EraDateToNum(2, era, text, t.calendarCount, t.calendar, &number);
    return number;
}

// The enable digits summed with their weights in 16-bit arithmetic, as the
// rule tables were designed for: a short flag field takes the NUL bytes
// behind its text into the sum, so that it no longer reads as digits.
bool enabled(const char* flags, const FrameStyle& style, int32_t mode) {
    int16_t sum = 0;
    for (int i = 0; i < style.enableFlagChars; ++i) {
        const int weight = 1 << (style.enableFlagChars - 1 - i);
        // With "10000" in the form style the sum is 16. If only "1" is followed by NUL bytes, each
        // NUL adds -48 times its weight: 16 - 48 * 15 = -704, whose bit 16 is clear, so mode 1
        // counts as not enabled.
        sum = static_cast<int16_t>(sum + weight * (static_cast<signed char>(flags[i]) - '0'));
    }
    // Mode 2 tests bit 8, the second of five digits, in the form style, and bit 2, the third of
    // four digits, in the household style.
    const int bit = style.firstFlagIsMode1 ? 1 << (style.enableFlagChars - mode) : 1 << (mode - 1);
    return (sum & bit) != 0;
}

char severityOfMode(const ErrMsgRec& row) { return row.head.severity[state.mode - 1]; }

}  // namespace

// The order of the tests decides which result wins: a bad mode before a missing table, a missing
// table before a null record. After result 1 or 2 the state holds no tables, so neither tables()
// nor the rule protocol may be used. The counts are already cleared, so endCall then writes 0
// hits.
int32_t beginCall(const FrameStyle& style, int32_t mode, const TzMasterTblInfo* tables,
                  const void* record) {
    state = CallState{};
    state.style = style;
    if (mode < datachk::kModeEntry || mode > datachk::kLastMode) return datachk::kBadMode;
    if (!tablesPresent(mode, tables)) return datachk::kMissingTable;
    state.mode = mode;
    state.tables = tables;
    if (mode >= 3) state.referenceDateNumber = referenceNumber(*tables);
    if (record == nullptr) return datachk::kNullRecord;
    return 0;
}

int32_t endCall(int32_t result, int32_t* hitCount) {
    if (hitCount != nullptr) *hitCount = state.hits;
    // Three hits with three warnings turn 4 into 7, while three hits with two warnings stay 4.
    // Other results, such as 5 for a missing rule, pass through unchanged.
    if (result == datachk::kErrors && state.hits == state.warnings) return datachk::kWarningsOnly;
    return result;
}

int32_t mode() { return state.mode; }
const TzMasterTblInfo& tables() { return *state.tables; }
int32_t referenceDateNumber() { return state.referenceDateNumber; }
int32_t hits() { return state.hits; }
int32_t groupResult() { return state.hits > 0 ? datachk::kErrors : datachk::kClean; }

// Keeps a missing key (result 5) apart from a rule switched off in this mode (result 0, active 0).
// The index is usable only with result 0.
int32_t ErrRuleGet(const char* key, int32_t* index, int32_t* active) {
    *index = -1;
    *active = 0;
    const TzMasterTblInfo& t = *state.tables;
    if (TZL_ErrMsgChg(key, t.errMsgCount, t.errMsgs, index) != 0) return datachk::kMissingRule;
    *active = enabled(t.errMsgs[*index].head.enableFlags, state.style, state.mode) ? 1 : 0;
    return 0;
}

int32_t ErrSet(int32_t index) {
    const TzMasterTblInfo& t = *state.tables;
    if (index < 0 || index >= t.errMsgCount) return 0;
    ErrMsgRec& row = t.errMsgs[index];
    char* level = row.head.checkLevel;
    // The mark in the caller's row is what prevents double counting. beginCall does not reset
    // these levels, so a row that arrives already marked adds no hit.
    if (level[0] == '1' || level[0] == '2') return 0;
    const bool warning = severityOfMode(row) == '2';
    level[0] = warning ? '2' : '1';
    level[1] = '\0';
    ++state.hits;
    if (warning) ++state.warnings;

    const std::size_t parentLength = state.style.parentKeyLength;
    // Only a key longer than the parent length has a parent: "29-3" marks "29", but "29" does not
    // mark itself. The parent takes the severity of the row that fired and is not added to the
    // hits.
    if (state.mode >= 3 && ::strnlen(row.head.ruleKey, sizeof row.head.ruleKey) > parentLength) {
        char parentKey[kKeySize] = {};
        std::memcpy(parentKey, row.head.ruleKey, parentLength);
        int32_t parent = -1;
        if (TZL_ErrMsgChg(parentKey, t.errMsgCount, t.errMsgs, &parent) == 0)
            t.errMsgs[parent].head.checkLevel[0] = severityOfMode(row) == '1' ? '1' : '2';
    }
    return 0;
}

// Key "29" and position 3 give "29-3". snprintf cuts a longer result to 31 characters and keeps
// the terminator.
int32_t ErrKeyMake(const char* key, int32_t position, char* out) {
    std::memset(out, 0, kKeySize);
    std::snprintf(out, kKeySize, "%s-%d", key, static_cast<int>(position));
    return 0;
}

}  // namespace checkframe
