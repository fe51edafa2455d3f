// TZL_Haifu_Lib_v09: the survey data store library. Record-level reading and
// writing of the store files of the three form kinds, the management table,
// insurer information, the prefecture's attachment counts, print list files
// and submission files.
//
// Every export takes caller-owned buffers and returns an int32 status:
//   0 success
//  -1 a file that must exist does not; a record or file name is not found
//  -2 a file cannot be opened, read or written; a line count fails; a
//     file's or folder's name matches two by letter case and none exactly
//     (errno ENOTUNIQ: never taken for a missing file); an insurer key is
//     not found (TZLH_HokenOffsetGet)
//  -3 bad content: wrong file size or line length, record not found or
//     already present, a record of another prefecture or insurer
//  -4 more records than the caller's maximum
//  -5 a missing or invalid argument
//  -6 a configuration key is missing or its value too long, memory cannot be
//     obtained, or a table the export loads fails to load
//  -7 a record's survey year differs from the configured one
//
// The exports that work on configured files read "./tz_HF.ini" on each call:
// the caller makes the installation's BIN folder the current folder first.
#pragma once

#include <cstdint>

#include "SurveyRecords.h"
#include "platform/Export.h"

// Fetches the record whose numbering number is `numberingNo` (10 characters)
// into `buffer` (the longest line of the kind plus one byte): the line and
// its LF, without a NUL. An insurer installation reads the kind's store file
// and ignores `path`; a prefecture installation reads `path`.
TZ_EXPORT int32_t TZLH_CyosaDataGet(int32_t formKind, const char* path, const char* numberingNo,
                                    char* buffer);

// Lists the live records of a store file (insurer installation: `path`) or
// of an insurer's received submission file (prefecture installation) as hits.
TZ_EXPORT int32_t TZLH_CyosaDataSearch(const char* path, rec::CyosaSearchCond* condition,
                                       rec::CyosaSearchRec* hits);

// Adds (operation 1), replaces (2) or marks deleted (3) one record of the
// kind's store file, stamping its header with the date, kind, `status`
// (0..2) and time. On an insurer installation `management` comes back with
// the kind's counts under the caller's key. The store is replaced only
// while it is still the file that was read: one that a program without the
// lock changed meanwhile is left as that program left it. After a -2 errno
// says why, as the failed system call left it (ENOSPC or EDQUOT a full
// disk, EFBIG a file grown past its limit, EIO the device, EACCES a store
// that may not be replaced), whatever the library closed or removed after
// it; ESTALE when the store changed while it was being rewritten, ENOTUNIQ
// when the store's name matches two files by letter case and none exactly.
TZ_EXPORT int32_t TZLH_CyosaDataRenewal(int32_t formKind, int32_t operation, int32_t status,
                                        const char* record, rec::KnrTblRec* management);

// As TZLH_CyosaDataRenewal, for a caller that holds the store's lock
// (platform::FileLock on the kind's store file) across the call, so that
// what it does before and after the write (withdrawing the submission, say)
// happens under the same hold; the library neither takes nor releases it.
// Statuses and errno as TZLH_CyosaDataRenewal.
TZ_EXPORT int32_t TZLH_CyosaDataRenewalLocked(int32_t formKind, int32_t operation, int32_t status,
                                              const char* record, rec::KnrTblRec* management);

// Loads the insurer information file. Does not read the configuration.
TZ_EXPORT int32_t TZLH_HokenInfoGet(const char* path, int32_t maximum, rec::HokenInfoRec* table,
                                    int32_t* count);

// Finds an insurer key in a loaded insurer table; form kind 1..3 prefers a
// second line of the same key that is surveyed for that kind, 0 takes the
// first. Does not read the configuration.
TZ_EXPORT int32_t TZLH_HokenOffsetGet(const char* key, int32_t formKind, int32_t count,
                                      const rec::HokenInfoRec* table, int32_t* index);

// The management table: one record on an insurer installation, one per
// insurer of the prefecture on a prefecture installation.
TZ_EXPORT int32_t TZLH_KnrTblGet(int32_t maximum, rec::KnrTblRec* table, int32_t* count);

// Received insurer-form files counted per prefecture.
TZ_EXPORT int32_t TZLH_Ken_KnrTblGet(int32_t maximum, rec::KenKnrTblRec* table, int32_t* count);

// The prefecture's attachment counts over its received submission files.
TZ_EXPORT int32_t TZLH_TenpusyoGet1(rec::TenpusyoRec* counts);

// Writes the submission file of a form kind from store files: mode 0 one
// source (open, copy, close); 1 open and copy; 2 copy; 3 copy and close.
TZ_EXPORT int32_t TZLH_NohinFilMake(int32_t formKind, int32_t mode, const char* sourcePath);

// Checks a received submission file's name and line lengths. Does not read
// the configuration.
TZ_EXPORT int32_t TZLH_CyosaDataCheck(const char* path);

// Copies the first 462 bytes of a file's first line (an insurer-form record)
// into `buffer`. Does not read the configuration.
TZ_EXPORT int32_t TZLH_Insur_DataGet(const char* path, char* buffer);

// Writes the print list file of a form kind for the records named by the
// numbering numbers of `keys` (condition->found entries).
TZ_EXPORT int32_t TZLH_CyosaLst(int32_t formKind, const rec::CyosaSearchCond* condition,
                                const rec::CyosaSearchRec* keys);
