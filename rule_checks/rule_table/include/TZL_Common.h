// TZL_Common_v08: the check-message table of one form kind. Each rule is one
// line of a comma-separated text file, loaded into a caller-owned array of
// fixed-size ErrMsgRec records, and found again by its rule key.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Export.h"

// Head of a check-message record: single-byte texts, each NUL-terminated
// inside its slot, and the item-code count.
struct ErrMsgHead {
    char ruleKey[16];       // "01", "130", per-person keys such as "130-2"
    char enableFlags[6];    // one "0"/"1" digit per check mode
    char extraFlags[6];     // loaded unchanged, not interpreted
    char severity[6];       // one digit per check mode: "1" error, "2" warning
    char checkLevel[2];     // "0" or empty: not fired, "1" error, "2" warning
    char message[128];      // text shown for the rule
    char detailFile[32];    // name of the rule's detail text file
    char reserved[4];       // never written
    int32_t itemCodeCount;  // little-endian
};

constexpr int kErrMsgItemSlots = 100;
constexpr int kErrMsgItemCodeSize = 8;

struct ErrMsgRec {
    ErrMsgHead head;
    char itemCodes[kErrMsgItemSlots][kErrMsgItemCodeSize];
};

static_assert(offsetof(ErrMsgHead, ruleKey) == 0);
static_assert(offsetof(ErrMsgHead, enableFlags) == 16);
static_assert(offsetof(ErrMsgHead, extraFlags) == 22);
static_assert(offsetof(ErrMsgHead, severity) == 28);
static_assert(offsetof(ErrMsgHead, checkLevel) == 34);
static_assert(offsetof(ErrMsgHead, message) == 36);
static_assert(offsetof(ErrMsgHead, detailFile) == 164);
static_assert(offsetof(ErrMsgHead, reserved) == 196);
static_assert(offsetof(ErrMsgHead, itemCodeCount) == 200);
static_assert(sizeof(ErrMsgHead) == 204);
static_assert(offsetof(ErrMsgRec, itemCodes) == 204);
static_assert(sizeof(ErrMsgRec) == 1004);

// Loads the check-message table file `path` (code page 932 path) into
// `records`, which holds `maxRecords` records; `count` receives the number
// of lines loaded (on failure, those before the failing line).
// 0 success; -2 the file cannot be opened or read; -3 a line or a field too
// long, a line shorter than 7 characters, a bad item-code count, an item code
// while the count is 0; -4 maxRecords below 1, more lines than maxRecords,
// fewer than 7 fields, a 100th item code, a count that differs from the codes.
TZ_EXPORT int32_t TZL_ErrMsgGet(const char* path, int32_t maxRecords, ErrMsgRec* records,
                                int32_t* count);

// Finds the first of `recordCount` records whose rule key equals `key`
// exactly; `index` receives its position or -1.
// 0 found; -1 null key (or null index); -2 no such record.
TZ_EXPORT int32_t TZL_ErrMsgChg(const char* key, int32_t recordCount, const ErrMsgRec* records,
                                int32_t* index);
