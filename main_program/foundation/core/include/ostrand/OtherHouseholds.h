// The other households of the household store file in work, for the rules
// that compare a household with the rest of its file.
#pragma once

#include <string>

namespace ostrand {

// Prepares OtherSetaiList (element 0 empty, the households from 1 on, in
// file order): the header and household part of every live household line
// of CurrentDataFile (in the data folder on an insurer installation, else
// in the input folder) other than those numbered `numberingNo` whose A21 is
// one of the comma-separated codes of `codeList` (every household when it
// is empty); numbers and codes compare trimmed. Lines that are no household
// record (short, over-long or of another length) are passed over.
//
// The file is read once and kept while it stays the same on disk (the same
// device, inode, size and modification time), so that a re-check of every
// stored record reads it once; the list names the kept households and
// copies none.
//
// False, with element 0 only, when the file does not exist or after a read
// failure (reported as a run-time error). The caller shows and resets the
// wait cursor.
bool tz_GetOtherSetaiData(const std::string& numberingNo, const std::string& codeList);
// The same with the store file given (code page 932 path).
bool tz_GetOtherSetaiData(const std::string& storePath, const std::string& numberingNo,
                          const std::string& codeList);

// The household store file in work: CurrentDataFile in the data folder on
// an insurer installation, else in the input folder (code page 932 path).
std::string householdStorePath();

// Drops the kept store file (tests, a new session).
void forgetStoredHouseholds();

}  // namespace ostrand
