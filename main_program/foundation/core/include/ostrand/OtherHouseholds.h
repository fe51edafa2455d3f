// The other households of the household store file in work, for the rules
// that compare a household with the rest of its file.
#pragma once

#include <string>
#include <string_view>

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
// copies none. Of each household only what the list is picked by, the items
// the check compares and where its line lies in the file are kept: an
// element's texts are read back from the file when asked, which raises
// RuntimeError(rterr::PathFileAccess) once another program changed the file
// (the list is stale; preparing it again reads the file anew). A line this
// program writes is taken into the kept households (keepWrittenHousehold),
// its texts with it, so that the next list reads nothing.
//
// False, with element 0 only, when the file does not exist or after a read
// failure (reported as a run-time error; so is a name that matches two
// files by letter case and none exactly). The caller shows and resets the
// wait cursor.
bool tz_GetOtherSetaiData(const std::string& numberingNo, const std::string& codeList);
// The same with the store file given (code page 932 path).
bool tz_GetOtherSetaiData(const std::string& storePath, const std::string& numberingNo,
                          const std::string& codeList);

// The household store file in work: CurrentDataFile in the data folder on
// an insurer installation, else in the input folder (code page 932 path).
std::string householdStorePath();

// Takes a household line just written to the store file `storePath`, as
// stored (added, or in place of the lines of its numbering number, marked
// deleted or not), into the kept households. When the file on disk is not
// the kept one with just that change (a line rewritten in place keeping its
// length), the kept households are dropped and the file is read again when
// next needed.
void keepWrittenHousehold(const std::string& storePath, std::string_view line, bool added);

// Drops the kept store file (tests, a new session).
void forgetStoredHouseholds();

}  // namespace ostrand
