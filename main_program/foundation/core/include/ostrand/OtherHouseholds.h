// The other households of the household store file in work, for the rules
// that compare a household with the rest of its file.
#pragma once

#include <string>

namespace ostrand {

// Collects into OtherSetaiList (element 0 empty, the households from 1 on,
// in file order) the header and household part of every live line of
// CurrentDataFile (in the data folder on an insurer installation, else in
// the input folder) other than `numberingNo` whose A21 is one of the
// comma-separated codes of `codeList` (every household when it is empty).
// Lines too short to hold a household part are passed over. False when the
// file does not exist, or after a read failure (reported; the list keeps
// what was collected). The caller shows and resets the wait cursor.
bool tz_GetOtherSetaiData(const std::string& numberingNo, const std::string& codeList);

}  // namespace ostrand
