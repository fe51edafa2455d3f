// The other households of the household store file, which the
// cross-household rules of the household check compare with the record in
// work, kept for the check session: the callers of the household check (the
// entry screen when it moves its grids into the record, the reception screen
// before each re-check) prepare OtherSetaiList with it, where reading the
// whole file for every record (tz_GetOtherSetaiData) would read a store of N
// records N times in a re-check.
#pragma once

#include <string>

namespace ostrand {

// Prepares OtherSetaiList for the household record in work (CurHeader,
// CurSetai): when its trimmed A21 is "3" or "5", the other live households
// of the store file whose trimmed A21 is "3" or "5"; when it is "1", those
// whose A21 is "1"; otherwise none. The list always holds its empty element
// 0 first. The store file is the current data file (CurrentDataFile) in the
// data folder of an insurer installation, in the input folder otherwise.
//
// The file is read once and kept while it stays the same on disk (the same
// file, size and modification time), so a re-check of all stored records
// reads it once. Lines that are not household records (short, over-long or
// of another length) and deleted records are skipped.
//
// The cross-household rules ask whether some other household has a B44 (or
// an E44) different from the record's. Households with two different values
// of an item answer that for any record, one value for a record that holds
// another; so the list holds, in file order, the first households that
// bring up to two values of B44 and of E44: at most four.
//
// True when the list is ready; false, with element 0 only, when the record
// needs other households and the store file is missing, or after a read
// failure, which is reported as a run-time error.
bool prepareOtherHouseholds();
// The same with the store file given (code page 932 path).
bool prepareOtherHouseholds(const std::string& storePath);

// Drops the kept store file (tests, a new session).
void forgetStoredHouseholds();

}  // namespace ostrand
