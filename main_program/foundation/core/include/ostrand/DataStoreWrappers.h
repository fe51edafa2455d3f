// The program's calls into the survey data store library. Each wrapper
// makes BIN the current folder where the export reads the configuration,
// hands the current record, the search condition or a table to the export
// as the single-byte records it expects, moves the results into the program
// state and gives a Boolean; `rtn` (callers pass LastRtn) receives the
// export's status, 0 when the wrapper refused the call itself. Apart from
// tz_PrintErrLst and the notices of the store's lock in a save they show
// nothing: the callers build their own messages.
// A run-time error inside a wrapper is reported by the common handler and
// gives false. Texts are code page 932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ostrand/TableTypes.h"

namespace ostrand {

// Loads the insurer information file into `table`, whose rows the caller
// has sized to `maximum`; on failure the table's count is 0.
bool tz_TZLH_HokenInfoGet(const std::string& path, int32_t maximum, HokenInfoTableT& table,
                          int32_t& rtn);

// The row of an insurer key (prefecture and insurer number, at most 5
// bytes) among the first `count` rows of `table`, preferring a row surveyed
// for the form kind ("1" to "3"; "0" the first). Index 0 on failure.
bool tz_TZLH_HokenOffGet(const std::string& key, const std::string& formKind, int32_t count,
                         const HokenInfoTableT& table, int32_t& index, int32_t& rtn);

// The management table (KnrTable): the installation's own counts on an
// insurer installation (false with rtn 0 when its data folder holds no
// file), one row per insurer on a prefecture installation.
bool tz_TZLH_KnrTblGet(int32_t& rtn);

// The prefecture's attachment counts (TenpusyoData, unchanged on failure).
bool tz_TZLH_TenpusyoGet1(int32_t& rtn);

// The most hits a search gives; a file holding more live forms of the
// kind makes it fail with kSearchOverMaximum.
inline constexpr int32_t kSearchMaximum = 10000;
inline constexpr int32_t kSearchOverMaximum = -4;

// Searches the live records of a store or received file: SearchCond is set
// from the arguments and, on success, holds the hit count; the hits go to
// SearchHits when `listFlag` is -1 and to ListHits otherwise. No hit gives
// false with rtn 0.
bool tz_TZLH_CyosaDataSearch(int32_t listFlag, const std::string& insurerNo,
                             const std::string& formKind, const std::string& statusFilter,
                             const std::string& dataFilePath, int32_t& rtn);

// Fetches the record of a numbering number into the current record
// (CurHeader and the body of the form kind). Bytes past the end of a
// shorter, older line (the persons or household entries it lacks) come back
// as blanks. The file is `dataFileName` in the input folder on a prefecture
// installation; an insurer installation reads its own store file.
bool tz_TZLH_CyosaDataGet(const std::string& formKind, const std::string& dataFileName,
                          const std::string& numberingNo, int32_t& rtn);
// The same from the file at `filePath` (code page 932); an insurer
// installation's library reads its own store file whatever the path.
bool tz_TZLH_CyosaDataGetFrom(const std::string& formKind, const std::string& filePath,
                              const std::string& numberingNo, int32_t& rtn);
// The longest file path, in bytes, the library takes from a caller; a
// longer one is refused as a bad argument.
inline constexpr std::size_t kStoreCallerPathMax = 127;

// The store file the library writes for a form kind ("1" to "3"): the
// kind's [NAME] key in [DIR]DATA (code page 932); empty for any other text.
std::string storePathOfKind(const std::string& formKind);

// The library's answer to a store it cannot open, read or write.
inline constexpr int32_t kStoreIoError = -2;
// The wrapper's own answer, never the library's: the user stopped waiting
// for a store that another program holds, and nothing was written.
inline constexpr int32_t kRenewalStopped = -100;

// Adds, replaces or marks deleted (CurrentSagyoKbn 1 to 3) the current
// record of the form kind, with the check status of its header. On success
// the current record holds the line as stored (with the library's stamps)
// and KnrTable one row with the store file's counts; on failure both are
// unchanged. The write is made under the caller's StoreHold of the kind's
// store, or else under one of its own, taken here: while another program
// holds the store the user sees the waiting notice and may stop
// (kRenewalStopped). A hold that cannot be had answers kStoreIoError, as
// the library does for a store it cannot open. After kStoreIoError from
// the library, errno is what the failed system call set.
bool tz_TZLH_CyosaDataRenewal(const std::string& formKind, int32_t& rtn);
// The same with the operation given (1 add, 2 replace, 3 mark deleted).
bool tz_TZLH_CyosaDataRenewalAs(const std::string& formKind, int32_t operation, int32_t& rtn);

// Sets the pending message of a store write through the wrapper that
// failed with `rtn` and errno `err`: B0010 with `process` (the work, e.g.
// "登録"), "TZLH_CyosaDataRenewal" and `rtnText`. A write that found the disk
// full (ENOSPC, EDQUOT, EFBIG), or a store's name that matches two files by
// letter case and none exactly (ENOTUNIQ), writes B0010's log line now and
// leaves B0081 pending instead, saying which of the two the user must mend.
void setRenewalFailureMessage(const std::string& process, const std::string& rtnText, int32_t rtn,
                              int err);

// Writes the submission file of a form kind from a store file (mode as the
// export takes it).
bool tz_TZLH_NohinFilMake(int32_t formKind, int32_t mode, const std::string& storePath,
                          int32_t& rtn);

// Checks a received submission file's name and lines.
bool tz_TZLH_CyosaDataCheck(const std::string& path, int32_t& rtn);

// Writes the print list file of the records named by SelectedKeys (at most
// as many as the last search found). A refusal of the export is shown as
// B0080 and gives false.
bool tz_PrintErrLst(const std::string& formKind, int32_t& rtn);

// The record line length of a form kind text: "1" 462, "2" 1855, "3" 287,
// any other text the header's 50.
std::size_t recordLineLength(const std::string& formKind);

// The current record of a form kind as one line (CurHeader and the body).
std::string currentRecordLine(const std::string& formKind);

// Splits a line of a form kind into the current record; a line shorter
// than the kind's length is read as if blank-filled to it.
void takeRecordLine(const std::string& formKind, std::string_view line);

}  // namespace ostrand
