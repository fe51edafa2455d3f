// The other households of the household store file that the cross-household
// rules of the household check compare with the record in work, as the
// callers of the check prepare them (the entry screen when it moves its
// grids into the record, the reception screen before each re-check).
#pragma once

#include <string>

namespace ostrand {

// Prepares OtherSetaiList for the household record in work (CurHeader,
// CurSetai): when its trimmed A21 is "3" or "5", every other live household
// of the store file whose trimmed A21 is "3" or "5"; when it is "1", those
// whose A21 is "1"; otherwise none. The list always holds its empty element
// 0 first. The store file is the current data file (CurrentDataFile) in the
// data folder of an insurer installation, in the input folder otherwise; it
// is read once while it stays the same on disk (tz_GetOtherSetaiData).
//
// True when the list is ready; false, with element 0 only, when the record
// needs other households and the store file is missing, or after a read
// failure, which is reported as a run-time error.
bool prepareOtherHouseholds();
// The same with the store file given (code page 932 path).
bool prepareOtherHouseholds(const std::string& storePath);

}  // namespace ostrand
