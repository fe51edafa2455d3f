// Additions and replacements of many records of the store file of one form
// kind in one pass: each record gets the same header stamps and the same
// checks as with TZLH_CyosaDataRenewal operation 1 or 2, one by one, but the
// store is read once at the open and written once, atomically, at the
// commit. The batch's records (the store's lines as read, changed and added
// since) can be read while it is open. One batch at a time per process;
// statuses as in TZL_Haifu_Lib.h.
//
// The batch works under the store's lock (platform::FileLock on the store
// file). With `callerHoldsLock` 1 the caller has taken that lock itself and
// keeps it past the commit (to back the store up before and restore it
// after, say); with 0 the batch takes it at the open and gives it back at
// the commit or the abandon.
//
// After a -2 errno says why, as the failed system call left it (ENOSPC or
// EDQUOT a full disk, EFBIG a file grown past its limit, EIO the device),
// whatever the library closed or removed after it; ESTALE when the commit
// found the store changed since the open.
#pragma once

#include <cstdint>

#include "SurveyRecords.h"
#include "platform/Export.h"

// Reads the configuration and the kind's store file. 0; -2 the lock or the
// store cannot be had; -3 a store line of a foreign length; -5 a bad kind or
// a batch already open; -6 a configuration key missing.
TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchOpen(int32_t formKind, int32_t callerHoldsLock);

// Adds one record (the kind's line size of `record`) with its check status
// 0..2, stamped with the date and time of this call. 0; -3 its numbering
// number is in the store or the batch already (the record is not added, the
// batch stays open); -5 no open batch, a bad status, or a record holding a
// NUL, CR or LF; -6 the clock cannot be read; -2 no memory to keep it,
// after which the batch can only be abandoned: every later addition or
// replacement fails, and so does the commit, writing nothing.
TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchAdd(int32_t status, const char* record);

// Replaces every line of the record's numbering number, as operation 2
// does, with the record stamped with the date and time of this call and its
// check status 0..2. 0; -3 no line of the batch has that number; -5 no open
// batch, a bad status, or a record holding a NUL, CR or LF; -6 the clock
// cannot be read; -2 no memory to keep it (as for an addition, the batch
// can then only be abandoned). A refused record changes nothing.
TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchReplace(int32_t status, const char* record);

// The number of lines of the open batch (deleted ones included), or -5 when
// no batch is open.
TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchRecordCount();

// Copies line `index` (0-based, in store order, the added ones last) into
// `record`, which holds the kind's line size; an older, shorter line comes
// back filled with blanks to that size. 0; -5 no open batch, no such line or
// no buffer; -2 when the store can no longer be read.
TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchRecordGet(int32_t index, char* record);

// Writes the store with its lines, replaced where a record replaced them,
// followed by the added ones, through a temporary file, fsync and rename,
// and closes the batch. The store is replaced only while it is still the
// file the open read (the same file, size and modification time; still
// none when there was none): a program that changed it without the lock
// keeps its change, and the commit fails. On an insurer installation
// `management` (may be null) comes back with the kind's counts under the
// caller's key, as TZLH_CyosaDataRenewal gives them. 0; -2 the store could
// not be written, or was changed since the open (errno ESTALE), and is left
// as it is; -5 no open batch.
TZ_EXPORT int32_t TZLH_CyosaDataRenewalBatchCommit(rec::KnrTblRec* management);

// Closes an open batch without writing anything.
TZ_EXPORT void TZLH_CyosaDataRenewalBatchAbandon();
